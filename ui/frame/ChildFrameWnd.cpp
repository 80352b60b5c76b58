#include "ui/frame/ChildFrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "ui/frame/CommandIcons.h"

CChildFrameWnd::CChildFrameWnd(CMainFrame& frame, CZarnDoc* pDoc, QWidget* pView)
    : CChildFrame(frame), m_frame(frame), m_pDoc(pDoc), m_target(pDoc) {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setOption(QMdiSubWindow::RubberBandResize, false);
    setWindowIcon(PageIcon());
    setWidget(pView);
    // Ctrl+F4 closes the frame (its system menu's close entry), as the class library's frames
    // do, whatever the desktop's own close keys are.
    const QList<QAction*> entries = systemMenu() ? systemMenu()->actions() : QList<QAction*>();
    if (!entries.isEmpty())
        entries.last()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

CChildFrameWnd::~CChildFrameWnd() {
    // The view goes before the page it shows.
    delete widget();
    if (m_pDoc)
        theApp.RemoveDocument(m_pDoc.get());
}

CSize CChildFrameWnd::GetPixelsPerInch() const {
    return CSize(logicalDpiX(), logicalDpiY());
}

QSize CChildFrameWnd::Border() const {
    // The sub-window keeps its title bar and frame as contents margins around the client.
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void CChildFrameWnd::SetOuterSize(const QSize& size) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
}

void CChildFrameWnd::OnCreate(const CMainFrame& frame) {
    ensurePolished();
    CopyFromMainFrame(frame);
    RecalcPanelSize();
    SetOuterSize(QSize(m_cxPanel, m_cyPanel) + Border());
}

void CChildFrameWnd::SizeForShow() {
    const QSize outer = Border() + QSize(m_nLcdWidth + 4, m_nLcdHeight + 4);
    SetOuterSize(outer);
    theApp.m_cxPageWindow = static_cast<WORD>(outer.width());
    theApp.m_cyPageWindow = static_cast<WORD>(outer.height());
}

void CChildFrameWnd::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!event->spontaneous())
        SizeForShow();
}

void CChildFrameWnd::closeEvent(QCloseEvent* event) {
    if (m_bClosed || !m_pDoc) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!m_frame.CanClosePageFrame(m_pDoc.get())) {
        event->ignore();
        return;
    }
    m_bClosed = true;
    m_pDoc->OnCloseDocument();
    setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow::closeEvent(event);
}

void CChildFrameWnd::mousePressEvent(QMouseEvent* event) {
    // The title bar acts on the button that the last pointer move found under the pointer. A
    // frame that came to lie under a resting pointer (the frame stacked above it closed) has
    // seen no move, and a move that jumps from the title onto a button updates only the drag
    // state; either way the click on x would just activate the frame. The pointer is looked at
    // again where it is pressed: the first move settles the drag state, the second the button.
    if (event->button() == Qt::LeftButton) {
        QMouseEvent move(QEvent::MouseMove, event->position(), event->scenePosition(),
                         event->globalPosition(), Qt::NoButton, Qt::NoButton, event->modifiers());
        QMdiSubWindow::mouseMoveEvent(&move);
        QMdiSubWindow::mouseMoveEvent(&move);
    }
    QMdiSubWindow::mousePressEvent(event);
}

void CChildFrameWnd::CloseWithoutAsking(bool bCloseDocument) {
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (bCloseDocument && m_pDoc)
        m_pDoc->OnCloseDocument();
    hide();
}

void CChildFrameWnd::OnDocumentClosed() {
    if (m_bClosed)
        return;
    m_bClosed = true;
    hide();
    deleteLater();
}
