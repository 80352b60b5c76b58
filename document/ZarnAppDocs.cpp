// The application's page documents: opening and making pages, the save question when the
// program closes, the open-page command, the recent files and the project given at start-up.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

CZarnDoc* CZarnApp::OpenDocumentFile(const CString& strTyped) {
    CMainFrame* pMain = GetMainFrame();
    if (pMain == nullptr)
        return nullptr;
    // One spelling per file: one file is one page frame and one recent entry.
    const CString strPath = paths::NormalizePath(strTyped);
    if (!strPath.IsEmpty()) {
        for (CZarnDoc* pOpen : m_arrOpenDocs) {
            if (pOpen->GetPathName() == strPath) {
                pMain->ActivatePageFrame(pOpen);
                return pOpen;
            }
        }
    }
    auto pNew = std::make_unique<CZarnDoc>();
    CZarnDoc* pDoc = pNew.get();
    CChildFrame* pFrame = pMain->CreatePageFrame(pDoc);
    if (pFrame == nullptr)
        return nullptr;
    pNew.release();  // the frame owns the page now
    pDoc->SetFrame(pFrame);
    AddDocument(pDoc);
    const BOOL bOk = strPath.IsEmpty() ? pDoc->OnNewDocument() : pDoc->OnOpenDocument(strPath);
    if (!bOk) {
        // The page never opened: it leaves no trace in the page list.
        RemoveDocument(pDoc);
        pMain->DestroyPageFrame(pDoc, FALSE);
        return nullptr;
    }
    if (!strPath.IsEmpty()) {
        pDoc->SetPathName(strPath);
        TakeProjectEntry(pDoc);
        m_recentFileList.Add(strPath);
        m_recentFileList.WriteList();
    }
    pMain->InitialUpdateFrame(pDoc);
    return pDoc;
}

BOOL CZarnApp::IsProjectPage(const CZarnDoc* pDoc) const {
    const CMainFrame* pMain = GetMainFrame();
    if (pDoc == nullptr || pMain == nullptr || pMain->m_strProjDir.IsEmpty())
        return TRUE;
    // Both paths are normalised where they enter (OpenDocumentFile, the project's opening).
    const CString& strPath = pDoc->GetPathName();
    return strPath.IsEmpty() || paths::FolderPart(strPath) == pMain->m_strProjDir;
}

std::vector<CZarnDoc*> CZarnApp::GetProjectPages() const {
    const CMainFrame* pMain = GetMainFrame();
    if (pMain == nullptr || pMain->m_strProjDir.IsEmpty())
        return m_arrOpenDocs;
    std::vector<CZarnDoc*> rest;
    for (CZarnDoc* pDoc : m_arrOpenDocs)
        if (IsProjectPage(pDoc))
            rest.push_back(pDoc);
    // The page list's order, whichever frames were closed and opened again meanwhile.
    std::vector<CZarnDoc*> pages;
    for (const CObject* pObj : pMain->m_arrPages) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(pObj);
        if (pEntry == nullptr)
            continue;
        CString strName = pEntry->m_strFileName;
        strName.Trim();
        const auto it = std::find_if(rest.begin(), rest.end(), [&](const CZarnDoc* pDoc) {
            return IsSamePageName(pDoc->GetPageFileName(), strName);
        });
        if (it != rest.end()) {
            pages.push_back(*it);
            rest.erase(it);
        }
    }
    pages.insert(pages.end(), rest.begin(), rest.end());
    return pages;
}

BOOL CZarnApp::SavePage(CZarnDoc* pDoc) {
    CMainFrame* pMain = GetMainFrame();
    const bool bIntoProject = pMain && !pMain->m_strProjDir.IsEmpty() && IsProjectPage(pDoc);
    const CString strOwnPath = pDoc->GetPathName();
    CString strPath;
    if (bIntoProject) {
        strPath = paths::Join(pMain->m_strProjDir, MakePageFileName(pDoc->GetTitle()));
    } else if (!strOwnPath.IsEmpty() && !pDoc->m_bResizedOnRead) {
        strPath = strOwnPath;
    } else {
        CFileDialog dlg(FALSE, "pgs", pDoc->GetPageFileName(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Lcd Page Files(*.pgs)|*.pgs||");
        dlg.SetTitle("保存Lcd页面文件");
        if (!strOwnPath.IsEmpty())
            dlg.SetInitialDir(paths::FolderPart(strOwnPath));
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strPath = dlg.GetPathName();
    }
    if (!pDoc->OnSaveDocument(strPath))
        return FALSE;
    // The file now holds the page as it is; a page outside the project keeps the file it was
    // saved to, and its frame shows that file's name.
    pDoc->m_bResizedOnRead = 0;
    if (!bIntoProject && strOwnPath != strPath)
        pDoc->SetPathName(strPath);
    return TRUE;
}

BOOL CZarnApp::SaveAllModified() {
    const std::vector<CZarnDoc*> docs = m_arrOpenDocs;
    int nAnswer = 0;
    for (CZarnDoc* pDoc : docs) {
        if (!pDoc->IsModified())
            continue;
        // One question for all pages.
        if (nAnswer == 0)
            nAnswer = AfxMessageBox(u8"是否保存修改内容？", MB_YESNO | MB_ICONQUESTION);
        if (nAnswer == IDYES) {
            if (!SavePage(pDoc))
                return FALSE;
        } else {
            pDoc->SetModifiedFlag(FALSE);
        }
    }
    return TRUE;
}

void CZarnApp::CloseAllDocuments() {
    CMainFrame* pMain = GetMainFrame();
    const std::vector<CZarnDoc*> docs = m_arrOpenDocs;
    for (CZarnDoc* pDoc : docs) {
        if (pMain)
            pMain->DestroyPageFrame(pDoc, TRUE);
    }
}

void CZarnApp::OnOpenPage() {
    CFileDialog dlg(TRUE, "pgs", CString(), OFN_HIDEREADONLY, "Zarn Page Files(*.*)|*.*||");
    dlg.SetTitle("打开Zarn页面文件");
    dlg.SetInitialDir(m_strOutDrive);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    m_strOutDrive = paths::FolderPart(strPath) + "/";
    if (CZarnDoc* pDoc = OpenDocumentFile(strPath))
        pDoc->UpdateAllViews(nullptr);
}

void CZarnApp::OnFileNew() {
    // The new page has the size of the current settings; the screen is that size too, or no
    // item of the page could be moved before a page has been read.
    if (const CMainFrame* pMain = GetMainFrame()) {
        m_iScreenWidth = pMain->m_nLcdWidth;
        m_iScreenHeight = pMain->m_nLcdHeight;
    }
    OpenDocumentFile(CString());
}

BOOL CZarnApp::OpenRecentFile(int nIndex) {
    if (nIndex < 0 || nIndex >= m_recentFileList.GetSize())
        return FALSE;
    const CString strPath = m_recentFileList[nIndex];
    if (OpenDocumentFile(strPath))
        return TRUE;
    m_recentFileList.Remove(nIndex);
    m_recentFileList.WriteList();
    return FALSE;
}

BOOL CZarnApp::OpenStartupProject(const CString& strTyped) {
    CMainFrame* pMain = GetMainFrame();
    if (pMain == nullptr)
        return FALSE;
    const CString strPath = paths::NormalizePath(strTyped);
    CObArray arrPages;
    CFileFailure failure;
    if (!project::ReadProjectFile(strPath, arrPages, &failure)) {
        project::FreePageList(arrPages);
        failure.Report("打开文件失败");
        return FALSE;
    }
    project::FreePageList(pMain->m_arrPages);
    for (int i = 0; i < arrPages.GetSize(); ++i)
        pMain->m_arrPages.Add(arrPages[i]);
    arrPages.RemoveAll();
    pMain->m_strProjDir = paths::FolderPart(strPath);
    pMain->m_strProjFile = paths::FileNamePart(strPath);
    pMain->m_bProjOpen = 1;
    if (!OpenProjectPages())
        OpenProjectPages();
    LoadConfigProperties();
    return TRUE;
}
