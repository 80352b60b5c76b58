#include "project/BmpDataModel.h"

#include <memory>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "project/BinConvert.h"
#include "project/ToolColourScope.h"
#include "project/ToolOutput.h"

namespace {

template <typename T, size_t N>
bool InTable(int i, const T (&)[N]) {
    return i >= 0 && static_cast<size_t>(i) < N;
}

CToolColourScope::Depth DepthOf(int iColorSel) {
    switch (iColorSel) {
        case 3:
            return CToolColourScope::Depth::Bits16;
        case 4:
            return CToolColourScope::Depth::Bits18;
        case 5:
            return CToolColourScope::Depth::Bits24;
        default:
            return CToolColourScope::Depth::Palette;
    }
}

bool IsPngName(const CString& strPath) {
    const CString tail = strPath.Right(4);
    return tail == ".png" || tail == ".PNG";
}

bool IsPictureName(const CString& strPath) {
    const CString tail = strPath.Right(4);
    return IsPngName(strPath) || tail == ".bmp" || tail == ".BMP";
}

// The picture as a temporary object without item: it takes no flash place and enters no pool.
// The alpha bytes go with the data of a PNG picture.
std::unique_ptr<CBmpObj> LoadPicture(const CString& strPath) {
    auto pObj = std::make_unique<CBmpObj>(strPath, static_cast<CItemBase*>(nullptr));
    pObj->m_iDataAlpha = IsPngName(strPath) ? 1 : 0;
    return pObj;
}

}  // namespace

void CBmpDataModel::OnInitDialog() {
    m_bShowCtrlBits = FALSE;
    m_bShowCtrlMode = FALSE;
}

void CBmpDataModel::OnSelectColor() {
    if (m_iColorSel == kColor64) {
        m_bShowCtrlBits = TRUE;
        m_bCtrlBits = FALSE;
        // The mode list goes with the tick just cleared.
        m_bShowCtrlMode = FALSE;
        return;
    }
    m_bShowCtrlBits = FALSE;
    m_bShowCtrlMode = FALSE;
}

void CBmpDataModel::OnCtrlBits() {
    m_bShowCtrlMode = m_bCtrlBits ? TRUE : FALSE;
}

bool CBmpDataModel::ChoosePicture() {
    CFileDialog dlg(TRUE, "*.bmp", CString(), OFN_HIDEREADONLY, kPictureFilter);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    m_strBmpFile = dlg.GetPathName();
    return true;
}

void CBmpDataModel::OnBrowsePicture() {
    ChoosePicture();
}

bool CBmpDataModel::ConvertPicture(const CString& strPath, int iColorSel, int iSizeSel, bool bHead,
                                   std::vector<BYTE>* pOut) {
    if (!InTable(iColorSel, kColorCounts) || !InTable(iSizeSel, kSizes))
        return false;
    const CToolColourScope scope(DepthOf(iColorSel));
    const int nColors = kColorCounts[iColorSel];
    const Size size = kSizes[iSizeSel];
    const std::unique_ptr<CBmpObj> pObj = LoadPicture(strPath);
    // The loader has told the user; an empty picture would only give an empty file.
    if (pObj->GetPicture() == nullptr)
        return false;
    const int nLength = pObj->GetConvertedSize(nColors, size.cx, size.cy) + (bHead ? 8 : 0);
    allSizeCount = nLength;
    CByteArray buffer;
    buffer.SetSize(nLength);
    if (bHead) {
        // The head carries the picture's own size, whichever size the pixels are stretched to.
        const int w = pObj->GetItemWidth();
        const int h = pObj->GetItemHeight();
        for (BYTE b : {BYTE{0x00}, BYTE{0x10}, LOBYTE(w), HIBYTE(w), LOBYTE(h), HIBYTE(h),
                       BYTE{0x01}, BYTE{0x1B}})
            image::Put(&buffer, b);
    }
    pObj->ExtractPixels(&buffer, nColors, size.cx, size.cy, nullptr);
    // The conversion writes at most the measured size; the output is exactly that long.
    pOut->assign(buffer.begin(), buffer.begin() + nLength);
    return true;
}

bool CBmpDataModel::ConvertTo565Bin(const CString& strPath) {
    std::vector<BYTE> bytes;
    if (!ConvertPicture(strPath, kColor16Bit, kOwnSize, false, &bytes))
        return false;
    return CToolOutput::WriteOutput(strPath, CBinConvert::TextSibling(strPath, ".bin"),
                                    bytes.data(), bytes.size());
}

bool CBmpDataModel::CtrlBitsActive() const {
    return m_bCtrlBits && m_iColorSel == kColor64 && InTable(m_iCtrlModeSel, kCtrlModeNames);
}

std::string CBmpDataModel::ArrayText(std::vector<BYTE> bytes) const {
    if (CtrlBitsActive()) {
        // The mode's caption shows its bits: "相与(0,1)" is first bit 0, second bit 1.
        CBinConvert::SetControlBits(&bytes, m_iCtrlModeSel >> 1, m_iCtrlModeSel & 1);
        return CBinConvert::PictureArrayText(bytes, 16);
    }
    // Rows as long as the project's colour mode has them, not the tool's depth.
    const bool bWide = theApp.m_b18Bit || theApp.m_b24Bit;
    return CBinConvert::PictureArrayText(bytes, bWide ? 24 : 16);
}

void CBmpDataModel::OnBnClickedExtract() {
    if (!InTable(m_iSizeSel, kSizes) || !InTable(m_iColorSel, kColorCounts)) {
        AfxMessageBox(kChooseSizeAndColor);
        return;
    }
    if (!IsPictureName(m_strBmpFile) && !ChoosePicture())
        return;
    const CString strInput = m_strBmpFile;
    std::vector<BYTE> bytes;
    if (!ConvertPicture(strInput, m_iColorSel, m_iSizeSel, m_bHead != FALSE, &bytes))
        return;
    if (m_iFormatSel == kFormatArray) {
        CFileDialog dlg(FALSE, "*.TXT", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        CToolOutput::kTextFilter);
        if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
            return;
        const std::string text = ArrayText(std::move(bytes));
        CToolOutput::WriteOutput(strInput, dlg.GetPathName(),
                                 reinterpret_cast<const BYTE*>(text.data()), text.size());
        return;
    }
    CFileDialog dlg(FALSE, "*.bin", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBinFilter);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    CString strOutput = dlg.GetPathName();
    const CString tail = strOutput.Right(4);
    if (tail != ".bin" && tail != ".BIN")
        strOutput += ".bin";
    CToolOutput::WriteOutput(strInput, strOutput, bytes.data(), bytes.size());
}

void CBmpDataModel::OnBnClickedBmpTo565Bin() {
    CFileDialog dlg(TRUE, "*.bmp", CString(), OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                    kBatchFilter);
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (dlg.DoModal() != IDOK)
        return;
    // A picture that fails is reported and the batch goes on with the next.
    for (const CString& strPath : dlg.GetPathNames())
        ConvertTo565Bin(strPath);
}
