// The immediate sender: short frames over the serial port, the printer port or USB, sent on
// the calling (window) thread.

#include "link/ProjSettingDlg.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/ParallelPort.h"
#include "platform/comm/SerialDevice.h"
#include "platform/comm/SerialPortProbe.h"
#include "platform/comm/SteadyWait.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/Prompt.h"

namespace {

constexpr const char8_t* kPortMissingOrHeld = u8"串口端口不存在或被其他应用程序占用！";
constexpr const char8_t* kPortProblem = u8"串口端口不存在或有问题！";
constexpr const char8_t* kLinkNotReady = u8"接口配置失败";
constexpr const char8_t* kBusyTooLong = u8"超时了";
constexpr const char8_t* kUsbMissing =
    u8"usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。";

// The interval of the printer port when none is set, in microseconds.
constexpr int kDefaultParallelInterval = 3;

}  // namespace

BOOL CProjSettingDlg::SendToDisplay(CByteArray& arr) {
    if (theApp.m_bDownToFile)
        return FALSE;
    if (!theApp.OpenCommPort()) {
        AfxMessageBox(kLinkNotReady);
        return FALSE;
    }
    BOOL bSent = FALSE;
    switch (theApp.m_iLinkType) {
        case LINK_SERIAL:
            bSent = SerialSend(arr) > 0;  // reports its own failures
            break;
        case LINK_PARALLEL: {
            const int nSent = ParallelSend(arr);
            if (nSent < 0)
                AfxMessageBox(kLinkNotReady);
            else if (nSent < arr.GetSize())
                AfxMessageBox(kBusyTooLong);
            bSent = nSent == arr.GetSize();
            break;
        }
        case LINK_USB:
            bSent = UsbSend(arr) > 0;
            if (!bSent)
                AfxMessageBox(kUsbMissing);
            break;
        default:
            break;  // CAN and none: only downloads use them
    }
    arr.RemoveAll();
    theApp.m_hUsbDevice.reset();
    return bSent;
}

bool CProjSettingDlg::WaitForSendDone(int nBytes) {
    using Clock = std::chrono::steady_clock;
    const std::optional<SerialSettings> settings =
        CMscomm1::ParseSettings(theApp.m_comm->get_Settings());
    const long long nRate = settings ? settings->nBaudRate : 9600;
    // 12 bits a character covers start, eight data, parity and two stop bits.
    const auto lineTime = std::chrono::milliseconds(1 + 12LL * nBytes * 1000 / nRate);
    const auto deadline =
        Clock::now() + lineTime + std::chrono::seconds(std::max(theApp.m_iOverTime, 0));
    while (!theApp.m_bSendDone) {
        if (Clock::now() >= deadline)
            return false;
        linkports::Wait().WaitMilliseconds(1);
    }
    return true;
}

int CProjSettingDlg::SerialSend(const CByteArray& arr) {
    CMscomm1& comm = *theApp.m_comm;
    CByteArray& chunk = theApp.m_arrSendBuf;
    chunk.RemoveAll();
    if (comm.get_PortOpen())
        comm.put_PortOpen(false);

    const std::string path = SerialDevice::PortPath(theApp.m_iComPort, "ZARN_COM");
    if (ProbeSerialPort(path) != SerialProbe::Free) {
        AfxMessageBox(kPortMissingOrHeld);
        return -1;
    }
    if (!comm.get_PortOpen() && !comm.put_PortOpen(true)) {
        AfxMessageBox(kPortProblem);
        return -1;
    }

    const int n = arr.GetSize();
    chunk.SetSize(std::min(n, kSerialChunk));
    int p = 0;
    for (int j = 0; j < n; ++j) {
        if (j > 0 && j % kSerialChunk == 0) {
            theApp.m_bSendDone = 0;
            // A chunk that never leaves (a stuck or vanished port) ends the send.
            if (!comm.put_Output(chunk.GetData(), chunk.GetSize()) ||
                !WaitForSendDone(chunk.GetSize())) {
                comm.put_OutBufferCount(0);
                comm.put_PortOpen(false);
                AfxMessageBox(kPortProblem);
                return -1;
            }
            chunk.RemoveAll();
            chunk.SetSize(std::min(n - j, kSerialChunk));
            p = 0;
        }
        chunk[p++] = arr[j];
    }
    theApp.m_bSendDone = 0;
    if (!comm.put_Output(chunk.GetData(), chunk.GetSize())) {
        AfxMessageBox(kPortProblem);
        return -1;
    }
    linkports::Wait().WaitMilliseconds(10);
    // Closing hands the last chunk to the driver, which finishes sending it; a chunk that does
    // not leave in time is a failed write like the others.
    if (!comm.put_PortOpen(false)) {
        AfxMessageBox(kPortProblem);
        return -1;
    }
    return 1;
}

int CProjSettingDlg::ParallelSend(const CByteArray& arr) {
    // A stored interval of 0 (or a damaged negative one) becomes the port's default.
    if (theApp.m_iCharInterval <= 0)
        theApp.m_iCharInterval = kDefaultParallelInterval;
    const int d = theApp.m_iCharInterval;
    // Failed polls allowed for one byte: the time-out in polls one interval apart.
    const long long nLimit = static_cast<long long>(theApp.m_iOverTime) * 1000000 / d;

    ParallelPort& port = linkports::Parallel();
    if (!port.Start())
        return -1;
    port.WriteControl(0);
    int nSent = 0;
    for (int j = 0; j < arr.GetSize(); ++j) {
        long long nPolls = 0;
        while (!(port.ReadStatus() & ParallelPort::kStatusReady)) {
            ++nPolls;
            DelayMicroseconds(d);
            if (nPolls >= nLimit) {
                port.Shutdown();
                return 0;
            }
        }
        // Each register access is a system call of a microsecond or more, which is all the
        // data set-up and strobe width the far side needs.
        port.WriteData(arr[j]);
        port.WriteControl(ParallelPort::kControlStrobe);
        port.WriteControl(0);
        DelayMicroseconds(d);
        ++nSent;
    }
    port.Shutdown();
    return nSent;
}

int CProjSettingDlg::UsbSend(const CByteArray& arr) {
    int nPacket = theApp.m_iUsbPacketSize;
    if (nPacket <= 0 || nPacket > 1024)
        nPacket = 1024;
    const int n = arr.GetSize();
    const int nFull = n / nPacket;
    const int nRest = n % nPacket;

    if (!theApp.m_hUsbDevice)
        theApp.SelectUsbDevice(FALSE);
    if (!theApp.m_hUsbDevice)
        return -1;

    BYTE buffer[1024];
    for (int i = 0; i < nFull; ++i) {
        std::memcpy(buffer, arr.GetData() + static_cast<size_t>(i) * nPacket, nPacket);
        if (!theApp.m_hUsbDevice->Write(buffer, nPacket)) {
            theApp.m_hUsbDevice.reset();
            return -1;
        }
        linkports::Wait().WaitMilliseconds(
            static_cast<unsigned>(std::max(theApp.m_iUsbInterval, 0)));
    }
    if (nRest > 0) {
        std::memcpy(buffer, arr.GetData() + static_cast<size_t>(nFull) * nPacket, nRest);
        if (!theApp.m_hUsbDevice->Write(buffer, nRest)) {
            theApp.m_hUsbDevice.reset();
            return -1;
        }
    }
    theApp.m_hUsbDevice.reset();
    return 1;
}

void CProjSettingDlg::DelayMicroseconds(int n) {
    if (n < 1)
        return;
    linkports::Wait().Wait(std::chrono::microseconds(n));
}

int CProjSettingDlg::SetSerialSettings(int nBaudRate) {
    CMscomm1& comm = *theApp.m_comm;
    if (!comm.get_PortOpen() && !comm.put_PortOpen(true))
        return 0;
    CString settings;
    settings.Format("%d,n,8,1", nBaudRate);
    return comm.put_Settings(settings.GetString()) ? 1 : 0;
}

int CProjSettingDlg::WriteStreamToFile(CFile& file, const CByteArray& arr) {
    int n = arr.GetSize();
    if (allSizeIndex >= 4)
        n = std::min(allSizeIndex, n);
    if (n > 0)
        file.Write(arr.GetData(), static_cast<UINT>(n));
    return 1;
}

void CProjSettingDlg::AppendStringBytes(const CString& str, CByteArray& out) {
    for (int i = 0; i < str.GetLength(); ++i)
        out.Add(static_cast<BYTE>(str[i]));
}
