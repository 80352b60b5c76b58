/*
 * Builds the MDI frame around a page view and fixes its outer size. Creation sizes it from the
 * panel parameters copied from the main frame; each show requested by the program then resizes it
 * from the logical LCD size and records the result in theApp. Both paths go through one setter
 * that locks the size.
 */
#include "app/ui/ChildFrameWnd.h"

#include <QShowEvent>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"

CChildFrameWnd::CChildFrameWnd(const CMainFrame& frame, QWidget* pView) : CChildFrame(frame) {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setOption(QMdiSubWindow::RubberBandResize, false);
    setWidget(pView);
    setAttribute(Qt::WA_DeleteOnClose, false);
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
    // The previous fixed size must be lifted first, or setGeometry would be held to the old
    // limits.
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
    // Spontaneous events come from the window system, such as a restore, and leave the size alone.
    if (!event->spontaneous())
        SizeForShow();
}
