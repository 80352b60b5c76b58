/*
 * Carries one download request from the built image to the closing status text. OnShowWindow
 * either saves the image to a file or starts the worker thread; the worker's reports then come
 * back as queued calls of OnDownloadMessage. Two threads meet here: the worker calls only Report
 * and ReportMessage, which queue work on the window, while the bar's plain members are touched on
 * the window's thread. The image must stay unchanged until the worker has been joined.
 */
#include "download/DownloadSession.h"

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "download/DownloadOutcome.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/SerialDevice.h"
#include "platform/comm/SerialPortProbe.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// The bar takes 16-bit ranges: longer images are shown in thousandths.
constexpr int kMaxDirectRange = 0x7FFF;
constexpr int kScaledRange = 1000;
// How long the full bar stays before the window closes.
constexpr int kDoneDelayMs = 1000;

ProgressWindowRunner g_runner;

}  // namespace

void SetProgressWindowRunner(ProgressWindowRunner runner) {
    g_runner = std::move(runner);
}

void RunProgressWindow() {
    if (g_runner)
        g_runner();
}

CDownloadSession::~CDownloadSession() {
    // The flag is cleared before the join, so the wait lasts only until the transport's next poll.
    // The join itself is needed because destroying a joinable std::thread terminates the program.
    nStop = 0;
    Join();
}

void CDownloadSession::Join() {
    // The check lets Join be called before a worker was started and again after it was joined.
    if (m_thread.joinable())
        m_thread.join();
}

void CDownloadSession::OnShowWindow() {
    m_param.m_arrImage.RemoveAll();
    if (!m_builder.BuildDownloadData(&m_param.m_arrImage)) {
        m_param.m_arrImage.RemoveAll();
        CDownloadOutcome::ReportNotStarted();
        m_window.CloseWindow(0);
        return;
    }
    m_nImageBytes = m_param.m_arrImage.GetSize();
    m_nSentBytes = 0;
    // Saving ends the request here: no port is opened and no worker starts.
    if (theApp.m_bDownToFile) {
        switch (m_builder.SaveDownloadToFile(m_param.m_arrImage)) {
            case 1:
                CDownloadOutcome::ReportSaved(CDownloadBuilder::SaveFilePath(theApp.m_iDownKind),
                                              m_nImageBytes);
                break;
            case 0:
                CDownloadOutcome::ReportNotStarted("没有这种下载");
                break;
            default:
                CDownloadOutcome::ReportNotStarted();  // the failure was told
                break;
        }
        m_window.CloseWindow(0);
        m_param.m_arrImage.RemoveAll();
        return;
    }
    m_window.SetUpBar();

    m_param.m_iLinkType = theApp.m_iLinkType;
    m_param.m_iDownKind = theApp.m_iDownKind;
    m_param.m_strDownFile = theApp.m_strDownFile;
    m_param.m_strUsbPath = theApp.m_strUsbPath;
    m_param.m_iComPort = theApp.m_iComPort;
    // Must precede the thread's start: a 0 left by an earlier Stop would end the new transfer at
    // its first poll.
    nStop = 1;

    // The serial link needs its COM port to exist and be free. The other links send without
    // it, and a user of theirs may have no serial port at all (or no right to one).
    if (m_param.m_iLinkType == LINK_SERIAL) {
        CMscomm1& comm = *theApp.m_comm;
        // The program's own hold on the port is released first, so that the probe judges only
        // whether others have it.
        if (comm.get_PortOpen())
            comm.put_PortOpen(false);
        if (ProbeSerialPort(SerialDevice::PortPath(theApp.m_iComPort, "ZARN_COM")) !=
            SerialProbe::Free) {
            AfxMessageBox(u8"串口端口不存在或被其他应用程序占用！");
            CDownloadOutcome::ReportNotStarted("串口端口不存在或被其他应用程序占用");
            m_window.CloseWindow(0);
            return;
        }
        theApp.OpenSerialPort();
    }

    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // had already finished.
    m_bRunning = true;
    m_thread = std::thread([this] {
        CDownloadWorker(*this, m_param.m_arrImage).DownloadThreadProc();
        m_bRunning = false;
    });
    if (trace::IsConsoleOpen())
        trace::Printf(" ... thread exit... \n");
}

void CDownloadSession::Report(int nCode, int nValue) {
    if (nCode == PROGRESS_POS) {
        // A call is queued only when no position was waiting. If 1024, 2048 and 3072 arrive before
        // the window gets to run, one call is queued and it shows 3072; taking the value puts back
        // -1, so the next report queues again.
        if (m_nPendingPos.exchange(nValue) == -1)
            m_window.Post([this] { OnDownloadMessage(PROGRESS_POS, m_nPendingPos.exchange(-1)); });
        return;
    }
    // Other codes are queued one by one, since none of them may be merged or lost.
    m_window.Post([this, nCode, nValue] { OnDownloadMessage(nCode, nValue); });
}

void CDownloadSession::ReportMessage(const std::string& textUtf8) {
    // The text is captured by copy because the caller's string may be gone when the window runs
    // this.
    m_window.Post([textUtf8] { AfxMessageBox(textUtf8); });
}

int CDownloadSession::OnDownloadMessage(int nCode, int nValue) {
    switch (nCode) {
        case PROGRESS_START:
            // An image of 100000 bytes gets divisor 100 and range 1000, so position 51200 is shown
            // as 512.
            if (nValue > kMaxDirectRange) {
                m_nDivisor = nValue / kScaledRange;
                m_nUpper = kScaledRange;
            } else {
                m_nDivisor = 1;
                m_nUpper = nValue;
            }
            m_nLower = 0;
            m_nPos = 0;
            m_nImageBytes = nValue;
            m_window.SetRange(m_nLower, m_nUpper);
            break;
        case PROGRESS_POS:
            if (nValue < 0)
                break;
            // Kept in bytes, before scaling, because the outcome text reports bytes.
            m_nSentBytes = nValue;
            m_nPos = nValue / (m_nDivisor > 0 ? m_nDivisor : 1);
            // The divisor is rounded down, so scaled positions can pass the range: 32768 bytes
            // give divisor 32, and byte 32767 becomes 1023, which is capped at 999.
            if (m_nPos >= m_nUpper)
                m_nPos = m_nUpper - 1;
            m_window.SetPos(m_nPos);
            break;
        case PROGRESS_DONE:
            // A download that did not finish closes at once, without a full bar.
            if (nValue == 1) {
                m_nPos = m_nUpper - 1;
                m_window.SetPos(m_nPos);
            }
            // The join comes before the image is emptied, because the worker holds a reference to
            // it. It also ensures m_bRunning is false before the window is asked to close.
            Join();
            m_param.m_arrImage.RemoveAll();
            if (nValue == 1)
                CDownloadOutcome::ReportSent(m_nImageBytes);
            else
                CDownloadOutcome::ReportNotFinished(m_nSentBytes, m_nImageBytes);
            m_window.CloseWindow(nValue == 1 ? kDoneDelayMs : 0);
            break;
        case PROGRESS_TIMEOUT:
            MessageBoxCaption("请检查连接是否正确", "超时", MB_OK);
            // The worker's PROGRESS_DONE follows and closes the window.
            break;
        case PROGRESS_CAN_OPEN_FAILED:
            AfxMessageBox(u8"CAN设备打开失败，请检查USB-CAN适配器！");
            break;
        case PROGRESS_CAN_START_FAILED:
            AfxMessageBox(u8"CAN设备启动失败，请检查USB-CAN适配器！");
            break;
        default:
            break;
    }
    return 1;
}

void CDownloadSession::OnStopDownload() {
    // Only asks for the end: the window closes when the worker's PROGRESS_DONE arrives.
    nStop = 0;
}
