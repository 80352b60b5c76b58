/*
 * Turns menu commands into download jobs and reports how they ended. A handler checks what it
 * needs, opens the link where the job calls for it, stores the job in theApp (its kind, page or
 * file) and then calls RunProgressWindow, so that state has to be set first. Hex text files and
 * the board test skip the progress window and go straight to CProjSettingDlg::SendToDisplay.
 * Source generation measures the project first and hands the sizes to CGenerateSourceFile, which
 * can download the configuration on the way. Refusals and results are mostly passed to
 * CDownloadOutcome.
 */
#include "download/DownloadCommands.h"

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "download/DownloadOutcome.h"
#include "download/DownloadSession.h"
#include "download/DownloadWindows.h"
#include "download/HexText.h"
#include "generator/GenerateSourceFile.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/SteadyWait.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

// TRUE means that the command was taken, even when its handler then refused or failed; FALSE
// leaves it to the caller. The first switch runs its handlers directly, the second maps an ID to a
// window, and two IDs may share one: both MCU commands open CpuWrite.
BOOL CDownloadCommands::OnCommand(UINT nID) {
    switch (nID) {
        case ID_SEND_FILE:
            OnSendFile();
            return TRUE;
        case ID_SHOW_CURRENT_PAGE:
            OnShowCurrentPage();
            return TRUE;
        case ID_DOWNLOAD_SELECTION:
            OnDownloadSelection();
            return TRUE;
        case ID_DOWNLOAD_AND_GENERATE:
            OnDownloadAndGenerate();
            return TRUE;
        case ID_GENERATE_C_SOURCE:
            OnGenerateCSource();
            return TRUE;
        case ID_TROUBLESHOOTING:
            OnTroubleshooting();
            return TRUE;
        case ID_BOARD_TEST:
            OnBoardTest();
            return TRUE;
        default:
            break;
    }
    // The download windows; without their windows (tests) the commands are not taken.
    DownloadWindow window;
    switch (nID) {
        case ID_SEND_SYSTEM_FONT:
        case ID_DOWNLOAD_FONTS:
            window = DownloadWindow::FontSend;
            break;
        case ID_DOWNLOAD_SOUND:
            window = DownloadWindow::Mp3;
            break;
        case ID_MCU_UPGRADE:
        case ID_MCU_PROGRAM:
            window = DownloadWindow::CpuWrite;
            break;
        default:
            return FALSE;
    }
    // Checked before any handler runs, so a command that is not taken has changed nothing.
    if (!HasDownloadWindowRunner(window))
        return FALSE;
    switch (window) {
        case DownloadWindow::FontSend:
            OnSendSystemFont();
            break;
        case DownloadWindow::Mp3:
            OnDownloadSound();
            break;
        case DownloadWindow::CpuWrite:
            OnMcuUpgrade();
            break;
    }
    return TRUE;
}

void CDownloadCommands::OnSendSystemFont() {
    // The progress window follows only when the dialog is confirmed; any other answer ends the
    // command.
    if (RunDownloadWindow(DownloadWindow::FontSend) == IDOK)
        RunProgressWindow();
}

void CDownloadCommands::OnDownloadSound() {
    if (RunDownloadWindow(DownloadWindow::Mp3) == IDOK)
        RunProgressWindow();
}

void CDownloadCommands::OnMcuUpgrade() {
    // The window runs the firmware job itself.
    RunDownloadWindow(DownloadWindow::CpuWrite);
}

void CDownloadCommands::OnSendFile() {
    CFileDialog dlg(TRUE, nullptr, CString(), OFN_HIDEREADONLY);
    if (dlg.DoModal() != IDOK)
        return;
    // Opened after the file is chosen, so that a cancelled dialog leaves the link alone.
    if (!theApp.OpenSerialLinkOnce())
        return;
    theApp.m_strDownFile = dlg.GetPathName();
    // The status names the file in either form.
    theApp.m_iDownKind = DOWN_FILE;
    // Text files hold hex digits that are parsed to bytes and sent at once; other files go through
    // the progress window as a DOWN_FILE job.
    if (theApp.m_strDownFile.Right(4) == ".txt") {
        SendHexTextFile(theApp.m_strDownFile);
        return;
    }
    RunProgressWindow();
}

// Returns TRUE only after SendToDisplay has accepted the bytes. The settings are checked before
// the file is read, and each failing exit reports to CDownloadOutcome, so that the status does not
// keep an earlier result.
BOOL CDownloadCommands::SendHexTextFile(const CString& strPath) {
    // The immediate sender sends nothing while images go to files, nor on the CAN link or
    // without a link, and says nothing: the user who chose the file is told why.
    const auto refuse = [&strPath](const std::string& reasonUtf8) {
        MessageBoxCaption(
            "没有发送 " + paths::FileNamePart(strPath).ToUtf8() + "：" + reasonUtf8 + "。", "提示",
            MB_OK);
        CDownloadOutcome::ReportNotStarted(reasonUtf8);
        // Returning FALSE lets a check show its message and leave in one statement.
        return FALSE;
    };
    if (theApp.m_bDownToFile)
        return refuse("下载到文件时，指令文件（.txt）不发送到显示屏，也不存到文件");
    if (theApp.m_iLinkType != LINK_SERIAL && theApp.m_iLinkType != LINK_PARALLEL &&
        theApp.m_iLinkType != LINK_USB)
        return refuse("指令文件（.txt）只经串口、并口或USB发送，请在“设置通信方式”中选择其中一种");
    CString strText;
    std::string reason;
    switch (CHexText::ReadWholeFile(strPath, &strText, ~0ULL, &reason)) {
        case CHexText::ReadResult::Ok:
            break;
        case CHexText::ReadResult::ShortRead:
            AfxMessageBox(u8"文件未读取完毕");
            CDownloadOutcome::ReportNotStarted("文件未读取完毕");
            return FALSE;
        default:
            CFileFailure(strPath, reason).Report("打开文件失败");
            CDownloadOutcome::ReportNotStarted("打开文件失败");
            return FALSE;
    }
    CByteArray arr;
    // A file that parses but yields no bytes is refused too; otherwise a send of nothing could be
    // reported as done.
    if (!CHexText::ParseHexText(strText, arr) || arr.IsEmpty())
        return refuse("文件中没有十六进制字节（例如 1B 2F 03）");
    // Counted before the send, so the report gives the file's byte count whatever the sender does
    // with the array.
    const int nBytes = arr.GetSize();
    if (!CProjSettingDlg().SendToDisplay(arr)) {
        CDownloadOutcome::ReportNotStarted();  // the sender said why
        return FALSE;
    }
    CDownloadOutcome::ReportSent(nBytes);
    linkports::Wait().WaitMilliseconds(5);
    return TRUE;
}

// Common start of the page and selection jobs. The page is looked for first, so without one no
// link is opened, and m_pDownDoc changes only when both steps succeed. Each failure is reported
// here, so callers just return.
BOOL CDownloadCommands::PrepareCurrentPage() {
    CZarnDoc* pPage = theApp.m_pMainWnd ? theApp.m_pMainWnd->GetActivePage() : nullptr;
    if (pPage == nullptr) {
        AfxMessageBox(u8"没有打开的页面：请先打开要下载的页面。", MB_OK | MB_ICONINFORMATION);
        CDownloadOutcome::Show("没有下载：没有打开的页面");
        return FALSE;
    }
    if (!theApp.OpenCommPort()) {
        CDownloadOutcome::Show("没有下载：连接没有打开");
        return FALSE;
    }
    theApp.m_pDownDoc = pPage;
    return TRUE;
}

void CDownloadCommands::OnShowCurrentPage() {
    if (!PrepareCurrentPage())
        return;
    // Without a selection the whole page is sent as a job; with one, the selected picture is shown
    // through CProjSettingDlg.
    if (theApp.m_pDownDoc->m_iSelIndex < 0) {
        theApp.m_iDownKind = DOWN_PAGE;
        RunProgressWindow();
    } else {
        CProjSettingDlg().ShowSelectedPicture();
    }
}

void CDownloadCommands::OnDownloadSelection() {
    // Nothing to send is said before any link is opened (in preview mode the project goes).
    CZarnDoc* pPage = theApp.m_pMainWnd ? theApp.m_pMainWnd->GetActivePage() : nullptr;
    // With no page open this check is passed over, and PrepareCurrentPage below gives the message.
    if (pPage != nullptr && !theApp.m_bPreview) {
        const std::string reason = CDownloadBuilder::SelectionEmptyReason(pPage);
        if (!reason.empty()) {
            MessageBoxCaption("没有可下载的内容：" + reason + "。", kAppTitleUtf8,
                              MB_OK | MB_ICONINFORMATION);
            CDownloadOutcome::Show("没有下载：" + reason);
            return;
        }
    }
    if (!PrepareCurrentPage())
        return;
    theApp.m_iDownKind = DOWN_SELECTION;
    RunProgressWindow();
}

// Generates the sources in any case; bDownload tells the generator whether to send the
// configuration too. A serial port that does not open turns the download off but not the
// generation. Other links, and a port already open, pass 1 without opening anything here.
void CDownloadCommands::OnDownloadAndGenerate() {
    WORD bDownload = 1;
    // Only the serial link sends through the serial port.
    if (theApp.m_iLinkType == LINK_SERIAL && !theApp.m_bPortOpened) {
        theApp.m_bPortOpened = 1;
        if (!theApp.OpenSerialPort())
            bDownload = 0;
    }
    RunGenerator(bDownload);
}

void CDownloadCommands::OnGenerateCSource() {
    RunGenerator(0);
}

// Measures the project, generates, then reports. The page table has to be built first, because
// MeasureFullBmpData takes the page types from it. Each measuring call adds to the same
// allSizeCount, so a part's size is the difference before and after its call: with 1000 bytes of
// pages, 5000 of backgrounds and 300 of partial pictures the total is 6300, nFull is 5000 and
// nPart is 300.
void CDownloadCommands::RunGenerator(WORD bDownload) {
    theApp.BuildPageTable();
    CDownloadBuilder measure;
    allSizeCount = 0;
    const auto stopped = [] { CDownloadOutcome::Show("没有生成C语言源文件"); };
    if (!measure.MeasureDocData())
        return stopped();
    const int nBeforeFull = allSizeCount;
    if (!measure.MeasureFullBmpData())
        return stopped();
    const int nFull = allSizeCount - nBeforeFull;
    const int nBeforePart = allSizeCount;
    if (!measure.MeasurePartBmpData())
        return stopped();
    const int nPart = allSizeCount - nBeforePart;
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->SetMessageText(std::string());
    // RunProgressWindow is handed over so that the generator can run the configuration download
    // itself.
    CGenerateSourceFile generator(CRecordWriters::Standard(), RunProgressWindow);
    // The two background sizes can differ: m_nFullBmpTotal counts the pages loaded in advance,
    // nFull all of them. Two backgrounds of 3000 bytes, one of them not loaded in advance, give
    // 3000 and 6000.
    generator.GenerateSourceFiles(bDownload, nPart, measure.m_nFullBmpTotal, nFull);
    ReportGenerated(generator);
}

// Has to run after GenerateSourceFiles, since it reads the list of written files and the message
// the download left.
void CDownloadCommands::ReportGenerated(const CGenerateSourceFile& generator) {
    // The configuration download, when there was one, said how it ended; the sources follow.
    std::string text;
    if (theApp.m_pMainWnd && !theApp.m_pMainWnd->GetMessageText().empty())
        text = theApp.m_pMainWnd->GetMessageText() + "；";
    const std::vector<CString>& files = generator.GetWrittenFiles();
    if (files.empty()) {
        text += "没有生成C语言源文件";
    } else {
        text += "已生成C语言源文件 ";
        for (size_t i = 0; i < files.size(); ++i)
            text += (i ? "、" : "") + files[i].ToUtf8();
        text += "，在文件夹 " + CGenerateSourceFile::GetSourceFolder().ToUtf8();
        if (theApp.m_strGenCDir == theApp.m_strDefGenCDir)
            text += "（所有工程共用的默认文件夹）";
        // UserFunction.h is taken as the last file of a complete run; another name at the end of
        // the list means that writing stopped early.
        if (files.back() != "UserFunction.h")
            text += "，其余的文件没有写成";
    }
    CDownloadOutcome::Show(text);
}

void CDownloadCommands::OnTroubleshooting() {
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DoModalWindow(CMainFrame::Window::Comtest, nullptr);
}

// Sends a single frame with the one data byte 0xFF, without a progress window; the sender's result
// is not used here.
void CDownloadCommands::OnBoardTest() {
    CByteArray arr;
    CmdFrame(CMD_BOARD_TEST, CmdFrame::Form::Checksum, {0xFF}).AppendTo(arr);
    CProjSettingDlg().SendToDisplay(arr);
}
