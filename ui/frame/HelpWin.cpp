/*
 * Builds the help dialog and plays an animated picture in its label through a QMovie. The
 * constructor starts the movie, the replay button rewinds it and closing stops it. The window
 * shares theApp.m_bHelpOpen with the code that opens it and only ever clears the flag.
 */
#include "ui/frame/HelpWin.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"

CString CHelpWin::MoviePath() {
    return paths::Join(theApp.m_strExeDir, CString(kMovieName));
}

CHelpWin::CHelpWin(QWidget* pParent) : QDialog(pParent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(QStringLiteral("dlg234"));
    setWindowTitle(QString::fromUtf8("帮助"));
    auto* pLayout = new QVBoxLayout(this);
    m_pScreen = new QLabel(this);
    m_pScreen->setObjectName(QStringLiteral("ctrl1614"));
    m_pScreen->setAlignment(Qt::AlignCenter);
    m_pScreen->setMinimumSize(320, 240);
    pLayout->addWidget(m_pScreen, 1);
    auto* pRow = new QHBoxLayout;
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("ctrl1001"));
    m_pReplay = new QPushButton(QString::fromUtf8("重播"), this);
    m_pReplay->setObjectName(QStringLiteral("ctrl1615"));
    m_pNext = new QPushButton(QString::fromUtf8("下一个"), this);
    m_pNext->setObjectName(QStringLiteral("ctrl1616"));
    pRow->addWidget(m_pEdit, 1);
    pRow->addWidget(m_pReplay);
    pRow->addWidget(m_pNext);
    pLayout->addLayout(pRow);
    connect(m_pReplay, &QPushButton::clicked, this, [this] { OnReplay(); });

    // The movie object is made even when the file can't be read, so the other methods use m_pFlash
    // without a null check and test isValid where it matters.
    m_pFlash = new QMovie(QString::fromStdString(MoviePath().ToUtf8()), QByteArray(), this);
    if (m_pFlash->isValid()) {
        m_pScreen->setMovie(m_pFlash);
        m_pFlash->start();
    }
}

CHelpWin::~CHelpWin() {
    // However the window goes, the help command may open a new one.
    theApp.m_bHelpOpen = 0;
}

void CHelpWin::OnReplay() {
    if (!m_pFlash->isValid())
        return;
    // Started from a stop the movie shows its next picture, not its first: it is rewound while
    // it runs.
    if (m_pFlash->state() != QMovie::Running)
        m_pFlash->start();
    m_pFlash->jumpToFrame(0);
}

void CHelpWin::closeEvent(QCloseEvent* event) {
    // WA_DeleteOnClose only schedules the deletion, so the flag is cleared and the movie stopped
    // here, without waiting for the destructor.
    theApp.m_bHelpOpen = 0;
    m_pFlash->stop();
    QDialog::closeEvent(event);
}
