/*
 * Runs the binary-file page's buttons, each from file dialog to written result in a single call. A
 * handler picks a path, reads the whole file into memory, converts it there and writes the
 * outcome, and it returns early when a dialog is cancelled or a read fails. The three text
 * conversions share one template and differ only in converter and suffix. Merging is the exception
 * that spans several clicks: two browse handlers store the paths, and a flag remembers whether
 * that pair has already been joined.
 */
#include "project/BinMadeModel.h"

#include <errno.h>

#include <string_view>

#include "app/FileDialog.h"
#include "download/HexConverter.h"
#include "download/JobFile.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "project/BinConvert.h"
#include "project/ToolOutput.h"

// Inputs are chosen here as well as outputs, so with bConfirmOverwrite the overwrite question can
// also appear for a file that is only going to be read. A cancelled dialog leaves *pPath alone; an
// accepted but empty name counts as no choice.
bool CBinMadeModel::ChooseFile(const char* pszFilter, const char* pszDefExt, bool bConfirmOverwrite,
                               CString* pPath) {
    DWORD dwFlags = OFN_HIDEREADONLY;
    if (bConfirmOverwrite)
        dwFlags |= OFN_OVERWRITEPROMPT;
    CFileDialog dlg(FALSE, pszDefExt, CString(), dwFlags, pszFilter);
    if (dlg.DoModal() != IDOK)
        return false;
    *pPath = dlg.GetPathName();
    return !pPath->IsEmpty();
}

// The converter may return a string or a byte vector, since only data() and size() are used on the
// result. It gets a view into the local buffer, so it must return data of its own and not keep the
// view.
template <typename Convert>
void CBinMadeModel::ConvertText(const char* pszSuffix, Convert convert) {
    CString strInput;
    if (!ChooseFile(CToolOutput::kTextFilter, "*.TXT", true, &strInput))
        return;
    std::vector<BYTE> text;
    if (!CToolOutput::ReadInput(strInput, &text))
        return;
    const auto out =
        convert(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    CToolOutput::WriteOutput(strInput, CBinConvert::TextSibling(strInput, pszSuffix),
                             reinterpret_cast<const BYTE*>(out.data()), out.size());
}

void CBinMadeModel::OnBnClickedBinToArray() {
    CString strInput;
    if (!ChooseFile(kBinFilter, "*.bin", true, &strInput))
        return;
    // The input is read before the output is asked for, so a file that can't be read ends the work
    // without a second dialog.
    std::vector<BYTE> bytes;
    if (!CToolOutput::ReadInput(strInput, &bytes))
        return;
    CString strOutput;
    if (!ChooseFile(CToolOutput::kTextFilter, "*.TXT", true, &strOutput))
        return;
    const std::string text = CBinConvert::ArrayText(bytes);
    CToolOutput::WriteOutput(strInput, strOutput, reinterpret_cast<const BYTE*>(text.data()),
                             text.size());
}

void CBinMadeModel::OnBnClickedAddType1Header() {
    CString strPath;
    if (!ChooseFile(nullptr, nullptr, true, &strPath))
        return;
    // The save-form dialog can return a name that doesn't exist, so this is tested first and
    // reported as a failed open.
    if (!CFile::Exists(strPath)) {
        CFileFailure(strPath, ENOENT).Report(CJobFile::kPlainFileReport.pszOpenFailed);
        return;
    }
    std::vector<BYTE> content;
    if (!CToolOutput::ReadInput(strPath, &content))
        return;
    std::vector<BYTE> out;
    // Only the low eight bits of the type value reach the head. On failure nothing has been
    // written and the file keeps its content.
    if (!CBinConvert::AddType1Head(content, static_cast<BYTE>(m_iType1Value), &out)) {
        AfxMessageBox(kTooLargeForType1);
        return;
    }
    // The file itself is the output here: it is replaced whole, so a failed write keeps it.
    CToolOutput::WriteBytes(strPath, out.data(), out.size());
}

void CBinMadeModel::OnBnClicked565To888() {
    ConvertText("2.txt", [](std::string_view text) { return CBinConvert::Rgb565To888(text); });
}

void CBinMadeModel::OnBnClicked1ByteToBin() {
    ConvertText(".bin", [](std::string_view text) { return CBinConvert::OneByteValues(text); });
}

void CBinMadeModel::OnBnClicked3ByteToBin() {
    ConvertText(".bin", [](std::string_view text) { return CBinConvert::ThreeByteValues(text); });
}

// The choice goes through a local, so a cancelled dialog keeps both the earlier path and the
// merged flag. A new choice of either file clears the flag, because the pair is then open for
// merging again.
void CBinMadeModel::BrowseMergeFile(CString* pPath) {
    CString strPath;
    if (!ChooseFile(kBinFilter, "*.bin", false, &strPath))
        return;
    m_bMerged = FALSE;
    *pPath = strPath;
}

void CBinMadeModel::OnBrowseMergeFile1() {
    BrowseMergeFile(&m_strMergeFile1);
}

void CBinMadeModel::OnBrowseMergeFile2() {
    BrowseMergeFile(&m_strMergeFile2);
}

// Appends the second file to the first and leaves the second as it is: 100 and 50 bytes make a
// first file of 150.
void CBinMadeModel::OnBnClickedMergeBins() {
    if (m_strMergeFile1.IsEmpty() || m_strMergeFile2.IsEmpty()) {
        AfxMessageBox(kMergeEmpty);
        return;
    }
    // Without this stop another click would append the second file again, giving 200 bytes in that
    // example. The flag is set only after a successful write, so a failed merge can be tried
    // again.
    if (m_bMerged) {
        AfxMessageBox(kMergedBefore);
        return;
    }
    // Both files are in memory before anything is written, so a second file that can't be read
    // leaves the first unchanged.
    std::vector<BYTE> first;
    std::vector<BYTE> second;
    if (!CToolOutput::ReadInput(m_strMergeFile1, &first) ||
        !CToolOutput::ReadInput(m_strMergeFile2, &second))
        return;
    first.insert(first.end(), second.begin(), second.end());
    // The first file is replaced whole, so a failed write keeps its old content.
    if (CToolOutput::WriteBytes(m_strMergeFile1, first.data(), first.size()))
        m_bMerged = TRUE;
}

void CBinMadeModel::OnBnClickedHexToBin() {
    CString strInput;
    if (!ChooseFile(kHexFilter, "*.hex,*.bin", true, &strInput))
        return;
    std::vector<BYTE> text;
    if (!CToolOutput::ReadInput(strInput, &text))
        return;
    std::vector<BYTE> image;
    std::string error;
    const int nLength = CHexConverter::Convert(reinterpret_cast<const char*>(text.data()),
                                               text.size(), &image, &error);
    // A length of zero counts as a failure too, so no empty image is written; the converter's own
    // text tells the user why.
    if (nLength <= 0) {
        AfxMessageBox(error);
        return;
    }
    // The returned length, not the size of the vector, decides how many bytes are written.
    CToolOutput::WriteOutput(strInput, CBinConvert::HexImagePath(strInput), image.data(),
                             static_cast<size_t>(nLength));
}
