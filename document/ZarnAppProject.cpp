// The project's pages: opening them from the project's page list, the open and save project
// commands, and the project-wide operations on open pages. The windows open and close the
// pages and show the file dialog through CMainFrame's hooks.

#include <algorithm>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/PagePictures.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

namespace {

bool HasOldPageEnding(const CString& strName) {
    const CString tail = strName.Right(3);
    return tail == ".pg" || tail == ".PG";
}

CString PagePath(const CMainFrame& frame, const CZarnDoc& doc) {
    return paths::Join(frame.m_strProjDir, doc.GetPageFileName());
}

CZarnDoc* FindOpenPage(const std::vector<CZarnDoc*>& docs, const CString& strPath) {
    for (CZarnDoc* pDoc : docs)
        if (pDoc->GetPathName() == strPath)
            return pDoc;
    return nullptr;
}

}  // namespace

BOOL CZarnApp::OpenProjectPages() {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return TRUE;
    CMainFrame& frame = *pFrame;
    frame.SetProjectTitle("[ " + frame.m_strProjDir + " ]");
    frame.ClearPageList();

    bool bOldNames = false;
    for (int i = 0; i < frame.m_arrPages.GetSize(); ++i) {
        auto* pEntry = static_cast<CDocObj*>(frame.m_arrPages[i]);
        CString name = pEntry->m_strFileName;
        name.Trim();
        if (HasOldPageEnding(name)) {
            bOldNames = true;
            break;
        }
        // Names from older projects may differ in case from the files made on Windows.
        const CString path = paths::ResolveInFolder(frame.m_strProjDir, name);
        CZarnDoc* pDoc = FindOpenPage(m_arrOpenDocs, path);
        if (pDoc == nullptr)
            pDoc = frame.OpenPageDocument(path);
        if (pDoc != nullptr) {
            pDoc->m_nPageNo = pEntry->m_nPageNo;
            pDoc->m_nPageIndex = i;
            if (i == 0) {
                frame.m_strDeviceName = pDoc->m_strDeviceName;
                frame.m_nColorNum = pDoc->m_nColorNum;
                frame.m_nLcdWidth = pDoc->m_nWidth;
                frame.m_nLcdHeight = pDoc->m_nHeight;
                frame.m_dPhyWidth = pDoc->m_dPhyWidth;
                frame.m_dPhyHeight = pDoc->m_dPhyHeight;
            }
        }
        frame.AddPageToList(name);
    }

    if (bOldNames) {
        // The names are judged trimmed, so they are renamed trimmed: a padded old name would
        // otherwise keep its ending and every further call return FALSE again.
        for (CObject* pObj : frame.m_arrPages) {
            auto* pEntry = static_cast<CDocObj*>(pObj);
            CString name = pEntry->m_strFileName;
            name.Trim();
            if (HasOldPageEnding(name))
                pEntry->m_strFileName = name + "s";
        }
        return FALSE;
    }

    frame.RefreshPageBar();
    frame.OnBaudTablesChanged();
    InitPageOrder();
    if (m_bPoolIndexMoved)
        RepairSharedPictureIndices();
    return TRUE;
}

// Items that show another item's picture (iRefBmpIndex 0x2FFF or more) name their source by
// the key it is stored under; when pictures were given other pool indices while loading, each
// is pointed at its source's picture again (the pages' reads did so already, this finds the
// same entries). The pages stay unmodified: what they store names the keys, which stay.
void CZarnApp::RepairSharedPictureIndices() {
    if (GetPagePictures() == nullptr)
        return;
    for (CZarnDoc* pDoc : m_arrOpenDocs)
        pDoc->RelinkAllSharedCopies();
}

void CZarnApp::TakeProjectEntry(CZarnDoc* pDoc) const {
    const CMainFrame* pFrame = GetMainFrame();
    // The number a new page would get belongs to no entry: a page of the list that kept it
    // would overlap another page's place in the page flash, and its frame's close would write
    // it into the project file.
    if (pFrame == nullptr || pFrame->m_strProjDir.IsEmpty() || !IsProjectPage(pDoc))
        return;
    for (const CObject* pObj : pFrame->m_arrPages) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(pObj);
        if (pEntry == nullptr)
            continue;
        CString name = pEntry->m_strFileName;
        name.Trim();
        if (IsSamePageName(pDoc->GetPageFileName(), name)) {
            pDoc->m_nPageNo = pEntry->m_nPageNo;
            pDoc->m_bInProject = 1;
            return;
        }
    }
}

BOOL CZarnApp::SaveModifiedPages(bool bAsk) {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return TRUE;
    const std::vector<CZarnDoc*> docs = m_arrOpenDocs;
    BOOL bAllSaved = TRUE;
    for (CZarnDoc* pDoc : docs) {
        if (!pDoc->IsModified())
            continue;
        if (bAsk) {
            CString text;
            text.Format(u8"是否保存对 %s 的更改？", pDoc->GetPageFileName().GetString());
            const int answer = AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return FALSE;
            if (answer != IDYES)
                continue;
        }
        // Without a project there is no project folder: each page goes to its own file, as
        // does a page opened from another folder.
        const BOOL bSaved = pFrame->m_bProjOpen && IsProjectPage(pDoc)
                                ? pDoc->OnSaveDocument(PagePath(*pFrame, *pDoc))
                                : SavePage(pDoc);
        if (!bSaved && bAsk)
            return FALSE;
        // Without questions the other pages are saved all the same.
        if (!bSaved)
            bAllSaved = FALSE;
    }
    return bAllSaved;
}

void CZarnApp::CloseAllPages() {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return;
    const std::vector<CZarnDoc*> docs = m_arrOpenDocs;
    for (CZarnDoc* pDoc : docs)
        pFrame->ClosePageDocument(pDoc);
}

BOOL CZarnApp::OnOpenProject() {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    if (pFrame->m_bProjOpen && AfxMessageBox(u8"已经有工程被打开或者创建，是否关闭？",
                                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    CString path;
    if (!pFrame->ChooseProjectFile(m_strOutDrive, &path))
        return FALSE;
    return OpenProjectFile(path);
}

BOOL CZarnApp::OpenProjectFile(const CString& strTyped) {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    // The project folder is spelt as its pages' paths are, and shown so in the title.
    const CString strPath = paths::NormalizePath(strTyped);
    CMainFrame& frame = *pFrame;
    // The new list is read before anything of the open project is touched.
    CObArray arrNew;
    CFileFailure failure;
    if (!project::ReadProjectFile(strPath, arrNew, &failure)) {
        failure.Report("打开文件失败");
        return FALSE;
    }
    if (!SaveModifiedPages(true)) {
        project::FreePageList(arrNew);
        return FALSE;
    }
    if (frame.m_bProjOpen)
        frame.SaveProjectFileOrReport();
    CloseAllPages();

    m_strOutDrive = paths::FolderPart(strPath) + "/";
    project::FreePageList(frame.m_arrPages);
    for (CObject* pObj : arrNew)
        frame.m_arrPages.Add(pObj);
    arrNew.RemoveAll();
    frame.m_strProjDir = paths::FolderPart(strPath);
    frame.m_strProjFile = paths::FileNamePart(strPath);
    frame.m_bProjOpen = 1;
    // The project's first page sets the panel and screen size again, as the first page after
    // the start does; the pages after it adapt to that size, not to the closed project's.
    frame.m_bNoPageLoaded = 1;
    CZarnDoc::s_bFirstPageLoad = 1;
    // Flash allocation starts afresh for the project's pictures.
    m_iNextBlock = 0;
    m_iNextPage = 0;
    if (!OpenProjectPages())
        OpenProjectPages();
    LoadConfigProperties();
    return TRUE;
}

BOOL CZarnApp::OnSaveProject() {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    BOOL bOk = SaveModifiedPages(false);
    if (pFrame->m_bProjOpen && !pFrame->SaveProjectFileOrReport())
        bOk = FALSE;
    return bOk;
}

BOOL CZarnApp::SaveAndCloseAllPages() {
    // A page whose save was cancelled (or failed) stays open with its changes, and so do all.
    if (!SaveModifiedPages(false))
        return FALSE;
    CloseAllPages();
    m_arrConfig.RemoveAll();
    return TRUE;
}

BOOL CZarnApp::MovePageEntry(BOOL bUp, BOOL bToTop, int nIndex) {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return FALSE;
    CObArray& pages = pFrame->m_arrPages;
    if (nIndex < 0 || nIndex >= pages.GetSize())
        return FALSE;
    if (bUp && !bToTop && nIndex <= 0)
        return FALSE;
    if (!bUp && !bToTop && nIndex > pages.GetSize() - 2)
        return FALSE;
    if (!SaveAndCloseAllPages())
        return FALSE;
    CObject* pEntry = pages[nIndex];
    pages.RemoveAt(nIndex);
    const int nNew = !bUp ? nIndex + 1 : (bToTop ? 0 : nIndex - 1);
    pages.InsertAt(nNew, pEntry);
    OpenProjectPages();
    // The pages were closed, not the project: its settings stay in use.
    LoadConfigProperties();
    return TRUE;
}

void CZarnApp::ApplyColourCountToAllPages(int nColors) {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return;
    // The project's colours are not written into a page of another folder.
    for (CZarnDoc* pDoc : GetProjectPages()) {
        // The page keeps the plain count; its file gets the current-format mark when written.
        pDoc->m_nColorNum = nColors;
        pDoc->OnSaveDocument(PagePath(*pFrame, *pDoc));
    }
    if (pFrame->m_bProjOpen)
        pFrame->SaveProjectFileOrReport();
}

BOOL CZarnApp::LoadClosedProjectPages() {
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr || !pFrame->m_bProjOpen)
        return TRUE;
    CMainFrame& frame = *pFrame;
    for (int i = 0; i < frame.m_arrPages.GetSize(); ++i) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(frame.m_arrPages[i]);
        if (pEntry == nullptr)
            continue;
        CString name = pEntry->m_strFileName;
        name.Trim();
        const std::vector<CZarnDoc*> pages = GetProjectPages();
        if (std::any_of(pages.begin(), pages.end(), [&](const CZarnDoc* pDoc) {
                return IsSamePageName(pDoc->GetPageFileName(), name);
            }))
            continue;
        // Loaded as the project settings load it; a page that cannot be read was reported
        // with its path.
        if (frame.OpenPageDocument(paths::ResolveInFolder(frame.m_strProjDir, name)) == nullptr)
            return FALSE;
    }
    return TRUE;
}

void CZarnApp::InitPageOrder() {
    if (!m_arrPageOrder.IsEmpty())
        return;
    for (CZarnDoc* pDoc : GetProjectPages())
        m_arrPageOrder.Add(pDoc->GetPageFileName());
}

int CZarnApp::GetLogoMode() {
    const std::vector<CZarnDoc*> pages = GetProjectPages();
    if (m_arrPageOrder.IsEmpty() || pages.empty())
        return 0;
    if (pages.front()->m_iPageType < 2)
        return 0;
    CString first = m_arrPageOrder[0];
    first.MakeUpper();
    if (first == "LOGO.PGS" || first == "LOGO")
        return m_arrPageOrder.GetSize() == 1 ? 17 : 1;
    return 0;
}
