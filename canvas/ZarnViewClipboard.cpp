// The item clipboard (Copy, Paste, Ctrl+C, Ctrl+V), the single-item files (export and import of
// ".ctrl" files) and the picture replacement, all acting on the menu target. What each kind
// does is in its rows of PasteTable, CtrlFileTable and ReplaceTable.

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/MenuTargets.h"
#include "app/PictureFileDlg.h"
#include "app/ZarnApp.h"
#include "canvas/CtrlFileTable.h"
#include "canvas/PasteTable.h"
#include "canvas/ReplaceTable.h"
#include "canvas/ZarnView.h"
#include "document/LoadRollback.h"
#include "document/ZarnDoc.h"
#include "items/ItemFont.h"
#include "items/ItemLoadContext.h"
#include "pictures/BaseObj.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"
#include "widgets/PictureItem.h"

namespace {

constexpr const char* kImportFailed = "导入控件失败";

bool IsTextCopyMode() {
    return theApp.m_iMenuItemKind == kind::Text && theApp.m_bTextCopyMode;
}

// The row that exports the kind (a file can be written for it), or null.
const CtrlFileRow* ExportRowOf(int nKind) {
    const CtrlFileRow* pRow = FindCtrlFileRow(nKind);
    if (pRow == nullptr || pRow->pfnStore == nullptr || pRow->pszTitleUtf8 == nullptr)
        return nullptr;
    return pRow;
}

// An import whose first item, placed at the mouse point, would leave the coordinates a page
// stores its items at. The file itself may be sound.
class PlacementRefused : public std::runtime_error {
public:
    PlacementRefused() : std::runtime_error("placed item outside the page's coordinates") {}
};

bool InStoredRange(long long v) {
    return v >= kMinLoadedCoord && v <= kMaxLoadedCoord;
}

// The path up to and including its last separator (either kind).
CString FolderWithSeparator(const CString& strPath) {
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Left(nSlash + 1);
}

}  // namespace

bool CZarnView::CanExportMenuTarget() {
    const int nKind = theApp.m_iMenuItemKind;
    const CtrlFileRow* pRow = ExportRowOf(nKind);
    if (pRow == nullptr)
        return false;
    return nKind == kSelectedButtonsKind || pRow->pfnTarget() != nullptr;
}

// ---- Copy and paste ----

void CZarnView::OnMenuCopy() {
    if (IsTextCopyMode()) {
        if (pCurItemFont != nullptr)
            pCurItemFont->CopyText();
    } else {
        theApp.m_bItemCopied = 1;
        const PasteRow* pRow = FindPasteRow(theApp.m_iMenuItemKind);
        CItemBase* pTarget = pRow ? pRow->pfnTarget() : nullptr;
        if (pTarget != nullptr && pRow->pfnOnCopy != nullptr && m_pDocument != nullptr)
            pRow->pfnOnCopy(*pTarget, *m_pDocument);
    }
    theApp.m_iPasteNameSeq = -1;
}

void CZarnView::OnMenuPaste() {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    if (IsTextCopyMode()) {
        if (pCurItemFont != nullptr) {
            pCurItemFont->PasteFromClipboard();
            pDoc->SetModifiedFlag();
            Invalidate();
        }
        return;
    }
    if (theApp.m_bItemCopied != 1)
        return;
    const int nKind = theApp.m_iMenuItemKind;
    const PasteRow* pRow = FindPasteRow(nKind);
    CItemBase* pTarget = pRow ? pRow->pfnTarget() : nullptr;
    if (pTarget == nullptr)
        return;
    // Both copies are made before the undo snapshots: a snapshot may destroy the list the
    // target lies in (the oldest slot of the ring).
    std::unique_ptr<CItemBase> pCopy = pRow->pfnMakeCopy(*pTarget);
    if (!pCopy)
        return;
    std::unique_ptr<CItemBase> pCompanion =
        pRow->pfnMakeCompanion ? pRow->pfnMakeCompanion(*pTarget, *pDoc) : nullptr;
    // A copy made for another folder's page names its source as that folder's pages would.
    theApp.NameSharedSource(*pCopy, *pTarget, pDoc);
    if (pCompanion) {
        const CBaseObj* pObj = pictureitem::PoolObject(pCompanion->m_iBmpIndex);
        if (const CItemBase* pSource = pObj != nullptr ? pObj->GetOwnerItem() : nullptr)
            theApp.NameSharedSource(*pCompanion, *pSource, pDoc);
    }

    const int n = pDoc->GetCurrentList().GetSize();
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    pDoc->m_iSelIndex = n;
    pCopy->m_pDoc = pDoc;
    const CPoint offset = m_ptLastMouse - pCopy->m_ptTopLeft;
    OffsetItem(pCopy.get(), offset.x, offset.y);
    if (pRow->bSyncDrawRect)
        pCopy->SyncDrawRect();
    pDoc->GetCurrentList().Add(std::move(pCopy));
    if (pCompanion) {
        pDoc->PushUndoState(pDoc->m_iCurrIndex);
        pDoc->m_iSelIndex = n + 1;
        pCompanion->m_pDoc = pDoc;
        pCompanion->SyncDrawRect();
        pDoc->GetCurrentList().Add(std::move(pCompanion));
    }
    pDoc->m_iSelKind = nKind;
    pDoc->SetModifiedFlag();
    Invalidate();
}

// ---- Single-item files ----

void CZarnView::OnExportCtrl() {
    const int nKind = theApp.m_iMenuItemKind;
    if (nKind == kSelectedButtonsKind) {
        theApp.ExportSelectedButtons(m_pDocument);
        return;
    }
    if (const CtrlFileRow* pRow = ExportRowOf(nKind)) {
        if (CItemBase* pItem = pRow->pfnTarget())
            theApp.ExportControl(pItem, m_pDocument);
        return;
    }
    // A kind without a file format: as after a Copy (the command is disabled for it).
    theApp.m_bItemCopied = 1;
}

void CZarnView::OnImportCtrl() {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    CFileDialog dlg(TRUE, "*", CString(), OFN_HIDEREADONLY, "Control Files(*.*)|*.*||");
    dlg.SetTitle("导入控件");
    dlg.SetInitialDir(theApp.GetControlsFolder());
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    const int nKind = CZarnApp::CheckImportControlName(strPath);
    if (nKind == -1) {
        // A name without '_' was told already; one whose ending names no kind is told here.
        if (paths::FileNamePart(strPath).Find('_') >= 0)
            CFileFailure(strPath, std::string("文件名末尾的“_类型”不是能导入的控件类型"))
                .Report(kImportFailed);
        return;
    }
    // The kinds whose names are known but that have no file format create nothing.
    const CtrlFileRow* pRow = FindCtrlFileRow(nKind);
    if (pRow == nullptr || pRow->pfnCreate == nullptr) {
        CFileFailure(strPath, std::string("这种控件没有文件格式，不能从文件导入"))
            .Report(kImportFailed);
        return;
    }
    // The file is only read: a read-only file imports as well.
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(strPath, CFile::modeRead, &error)) {
        CFileFailure(strPath, error).Report("打开文件失败");
        return;
    }
    const int n = pDoc->GetCurrentList().GetSize();
    const int nSelIndex = pDoc->m_iSelIndex;
    const int nSelKind = pDoc->m_iSelKind;
    CFileFailure failure;
    bool bRefused = false;
    {
        // A damaged file leaves the page and the application as they were.
        CLoadRollback rollback(theApp.GetMainFrame());
        const int nNextBlock = theApp.m_iNextBlock;
        const int nNextPage = theApp.m_iNextPage;
        try {
            CArchive ar(&file, CArchive::load);
            CreateCtrlFromArchive(ar, pDoc, nKind, n, 255, 4095, 4095);
            rollback.Commit();
        } catch (const std::exception& e) {
            trace::Printf("%s: %s\n", strPath.GetString(), e.what());
            failure = CFileFailure(strPath, e);
            bRefused = dynamic_cast<const PlacementRefused*>(&e) != nullptr;
            CItemArray& list = pDoc->GetCurrentList();
            while (list.GetSize() > n)
                list.RemoveAt(list.GetSize() - 1);
            pDoc->m_iSelIndex = bRefused ? nSelIndex : -1;
            pDoc->m_iSelKind = bRefused ? nSelKind : -1;
            theApp.m_iNextBlock = nNextBlock;
            theApp.m_iNextPage = nNextPage;
        }
    }
    file.Abort();
    if (bRefused) {
        CFileFailure(strPath,
                     std::string("放到鼠标位置后控件的坐标超出页面的范围（-32768 到 65535）"))
            .Report(kImportFailed);
    } else if (failure.IsSet()) {
        failure.Report("打开文件失败");
    } else {
        // The undo step is taken once the items are read, so that an import that adds
        // nothing leaves none: the new items wait outside the list while the ring steps on.
        CItemArray& list = pDoc->GetCurrentList();
        std::vector<std::unique_ptr<CItemBase>> added;
        while (list.GetSize() > n)
            added.insert(added.begin(), list.Detach(list.GetSize() - 1));
        const int nNewSel = pDoc->m_iSelIndex;
        const int nNewKind = pDoc->m_iSelKind;
        pDoc->PushUndoState(pDoc->m_iCurrIndex);
        for (auto& pItem : added)
            pDoc->GetCurrentList().Add(std::move(pItem));
        pDoc->m_iSelIndex = nNewSel;
        pDoc->m_iSelKind = nNewKind;
        pDoc->SetModifiedFlag();
    }
    Invalidate();
}

int CZarnView::CreateCtrlFromArchive(CArchive& ar, CZarnDoc* pDoc, int nKind, int nFirst,
                                     int nMaxCount, int dx, int dy) {
    const CtrlFileRow* pRow = FindCtrlFileRow(nKind);
    if (pDoc == nullptr || pRow == nullptr || pRow->pfnCreate == nullptr)
        return 0;
    // The records were written in the current format, for no page size in particular.
    CItemLoadScope scope(pDoc, TRUE);
    const float fLoadScale = theApp.m_fLoadScale;
    theApp.m_fLoadScale = 0.0f;
    struct ScaleBack {
        float f;
        ~ScaleBack() { theApp.m_fLoadScale = f; }
    } scaleBack{fLoadScale};

    const int nPoolBefore = theApp.m_bmpObjArray.GetSize();
    const int nMax = pRow->bGroup ? nMaxCount : 1;
    WORD wSeq = 0;
    int i = 0;
    while (i < nMax) {
        pDoc->m_iSelKind = nKind;
        pDoc->m_iSelIndex = nFirst + i;
        std::unique_ptr<CItemBase> pItem = pRow->pfnCreate();
        pItem->Serialize(ar);
        pItem->m_pDoc = pDoc;
        if (kind::HasPictureObject(nKind)) {
            // The record must bring its own picture: a pool index of the program that wrote
            // the file names nothing here.
            CBaseObj* pObj = pictureitem::PoolObject(pItem->m_iBmpIndex);
            if (pItem->m_iBmpIndex < nPoolBefore || pObj == nullptr)
                throw CArchiveException(CArchiveException::badIndex, "item without its picture");
            theApp.TakeFlashPos(&pObj->m_iBlock, &pObj->m_iPage, pObj->GetPageCount());
            // A new source here: the key it was stored under may be another source's.
            if (kind::SharesPicture(nKind) && pictureitem::OwnsPicture(*pItem))
                pItem->iRefBmpIndex = theApp.m_sharedKeys.NewKey(nKind, pItem->m_iBmpIndex);
        }
        if (i == 0) {
            long long llDx = dx;
            long long llDy = dy;
            if (dx == 4095) {
                llDx = static_cast<long long>(m_ptLastMouse.x) - pItem->m_ptTopLeft.x;
                llDy = static_cast<long long>(m_ptLastMouse.y) - pItem->m_ptTopLeft.y;
            }
            // Both corners move by the same amount; a page must be able to store where they
            // land (a far corner would otherwise wrap or leave the page's coordinates).
            const CPoint tl = pItem->m_ptTopLeft;
            const CPoint br = pItem->m_ptBottomRight;
            if (!InStoredRange(tl.x + llDx) || !InStoredRange(tl.y + llDy) ||
                !InStoredRange(br.x + llDx) || !InStoredRange(br.y + llDy))
                throw PlacementRefused();
            dx = static_cast<int>(llDx);
            dy = static_cast<int>(llDy);
            OffsetItem(pItem.get(), dx, dy);
            if (pRow->pfnMove != nullptr)
                pRow->pfnMove(*pItem, dx, dy);
            pItem->SyncDrawRect();
            if (pRow->bGroup) {
                wSeq = ++theApp.m_wItemSeq;
                pItem->m_SeqTag = static_cast<WORD>(wSeq | 0x2000);
            }
        } else {
            pItem->m_SeqTag = wSeq;
        }
        pDoc->GetCurrentList().Add(std::move(pItem));
        ++i;
        if (ar.GetRemaining() == 0)
            break;
    }
    // As when a video is placed with its tool: the display plays it over the page as it is.
    if (nKind == kind::Video)
        pDoc->m_cVideoPage = 1;
    return i;
}

// ---- Picture replacement ----

void CZarnView::OnReplacePicture() {
    const ReplaceRow* pRow = FindReplaceRow(m_nHitKind);
    CPictureFileDlg dlg;
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (pRow != nullptr)
        dlg.SetTitle(CString::FromUtf8(pRow->pszTitleUtf8));
    const CString strPath = dlg.OpenPicture();
    if (strPath.IsEmpty())
        return;
    theApp.m_strLastDir = FolderWithSeparator(strPath);
    if (pRow == nullptr)
        return;
    CItemBase* pItem = pRow->pfnTarget();
    if (pItem == nullptr)
        return;
    CObArray& pool = theApp.m_bmpObjArray;
    const int nIndex = pItem->m_iBmpIndex;
    CBaseObj* pOld = pictureitem::PoolObject(nIndex);
    if (pOld == nullptr) {
        // Without a pool entry the item would take the new picture's size and keep its old
        // picture; nothing changes.
        AfxMessageBox(u8"该控件没有图片，无法替换", MB_OK | MB_ICONWARNING);
        return;
    }
    const CPoint ptTopLeft = pItem->m_ptTopLeft;
    const CPoint ptBottomRight = pItem->m_ptBottomRight;
    const CRect rcDraw = pItem->m_rcDraw;
    std::unique_ptr<CBaseObj> pNew = pRow->pfnMakeObject(strPath, *pItem);
    if (!pNew || (!pRow->bMakeChecksPicture && pNew->GetPicture() == nullptr)) {
        // The picture could not be read (its object said so): the item stays as it was.
        pItem->m_ptTopLeft = ptTopLeft;
        pItem->m_ptBottomRight = ptBottomRight;
        pItem->m_rcDraw = rcDraw;
        return;
    }
    pNew->FitItemToPicture();
    pItem->SyncDrawRect();
    if (pRow->pfnKeepSettings != nullptr)
        pRow->pfnKeepSettings(*pNew, *pOld);
    // The entry keeps its owner: a copy that shares the picture is not the one that stores it.
    if (!pictureitem::OwnsPicture(*pItem))
        pNew->LinkOwnerItem(pOld->GetOwnerItem());
    pool[nIndex] = pNew.release();
    delete pOld;
    if (pRow->pfnAfterReplace != nullptr)
        pRow->pfnAfterReplace(*pItem, m_pDocument);
    ShowPropertyBar(-1, 0);
    Invalidate();
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag();
}
