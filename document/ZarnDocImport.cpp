// The page import: a page opened on its own joins the open project (or a new one) under a
// name unique in the project, with its pictures in the project's picture flash and its item
// groups under fresh sequence numbers. The batch import runs it for several page files.

#include <algorithm>
#include <map>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/PageFileName.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// The project entry whose file name equals strName (letter case aside), or null.
const CDocObj* FindEntry(const CObArray& pages, const CString& strName) {
    for (CObject* p : pages) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(p);
        if (pEntry != nullptr && CZarnApp::IsSameTextNoCase(pEntry->m_strFileName, strName))
            return pEntry;
    }
    return nullptr;
}

// "1" goes before the ending, as often as it takes to be unique: the name keeps its ".pgs"
// ending, which the page's own file name (its title) ends in too.
CString UniqueName(const CObArray& pages, CString strName) {
    while (FindEntry(pages, strName) != nullptr)
        strName = strName.Left(strName.GetLength() - 4) + "1" + strName.Right(4);
    return strName;
}

// The pool object of an item that takes part in the import: in the pool, with an owner.
CBaseObj* ImportedObject(const CItemBase& item) {
    const CObArray& pool = theApp.m_bmpObjArray;
    if (item.m_iBmpIndex < 0 || item.m_iBmpIndex >= pool.GetSize())
        return nullptr;
    auto* pObj = dynamic_cast<CBaseObj*>(pool[item.m_iBmpIndex]);
    return pObj != nullptr && pObj->GetOwnerItem() != nullptr ? pObj : nullptr;
}

// A group item (button, animation, slider) with a picture of its own: it takes a fresh tag
// (a head) or its head's (a partner).
bool TakesOwnTag(const CItemBase& item) {
    const int nKind = item.m_nItemType;
    return (nKind == kind::Button || nKind == kind::Animation || nKind == kind::Slider) &&
           static_cast<short>(item.iRefBmpIndex) < 0x2FFF && ImportedObject(item) != nullptr;
}

}  // namespace

void CZarnDoc::OnImportPage() {
    CMainFrame& frame = MainFrame();
    if (!frame.m_bProjOpen) {
        if (AfxMessageBox(u8"工程没有创建或者已经关闭，是否创建新工程", MB_YESNOCANCEL) != IDYES)
            return;
        if (!frame.NewProjectFromDialog())
            return;
        m_bBmpSupport = frame.m_bBmpSupport;
        m_strDeviceName = frame.m_strDeviceName;
    }
    SetModifiedFlag();

    // The title is a file name; a folder in it would place the page outside the project.
    CString strName = CZarnApp::MakePageFileName(paths::FileNamePart(GetTitle()));
    strName.Trim();
    if (!EndsInPgs(strName))
        strName += ".pgs";
    if (theApp.m_bBatchImport) {
        for (int i = 0; i < 2 && !strName.IsEmpty() && strName[0] >= '0' && strName[0] <= '9'; ++i)
            strName = strName.Mid(1);
    }
    if (const CDocObj* pSame = FindEntry(frame.m_arrPages, strName)) {
        const CString strNew = UniqueName(frame.m_arrPages, strName);
        if (!theApp.m_bBatchImport &&
            AfxMessageBox(CString(u8"工程中已经存在") + pSame->m_strFileName +
                              CString(u8" 页面导入后将修改为") + strNew,
                          MB_YESNOCANCEL) != IDYES)
            return;
        strName = strNew;
    }

    // The page is written into the project first: a page that cannot be written joins nothing
    // (the save reported why). It shows the project's panel, whether or not the page panel
    // showed it before.
    UpdatePageArea();
    const CString strPath = paths::Join(frame.m_strProjDir, strName);
    if (theApp.m_bTraceItems)
        trace::Printf(" OnImportPage %s m_tempDocName  SetPathName %s\n", strName.GetString(),
                      strPath.GetString());
    if (!OnSaveDocument(strPath))
        return;
    SetPathName(strPath);
    m_bInProject = 1;

    int nPageNo = 0;
    if (const int n = frame.m_arrPages.GetSize(); n > 0) {
        if (const auto* pLast = dynamic_cast<const CDocObj*>(frame.m_arrPages[n - 1]))
            nPageNo = pLast->m_nPageNo + pLast->m_nPageBlocks;
    }
    m_nPageNo = nPageNo;
    frame.m_arrPages.Add(new CDocObj(strName, nPageNo, MeasurePageBlocks()));
    frame.AddPageToList(strName);
    frame.RefreshPageBar();

    ImportPictures();
    theApp.OnSaveProject();
}

void CZarnDoc::ImportPictures() {
    CItemArray& list = GetCurrentList();
    // Flash places: the next free ones, or each picture's own; then the next free place lies
    // behind every kept picture.
    long long nKeptEnd = -1;
    for (CItemBase* pItem : list) {
        CBaseObj* pObj = ImportedObject(*pItem);
        if (pObj == nullptr)
            continue;
        if (theApp.m_bKeepImportFlashPos) {
            const long long nEnd = static_cast<long long>(pObj->m_iBlock) * 256 + pObj->m_iPage +
                                   std::max(pObj->GetPageCount(), 0);
            nKeptEnd = std::max(nKeptEnd, nEnd);
        } else {
            theApp.TakeFlashPos(&pObj->m_iBlock, &pObj->m_iPage, pObj->GetPageCount());
        }
    }
    theApp.KeepNextFlashPosBehind(nKeptEnd);

    // Sequence tags of the groups: the heads (on the page) take fresh numbers first, so that
    // a partner (at 2000, 2000) finds its head's new number wherever it stands in the list.
    std::map<int, WORD> mapNewTag;
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (CItemBase* pItem : list) {
            if (!TakesOwnTag(*pItem))
                continue;
            const bool bHead = pItem->m_ptTopLeft.y < 2000;
            if (bHead != (nPass == 0))
                continue;
            const WORD wOld = pItem->m_SeqTag;
            WORD wNew = 0xFFFF;
            if (bHead) {
                const WORD wSeq = ++theApp.m_wItemSeq;
                mapNewTag[wOld & 0x1FFF] = wSeq;
                wNew = static_cast<WORD>(wSeq | 0x2000);
            } else if (auto it = mapNewTag.find(wOld & 0x1FFF); it != mapNewTag.end()) {
                wNew = it->second;
            }
            // The items of its kind that are not renumbered here themselves (copies that
            // share a picture) follow the item whose tag they carry.
            for (CItemBase* pOther : list)
                if (pOther->m_nItemType == pItem->m_nItemType && !TakesOwnTag(*pOther) &&
                    pOther->m_SeqTag == wOld)
                    pOther->m_SeqTag = wNew;
            pItem->m_SeqTag = wNew;
        }
    }
    // The page's copies name their sources by the keys these have in the project's folder.
    MoveSharedCopiesTo(paths::FolderPart(GetPathName()));
    theApp.ResolveSharedButtonPictures(list);
    SetModifiedFlag();
}

BOOL CZarnApp::OnBatchImportPages() {
    CFileDialog dlg(TRUE, "*.pgs", CString(), OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                    "页面|*.pgs|老页面|*.pg|All Files (*.*)|*.*||");
    dlg.SetInitialDir(m_strLastDir);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    struct BatchFlag {
        BatchFlag() { theApp.m_bBatchImport = 1; }
        ~BatchFlag() { theApp.m_bBatchImport = 0; }
    } flag;
    for (const CString& strPath : dlg.GetPathNames()) {
        CZarnDoc* pDoc = OpenDocumentFile(strPath);
        if (pDoc == nullptr)
            return FALSE;
        pDoc->UpdateAllViews(nullptr);
        pDoc->OnImportPage();
    }
    return TRUE;
}
