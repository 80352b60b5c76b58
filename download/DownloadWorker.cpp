// The download worker and its transports: serial in chunks of 1024 bytes through the serial
// control, the printer port byte by byte with the strobe handshake, USB in packets, the CAN
// adapter eight bytes a frame through Brelk, and the no-link transport.

#include "download/DownloadWorker.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "canlib/Brelk.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/ParallelPort.h"
#include "platform/comm/SteadyWait.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/Trace.h"

// Atomic because the window's thread writes it while the worker polls it. The transports only read
// it, so whoever starts a transfer must set it to 1 first.
std::atomic<int> nStop{1};

namespace {

constexpr int kSerialChunk = CProjSettingDlg::kSerialChunk;
constexpr int kUsbBuffer = 1024;
constexpr int kCanFrameBytes = 8;
// Spacing of the CAN frames, in microseconds: the adapter forwards one frame at a time.
constexpr int kCanFrameGap = 10000;
constexpr int kCanLastFrameGap = 5000;

constexpr const char8_t* kSerialStopped = u8"发送串口将终止，nStop==0";
constexpr const char8_t* kSerialProblem = u8"串口端口不存在或有问题！";
constexpr const char8_t* kBusyTooLong = u8"超时了";
constexpr const char8_t* kChunkNotSent = u8"下载等待超时！请增大字符间隔时间";
constexpr const char8_t* kParallelUnavailable = u8"接口配置失败";
constexpr const char8_t* kUsbFailed =
    u8"usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。";
constexpr const char8_t* kCanSendFailed = u8"CAN数据发送失败，下载已停止！";
constexpr const char8_t* kWorkerFailed = u8"catched";

// Plain variables that the CAN transport reads when it starts: set them before a worker runs.
std::uint32_t g_nCanType = BRELK_DEVICE_USB;
std::uint32_t g_nCanIndex = 0;

void Sleep(int nMilliseconds) {
    // A negative time becomes 0; cast to unsigned it would be an enormous wait.
    linkports::Wait().WaitMilliseconds(static_cast<unsigned>(std::max(nMilliseconds, 0)));
}

}  // namespace

void CDownloadWorker::SetCanDevice(std::uint32_t nDeviceType, std::uint32_t nDeviceIndex) {
    g_nCanType = nDeviceType;
    g_nCanIndex = nDeviceIndex;
}

void CDownloadWorker::Message(const char8_t* pszText) {
    const std::u8string_view text(pszText);
    // The UTF-8 literals are char8_t, so their bytes are copied unchanged into the std::string
    // that the progress interface takes.
    m_progress.ReportMessage(std::string(text.begin(), text.end()));
}

void CDownloadWorker::DownloadThreadProc() {
    try {
        const int n = m_image.GetSize();
        Post(PROGRESS_START, n);
        // An empty image has nothing to send: no port is touched.
        const int r = n > 0 ? WorkerSend() : 1;
        m_bComplete = m_bComplete || n == 0;
        // Stopped and timed-out transfers can return 0 and pass here too, so the traced total is
        // the image's size, not the number of bytes sent.
        if (r != -1) {
            if (trace::IsConsoleOpen())
                trace::Printf(" ... total sent Bytes... %d\n", n);
            theApp.m_hUsbDevice.reset();
            if (trace::IsConsoleOpen())
                trace::Printf(" ... sent break;... \n");
        }
    } catch (const std::exception& e) {
        trace::Printf("download worker: %s\n", e.what());
        Message(kWorkerFailed);
    } catch (...) {
        // No exception from a transport may leave the thread function, as that would terminate the
        // program; it becomes a message and the end report still follows.
        Message(kWorkerFailed);
    }
    // The value tells the window whether every byte went out.
    Post(PROGRESS_DONE, m_bComplete ? 1 : 0);
}

// The result only separates -1 from the rest. Whether every byte went out is told by m_bComplete,
// which a transport sets on its success path alone.
int CDownloadWorker::WorkerSend() {
    const int n = m_image.GetSize();
    switch (theApp.m_iLinkType) {
        case LINK_SERIAL:
            return WorkerSerialSend(n);
        case LINK_PARALLEL:
            return WorkerParallelSend(n);
        case LINK_USB:
            return WorkerUsbSend(n);
        case LINK_CAN:
            return WorkerCanSend(n);
        case LINK_NONE:
            return WorkerNoSend(n);
        default:
            return -1;
    }
}

// Gathers bytes in theApp.m_arrSendBuf and hands over a full chunk at the start of the pass that
// needs the next one; the last chunk goes out after the loop. With 2500 bytes the hand-overs come
// at 1024 and 2048, then the remaining 452. With 2048 bytes the last chunk is a full one, so it is
// never empty.
int CDownloadWorker::WorkerSerialSend(int n) {
    CMscomm1& comm = *theApp.m_comm;
    CByteArray& chunk = theApp.m_arrSendBuf;
    chunk.RemoveAll();
    if (!comm.get_PortOpen() && !comm.put_PortOpen(true)) {
        Message(kSerialProblem);
        return -1;
    }
    // A chunk the control never reports as sent (a stuck or vanished line) ends the download.
    auto handOver = [&]() {
        // Cleared before the output starts, so that a completion signalled at once is not wiped
        // out.
        theApp.m_bSendDone = 0;
        if (!comm.put_Output(chunk.GetData(), chunk.GetSize())) {
            Message(kSerialProblem);
            return false;
        }
        if (!CProjSettingDlg::WaitForSendDone(chunk.GetSize())) {
            // Setting the count to 0 discards what is still waiting in the transmit buffer before
            // the port is closed.
            comm.put_OutBufferCount(0);
            comm.put_PortOpen(false);
            Message(kChunkNotSent);
            return false;
        }
        return true;
    };

    chunk.SetSize(std::min(n, kSerialChunk));
    int p = 0;
    int c = 0;
    if (trace::IsConsoleOpen())
        trace::Printf(" ... send dataing ... \n");
    const BYTE* pImage = m_image.GetData();
    for (int j = 0; j < n;) {
        if (nStop == 0) {
            comm.put_PortOpen(false);
            Message(kSerialStopped);
            return -1;
        }
        const bool bReady = theApp.m_bCheckBusy ? comm.get_DSRHolding() : true;
        if (!bReady) {
            // c counts the waits since the last byte was taken, so the limit applies to a single
            // stall, not to the whole transfer. With m_iOverTime 3 there are four waits, and the
            // next busy pass ends the download.
            if (c > theApp.m_iOverTime) {
                comm.put_PortOpen(false);
                Message(kBusyTooLong);
                Post(PROGRESS_TIMEOUT, 0);
                return 0;
            }
            ++c;
            CProjSettingDlg::DelayMicroseconds(theApp.m_iCharInterval);
            continue;
        }
        if (j > 0 && j % kSerialChunk == 0) {
            if (trace::IsConsoleOpen())
                trace::Printf(" OS %d\n", j);
            if (!handOver())
                return -1;
            const int ci = std::max(theApp.m_iCharInterval, 0);
            // The pause between chunks grows faster than the interval: 5 gives 5 ms, 25 gives (2 +
            // 1) * 25 = 75 ms. The same setting counts microseconds in the busy wait above.
            Sleep((ci / 10 + 1) * ci);
            theApp.m_bSendDone = 0;
            // The buffer is refilled only after handOver has seen the chunk sent.
            chunk.RemoveAll();
            chunk.SetSize(std::min(n - j, kSerialChunk));
            Post(PROGRESS_POS, j);
            p = 0;
        }
        // Without the busy check every byte of the chunk is ready at once.
        const int nTake = theApp.m_bCheckBusy ? 1 : std::min(kSerialChunk - p, n - j);
        // A take stops at the chunk's end, so j lands exactly on a multiple of kSerialChunk and
        // the hand-over test cannot be skipped. With the busy check on, one byte is taken per pass
        // so that DSR is read again before the next.
        std::memcpy(chunk.GetData() + p, pImage + j, static_cast<size_t>(nTake));
        p += nTake;
        j += nTake;
        c = 0;
    }
    if (trace::IsConsoleOpen())
        trace::Printf(" ... data has sent ... %d  %d\n", chunk.GetSize(), n % kSerialChunk);
    if (!handOver())
        return -1;
    Sleep(10);
    comm.put_PortOpen(false);
    Sleep(10);
    m_bComplete = true;
    return 0;
}

int CDownloadWorker::WorkerParallelSend(int n) {
    const int d = theApp.m_iCharInterval;
    // Turns seconds into a number of polls: m_iOverTime 5 with a delay of 100 microseconds allows
    // 50000. A zero delay counts each poll as one microsecond. The product is 64-bit because from
    // 2148 seconds on it would overflow an int.
    const long long nLimit = d > 0 ? static_cast<long long>(theApp.m_iOverTime) * 1000000 / d
                                   : static_cast<long long>(theApp.m_iOverTime) * 1000000;
    ParallelPort& port = linkports::Parallel();
    if (!port.Start()) {
        Message(kParallelUnavailable);
        return -1;
    }
    port.WriteControl(0);
    // The busy count runs over the whole transfer: the time-out bounds all the waiting.
    long long c = 0;
    for (int j = 0; j < n;) {
        const BYTE status = port.ReadStatus();
        if (nStop == 0) {
            // The port was started, so each way out from here on shuts it down.
            port.Shutdown();
            return -1;
        }
        if (status & ParallelPort::kStatusReady) {
            // The data must be on the lines before the strobe is raised; lowering it again
            // completes the pulse for this byte.
            port.WriteData(m_image[j]);
            port.WriteControl(ParallelPort::kControlStrobe);
            port.WriteControl(0);
            CProjSettingDlg::DelayMicroseconds(d);
            Post(PROGRESS_POS, j);
            ++j;
            continue;
        }
        ++c;
        CProjSettingDlg::DelayMicroseconds(d);
        if (c >= nLimit) {
            Post(PROGRESS_TIMEOUT, 0);
            port.Shutdown();
            return 0;
        }
    }
    port.Shutdown();
    // Positions count from 0, so the last one is n - 1.
    Post(PROGRESS_POS, n - 1);
    m_bComplete = true;
    return 0;
}

int CDownloadWorker::WorkerUsbSend(int n) {
    // The packet must fit the fixed buffer: sizes outside 1 to 1024 become 1024. With that size,
    // 2500 bytes make two full packets and a rest of 452.
    int nPacket = theApp.m_iUsbPacketSize;
    if (nPacket <= 0 || nPacket > kUsbBuffer)
        nPacket = kUsbBuffer;
    const int nFull = n / nPacket;
    const int nRest = n % nPacket;
    // A device already held is used as it is; otherwise one is selected, and the second check
    // catches a selection that found none.
    if (!theApp.m_hUsbDevice)
        theApp.SelectUsbDevice(FALSE);
    if (!theApp.m_hUsbDevice) {
        Message(kUsbFailed);
        return -1;
    }
    BYTE buffer[kUsbBuffer];
    auto write = [&](int nOffset, int nBytes) {
        std::memcpy(buffer, m_image.GetData() + nOffset, static_cast<size_t>(nBytes));
        if (theApp.m_hUsbDevice->Write(buffer, static_cast<size_t>(nBytes)))
            return true;
        // The handle is dropped after a failed write, so the next download selects a device
        // afresh.
        theApp.m_hUsbDevice.reset();
        Message(kUsbFailed);
        return false;
    };
    for (int i = 0; i < nFull; ++i) {
        // Stop is noticed between packets, not within one. The 0 returned leaves m_bComplete
        // false, so the end report still says unfinished.
        if (nStop == 0) {
            theApp.m_hUsbDevice.reset();
            return 0;
        }
        if (!write(i * nPacket, nPacket))
            return -1;
        Sleep(theApp.m_iUsbInterval);
    }
    if (nRest > 0) {
        if (!write(nFull * nPacket, nRest))
            return -1;
        Post(PROGRESS_POS, n - 1);
    }
    theApp.m_hUsbDevice.reset();
    m_bComplete = true;
    return 1;
}

int CDownloadWorker::WorkerCanSend(int n) {
    const std::uint32_t type = g_nCanType;
    const std::uint32_t index = g_nCanIndex;
    if (VCI_OpenDevice(type, index, 0) != 1) {
        Post(PROGRESS_CAN_OPEN_FAILED, 0);
        return -1;
    }
    // The adapter is closed on every way out.
    struct Closer {
        // Declared only after the open succeeded, so a failed open is not followed by a close.
        std::uint32_t type, index;
        ~Closer() { VCI_CloseDevice(type, index); }
    } closer{type, index};
    if (VCI_StartCAN(type, index, 0) != 1) {
        Post(PROGRESS_CAN_START_FAILED, 0);
        return -1;
    }
    // Zeroed once and reused: only the data and its length change from frame to frame, the other
    // fields stay 0.
    CanFrameRecord record{};
    auto transmit = [&](int nOffset, int nBytes) {
        std::memcpy(record.Data, m_image.GetData() + nOffset, static_cast<size_t>(nBytes));
        record.DataLen = static_cast<std::uint8_t>(nBytes);
        return VCI_Transmit(type, index, 0, &record) == 1;
    };
    // 20 bytes make two frames of 8 and a last one of 4, whose DataLen is 4. Bytes left over in
    // Data from the frame before lie beyond that length.
    const int nGroups = n / kCanFrameBytes;
    for (int i = 0; i < nGroups; ++i) {
        if (nStop == 0)
            return 0;
        const bool bSent = transmit(i * kCanFrameBytes, kCanFrameBytes);
        // This can equal n, one past the last position, when n is a multiple of 8; the session
        // caps it to its range.
        Post(PROGRESS_POS, kCanFrameBytes * (i + 1));
        CProjSettingDlg::DelayMicroseconds(kCanFrameGap);
        if (!bSent) {
            Message(kCanSendFailed);
            return -1;
        }
    }
    if (n % kCanFrameBytes > 0) {
        const bool bSent = transmit(nGroups * kCanFrameBytes, n % kCanFrameBytes);
        CProjSettingDlg::DelayMicroseconds(kCanLastFrameGap);
        if (!bSent) {
            Message(kCanSendFailed);
            return -1;
        }
    }
    Post(PROGRESS_POS, n - 1);
    m_bComplete = true;
    return 1;
}

int CDownloadWorker::WorkerNoSend(int) {
    // No device is touched, yet the run counts as complete, so PROGRESS_DONE carries 1.
    m_bComplete = true;
    return 1;
}
