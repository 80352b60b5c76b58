// The project dialog's display commands: queries, the instruction mode, the baud rate, the
// start-up logo, the mode switches, the bad-block check and the verification. Each builds one
// frame and sends it at once; the settings among them are stored even when the frame does not
// reach the display.

#include <string>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/CmdFrame.h"
#include "link/LinkPorts.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/SteadyWait.h"
#include "platform/core/Prompt.h"

namespace {

// What the display needs to take a setting before the next frame.
constexpr unsigned kPauseMs = 5;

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
    if (m_pView->PartBmpAreaOverlaps()) {
        MessageBoxCaption("局部位图区有地址重叠或越界，请重新设置", pszCaptionUtf8, MB_OK);
        return TRUE;
    }
    return FALSE;
}

BOOL CProjSettingDlg::CanClose() {
    return RefuseOverlaps("提示") ? FALSE : TRUE;
}

void CProjSettingDlg::OnReadVersion() {
    SendFrame(CmdFrame(CMD_GET_VERSION, CmdFrame::Form::Plain, {0x00}).Bytes(), TRUE);
}

void CProjSettingDlg::OnReadConfig() {
    SendFrame(CmdFrame(CMD_DISPLAY_CONFIG, CmdFrame::Form::Plain, {0x00}).Bytes(), TRUE);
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
