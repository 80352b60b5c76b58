#pragma once
// A page frame: an MDI child window that shows one page's view, sized for the panel of the
// device it was opened for, neither resizable, minimisable nor maximisable. Its widget-free
// state (the panel parameters) is CChildFrame.

#include <QMdiSubWindow>

#include "app/ChildFrame.h"

class CMainFrame;

class CChildFrameWnd : public QMdiSubWindow, public CChildFrame {
public:
    // Copies the panel parameters from the main frame; pView becomes the frame's client.
    CChildFrameWnd(const CMainFrame& frame, QWidget* pView);

    CSize GetPixelsPerInch() const override;

    // The frame's part around its client: outer size minus client size, per axis.
    QSize Border() const;
    // Creation: takes the panel parameters again, computes the panel size in screen pixels
    // and makes the outer size that size plus the border, at the MDI area's top-left corner.
    void OnCreate(const CMainFrame& frame);
    // Showing: the outer size becomes the border plus the logical size plus 4 per axis (the
    // page with a 4-pixel margin), recorded in CZarnApp::m_cxPageWindow / m_cyPageWindow.
    void SizeForShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetOuterSize(const QSize& size);
};
