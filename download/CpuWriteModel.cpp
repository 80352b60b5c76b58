#include "download/CpuWriteModel.h"

#include <algorithm>

#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "download/DownloadSession.h"
#include "link/CmdFrame.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/SteadyWait.h"

namespace {

// How long the display takes to change its rate.
constexpr int kBaudSwitchMs = 1000;

}  // namespace

BOOL CCPUWriteModel::OnInitDialog() {
    m_strPath = theApp.GetConfigValue("cpuBytesDir");
    m_arrRates.clear();
    const int* pTable = theApp.GetBaudTable();
    const int nRows = theApp.GetBaudRowCount();
    for (int i = 0; i < nRows; ++i)
        m_arrRates.push_back(pTable[i]);
    m_nBaudIndex = theApp.m_iCpuBaudIndex;
    return TRUE;
}

bool CCPUWriteModel::OnBrowseFirmware() {
    CFileDialog dlg(TRUE, "*", CString(), OFN_HIDEREADONLY, "升级MCU程序(*.bin,*.hex)|*.*||");
    dlg.SetTitle("打开升级程序");
    const int nSep = std::max(m_strPath.ReverseFind('\\'), m_strPath.ReverseFind('/'));
    dlg.SetInitialDir(m_strPath.Left(nSep + 1));
    if (dlg.DoModal() != IDOK)
        return false;
    m_strPath = dlg.GetPathName();
    theApp.m_strCpuBytesDir = m_strPath;
    theApp.SetConfigValue("cpuBytesDir", m_strPath);
    return true;
}

void CCPUWriteModel::OnFirmwarePathChanged(const CString& strPath) {
    m_strPath = strPath;
    theApp.m_strCpuBytesDir = strPath;
}

void CCPUWriteModel::OnLinkSettings() {
    // The link settings window takes its link type itself on OK.
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DoCommuSetDlg();
}

bool CCPUWriteModel::OnStartMcuUpgrade(int nIndex) {
    m_nBaudIndex = nIndex;
    theApp.m_iCpuBaudIndex = nIndex;
    // Only the serial link changes its rate: USB, the printer port and CAN send the firmware
    // at once, and images that go to files need no port at all.
    if (nIndex != kKeepRateIndex && theApp.m_iLinkType == LINK_SERIAL && !theApp.m_bDownToFile) {
        // The display listens at 115200 for the switch, then both move to the row's rate.
        theApp.m_iBaudRate = 115200;
        if (!theApp.OpenSerialPort())
            return false;
        CByteArray arr;
        CmdFrame(CMD_SET_BAUD, CmdFrame::Form::Checksum, {kSwitchRateIndex}).AppendTo(arr);
        CProjSettingDlg().SendToDisplay(arr);
        linkports::Wait().WaitMilliseconds(kBaudSwitchMs);
        theApp.m_iBaudRate = theApp.GetBaudRateAt(kSwitchRateIndex);
        if (!theApp.OpenSerialPort())
            return false;
    }
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->UpdateCommStatus();
    theApp.m_iDownKind = DOWN_CPU;
    RunProgressWindow();
    return true;
}
