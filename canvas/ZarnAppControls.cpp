// Export of single items and of the selected buttons into ".ctrl" files.

#include <exception>
#include <string>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "canvas/CtrlFileTable.h"
#include "document/ZarnDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// Asks for the file and writes the row's records into it. pItem is null for the selected
// buttons.
BOOL WriteControlFile(const CtrlFileRow& row, CItemBase* pItem, CZarnDoc& doc) {
    // The kind's word is the file name the dialog proposes.
    const CString strWord = CZarnApp::ControlKindWord(row.nKind);
    // The filter is a description and a pattern separated by a bar, with two bars closing the
    // list.
    const std::string filter = std::string(row.pszFilterUtf8) + "|*.ctrl||";
    CFileDialog dlg(FALSE, strWord.GetString(), CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter.c_str());
    dlg.SetTitle(row.pszTitleUtf8);
    dlg.SetInitialDir(theApp.GetControlsFolder());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The dialog's answer is turned into the final file name for this kind, and that name is the
    // one opened and reported.
    const CString strPath = CZarnApp::MakeControlFileName(dlg.GetPathName(), row.nKind);
    try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        row.pfnStore(ar, pItem, doc);
        // The archive is closed before the file it writes to, and both inside the try, so that a
        // failure on closing is reported like any other.
        ar.Close();
        file.Close();
    } catch (const std::exception& e) {
        trace::Printf("%s not written: %s\n", strPath.GetString(), e.what());
        CFileFailure(strPath, e).Report("保存文件失败");
        return FALSE;
    }
    return TRUE;
}

// The row that exports the kind, or null.
const CtrlFileRow* ExportRow(int nKind) {
    // A row can lack a store function or a title; such a kind cannot be exported and counts as
    // having no row.
    const CtrlFileRow* pRow = FindCtrlFileRow(nKind);
    if (pRow == nullptr || pRow->pfnStore == nullptr || pRow->pszTitleUtf8 == nullptr)
        return nullptr;
    return pRow;
}

}  // namespace

// The item's own kind picks the row. FALSE covers a missing argument, a kind without export, a
// cancelled dialog and a failed write alike; only the failed write has already been reported to
// the user.
BOOL CZarnApp::ExportControl(CItemBase* pItem, CZarnDoc* pDoc) {
    if (pItem == nullptr || pDoc == nullptr)
        return FALSE;
    const CtrlFileRow* pRow = ExportRow(pItem->m_nItemType);
    if (pRow == nullptr)
        return FALSE;
    return WriteControlFile(*pRow, pItem, *pDoc);
}

// The row's store function gets a null item and has to find the buttons through the page.
BOOL CZarnApp::ExportSelectedButtons(CZarnDoc* pDoc) {
    const CtrlFileRow* pRow = ExportRow(kSelectedButtonsKind);
    if (pRow == nullptr || pDoc == nullptr)
        return FALSE;
    return WriteControlFile(*pRow, nullptr, *pDoc);
}
