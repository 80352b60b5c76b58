// The main frame's commands on projects and pages: new project, new page, project settings,
// delete page, close project, alignment, the panel of the active page and the close of a page
// frame.

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/DocObj.h"
#include "document/PageFileName.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

namespace {

constexpr const char* kCreateFailed = "创建文件失败";

// Tests by opening the file for reading, so a file that cannot be read counts as absent.
bool FileExists(const CString& strPath) {
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return false;
    file.Abort();
    return true;
}

}  // namespace

int CMainFrame::ShowPropertyBarForDoc() {
    // Hidden first, so that without an active page no old panel stays up; m_iPropBarKind then
    // keeps its value.
    HidePropertyBar();
    CZarnDoc* pDoc = GetActiveChildFrame() ? GetActivePage() : nullptr;
    if (pDoc == nullptr)
        return -1;
    const int nKind = pDoc->m_iSelKind;
    ShowControlBar(PanelForKind(nKind), TRUE);
    m_iPropBarKind = nKind;
    return 1;
}

void CMainFrame::OnNewProject() {
    // The device editor is only offered: its result is not looked at and the command goes on.
    if (CountDeviceProfiles() == 0) {
        MessageBoxCaption("请先在系统中添加您所购买的设备", "设备信息文件丢失", MB_OK);
        DoModalWindow(Window::DeviceEdit, nullptr);
    }
    if (m_bProjOpen) {
        if (MessageBoxCaption("创建新工程将会关闭已经打开或者创建的工程，是否继续？",
                              "已经有工程被创建或者被打开", MB_YESNOCANCEL) != IDYES)
            return;
        // The open project closes first; cancelling its save question keeps it open.
        if (!CloseProject())
            return;
    }
    NewProjectFromDialog();
}

BOOL CMainFrame::NewProjectFromDialog() {
    NewProjectValues values;
    if (DoModalWindow(Window::NewProject, &values) != IDOK)
        return FALSE;
    return CreateProject(values);
}

// Questions and disk work come first, and the frame and application change only once the folder
// and the file exist, so a FALSE return leaves their state alone. Folder "work" and name "Demo"
// give work/Demo/Demo.vproj.
BOOL CMainFrame::CreateProject(const NewProjectValues& values) {
    const CString strDir = paths::NormalizePath(paths::Join(values.strFolder, values.strName));
    const CString strFile = values.strName + ".vproj";
    const CString strPath = paths::Join(strDir, strFile);
    // An existing project of that name is never emptied without asking; one made on Windows
    // may differ in letter case.
    const CString strExisting =
        paths::ResolveInFolder(paths::ResolveInFolder(values.strFolder, values.strName), strFile);
    if (FileExists(strExisting) &&
        AfxMessageBox(strExisting + u8" 已经存在，是否覆盖？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;

    int nOsError = 0;
    if (!paths::MakeFolders(strDir, nullptr, &nOsError)) {
        CFileFailure(strDir, nOsError).Report(kCreateFailed);
        return FALSE;
    }
    try {
        // An empty project file is made at once, so a folder that cannot be written to shows up
        // before any state changes.
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        file.Close();
    } catch (const CFileException& e) {
        CFileFailure(strPath, e).Report(kCreateFailed);
        return FALSE;
    }

    // Only this exact text switches bitmap support on; any other value, an empty one included,
    // gives 0.
    m_bBmpSupport = values.strBmpSupport == CString(u8"支持") ? 1 : 0;
    m_nColorNum = values.nColorNum;
    m_nLcdWidth = values.nWidth;
    m_nLcdHeight = values.nHeight;
    m_dPhyWidth = values.dPhyWidth;
    m_dPhyHeight = values.dPhyHeight;
    m_strDeviceName = values.strDeviceName;
    m_strProjName = values.strName;
    m_strPageName = values.strName;
    m_strProjDir = strDir;
    m_strProjFile = strFile;
    // The new project's pictures start at the beginning of the flash.
    theApp.m_iNextPage = 0;
    theApp.m_iNextBlock = 0;
    theApp.m_bBigPage = values.iFlashPageMode;
    theApp.m_bLongCmd = values.iCmdMode;
    theApp.SetPixelFormatFromColors(values.nColorNum);
    theApp.m_iScreenWidth = values.nWidth;
    theApp.m_iScreenHeight = values.nHeight;

    // The list owns its entries, so they are freed here before the new project starts to fill it.
    project::FreePageList(m_arrPages);
    m_bProjOpen = 1;
    theApp.m_nNextPageIndex = 0;
    SetFrameTitle("[ " + m_strProjDir + " ]");
    theApp.LoadConfigProperties();
    // The settings file of the folder (a new one, or one left there) would give the
    // orientation of another project: the chosen one is stored with the keyboard type.
    theApp.m_bVertScreen = values.iOrientation;
    theApp.SaveKeyboardType(255);
    return TRUE;
}

void CMainFrame::OnNewPage() {
    if (CountDeviceProfiles() == 0) {
        MessageBoxCaption("请你先添加设备", "系统还没有添加任何设备", MB_OK);
        DoModalWindow(Window::DeviceEdit, nullptr);
    }
    NewProjectValues values;
    if (m_bProjOpen) {
        if (DoModalWindow(Window::NewPage, &values) != IDOK)
            return;
        m_strPageName = values.strName;
        // The last open page in template order decides where the new page starts.
        const std::vector<CZarnDoc*> docs = theApp.m_arrOpenDocs;
        // Each pass overwrites the number, so the last page counts: slot 12 and 3 blocks give 15.
        // Without an open page the earlier value stays.
        for (CZarnDoc* pOpen : docs)
            m_nNextPageNo = pOpen->MeasurePageBlocks() + pOpen->m_nPageNo;
        CZarnDoc* pDoc = theApp.OpenDocumentFile(CString());
        if (pDoc == nullptr)
            return;
        // The stored name carries the extension: "main" becomes "main.pgs".
        if (!EndsInPgs(m_strPageName))
            m_strPageName += ".pgs";
        const CString strPath = paths::Join(m_strProjDir, m_strPageName);
        // A page that could not be written stays open outside the project.
        if (!pDoc->OnSaveDocument(strPath))
            return;
        // Saving does not set the path, so it is set here, after the file was written. This also
        // makes the file name the title, by which OnDeletePage finds the entry.
        pDoc->SetPathName(strPath);
        pDoc->m_bInProject = 1;
        // m_nNextPageIndex is the next free index: the page takes it, then it moves on by one.
        pDoc->m_nPageIndex = theApp.m_nNextPageIndex++;
        // The list takes ownership of the entry. Its size of 1 block holds until closing the page
        // or the project puts in the measured one.
        m_arrPages.Add(new CDocObj(m_strPageName, m_nNextPageNo, 1));
        AddPageToList(m_strPageName);
        theApp.m_iScreenWidth = m_nLcdWidth;
        theApp.m_iScreenHeight = m_nLcdHeight;
        SaveProjectFileOrReport();
        return;
    }

    if (DoModalWindow(Window::NewPageAlone, &values) != IDOK)
        return;
    // A CChildFrame built from the main frame copies these panel values, so they are set before
    // the page is opened.
    m_bBmpSupport = values.strBmpSupport == CString(u8"支持") ? 1 : 0;
    m_nColorNum = values.nColorNum;
    m_nLcdWidth = values.nWidth;
    m_nLcdHeight = values.nHeight;
    m_dPhyWidth = values.dPhyWidth;
    m_dPhyHeight = values.dPhyHeight;
    theApp.m_iScreenWidth = m_nLcdWidth;
    theApp.m_iScreenHeight = m_nLcdHeight;
    m_strDeviceName = values.strDeviceName;
    m_strProjDir.Empty();
    m_strProjName = values.strName;
    m_strPageName = values.strName;
    if (CZarnDoc* pDoc = theApp.OpenDocumentFile(CString())) {
        // Marks the page as standing alone, which keeps the delete command disabled for it.
        pDoc->m_bInProject = 0;
        pDoc->m_nPageIndex = theApp.m_nNextPageIndex++;
    }
}

void CMainFrame::OnProjectSettings() {
    for (int i = 0; i < m_arrPages.GetSize(); ++i) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(m_arrPages[i]);
        if (pEntry == nullptr)
            continue;
        // The slot number from the list is put on the page after opening, so it wins over the
        // number the page came with. A page that does not open is passed over.
        const int nPageNo = pEntry->m_nPageNo;
        CZarnDoc* pDoc =
            theApp.OpenDocumentFile(paths::ResolveInFolder(m_strProjDir, pEntry->m_strFileName));
        if (pDoc)
            pDoc->m_nPageNo = nPageNo;
    }
    DoModalWindow(Window::ProjSetting, nullptr);
}

// Takes the active page out of the project: its list entry, its row in the navigation bar and its
// frame go, then the page indices above it close the gap. The order matters, since the entry and
// the document are each read for the last time just before they are destroyed.
void CMainFrame::OnDeletePage() {
    CZarnDoc* pDoc = GetActiveChildFrame() ? GetActivePage() : nullptr;
    if (pDoc == nullptr)
        return;
    const CString strTitle = pDoc->GetTitle();
    if (MessageBoxCaption((CString(u8"确认要从工程中删") + strTitle + u8"？").ToUtf8(), "提示",
                          MB_YESNOCANCEL) != IDYES)
        return;
    CString strUpper = strTitle;
    strUpper.MakeUpper();
    // Compared in upper case, with and without extension, so "Logo.pgs" and "logo" both match.
    if (strUpper == "LOGO.PGS" || strUpper == "LOGO") {
        theApp.m_hasLogo = 0;
        theApp.SaveConf();
    }

    int nDeleted = -1;
    bool bRemoved = false;
    for (int i = 0; i < m_arrPages.GetSize(); ++i) {
        auto* pEntry = dynamic_cast<CDocObj*>(m_arrPages[i]);
        if (pEntry == nullptr)
            continue;
        CString strName = pEntry->m_strFileName;
        strName.MakeUpper();
        // The title may lack the extension: "MAIN" and "MAIN.PGS" both find the entry "main.pgs".
        if (strName != strUpper && strName != strUpper + ".PGS")
            continue;
        // Exactly this page's row leaves the navigation bar.
        RemovePageFromList(pEntry->m_strFileName);
        // Read now, because the document must not be used once its frame is destroyed.
        nDeleted = pDoc->m_nPageIndex;
        // Comes after the navigation bar has used the entry's name. RemoveAt drops only the
        // pointer, so the entry is deleted separately.
        delete pEntry;
        m_arrPages.RemoveAt(i);
        DestroyPageFrame(pDoc, TRUE);
        pDoc = nullptr;
        bRemoved = true;
        break;
    }
    // Without a removed entry, or for a page that had no index, there is no gap to close.
    if (!bRemoved || nDeleted < 0)
        return;
    // Deleting index 2 of 0..4 turns 3 and 4 into 2 and 3; lower indices stay.
    for (CZarnDoc* pOpen : theApp.m_arrOpenDocs)
        if (pOpen->m_nPageIndex > nDeleted)
            --pOpen->m_nPageIndex;
    CObArray& pool = theApp.m_bmpObjArray;
    // Items carry the page index as well and are reached through the pool pictures they own, so
    // they move down by the same rule.
    for (int i = 0; i < pool.GetSize(); ++i) {
        auto* pObj = dynamic_cast<CBaseObj*>(pool[i]);
        if (pObj && pObj->m_pItem && pObj->m_pItem->m_cPageIndex > nDeleted)
            --pObj->m_pItem->m_cPageIndex;
    }
}

// Returns FALSE with the project still open when the user cancels or a page cannot be saved; pages
// saved before that point stay saved. Once the questions are over, the close runs through to the
// end.
BOOL CMainFrame::CloseProject() {
    const std::vector<CZarnDoc*> docs = theApp.m_arrOpenDocs;
    bool bModified = false;
    for (CZarnDoc* pDoc : docs)
        bModified = bModified || pDoc->IsModified();
    // One question covers all modified pages; answering No drops their changes.
    if (bModified) {
        const int nAnswer = AfxMessageBox(u8"是否保存修改内容？", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer == IDCANCEL)
            return FALSE;
        if (nAnswer == IDYES)
            for (CZarnDoc* pDoc : docs)
                if (pDoc->IsModified() && !theApp.SavePage(pDoc))
                    return FALSE;
    }
    // The pages' entries take their numbers and sizes as each page frame would on its close.
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        // Has to happen while the documents are open, as the page itself is measured. Entries
        // whose page is not open keep their stored values.
        const CString strName = pDoc->GetPageFileName();
        for (int i = 0; i < m_arrPages.GetSize(); ++i)
            if (auto* pEntry = dynamic_cast<CDocObj*>(m_arrPages[i]);
                pEntry && pEntry->m_strFileName == strName) {
                pEntry->m_nPageNo = pDoc->m_nPageNo;
                pEntry->m_nPageBlocks = pDoc->MeasurePageBlocks();
            }
    }
    HidePanelsOnPageClose();
    theApp.CloseAllDocuments();
    // Must come before the list is freed and the folder and file names are emptied, since all
    // three go into the write. A failure is reported but does not stop the close.
    if (m_bProjOpen)
        SaveProjectFileOrReport();
    project::FreePageList(m_arrPages);
    m_bProjOpen = 0;
    m_strProjDir.Empty();
    m_strProjFile.Empty();
    m_strProjName.Empty();
    theApp.m_nNextPageIndex = 0;
    theApp.m_arrConfig.RemoveAll();
    SetFrameTitle(CString());
    ClearPageList();
    RefreshPageBar();
    return TRUE;
}

// Without an open project the command is passed on to OnExit.
void CMainFrame::OnCloseProject() {
    if (m_bProjOpen)
        CloseProject();
    else
        OnExit();
}

void CMainFrame::AlignActivePage(int nMode) {
    if (CZarnDoc* pDoc = GetActiveChildFrame() ? GetActivePage() : nullptr)
        theApp.AlignSelectedControls(nMode, pDoc);
}

// Decides whether a page frame may close; FALSE keeps it open. The page's list entry is refreshed
// before the question, so it is up to date even when the user cancels, but the project file is not
// written here.
BOOL CMainFrame::CanClosePageFrame(CZarnDoc* pDoc) {
    const CString strName = pDoc->GetPageFileName();
    // A page of another folder is not the entry of its name.
    for (int i = 0; theApp.IsProjectPage(pDoc) && i < m_arrPages.GetSize(); ++i) {
        auto* pEntry = dynamic_cast<CDocObj*>(m_arrPages[i]);
        if (pEntry && pEntry->m_strFileName == strName) {
            pEntry->m_nPageNo = pDoc->m_nPageNo;
            pEntry->m_nPageBlocks = pDoc->MeasurePageBlocks();
        }
    }
    // Answering No lets the frame close without saving.
    if (pDoc->IsModified()) {
        const int nAnswer = AfxMessageBox(strName + u8"被修改过，是否保存", MB_YESNOCANCEL);
        if (nAnswer == IDCANCEL)
            return FALSE;
        // A page that could not be saved stays open with its changes.
        if (nAnswer == IDYES && !theApp.SavePage(pDoc))
            return FALSE;
    }
    HidePanelsOnPageClose();
    return TRUE;
}

// Gives only success or failure; SaveProjectFileOrReport also tells the user the reason.
BOOL CMainFrame::SaveProjectFile() {
    return project::WriteProjectFile(paths::Join(m_strProjDir, m_strProjFile), m_arrPages);
}

BOOL CMainFrame::SaveProjectFileOrReport() {
    // Handed to WriteProjectFile to receive the reason, and shown only when the write fails.
    CFileFailure failure;
    if (project::WriteProjectFile(paths::Join(m_strProjDir, m_strProjFile), m_arrPages, &failure))
        return TRUE;
    failure.Report("保存文件失败");
    return FALSE;
}
