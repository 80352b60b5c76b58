#pragma once
// The progress window's model: one download request from building the image to the worker's
// last report. The window shows what it is told and hands the worker's reports back on its own
// thread; tests drive the same operations without a window.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "download/DownloadBuilder.h"
#include "download/DownloadWorker.h"

// What the model needs of its window.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    // Runs fn on the window's thread after what was queued before (never at once).
    virtual void Post(std::function<void()> fn) = 0;
    // Ends the window after nDelayMs milliseconds.
    virtual void CloseWindow(int nDelayMs) = 0;
    // The bar: percentage on, gradient red to blue, white text, black beyond the position.
    virtual void SetUpBar() = 0;
    virtual void SetRange(int nLower, int nUpper) = 0;
    virtual void SetPos(int nPos) = 0;
};

class CDownloadSession : public IDownloadProgress {
public:
    explicit CDownloadSession(IProgressWindow& window) : m_window(window) {}
    // Stops and joins a worker that still runs.
    ~CDownloadSession() override;
    CDownloadSession(const CDownloadSession&) = delete;
    CDownloadSession& operator=(const CDownloadSession&) = delete;

    // The window has been shown: builds the image, then saves it to its file, or probes and
    // opens the serial port (on the serial link only) and starts the worker. Whatever ends the
    // request closes the window.
    void OnShowWindow();
    // A worker report, on the window's thread. Returns 1.
    int OnDownloadMessage(int nCode, int nValue);
    // The Stop button: the transports give up at their next poll.
    void OnStopDownload();
    // While the worker runs the window must stay: Esc and close are ignored.
    bool IsWorkerRunning() const { return m_bRunning; }
    // Waits for the worker to return (the window calls it before it goes).
    void Join();

    // The bar's divisor and range after PROGRESS_START.
    int GetDivisor() const { return m_nDivisor; }
    int GetUpper() const { return m_nUpper; }
    int GetPos() const { return m_nPos; }
    const CByteArray& GetImage() const { return m_param.m_arrImage; }

    // IDownloadProgress: called by the worker on its thread.
    void Report(int nCode, int nValue) override;
    void ReportMessage(const std::string& textUtf8) override;

    CDownloadBuilder m_builder;

private:
    IProgressWindow& m_window;
    DownloadParam m_param;
    int m_nDivisor = 1;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    // The image's bytes and the last position the worker reported, for the outcome.
    int m_nImageBytes = 0;
    int m_nSentBytes = 0;
    std::atomic<bool> m_bRunning{false};
    // The newest position not yet shown; -1 when none waits. Positions come faster than a
    // window repaints, so a position that waits is replaced by the next one.
    std::atomic<int> m_nPendingPos{-1};
    std::thread m_thread;
};

// How the download commands run the progress window: the program installs a runner that shows
// the window modally; without one a request does nothing. Returns when the request has ended.
using ProgressWindowRunner = std::function<void()>;
void SetProgressWindowRunner(ProgressWindowRunner runner);
void RunProgressWindow();
