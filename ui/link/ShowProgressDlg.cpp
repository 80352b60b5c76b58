#include "ui/link/ShowProgressDlg.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/link/GradientProgressCtrl.h"

namespace {

// Dialog units of the window's template (Tahoma 10) in pixels.
QRect Dlu(int x, int y, int w, int h) {
    auto px = [](int v) { return v * 7 / 4; };
    auto py = [](int v) { return v * 2; };
    return QRect(px(x), py(y), px(w), py(h));
}

}  // namespace

CShowProgressDlg::CShowProgressDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(Dlu(0, 0, 298, 33).size());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    setFont(font);

    // Takes the Enter key and does nothing.
    auto* pDefault = new QPushButton(this);
    pDefault->setObjectName(QString::number(IDC_DEFAULT));
    pDefault->setGeometry(Dlu(281, 7, 10, 18));
    pDefault->setDefault(true);
    pDefault->hide();

    m_pProgress = new CGradientProgressCtrl(this);
    m_pProgress->setObjectName(QString::number(IDC_PROGRESS));
    m_pProgress->setGeometry(Dlu(7, 7, 254, 18));

    m_pStop = new QPushButton(QString::fromUtf8("停止"), this);
    m_pStop->setObjectName(QString::number(IDC_STOP));
    m_pStop->setGeometry(Dlu(258, 8, 25, 17));
    connect(m_pStop, &QPushButton::clicked, this, [this] { OnStopDownload(); });
}

CShowProgressDlg::~CShowProgressDlg() {
    m_session.OnStopDownload();
    m_session.Join();
}

void CShowProgressDlg::showEvent(QShowEvent* pEvent) {
    QDialog::showEvent(pEvent);
    if (m_bShown)
        return;
    m_bShown = true;
    // After the window is on the screen: the build may take a while.
    QTimer::singleShot(0, this, [this] { m_session.OnShowWindow(); });
}

void CShowProgressDlg::Post(std::function<void()> fn) {
    // Queued behind what came before; dropped when the window is gone.
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void CShowProgressDlg::CloseWindow(int nDelayMs) {
    if (m_bClosing)
        return;
    m_bClosing = true;
    QTimer::singleShot(nDelayMs, this, [this] {
        m_session.Join();
        QDialog::done(QDialog::Accepted);
    });
}

void CShowProgressDlg::SetUpBar() {
    m_pProgress->ShowPercent(TRUE);
    m_pProgress->SetStartColor(0x0000FF);
    m_pProgress->SetEndColor(0xFF0000);
    m_pProgress->SetTextColor(0xFFFFFF);
    m_pProgress->SetBkColor(0x000000);
}

void CShowProgressDlg::SetRange(int nLower, int nUpper) {
    m_pProgress->SetRange(nLower, nUpper);
}

void CShowProgressDlg::SetPos(int nPos) {
    m_pProgress->SetPos(nPos);
}

void CShowProgressDlg::reject() {
    // Esc: the window stays while the worker runs and until the request has ended.
    if (m_session.IsWorkerRunning() || m_bClosing)
        return;
    m_session.Join();
    QDialog::reject();
}

void CShowProgressDlg::closeEvent(QCloseEvent* pEvent) {
    if (m_session.IsWorkerRunning()) {
        pEvent->ignore();
        return;
    }
    m_session.Join();
    QDialog::closeEvent(pEvent);
}

void RunShowProgressDlg() {
    CShowProgressDlg dlg;
    dlg.exec();
}
