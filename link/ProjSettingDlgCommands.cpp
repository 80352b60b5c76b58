// The project dialog's display commands: queries, the instruction mode, the baud rate, the
// start-up logo, the mode switches, the bad-block check and the verification. Each builds one
// frame and sends it at once; the settings among them are stored even when the frame does not
// reach the display.

#include <cstdio>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/CmdFrame.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/SteadyWait.h"
#include "platform/core/Prompt.h"

namespace {

// What the display needs to take a setting before the next frame.
constexpr unsigned kPauseMs = 5;
// How an answer of the display is waited for: its first byte within kReplyWaitMs, its end
// when nothing more came for kReplyQuietMs, polling every kReplyPollMs.
constexpr unsigned kReplyPollMs = 10;
constexpr unsigned kReplyQuietMs = 100;

std::vector<BYTE> GotoFrame(BYTE byMode) {
    return CmdFrame(CMD_GOTO_MODE, CmdFrame::Form::Checksum, {byMode}).Bytes();
}

}  // namespace

void CProjSettingDlg::SendFrame(const std::vector<BYTE>& bytes, BOOL bPause) {
    CByteArray arr;
    for (BYTE b : bytes)
        arr.Add(b);
    SendToDisplay(arr);
    if (bPause)
        linkports::Wait().WaitMilliseconds(kPauseMs);
}

void CProjSettingDlg::EnableButtons(BOOL bEnable) {
    if (m_pView)
        m_pView->EnableDownloadButtons(bEnable);
}

void CProjSettingDlg::Refresh() {
    if (m_pView)
        m_pView->RefreshControls();
}

BOOL CProjSettingDlg::RefuseOverlaps(const char* pszCaptionUtf8) {
    if (m_pView == nullptr)
        return FALSE;
    if (m_pView->PageAreaOverlaps()) {
        MessageBoxCaption("页面区有地址重叠或越界，请重新设置", pszCaptionUtf8, MB_OK);
        return TRUE;
    }
    // The tab's map shows one block at a time, so the message names the block.
    if (const int nBlock = m_pView->PartBmpOverlapBlock(); nBlock >= 0) {
        MessageBoxCaption(
            "局部位图区 第" + std::to_string(nBlock) + "块有地址重叠或越界，请重新设置",
            pszCaptionUtf8, MB_OK);
        return TRUE;
    }
    return FALSE;
}

BOOL CProjSettingDlg::CanClose() {
    return RefuseOverlaps("提示") ? FALSE : TRUE;
}

void CProjSettingDlg::OnReadVersion() {
    AskDisplay(CmdFrame(CMD_GET_VERSION, CmdFrame::Form::Plain, {0x00}).Bytes(), "读取系统版本");
}

void CProjSettingDlg::OnReadConfig() {
    AskDisplay(CmdFrame(CMD_DISPLAY_CONFIG, CmdFrame::Form::Plain, {0x00}).Bytes(),
               "读取显示器配置信息");
}

void CProjSettingDlg::AskDisplay(const std::vector<BYTE>& frame, const char* pszWhatUtf8) {
    const std::string what(pszWhatUtf8);
    if (theApp.m_bDownToFile) {
        MessageBoxCaption(what + "：下载到文件时不向显示屏发送命令，收不到回复。", "提示", MB_OK);
        return;
    }
    if (theApp.m_iLinkType != LINK_SERIAL) {
        // Only the serial port carries the display's answers back.
        SendFrame(frame, TRUE);
        MessageBoxCaption(what + "：显示屏的回复只能经串口收到，请在“设置通信方式”中选择串口。",
                          "提示", MB_OK);
        return;
    }
    const std::vector<BYTE> reply = AskOverSerial(frame);
    if (reply.empty()) {
        if (m_bAskSent)
            MessageBoxCaption(what + "：显示屏没有回复（等了 " + std::to_string(kReplyWaitMs) +
                                  " 毫秒）。请检查连接、串口 COM" +
                                  std::to_string(theApp.m_iComPort) + " 和波特率 " +
                                  std::to_string(theApp.m_iBaudRate) + "。",
                              "提示", MB_OK);
        return;
    }
    std::string hex;
    for (size_t i = 0; i < reply.size(); ++i) {
        char sz[4];
        std::snprintf(sz, sizeof sz, "%02X", reply[i]);
        hex += (i ? " " : "") + std::string(sz);
    }
    MessageBoxCaption(what + "：显示屏回复了 " + std::to_string(reply.size()) + " 个字节：\n" + hex,
                      "提示", MB_OK);
}

std::vector<BYTE> CProjSettingDlg::AskOverSerial(const std::vector<BYTE>& frame) {
    m_bAskSent = false;
    // The port stays open after the frame so that the answer is not lost; opening reports why
    // it could not.
    if (!theApp.OpenSerialPort())
        return {};
    CMscomm1& comm = *theApp.m_comm;
    if (!comm.put_Output(frame.data(), frame.size())) {
        comm.put_PortOpen(false);
        AfxMessageBox(u8"串口端口不存在或被其他应用程序占用！");
        return {};
    }
    m_bAskSent = true;
    // The answer starts within kReplyWaitMs and ends when nothing more came for kReplyQuietMs.
    std::vector<BYTE> reply;
    SteadyWait& wait = linkports::Wait();
    unsigned nQuiet = 0;
    // A display that never stops talking is cut off too.
    for (unsigned nWaited = 0; nWaited < 4 * kReplyWaitMs; nWaited += kReplyPollMs) {
        if (comm.get_InBufferCount() > 0) {
            const std::vector<std::uint8_t> bytes = comm.get_Input();
            reply.insert(reply.end(), bytes.begin(), bytes.end());
            nQuiet = 0;
        } else if (!reply.empty()) {
            nQuiet += kReplyPollMs;
            if (nQuiet >= kReplyQuietMs)
                break;
        } else if (nWaited >= kReplyWaitMs) {
            break;
        }
        wait.WaitMilliseconds(kReplyPollMs);
    }
    comm.put_PortOpen(false);
    return reply;
}

std::vector<BYTE> CProjSettingDlg::BuildCmdModeFrame(int nOldMode, int nNewMode) {
    const BYTE n = nNewMode == CMD_MODE_SHORT ? 0 : 1;
    // The display still speaks the old mode: the checksum form while it is in the checksum
    // mode, and when it leaves the short mode for the checksum mode.
    const bool bChecksum = nOldMode == CMD_MODE_CHECKSUM ||
                           (nOldMode == CMD_MODE_SHORT && nNewMode == CMD_MODE_CHECKSUM);
    return CmdFrame(CMD_SET_CMD_MODE, bChecksum ? CmdFrame::Form::Checksum : CmdFrame::Form::Plain,
                    {0x01, 0x00, n})
        .Bytes();
}

void CProjSettingDlg::OnSelchangeInstructionMode() {
    const char* pszName = m_iCmdMode == 0 ? "短" : (m_iCmdMode == 1 ? "校验和" : "长");
    MessageBoxCaption(std::string("修改lcd的写指令为: ") + pszName + "指令模式!", "提示", MB_OK);
    const int nOld = theApp.m_bLongCmd;
    theApp.m_bLongCmd = m_iCmdMode;
    SendFrame(BuildCmdModeFrame(nOld, m_iCmdMode), FALSE);
    theApp.SaveConf();
    linkports::Wait().WaitMilliseconds(kPauseMs);
}

void CProjSettingDlg::OnCharSwitch() {
    const std::string text = std::string("是否要: ") + (m_bCharSwitch ? "关" : "开") + "字符开关？";
    if (MessageBoxCaption(text, "提示", MB_YESNO) != IDYES)
        return;
    m_bCharSwitch = m_bCharSwitch ? 0 : 1;
    m_strCharSwitchText = CString(m_bCharSwitch ? u8"开" : u8"关");
    Refresh();
    const BYTE n = static_cast<BYTE>(m_bCharSwitch);
    const bool bChecksum = theApp.m_bLongCmd == CMD_MODE_CHECKSUM;
    SendFrame(
        CmdFrame(CMD_DISPLAY_CONFIG, bChecksum ? CmdFrame::Form::Checksum : CmdFrame::Form::Plain,
                 {0x01, 0x02, n})
            .Bytes(),
        FALSE);
}

void CProjSettingDlg::OnPartBmpPageSize() {
    const char* pszValue = m_bPartBmp256 ? "256" : "512";
    m_strPartBmpPageText = pszValue;
    Refresh();
    const std::string text = std::string("是否要把局部位图的每页的字节数改为: ") + pszValue + "？";
    if (MessageBoxCaption(text, "提示", MB_YESNO) != IDYES) {
        m_bPartBmp256 = m_bPartBmp256 ? 0 : 1;
        m_strPartBmpPageText = m_bPartBmp256 ? "256" : "512";
        Refresh();
        return;
    }
    const BYTE n = m_bPartBmp256 ? 0 : 1;
    SendFrame(CmdFrame(CMD_DISPLAY_CONFIG, CmdFrame::Form::Plain, {0x01, 0x02, n}).Bytes(), FALSE);
}

void CProjSettingDlg::OnStartupLogo() {
    theApp.m_hasLogo = m_bStartupLogo ? 1 : 0;
    CString value;
    value.Format("%d", theApp.m_hasLogo);
    theApp.SetConfigValue("m_hasLogo", value);
    theApp.SaveConf();
    const BYTE n = theApp.m_hasLogo ? 0x05 : 0x0A;
    SendFrame(CmdFrame(CMD_LOGO, CmdFrame::ShortForm(theApp.m_bLongCmd), {n}).Bytes(), TRUE);
}

std::vector<BYTE> CProjSettingDlg::BuildBaudFrame(int nRow) {
    return CmdFrame(CMD_SET_BAUD, CmdFrame::ShortForm(theApp.m_bLongCmd),
                    {static_cast<BYTE>(nRow), theApp.GetScreenTypeCode()})
        .Bytes();
}

void CProjSettingDlg::OnSelchangeBaud() {
    const int nRow = m_iBaudRow;
    const int nRate = theApp.GetBaudRateAt(nRow);
    if (nRate <= 0) {
        RefuseBaudRow();
        return;
    }
    // While images go to files there is no port to try: the setting is only stored.
    if (!theApp.m_bDownToFile) {
        // The control must stand on the link's port before it can try a rate on it.
        if (!theApp.OpenSerialPortOnce())
            return;
        if (!SetSerialSettings(nRate)) {
            RefuseBaudRow();
            return;
        }
        // The display changes its rate on this frame, so it goes out at the rate in use.
        SetSerialSettings(theApp.m_iBaudRate);
    }
    SendFrame(BuildBaudFrame(nRow), FALSE);
    theApp.m_iBaudRate = nRate;
    theApp.OpenSerialPort();
    theApp.SaveConf();
}

void CProjSettingDlg::RefuseBaudRow() {
    MessageBoxCaption("该端口不支持此波特率！", kAppTitleUtf8, MB_OK);
    m_iBaudRow = 1;
    Refresh();
}

void CProjSettingDlg::OnSyncBaud() {
    theApp.m_iBaudRate = 115200;
    theApp.OpenSerialPort();
    OnSelchangeBaud();
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->UpdateCommStatus();
    linkports::Wait().WaitMilliseconds(kPauseMs);
}

void CProjSettingDlg::OnGotoPicture() {
    SendFrame(GotoFrame(0x00), FALSE);
}

void CProjSettingDlg::OnGotoFont() {
    SendFrame(GotoFrame(0x01), FALSE);
}

void CProjSettingDlg::OnGotoFault() {
    SendFrame(GotoFrame(0x02), FALSE);
}

void CProjSettingDlg::OnGotoCpu() {
    SendFrame(GotoFrame(0x03), FALSE);
}

void CProjSettingDlg::OnDetectBadBlocks() {
    SendFrame(CmdFrame(CMD_CHECK_BLOCKS, CmdFrame::Form::Checksum, {0x55, 0xAA}).Bytes(), TRUE);
}

void CProjSettingDlg::OnStartVerify() {
    SendFrame(CmdFrame(CMD_VERIFY, CmdFrame::RecordForm(theApp.m_bLongCmd), {0x01}).Bytes(), TRUE);
}

void CProjSettingDlg::OnSendCrcFile() {
    CFileDialog dlg(TRUE, "bin", CString(), OFN_HIDEREADONLY,
                    "校验文件(*.bin)|*.bin|所有文件(*.*)|*.*||");
    dlg.SetTitle("打开校验文件");
    if (dlg.DoModal() != IDOK)
        return;
    CByteArray arr;
    BuildCrcVerifyFrame(dlg.GetPathName(), arr);
    if (arr.IsEmpty())
        return;
    SendToDisplay(arr);
    linkports::Wait().WaitMilliseconds(kPauseMs);
}
