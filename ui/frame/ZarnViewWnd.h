#pragma once
// The page canvas as a window: a scrolling widget that shows the canvas's window image one
// page pixel to one screen pixel, from the client origin (scrolled when the window is smaller
// than the page; the image may hold only the part of the page that is shown), and turns Qt's mouse
// and key events into the canvas's handler calls. All editing is the canvas's (CZarnView); this
// class only adapts.
//
// While canvas windows exist they install what the items ask the window system for: the popup
// menu host and the Shift key query.

#include <QAbstractScrollArea>
#include <functional>

#include "canvas/ZarnView.h"

class CZarnViewWnd : public QAbstractScrollArea, public CZarnView {
public:
    explicit CZarnViewWnd(QWidget* pParent = nullptr);
    ~CZarnViewWnd() override;

    // The canvas point under a position of the viewport.
    CPoint ClientPoint(const QPoint& viewportPos) const;
    // Called when the page closes by itself (its frame goes then).
    void SetOnClosing(std::function<void()> onClosing) { m_onClosing = std::move(onClosing); }

    // ---- CZarnView window hooks ----
    // The page's size, grown to the viewport's when that is larger.
    CSize GetClientSize() const override;
    // The part of the viewport not clipped away by the page area or the main window.
    CRect GetVisibleRect() const override;
    void Invalidate() override;
    void RepaintNow() override;
    void SetClassCursor(int nCursorId) override;
    void MoveFrameWindow(CPoint ptPos, CSize size) override;
    void TakeFocus() override;
    void OnUpdate(CDocument* pDoc, long lHint) override;
    void OnDocumentClosing(CDocument* pDoc) override;
    // Print (after the print dialog) and print preview of the page as drawn, on one sheet of
    // the main window's printer. A page whose picture cannot be had is reported instead.
    void OnFilePrint() override;
    void OnFilePrintPreview() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An input method's committed text goes into the text item being typed into; its
    // composition (pre-edit) text is not committed.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // The input method is on while a text item takes typed characters, and places its
    // candidate window at the text caret.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab belongs to the canvas (it steps through the items), not to the focus chain.
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    // Tells the input method that the typing state or the caret may have changed.
    void UpdateInputMethod();

    std::function<void()> m_onClosing;
};
