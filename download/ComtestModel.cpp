/*
 * Turns the events of the communication test window into display commands and keeps what comes
 * back. Handlers that need user input first call UpdateData(TRUE), then build a frame or parse hex
 * text and hand the bytes to SendFrame. The download handlers instead leave the job's settings in
 * theApp and start the progress window. A receive is a state held in the main frame: StartReceive
 * opens the file and raises m_bRecvToFile, the request goes out through WriteToSerial, and
 * EndReceive undoes it on a second press of the picture button or after the watchdog has counted
 * enough silence.
 */
#include "download/ComtestModel.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadSession.h"
#include "download/HexText.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "link/Crc16Modbus.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/SteadyWait.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Prompt.h"
#include "platform/core/WndTimers.h"

namespace {

constexpr const char* kCreateFailed = "创建文件失败";

// Command files are read with a 16-bit length.
constexpr unsigned long long kMaxCmdFile = 65535;
// The screen pictures the display sends: 24-bit pixels, rows top down.
constexpr int kSmallPicture = 800 * 480 * 3;
// 1,843,200 bytes, against 1,152,000 for the small picture. It is also the read limit in
// OnBinToBmp, so it has to stay the larger of the two.
constexpr int kLargePicture = 1024 * 600 * 3;
// The receive rate of the picture and the log.
constexpr int kReceiveRate = 115200;

}  // namespace

CComtestModel::CComtestModel(IComtestView& view, CWndTimers& timers)
    : m_strPicFile(paths::MapWindowsPath(CString(kPictureFile))), m_view(view), m_timers(timers) {
    // The handler captures this, so the timers must not keep it longer than the model lives; the
    // destructor takes it out again.
    m_timers.SetHandler([this](UINT nIDEvent) { OnRxWatchdogTimer(nIDEvent); });
}

// The timer and its handler go first, so that no tick can reach a model that is being torn down.
CComtestModel::~CComtestModel() {
    m_timers.KillTimer(kRxTimer);
    m_timers.SetHandler({});
    // Only its own registration is withdrawn; if another model has put itself there since, that
    // pointer stays.
    if (theApp.m_pComtestDlg == this)
        theApp.m_pComtestDlg = nullptr;
    if (theApp.m_comm->get_PortOpen())
        theApp.m_comm->put_PortOpen(false);
}

// Fills the fields from the stored settings first and pushes them to the controls with one
// UpdateData(FALSE), before the serial port is touched.
BOOL CComtestModel::OnInitDialog() {
    m_strHexText = theApp.m_strLastHexText;
    m_iCheckKind = 1;
    theApp.m_pComtestDlg = this;

    m_arr485BaudRows.RemoveAll();
    const int* pTable = theApp.GetBaudTable();
    for (int i = 0; i < 5; ++i)
        m_arr485BaudRows.Add(CZarnApp::IntToString(pTable[i]));
    m_i485Baud = 4;

    CStringArray arrFields;
    CZarnApp::SplitAtCommas(theApp.m_str485ListB, arrFields);
    // The stored list may hold fewer than six entries. Edits without an entry keep the 0 they were
    // initialised with, and the commands below stay empty in the same way.
    for (int i = 0; i < 6 && i < arrFields.GetSize(); ++i)
        m_n485Delay[i] = std::atoi(arrFields[i].GetString());
    arrFields.RemoveAll();
    CZarnApp::SplitAtCommas(theApp.m_str485ListA, arrFields);
    for (int i = 0; i < 6 && i < arrFields.GetSize(); ++i)
        m_str485Cmd[i] = arrFields[i];
    m_i485Baud = theApp.FindBaudIndex(theApp.m_485BaudRate);

    m_view.UpdateData(FALSE);
    // Only the serial link sends through the serial port; the others send without it, and
    // their user may have no serial port at all. The flag says the port is open: it is set
    // only when the open worked.
    if (theApp.m_iLinkType == LINK_SERIAL)
        theApp.m_bPortOpened = theApp.OpenSerialPort() ? 1 : 0;
    return TRUE;
}

// ---- Single commands ----

void CComtestModel::SendFrame(CByteArray& arr) {
    CProjSettingDlg().SendToDisplay(arr);
    arr.RemoveAll();
}

// The parameters may be an empty list, as OnGetTime uses in the checksum form.
void CComtestModel::SendCmd(BYTE byCmd, bool bChecksum, std::initializer_list<BYTE> params) {
    CByteArray arr;
    CmdFrame(byCmd, bChecksum ? CmdFrame::Form::Checksum : CmdFrame::Form::Plain, params)
        .AppendTo(arr);
    SendFrame(arr);
}

bool CComtestModel::ModeChecksum() {
    return CmdFrame::ShortForm(theApp.m_bLongCmd) == CmdFrame::Form::Checksum;
}

void CComtestModel::OnBuzzerOff() {
    SendCmd(CMD_BUZZER, true, {0x00});
}

void CComtestModel::OnBuzzerOn() {
    SendCmd(CMD_BUZZER, true, {0x01});
}

void CComtestModel::OnClockSwitchOff() {
    SendCmd(CMD_CLOCK_SWITCH, ModeChecksum(), {0x00});
}

void CComtestModel::OnClockSwitchOn() {
    SendCmd(CMD_CLOCK_SWITCH, ModeChecksum(), {0x01});
}

// Sends the computer's local time, followed by the two clock constants from the window. With their
// defaults, B = 2 and A = 460 (0x01CC), those four bytes are 02 00 CC 01.
void CComtestModel::OnSyncPcTime() {
    m_view.UpdateData(TRUE);
    SYSTEMTIME t;
    GetLocalTime(&t);
    CmdFrame frame(CMD_SET_RTC, ModeChecksum() ? CmdFrame::Form::Checksum : CmdFrame::Form::Plain);
    // The year goes as one byte counted from 2000, so 2024 is sent as 24. The weekday is the
    // Windows value, where Sunday is 0.
    frame.Add({static_cast<BYTE>(t.wYear - 2000), static_cast<BYTE>(t.wMonth),
               static_cast<BYTE>(t.wDay), static_cast<BYTE>(t.wDayOfWeek),
               static_cast<BYTE>(t.wHour), static_cast<BYTE>(t.wMinute),
               static_cast<BYTE>(t.wSecond)});
    // The two clock constants go low byte first.
    frame.Add({static_cast<BYTE>(m_nClockB), static_cast<BYTE>(m_nClockB >> 8),
               static_cast<BYTE>(m_nClockA), static_cast<BYTE>(m_nClockA >> 8)});
    frame.Add({0xFF, 0x03, 0x11, 0x00});
    CByteArray arr;
    frame.AppendTo(arr);
    SendFrame(arr);
}

void CComtestModel::OnGetTime() {
    // The plain form keeps one zero parameter.
    if (ModeChecksum())
        SendCmd(CMD_GET_TIME, true, {});
    else
        SendCmd(CMD_GET_TIME, false, {0x00});
}

void CComtestModel::OnSetBrightness() {
    m_view.UpdateData(TRUE);
    // The combo row is scaled by ten: row 7 sends 70.
    SendCmd(CMD_BRIGHTNESS, true, {static_cast<BYTE>(m_iBrightness * 10)});
}

void CComtestModel::OnVgaAvScreen() {
    SendCmd(CMD_VIDEO_SOURCE, ModeChecksum(), {0x01, 0x01});
}

void CComtestModel::OnArmScreen() {
    SendCmd(CMD_VIDEO_SOURCE, ModeChecksum(), {0x01, 0x00});
}

// Combo rows count from 0 and channels from 1, so the first row sends channel 1 in the checksum
// form.
void CComtestModel::OnSelectVideoChannel() {
    m_view.UpdateData(TRUE);
    // The plain form always names the first channel.
    if (ModeChecksum())
        SendCmd(CMD_VIDEO_SOURCE, true, {0x00, static_cast<BYTE>(m_iVideoTerminal + 1)});
    else
        SendCmd(CMD_VIDEO_SOURCE, false, {0x00, 0x01});
}

void CComtestModel::OnVideoTerminalChanged() {
    m_view.UpdateData(TRUE);
}

void CComtestModel::OnDisplayStateChanged() {
    m_view.UpdateData(TRUE);
    // Row 0 is the prompt, not an orientation.
    if (m_iDisplayState < 1)
        return;
    // The prompt shifts the rows by one: row 1 sends state 0, row 2 sends state 1.
    const BYTE byState = static_cast<BYTE>(m_iDisplayState - 1);
    // The plain form keeps the count byte.
    if (ModeChecksum())
        SendCmd(CMD_DISPLAY_STATE, true, {byState});
    else
        SendCmd(CMD_DISPLAY_STATE, false, {0x01, byState});
}

void CComtestModel::OnTouchCalibrate() {
    SendCmd(CMD_TOUCH_CALIBRATE, ModeChecksum(), {0x01});
}

void CComtestModel::OnListSdFiles() {
    SendCmd(CMD_LIST_DIR, ModeChecksum(), {0x0B, 0x00});
}

void CComtestModel::OnListUDiskFiles() {
    SendCmd(CMD_LIST_DIR, ModeChecksum(), {0x29, 0x00});
}

void CComtestModel::OnSetParam() {
    m_view.UpdateData(TRUE);
    CByteArray params;
    // Text that does not parse ends the handler before anything is sent.
    if (!CHexText::ParseHexText(m_strParamText, params, m_strField))
        return;
    // The count byte holds the type byte and at most 254 parameters.
    if (params.GetSize() > 254) {
        AfxMessageBox(u8"参数太长：最多254个字节");
        return;
    }
    // This command has the checksum form whatever the instruction mode is, unlike the handlers
    // that ask ModeChecksum.
    CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
    frame.Add(static_cast<BYTE>(m_iParamType));
    frame.Add(params.GetData(), params.GetSize());
    CByteArray arr;
    frame.AppendTo(arr);
    SendFrame(arr);
}

// Clears no received data, neither the byte count nor the hex lines: it sends the restart command.
// On a serial link the port is opened and given the current rate before the command goes out.
void CComtestModel::OnReceiveClear() {
    // The computer follows the display's rate on the serial link only.
    if (theApp.m_iLinkType == LINK_SERIAL) {
        theApp.OpenSerialPort();
        CProjSettingDlg().SetSerialSettings(theApp.m_iBaudRate);
    }
    SendCmd(CMD_RESTART, true, {0x01});
}

// ---- Download jobs ----

BOOL CComtestModel::OpenPortOnce() {
    return theApp.OpenSerialLinkOnce() ? TRUE : FALSE;
}

void CComtestModel::OnDownloadUnicode() {
    // RunProgressWindow takes no arguments, so the job kind and the file path must be in theApp
    // before it is called.
    theApp.m_iDownKind = DOWN_UNICODE;
    theApp.m_strUnicodeFile = theApp.m_strExeDir + "/unicode.bin";
    if (!OpenPortOnce())
        return;
    RunProgressWindow();
}

// Links the pages into a ring in page order and then starts the page display job. With pages A, B,
// C the links are A to B, B to C and C to A; a single page links to itself.
void CComtestModel::OnCycleDisplay() {
    theApp.m_iShowMode = 1;
    theApp.InitPageOrder();
    // Looks a page up by its file name; the result is null when the order names a page that the
    // project does not have.
    auto findDoc = [](const CString& strName) -> CZarnDoc* {
        for (CZarnDoc* pDoc : theApp.GetProjectPages())
            if (CZarnApp::IsSamePageName(pDoc->GetPageFileName(), strName))
                return pDoc;
        return nullptr;
    };
    const int n = theApp.m_arrPageOrder.GetSize();
    for (int i = 0; i < n; ++i) {
        CZarnDoc* pDoc = findDoc(theApp.m_arrPageOrder[i]);
        if (pDoc == nullptr)
            continue;
        // The remainder takes the last page back to the first. With an empty order n is 0, but the
        // loop body does not run, so there is no division by zero.
        const CString& strNext = theApp.m_arrPageOrder[(i + 1) % n];
        CZarnDoc* pNext = findDoc(strNext);
        // A link is written only when both ends exist, so the name and the page number are always
        // set as a pair.
        if (pNext == nullptr)
            continue;
        pDoc->m_strNextPage = strNext;
        pDoc->m_cNextPageNo = static_cast<BYTE>(pNext->m_nPageNo);
    }
    RunPageShowJob();
}

// Rebuilds the page order from all project pages and removes the links between them. Without the
// reset, pages would keep the next page that an earlier OnCycleDisplay gave them.
void CComtestModel::OnIndependentDisplay() {
    theApp.m_iShowMode = 0;
    theApp.m_arrPageOrder.RemoveAll();
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        theApp.m_arrPageOrder.Add(pDoc->GetPageFileName());
        pDoc->m_strNextPage = "";
        pDoc->m_cNextPageNo = 0xFF;
    }
    RunPageShowJob();
}

void CComtestModel::RunPageShowJob() {
    theApp.m_iDownKind = DOWN_PAGE_SHOW;
    if (!OpenPortOnce())
        return;
    RunProgressWindow();
}

// ---- 485 settings ----

void CComtestModel::On485FieldChanged() {
    m_view.UpdateData(TRUE);
    CString strCmds;
    for (const CString& strCmd : m_str485Cmd) {
        // The list ends at the first empty edit: with commands in edits 1 and 3 only, just the
        // first is stored. The delays are cut at their first 0 in the same way, independently of
        // the commands.
        if (strCmd.IsEmpty())
            break;
        strCmds += strCmd + ",";
    }
    CString strDelays;
    for (int nDelay : m_n485Delay) {
        if (nDelay == 0)
            break;
        strDelays.AppendFormat("%d,", nDelay);
    }
    theApp.m_str485ListA = strCmds;
    theApp.m_str485ListB = strDelays;
    theApp.SaveConf();
}

void CComtestModel::On485BaudChanged() {
    m_view.UpdateData(TRUE);
    // With no row selected the index is negative and must not reach the table lookup.
    if (m_i485Baud < 0)
        return;
    theApp.m_485BaudRate = theApp.GetBaudRateAt(m_i485Baud);
    theApp.SetConfigInt("m_485BaudRate", theApp.m_485BaudRate);
}

// ---- Hex text and command files ----

void CComtestModel::OnSendHex() {
    m_view.UpdateData(TRUE);
    m_nSentCount = 0;
    CByteArray arr;
    const BOOL bParsed = m_bCmdTextMode
                             ? CHexText::ParseCommandText(m_strHexText, arr, &m_nSentCount)
                             : CHexText::ParseHexText(m_strHexText, arr, m_strField, &m_nSentCount);
    if (!bParsed)
        return;
    WORD wCheck = 0;
    if (m_iCheckKind == 1)
        wCheck = Sum16(arr.GetData(), static_cast<size_t>(arr.GetSize()));
    else if (m_iCheckKind == 2)
        wCheck = Crc16Modbus(arr.GetData(), arr.GetSize());
    if (m_iCheckKind == 1 || m_iCheckKind == 2) {
        // The high byte goes first for both check kinds. A check value of 0x0102 appends 01 and
        // then 02, shows " 01 02" and raises the count by 2.
        const BYTE hi = static_cast<BYTE>(wCheck >> 8);
        const BYTE lo = static_cast<BYTE>(wCheck);
        arr.Add(hi);
        arr.Add(lo);
        m_strCheckText.Format(" %02X %02X", hi, lo);
        m_nSentCount += 2;
    } else {
        m_strCheckText.Empty();
    }
    // SendFrame empties the array, so the count shown below has to come from m_nSentCount and not
    // from the array's size.
    SendFrame(arr);
    m_strCountText.Format("%d", m_nSentCount);
    m_view.UpdateData(FALSE);
    theApp.CopyTextToClipboard(m_strHexText + m_strCheckText);
    linkports::Wait().WaitMilliseconds(5);
}

// The flag makes OnSendHex use the command text parser for this one call. It must be cleared
// afterwards, or the plain send button would parse its text as commands too.
void CComtestModel::OnSendTestData() {
    m_bCmdTextMode = 1;
    OnSendHex();
    m_bCmdTextMode = 0;
}

void CComtestModel::OnClearHex() {
    m_strHexText.Empty();
    m_strCountText = "0";
    m_nSentCount = 0;
    // The application's copy has to go too, because OnInitDialog would bring the old text back in
    // the next window.
    theApp.m_strLastHexText.Empty();
    m_view.UpdateData(FALSE);
}

void CComtestModel::OnHexTextChanged() {
    m_view.UpdateData(TRUE);
    theApp.m_strLastHexText = m_strHexText;
}

void CComtestModel::OnSendCmdFile() {
    CFileDialog dlg(TRUE, "*.bin", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "请选择TXT文件指令集(*.txt)|*.txt||");
    if (dlg.DoModal() != IDOK)
        return;
    CString strText;
    const CString strPath = dlg.GetPathName();
    std::string reason;
    // Each failed read has its own message and returns, so a partly read file is not sent.
    switch (CHexText::ReadWholeFile(strPath, &strText, kMaxCmdFile, &reason)) {
        case CHexText::ReadResult::Ok:
            break;
        case CHexText::ReadResult::OpenFailed:
            MessageBoxCaption(CFileFailure(strPath, reason).Text("打开文件失败"), "提示", MB_OK);
            return;
        case CHexText::ReadResult::TooLong:
            MessageBoxCaption(
                CFileFailure(strPath, std::string("最多65535个字节")).Text("指令文件太大"), "提示",
                MB_OK);
            return;
        case CHexText::ReadResult::ShortRead:
            MessageBoxCaption(CFileFailure(strPath, std::string()).Text("文件未读取完毕"), "提示",
                              MB_OK);
            return;
    }
    // Refreshes m_strField, which the parser below takes along with the file's text.
    m_view.UpdateData(TRUE);
    CByteArray arr;
    if (!CHexText::ParseHexText(strText, arr, m_strField))
        return;
    // No check bytes are added here, unlike in OnSendHex; if the commands need them, they must be
    // in the file.
    SendFrame(arr);
    linkports::Wait().WaitMilliseconds(5);
}

// ---- Receiving ----

void CComtestModel::WriteToSerial(const CByteArray& arr) {
    // The bytes are copied into a buffer that belongs to the application, so the pointer given to
    // the control does not depend on the caller's local array.
    theApp.m_arrSendBuf.Copy(arr);
    theApp.m_comm->put_Output(theApp.m_arrSendBuf.GetData(),
                              static_cast<std::size_t>(theApp.m_arrSendBuf.GetSize()));
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->UpdateCommStatus();
}

BOOL CComtestModel::StartReceive(const CString& strWindowsPath, int nButtonId,
                                 const char* pszButtonUtf8) {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr)
        return FALSE;
    pFrame->m_strRecvFile = paths::MapWindowsPath(strWindowsPath);
    const CString strFolder = paths::FolderPart(pFrame->m_strRecvFile);
    int nOsError = 0;
    // The folder must exist before the file can be created in it. The steps run from the harmless
    // to the far-reaching, so an early failure leaves the port and rate alone.
    if (!paths::MakeFolders(strFolder, nullptr, &nOsError)) {
        CFileFailure(strFolder, nOsError).Report(kCreateFailed);
        return FALSE;
    }
    CFileException error(CFileException::none, 0, "");
    if (!pFrame->m_fileRecv.Open(pFrame->m_strRecvFile.GetString(),
                                 CFile::modeCreate | CFile::modeWrite, &error)) {
        CFileFailure(pFrame->m_strRecvFile, error).Report(kCreateFailed);
        return FALSE;
    }
    // The file is open and the flag is up before the port opens, so bytes that arrive at once
    // already have a destination.
    pFrame->m_bRecvToFile = 1;
    // Kept for the failure path: OpenSerialPort takes no rate argument and gets it through theApp,
    // so the rate must be changed before the outcome is known.
    const int nOldRate = theApp.m_iBaudRate;
    theApp.m_iBaudRate = kReceiveRate;
    if (!theApp.OpenSerialPort()) {
        // Nothing can arrive: the receive does not start (the open said why).
        pFrame->m_fileRecv.Abort();
        pFrame->m_bRecvToFile = 0;
        theApp.m_iBaudRate = nOldRate;
        return FALSE;
    }
    m_view.SetDlgItemText(nButtonId, pszButtonUtf8);
    return TRUE;
}

// Undoes what StartReceive set up. A failed close is reported but does not stop the method, so the
// port is still closed and the flag still cleared; otherwise the next button press would be taken
// for the end of a receive.
void CComtestModel::EndReceive(int nButtonId, const char* pszButtonUtf8) {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr)
        return;
    try {
        if (pFrame->m_fileRecv.IsOpen())
            pFrame->m_fileRecv.Close();
    } catch (const CFileException& e) {
        pFrame->m_fileRecv.Abort();
        CFileFailure(pFrame->m_strRecvFile, e).Report(kCreateFailed);
    }
    if (theApp.m_comm->get_PortOpen())
        theApp.m_comm->put_PortOpen(false);
    m_view.SetDlgItemText(nButtonId, pszButtonUtf8);
    pFrame->m_bRecvToFile = 0;
}

// Works as a toggle: the first press starts a receive and requests the picture, and a press while
// any receive runs ends that one.
void CComtestModel::OnReceivePicture() {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr)
        return;
    if (pFrame->m_bRecvToFile) {
        // A count of 0 forces the text to show the final total, which may lag behind. It has to
        // come before the total is reset, or 0 would be shown.
        AddRxCount(0);
        m_nRxTotal = 0;
        // Any receive ends here, the log query's too.
        m_timers.KillTimer(kRxTimer);
        m_view.SetDlgItemText(IDC_LOG_QUERY, " 获 取");
        EndReceive(IDC_RECEIVE_PICTURE, "接收显示屏图片BIN");
        return;
    }
    if (!StartReceive(CString(kPictureFile), IDC_RECEIVE_PICTURE, "保存BIN文件"))
        return;
    CByteArray arr;
    // The request is sent only after StartReceive has succeeded, so the answer finds an open port
    // and file.
    CmdFrame(CMD_PARAM, CmdFrame::Form::Checksum, {0x0A}).AppendTo(arr);
    WriteToSerial(arr);
}

void CComtestModel::OnBinToBmp() {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr)
        return;
    pFrame->m_strRecvFile = paths::MapWindowsPath(CString(kPictureFile));
    CString strBytes;
    std::string reason;
    switch (CHexText::ReadWholeFile(pFrame->m_strRecvFile, &strBytes, kLargePicture, &reason)) {
        case CHexText::ReadResult::Ok:
            break;
        case CHexText::ReadResult::OpenFailed:
            CFileFailure(pFrame->m_strRecvFile, reason).Report("打开文件失败");
            return;
        case CHexText::ReadResult::ShortRead:
            CFileFailure(pFrame->m_strRecvFile, std::string("文件未读取完毕"))
                .Report("打开文件失败");
            return;
        case CHexText::ReadResult::TooLong:
            // Emptied so that a file over the limit fails both size tests below and gets the same
            // message as one of the wrong size.
            strBytes.Empty();
            break;
    }
    // Only a whole picture of one of the two screens converts.
    int nWidth = 0;
    int nHeight = 0;
    if (strBytes.GetLength() == kSmallPicture) {
        nWidth = 800;
        nHeight = 480;
    } else if (strBytes.GetLength() == kLargePicture) {
        nWidth = 1024;
        nHeight = 600;
    } else {
        AfxMessageBox(u8"图片文件大小不对：应为800×480或1024×600的24位图片");
        return;
    }
    CString strBmp = pFrame->m_strRecvFile;
    // Replaces the extension, so tbmp.bin gives tbmp.bmp in the same folder.
    const int nDot = strBmp.ReverseFind('.');
    if (nDot >= 0)
        strBmp = strBmp.Left(nDot);
    strBmp += ".bmp";
    if (!WriteBmp24(strBmp, reinterpret_cast<const BYTE*>(strBytes.GetString()), nWidth, nHeight)) {
        std::fputs("Could not write file\n", stdout);
        CFileFailure(strBmp, std::string("无法写入这个文件")).Report(kCreateFailed);
    }
}

// The format wants each row padded to a multiple of 4 bytes, and none is added here. The two
// picture widths need none, with rows of 2400 and 3072 bytes; another width would have to meet the
// same condition.
BOOL CComtestModel::WriteBmp24(const CString& strPath, const BYTE* pData, int nWidth, int nHeight) {
    // Counts bytes, not pixels: 800 × 480 × 3 is 1,152,000.
    const DWORD nPixels = static_cast<DWORD>(nWidth) * static_cast<DWORD>(nHeight) * 3;
    // A 14-byte file header and a 40-byte info header. Fields not set below stay 0, which for the
    // compression field means uncompressed.
    std::vector<BYTE> head(54, 0);
    // Header numbers are stored low byte first. The file size of the small picture, 1,152,054 or
    // 0x119436, becomes 36 94 11 00.
    auto put32 = [&head](int at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            head[static_cast<size_t>(at + i)] = static_cast<BYTE>(v >> (8 * i));
    };
    auto put16 = [&head](int at, WORD v) {
        head[static_cast<size_t>(at)] = static_cast<BYTE>(v);
        head[static_cast<size_t>(at + 1)] = static_cast<BYTE>(v >> 8);
    };
    head[0] = 'B';
    head[1] = 'M';
    put32(2, 54 + nPixels);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<DWORD>(nWidth));
    put32(22, static_cast<DWORD>(-nHeight));  // rows top down
    put16(26, 1);
    put16(28, 24);
    put32(38, 5000);
    put32(42, 5000);
    // Failures while writing or closing arrive as exceptions and are turned into FALSE, the same
    // result as a failed open.
    try {
        CFile file;
        if (!file.Open(strPath.GetString(), CFile::modeCreate | CFile::modeWrite))
            return FALSE;
        file.Write(head.data(), static_cast<UINT>(head.size()));
        file.Write(pData, nPixels);
        file.Close();
    } catch (const CFileException&) {
        return FALSE;
    }
    return TRUE;
}

// Reads the text once from left to right with a moving pointer and checks the ranges afterwards.
// For example, "2024-3-5 8:30:15" gives 20240305083015.
BOOL CComtestModel::FormatDateTime14(CString* pOut, const CString& strDate) {
    const char* p = strDate.GetString();
    // A number of at most five digits.
    auto number = [&p](int* pValue) {
        int nDigits = 0;
        int nValue = 0;
        // Five digits keep the value at 99999 or less, so it cannot overflow. A sixth digit stays
        // unread and fails the check for the character that follows.
        for (; *p >= '0' && *p <= '9' && nDigits < 5; ++p, ++nDigits)
            nValue = nValue * 10 + (*p - '0');
        *pValue = nValue;
        return nDigits > 0;
    };
    auto blanks = [&p] {
        while (*p == ' ')
            ++p;
    };
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    blanks();
    if (!number(&nYear))
        return FALSE;
    const char cSep = *p;
    if (cSep != '-' && cSep != '/' && cSep != '.')
        return FALSE;
    ++p;
    // Both separators must be the same, so "2024-3/5" is refused. If the text ends early, the
    // terminator fails the comparison and the method returns before reading past it.
    if (!number(&nMonth) || *p++ != cSep || !number(&nDay))
        return FALSE;
    blanks();
    // A date alone is accepted and leaves the time at 00:00:00.
    if (*p != '\0') {
        if (!number(&nHour) || *p++ != ':' || !number(&nMinute) || *p++ != ':' || !number(&nSecond))
            return FALSE;
        blanks();
        if (*p != '\0')
            return FALSE;
    }
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The upper year limit keeps the result at exactly 14 characters. The month must be checked
    // here, before it is used as an index into kDays.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1)
        return FALSE;
    // 2024 and 2000 are leap years, 1900 is not.
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    if (nDay > kDays[nMonth - 1] + (nMonth == 2 && bLeap ? 1 : 0))
        return FALSE;
    if (nHour > 23 || nMinute > 59 || nSecond > 59)
        return FALSE;
    pOut->Format("%04d%02d%02d%02d%02d%02d", nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return TRUE;
}

// Requests the log between two dates and starts the watchdog that ends the receive. Unlike the
// picture button it is no toggle: a press during a receive does nothing.
void CComtestModel::OnLogQuery() {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr || pFrame->m_bRecvToFile)
        return;
    m_view.UpdateData(TRUE);
    // The display answers a query for both dates only; nothing changes until both are good.
    CString strFrom;
    CString strTo;
    // The added times make the range cover both days in full. An empty date is refused as well,
    // because " 00:00:00" has a colon where the date separator should be.
    if (!FormatDateTime14(&strFrom, m_strStartDate + " 00:00:00") ||
        !FormatDateTime14(&strTo, m_strEndDate + " 23:59:59")) {
        AfxMessageBox(u8"请填写有效的开始日期和结束日期");
        return;
    }
    if (!StartReceive(CString(kLogFile), IDC_LOG_QUERY, "获取..."))
        return;
    // The parameters are 0x0B and two times of 14 ASCII digits, 29 bytes in all.
    CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum, {0x0B});
    frame.Add(reinterpret_cast<const BYTE*>(strFrom.GetString()), strFrom.GetLength());
    frame.Add(reinterpret_cast<const BYTE*>(strTo.GetString()), strTo.GetLength());
    CByteArray arr;
    frame.AppendTo(arr);
    WriteToSerial(arr);
    m_nIdleTicks = 0;
    // The count so far is the baseline, so a first tick without new bytes already counts as idle.
    m_nLastTickTotal = m_nRxTotal;
    m_timers.SetTimer(kRxTimer, kRxTimerMs);
}

void CComtestModel::OnDateEditFocus(int nEditId) {
    m_nDateFocus = nEditId;
    m_view.ShowCalendar(TRUE);
}

void CComtestModel::OnDateSelected(int nYear, int nMonth, int nDay) {
    CString strDate;
    // Month and day have no leading zeros, as in 2024-3-5; FormatDateTime14 accepts that form.
    strDate.Format("%d-%d-%d", nYear, nMonth, nDay);
    if (m_nDateFocus == IDC_START_DATE)
        m_strStartDate = strDate;
    else if (m_nDateFocus == IDC_END_DATE)
        m_strEndDate = strDate;
    m_view.UpdateData(FALSE);
    m_nDateFocus = 0;
    m_view.ShowCalendar(FALSE);
}

void CComtestModel::OnRxWatchdogTimer(UINT nIDEvent) {
    if (nIDEvent != kRxTimer)
        return;
    // Ticks without new data since the tick before add up; new data does not reset them.
    if (m_nLastTickTotal && *m_nLastTickTotal == m_nRxTotal)
        ++m_nIdleTicks;
    else
        m_nLastTickTotal = m_nRxTotal;
    // The sixth idle tick ends the receive, which at 500 ms a tick is about three seconds of
    // silence summed over the whole log.
    if (m_nIdleTicks > 5) {
        m_timers.KillTimer(kRxTimer);
        EndReceive(IDC_LOG_QUERY, " 获 取");
    }
}

// Adds to the total but refreshes the window only when the total has entered another block of
// 10,000, since a refresh writes all fields to the controls. From 9,900 with 0 shown, adding 200
// gives 10,100 silently; the next call shows 10100 and then adds its own bytes. The watchdog
// compares m_nRxTotal, which is current even when the text is not.
void CComtestModel::AddRxCount(int n) {
    if (n != 0 && m_nRxTotal / 10000 == m_nLastShown / 10000) {
        m_nRxTotal += n;
        return;
    }
    m_strRxTotalText.Format("%d", m_nRxTotal);
    m_view.UpdateData(FALSE);
    m_nLastShown = m_nRxTotal;
    m_nRxTotal += n;
}

// Writes two hex digits and a blank per byte, so 0A FF becomes "0A FF " with the blank at the end.
void CComtestModel::AppendRxHexLine(const BYTE* pData, int n) {
    CString strLine;
    for (int i = 0; i < n; ++i)
        strLine.AppendFormat("%02X ", pData[i]);
    m_view.AddRxLine(strLine);
}
