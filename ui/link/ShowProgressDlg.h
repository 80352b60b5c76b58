#pragma once

#include <QDialog>

#include "download/DownloadSession.h"

class CGradientProgressCtrl;
class QPushButton;

// The download window "停止": a borderless bar with a Stop button over the download model.
// Shown modally, it builds the job's image, starts the worker and closes at the worker's last
// report. While the worker runs, Esc and closing are ignored; the window waits for the worker
// before it goes.
class CShowProgressDlg : public QDialog, public IProgressWindow {
public:
    enum : int {
        IDC_PROGRESS = 1062,
        IDC_STOP = 1063,
        IDC_DEFAULT = 1064,
    };

    explicit CShowProgressDlg(QWidget* pParent = nullptr);
    ~CShowProgressDlg() override;

    CDownloadSession& Session() { return m_session; }
    CGradientProgressCtrl* Bar() const { return m_pProgress; }
    void OnStopDownload() { m_session.OnStopDownload(); }

    // IProgressWindow
    void Post(std::function<void()> fn) override;
    void CloseWindow(int nDelayMs) override;
    void SetUpBar() override;
    void SetRange(int nLower, int nUpper) override;
    void SetPos(int nPos) override;

    void reject() override;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CDownloadSession m_session{*this};
    CGradientProgressCtrl* m_pProgress = nullptr;
    QPushButton* m_pStop = nullptr;
    bool m_bShown = false;
    bool m_bClosing = false;
};

// Runs the window modally for the job in CZarnApp::m_iDownKind.
void RunShowProgressDlg();
