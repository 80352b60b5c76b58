// The project dialog's downloads: the project, its image exported to a file, the three
// downloads to the production fixture board and the font download.

#include <string>

#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/SendDataParam.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadSession.h"
#include "download/FontSendModel.h"
#include "link/ProjSettingDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

namespace {

// The pictures of one fixture picture record: a picture above this many flash pages does not
// fit.
constexpr int kFixtureMaxPages = 256;

// TRUE means that the user has been told and the caller must stop. An order that was never filled
// counts as empty too, so callers without a view end here.
BOOL RefuseEmptyOrder(const CStringArray& arrNames) {
    if (!arrNames.IsEmpty())
        return FALSE;
    MessageBoxCaption("请您先排好画面的顺序", "提示", MB_OK);
    return TRUE;
}

// While a fixture command runs: the fixture mode and the buttons off; every way out restores
// the normal mode and the buttons.
class FixtureScope {
public:
    // The mode is set for the whole life of the object, so it has to be created before the first
    // return of a command. A null pView is allowed; then only the mode is switched.
    FixtureScope(IProjSettingView* pView) : m_pView(pView) {
        theApp.m_iDownMode = DOWN_MODE_FIXTURE;
    }
    // Runs on every return of the command, also after a refused check or a cancelled dialog, so
    // those returns need no clean-up of their own.
    ~FixtureScope() {
        theApp.m_iDownMode = DOWN_MODE_NORMAL;
        if (m_pView)
            m_pView->EnableDownloadButtons(TRUE);
    }
    // A copy would restore the mode and the buttons when it goes, while the command still runs.
    FixtureScope(const FixtureScope&) = delete;
    FixtureScope& operator=(const FixtureScope&) = delete;

private:
    IProjSettingView* m_pView;
};

// Overwrites the shared job fields in theApp, so it may only be called when no earlier job still
// needs them. The list is emptied first so that entries of a previous job are not sent along with
// the fixed fonts.
void SetFixtureFontJob() {
    theApp.m_iDownKind = DOWN_FONT_LIST;
    theApp.m_arrSendParams.RemoveAll();
    CFontSendModel::AppendFixedFonts();
}

}  // namespace

// Sends the whole project in the normal mode. All checks and the port come before the first change
// to theApp's job fields, so a refused download leaves the mode, kind and page order of the last
// job as they were.
void CProjSettingDlg::DownloadProject(BOOL bDisableButtons) {
    // Every page of the project goes, not only those whose frames are open.
    if (!theApp.LoadClosedProjectPages())
        return;
    if (RefuseOverlaps("不能写Flash"))
        return;
    CStringArray arrPages;
    // Without a main window the list stays empty and the next check ends the command.
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->GetPageListEntries(arrPages);
    if (RefuseEmptyOrder(arrPages))
        return;
    if (!theApp.OpenCommPort()) {
        AfxMessageBox(u8"设备连接错误");
        return;
    }
    theApp.m_iDownMode = DOWN_MODE_NORMAL;
    // The progress window gets no arguments; kind and page order must stand in theApp before it
    // runs.
    theApp.m_iDownKind = DOWN_PROJECT;
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Append(arrPages);
    if (bDisableButtons)
        EnableButtons(FALSE);
    // A link that does not open skips only the progress window; the buttons still come back on
    // below.
    if (theApp.OpenSerialLinkOnce())
        RunProgressWindow();
    if (bDisableButtons)
        EnableButtons(TRUE);
}

// Writes the image to a file the user picks and, with m_bVerifyFrame on, appends the verify frame
// to it.
void CProjSettingDlg::ExportBin() {
    theApp.m_bLongCmd = m_iCmdMode;
    CStringArray arrNames;
    if (m_pView)
        m_pView->GetOrderPageNames(arrNames);
    if (RefuseEmptyOrder(arrNames))
        return;
    // FALSE makes it a save dialog, which asks before an existing file is replaced.
    CFileDialog dlg(FALSE, nullptr, CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dlg.DoModal() != IDOK)
        return;
    // The image holds the pages in the order the tab shows.
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Append(arrNames);
    CString strPath;
    // strPath receives the path of the image; the verify step below works with that path and not
    // with the dialog's.
    if (!CZarnDoc::WriteBinFile(dlg.GetPathName(), &strPath))
        return;
    if (m_bVerifyFrame) {
        CByteArray frame;
        // The frame is built from the image before the file is opened for appending, so it cannot
        // cover its own bytes.
        BuildCrcVerifyFrame(strPath, frame);
        CFile file;
        CFileException error(CFileException::none, 0, "");
        if (!file.Open(strPath, CFile::modeReadWrite, &error)) {
            CFileFailure(strPath, error).Report("字库文件丢失");
            return;
        }
        try {
            file.SeekToEnd();
            if (!frame.IsEmpty())
                file.Write(frame.GetData(), static_cast<UINT>(frame.GetSize()));
            // Closing stays inside the try block because it can fail like a write.
            file.Close();
        } catch (const CFileException& e) {
            // Abort closes without throwing, which Close could do again here.
            file.Abort();
            CFileFailure(strPath, e).Report("写文件失败");
            return;
        }
    }
    // Reached only when the image and, if asked for, its verify frame are complete.
    AfxMessageBox(u8"导出bin完成");
}

// Runs two jobs over one link: first the project, then the fixed fonts.
void CProjSettingDlg::DownloadToFixture() {
    FixtureScope scope(m_pView);
    theApp.m_bLongCmd = m_iCmdMode;
    if (RefuseOverlaps("不能写Flash"))
        return;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        auto* pObj = dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[i]);
        // Pool entries that no item owns any more are not checked.
        if (pObj == nullptr || pObj->m_pItem == nullptr || pObj->GetOwnerItem() == nullptr)
            continue;
        // A picture of 256 pages passes, one of 257 ends the whole command. Only the first such
        // picture is shown, with its block, page and name.
        if (pObj->GetPageCount() > kFixtureMaxPages) {
            CString text;
            text.Format(
                u8"出错位图信息：\r\n\r\n起始块：%d 块，\r\n起始页：%d 页,\r\n"
                u8"位图名称：%s",
                pObj->m_iBlock, pObj->m_iPage, pObj->m_strBmpName.GetString());
            MessageBoxCaption(text.ToUtf8(), "局部位图大小越限，请检查     ", MB_OK);
            return;
        }
    }
    CStringArray arrNames;
    if (m_pView)
        m_pView->GetOrderPageNames(arrNames);
    if (RefuseEmptyOrder(arrNames))
        return;
    if (!theApp.OpenCommPort()) {
        AfxMessageBox(u8"设备连接错误");
        return;
    }
    theApp.m_iDownKind = DOWN_PROJECT;
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Append(arrNames);
    EnableButtons(FALSE);
    // No EnableButtons(TRUE) is needed on this return, as the scope object does it.
    if (!theApp.OpenSerialLinkOnce())
        return;
    RunProgressWindow();
    // The font job replaces m_iDownKind, so it is set only after the first progress window has
    // returned. The second run does not depend on the result of the first.
    SetFixtureFontJob();
    RunProgressWindow();
}

// Sends just the font job, the second half of DownloadToFixture, and so needs neither a page order
// nor the overlap check.
void CProjSettingDlg::DownloadFontsToFixture() {
    FixtureScope scope(m_pView);
    EnableButtons(FALSE);
    if (!theApp.OpenSerialLinkOnce())
        return;
    SetFixtureFontJob();
    RunProgressWindow();
}

void CProjSettingDlg::DownloadCpuToFixture() {
    FixtureScope scope(m_pView);
    EnableButtons(FALSE);
    // The link is opened before the file is asked for, so nobody picks a file in vain when the
    // display cannot be reached.
    if (!theApp.OpenSerialLinkOnce())
        return;
    CFileDialog dlg(TRUE, "*", CString(), OFN_HIDEREADONLY, "升级程序(*.bin,*.hex)|*.*||");
    dlg.SetTitle("打开升级程序");
    if (dlg.DoModal() != IDOK)
        return;
    // This job is described by the file path and the kind alone; send entries of an earlier job
    // are dropped.
    theApp.m_arrSendParams.RemoveAll();
    theApp.m_strDownFile = dlg.GetPathName();
    theApp.m_iDownKind = DOWN_CPU;
    RunProgressWindow();
}

// Works in whatever mode is set, without a FixtureScope, and therefore switches the buttons on
// itself, whether or not anything was sent.
void CProjSettingDlg::DownloadFonts() {
    CFontSendModel fonts;
    fonts.LoadFontFlags();
    // Nothing to send (no port, no font chosen) runs no progress window.
    if (fonts.FillSendList())
        RunProgressWindow();
    EnableButtons(TRUE);
}
