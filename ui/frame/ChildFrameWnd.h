#pragma once
// A page frame: an MDI child window that shows one page's view, sized for the panel of the
// device it was opened for, neither resizable, minimisable nor maximisable. It owns its page
// document; the page lives as long as the frame. Its widget-free state (the panel parameters)
// is CChildFrame.

#include <QMdiSubWindow>
#include <memory>

#include "document/ChildFrame.h"
#include "document/PageDocTarget.h"

class CMainFrame;
class CZarnDoc;

class CChildFrameWnd : public QMdiSubWindow, public CChildFrame {
public:
    // Copies the panel parameters from the main frame; pView becomes the frame's client. The
    // frame takes ownership of pDoc (null: a frame without page, for tests).
    CChildFrameWnd(CMainFrame& frame, CZarnDoc* pDoc, QWidget* pView);
    ~CChildFrameWnd() override;

    CSize GetPixelsPerInch() const override;

    CZarnDoc* Document() const { return m_pDoc.get(); }
    CCmdTarget* DocTarget() { return m_pDoc ? &m_target : nullptr; }
    // The page closed (or never opened); the frame is on its way out.
    bool IsClosed() const { return m_bClosed; }

    // The frame's part around its client: outer size minus client size, per axis.
    QSize Border() const;
    // Creation: takes the panel parameters again, computes the panel size in screen pixels
    // and makes the outer size that size plus the border, at the MDI area's top-left corner.
    void OnCreate(const CMainFrame& frame);
    // Showing: the outer size becomes the border plus the logical size plus 4 per axis (the
    // page with a 4-pixel margin), recorded in CZarnApp::m_cxPageWindow / m_cyPageWindow.
    void SizeForShow();

    // Closes without asking. With bCloseDocument the page's own close runs first. The caller
    // deletes the frame afterwards.
    void CloseWithoutAsking(bool bCloseDocument);
    // The page closed by itself: the frame goes.
    void OnDocumentClosed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetOuterSize(const QSize& size);

    CMainFrame& m_frame;
    std::unique_ptr<CZarnDoc> m_pDoc;
    CPageDocTarget m_target;
    bool m_bClosed = false;
};
