// Link settings at work: opening the serial port and the current link, and finding the serial
// ports and the USB displays.

#include <errno.h>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/SerialDevice.h"
#include "platform/comm/SerialPortProbe.h"
#include "platform/comm/UsbDisplays.h"
#include "platform/core/Prompt.h"

namespace {

// The Settings letter of a parity index; a stored index out of range reads as none.
char ParityLetter(int nParity) {
    static constexpr char kLetters[] = {'n', 'o', 'e', 'm', 's'};
    return (nParity >= 0 && nParity < 5) ? kLetters[nParity] : 'n';
}

constexpr int kLastComPort = 19;

}  // namespace

int CZarnApp::OpenSerialPort() {
    if (m_bDownToFile)
        return 1;
    if (m_comm->get_PortOpen())
        m_comm->put_PortOpen(false);
    m_comm->put_CommPort(static_cast<short>(m_iComPort));
    // The control takes its settings when the port opens, so they are given first.
    CString settings;
    settings.Format("%d,%c,8,1", m_iBaudRate, ParityLetter(m_iParity));
    m_comm->put_InputMode(CMscomm1::comInputModeBinary);
    m_comm->put_SThreshold(1);
    m_comm->put_RThreshold(1);
    m_comm->put_InputLen(0);
    if (!m_comm->put_Settings(settings.GetString())) {
        AfxMessageBox(u8"该端口不支持此波特率！");
        return 0;
    }
    if (!m_comm->put_PortOpen(true)) {
        if (m_comm->LastError() == EINVAL)
            AfxMessageBox(u8"该端口不支持此波特率！");
        else
            AfxMessageBox(u8"串口端口不存在或被其他应用程序占用！");
        return 0;
    }
    m_comm->get_Input();
    return 1;
}

int CZarnApp::OpenSerialPortOnce() {
    if (m_bPortOpened)
        return 1;
    if (!OpenSerialPort())
        return 0;
    m_bPortOpened = 1;
    return 1;
}

int CZarnApp::OpenSerialLinkOnce() {
    return m_iLinkType == LINK_SERIAL ? OpenSerialPortOnce() : 1;
}

int CZarnApp::OpenCommPort() {
    m_hUsbDevice.reset();
    // Images that go to files need no device, whatever the link.
    if (m_bDownToFile)
        return 1;
    switch (m_iLinkType) {
        case LINK_SERIAL:
            return OpenSerialPortOnce();
        case LINK_USB:
            SelectUsbDevice(TRUE);
            return m_hUsbDevice ? 1 : 0;
        case LINK_CAN:
            return FindCanDevice();
        default:
            return 1;  // the printer port needs nothing beforehand; no link has nothing to open
    }
}

void CZarnApp::EnumComPorts(CStringArray& arrRows, int* pSel) {
    bool bMatched = false;
    int nLastPort = 0;
    int nLastRow = -1;
    for (int n = 1; n <= kLastComPort; ++n) {
        if (ProbeSerialPort(SerialDevice::PortPath(n, "ZARN_COM")) == SerialProbe::Absent)
            continue;
        CString name;
        name.Format("COM%d", n);
        nLastRow = arrRows.Add(name);
        nLastPort = n;
        if (n == m_iComPort) {
            *pSel = nLastRow;
            bMatched = true;
        }
    }
    if (!bMatched && nLastPort > 0) {
        m_iComPort = nLastPort;
        *pSel = nLastRow;
    }
}

BOOL CZarnApp::GetDevicePath(const std::string& strInterface, CString* pPath) {
    *pPath = CString(strInterface);
    // The probe's pipe closes as it goes out of scope.
    return UsbDisplays::Open(strInterface) != nullptr;
}

void CZarnApp::EnumUsbDevices(int nClass, CStringArray& arrPaths) {
    for (const std::string& candidate : UsbDisplays::Enumerate(nClass)) {
        CString path;
        if (GetDevicePath(candidate, &path))
            arrPaths.Add(path);
    }
}

void CZarnApp::SelectUsbDevice(BOOL bOfferDialog) {
    m_hUsbDevice.reset();
    m_arrUsbPaths.RemoveAll();
    EnumUsbDevices(0, m_arrUsbPaths);
    const int nFirstClass = m_arrUsbPaths.GetSize();
    EnumUsbDevices(1, m_arrUsbPaths);
    const int n = m_arrUsbPaths.GetSize();
    if (n == 0) {
        AfxMessageBox(u8"usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。");
        m_strUsbPath.Empty();
        return;
    }
    if (n == 1)
        m_strUsbPath = m_arrUsbPaths[0];
    m_iUsbPacketSize = (n == nFirstClass) ? 1024 : 16;
    if (n > 1) {
        bool bAsked = false;
        if (m_strUsbPath.IsEmpty()) {
            AfxMessageBox(u8"检测到多个设备，请选择一个");
            bAsked = true;
        } else {
            bool bFound = false;
            for (const CString& path : m_arrUsbPaths)
                bFound = bFound || path == m_strUsbPath;
            if (!bFound) {
                AfxMessageBox(u8"您更换了usb端口？请重新选择要写的设备");
                m_strUsbPath.Empty();
                bAsked = true;
            }
        }
        if (bAsked && bOfferDialog && m_pMainWnd)
            m_pMainWnd->DoCommuSetDlg();
    }
    // The dialog may have opened a pipe of its own while it listed the displays.
    m_hUsbDevice.reset();
    m_hUsbDevice = UsbDisplays::Open(m_strUsbPath.str());
    if (!m_hUsbDevice)
        AfxMessageBox(u8"USB 打开失败");
}
