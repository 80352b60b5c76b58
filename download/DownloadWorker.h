#pragma once
// The download worker: sends a built image over the transport of the current link type on a
// thread of its own and reports to its window. Every transport polls the run flag nStop, which
// the window's Stop button clears, and every wait is bounded.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

// 1 while a download may run, 0 once Stop was pressed.
extern std::atomic<int> nStop;

// Where the worker reports: progress codes (app/DownloadJob.h) and texts for message boxes,
// both to be handled on the window's thread in the order they were reported.
class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;
    virtual void Report(int nCode, int nValue) = 0;
    // A UTF-8 text the window shows in a message box.
    virtual void ReportMessage(const std::string& textUtf8) = 0;
};

// The worker's parameter block: a snapshot of the link settings at the start and the image,
// which the window owns and the worker only reads.
struct DownloadParam {
    int m_iLinkType = 0;
    int m_iDownKind = 0;
    CString m_strDownFile;
    int m_iComPort = 1;
    CString m_strUsbPath;
    CByteArray m_arrImage;
};

class CDownloadWorker {
public:
    CDownloadWorker(IDownloadProgress& progress, const CByteArray& image)
        : m_progress(progress), m_image(image) {}

    // The thread's whole life: PROGRESS_START with the byte count, the transport, then always
    // PROGRESS_DONE, also after a failure or an exception; its value is 1 when every byte went
    // out, else 0.
    void DownloadThreadProc();

    // The transport of CZarnApp::m_iLinkType; -1 for an unknown link type.
    int WorkerSend();
    // 0 sent or timed out, -1 stopped or failed.
    int WorkerSerialSend(int n);
    int WorkerParallelSend(int n);
    // 1 sent, 0 stopped, -1 failed.
    int WorkerUsbSend(int n);
    int WorkerCanSend(int n);
    int WorkerNoSend(int n);

    // The adapter the CAN transport opens: the USB adapter 0 unless a test points it elsewhere
    // (Brelk's device type and index).
    static void SetCanDevice(std::uint32_t nDeviceType, std::uint32_t nDeviceIndex);

private:
    void Post(int nCode, int nValue) { m_progress.Report(nCode, nValue); }
    void Message(const char8_t* pszText);

    IDownloadProgress& m_progress;
    const CByteArray& m_image;
    bool m_bComplete = false;  // every byte went out
};
