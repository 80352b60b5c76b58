/*
 * Shows the page canvas in a scrolling Qt widget and turns Qt input into canvas handler calls.
 * Mouse positions are shifted by the scroll bars into canvas coordinates, and painting applies the
 * opposite shift to the window image. A key can go out twice, as a virtual key code and as typed
 * text. After key, press and release events the input method is told to ask again for the caret.
 * The windows share one record of installed services: the first constructor puts them in and the
 * last destructor puts back what was there before.
 */
#include "ui/frame/ZarnViewWnd.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "items/ItemFont.h"
#include "items/KeyState.h"
#include "platform/core/String.h"
#include "ui/frame/CanvasCursors.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/PagePrinter.h"
#include "ui/frame/QtItemMenuHost.h"

namespace {

// What the canvas windows install while any of them exists, and what was there before.
struct InstalledServices {
    int nWindows = 0;
    // Registered by address, so it has to outlive the windows; the static record in Services()
    // sees to that.
    CQtItemMenuHost menuHost;
    IItemMenuHost* pPreviousMenuHost = nullptr;
    keys::Query previousShiftQuery;
};

InstalledServices& Services() {
    static InstalledServices services;
    return services;
}

// Only the step from 0 to 1 windows installs anything. A second window must not, or the record
// would keep our own host as the previous one.
void AcquireServices() {
    InstalledServices& s = Services();
    if (s.nWindows++ > 0)
        return;
    s.pPreviousMenuHost = SetItemMenuHost(&s.menuHost);
    s.previousShiftQuery = keys::SetShiftQuery(
        [] { return (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0; });
}

// Pairs with one AcquireServices call. With two windows the first release goes from 2 to 1 and
// leaves the services in; the second reaches 0 and restores them.
void ReleaseServices() {
    InstalledServices& s = Services();
    if (--s.nWindows > 0)
        return;
    SetItemMenuHost(s.pPreviousMenuHost);
    keys::SetShiftQuery(std::move(s.previousShiftQuery));
}

// Qt's buttons() leaves out the button just released, so a left button release arrives without
// MK_LBUTTON while a press carries it.
UINT KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT n = 0;
    if (buttons & Qt::LeftButton)
        n |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        n |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        n |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        n |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        n |= MK_CONTROL;
    return n;
}

// The key code of a Qt key; 0 for keys the canvas does not know.
UINT VirtualKey(const QKeyEvent* event) {
    const int key = event->key();
    // Letters give their capital's code whatever the Shift state: Key_C is 'A' + 2, which is 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    // Keypad digits are left out and end as 0; they still reach the canvas as text in
    // keyPressEvent.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & Qt::KeypadModifier))
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    switch (key) {
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            // The keypad's decimal key, whichever sign the keyboard layout prints on it.
            return (event->modifiers() & Qt::KeypadModifier) ? VK_DECIMAL : 0;
        default:
            return 0;
    }
}

// The search starts at the parent and climbs, because the canvas need not be the direct child of
// its frame. Null when it is in no MDI frame.
QMdiSubWindow* FrameOf(QWidget* pWidget) {
    for (QWidget* p = pWidget->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* pSub = qobject_cast<QMdiSubWindow*>(p))
            return pSub;
    return nullptr;
}

}  // namespace

CZarnViewWnd::CZarnViewWnd(QWidget* pParent) : QAbstractScrollArea(pParent) {
    AcquireServices();
    setFocusPolicy(Qt::StrongFocus);
    // Chinese arrives from an input method, not as key presses.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking Qt reports moves only while a button is held, and the canvas would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
    // The paint covers the whole viewport: no background erase.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(CanvasCursor(cursor::Cross));
    setFrameShape(QFrame::NoFrame);
}

CZarnViewWnd::~CZarnViewWnd() {
    // An open drawing-instruction window goes with its canvas.
    OnDestroy();
    // Comes after OnDestroy, so the canvas still has the menu host and the Shift query while it
    // closes down.
    ReleaseServices();
}

// With the bars at 100 and 50, viewport position (10, 20) is canvas point (110, 70).
CPoint CZarnViewWnd::ClientPoint(const QPoint& viewportPos) const {
    return CPoint(viewportPos.x() + horizontalScrollBar()->value(),
                  viewportPos.y() + verticalScrollBar()->value());
}

CSize CZarnViewWnd::GetClientSize() const {
    const CSize page = GetPageSize();
    const QSize view = viewport()->size();
    // Each direction is taken by itself: a page of 800 x 480 in a viewport of 1000 x 400 gives
    // 1000 x 480.
    return CSize(std::max(page.cx, view.width()), std::max(page.cy, view.height()));
}

CRect CZarnViewWnd::GetVisibleRect() const {
    const QRect shown = viewport()->visibleRegion().boundingRect();
    if (shown.isEmpty())
        return CRect();
    const CPoint topLeft = ClientPoint(shown.topLeft());
    // Right and bottom lie one past the last pixel shown, so they are made from width and height;
    // QRect::right() and bottom() would be one less.
    return CRect(topLeft.x, topLeft.y, topLeft.x + shown.width(), topLeft.y + shown.height());
}

void CZarnViewWnd::UpdateScrollBars() {
    const CSize page = GetPageSize();
    // A page that fits the whole area needs no scroll bars, also when bars shown for a smaller
    // size still take room from the viewport.
    const QSize whole = maximumViewportSize();
    const QSize view =
        page.cx <= whole.width() && page.cy <= whole.height() ? whole : viewport()->size();
    // A page 800 wide in a view 600 wide scrolls from 0 to 200; a page that fits gives the range 0
    // to 0, which hides the bar under the default policy.
    horizontalScrollBar()->setRange(0, std::max(0, page.cx - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setRange(0, std::max(0, page.cy - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

void CZarnViewWnd::Invalidate() {
    CZarnView::Invalidate();
    viewport()->update();
}

// Paints before returning, whereas Invalidate only queues a paint for the event loop.
void CZarnViewWnd::RepaintNow() {
    viewport()->repaint();
}

void CZarnViewWnd::SetClassCursor(int nCursorId) {
    CZarnView::SetClassCursor(nCursorId);
    viewport()->setCursor(CanvasCursor(nCursorId));
}

void CZarnViewWnd::TakeFocus() {
    setFocus(Qt::OtherFocusReason);
}

void CZarnViewWnd::MoveFrameWindow(CPoint ptPos, CSize size) {
    QMdiSubWindow* pFrame = FrameOf(this);
    if (pFrame == nullptr)
        return;
    pFrame->move(ptPos.x, ptPos.y);
    // A size that is zero or negative in either direction moves the frame and leaves its size
    // alone.
    if (size.cx > 0 && size.cy > 0)
        pFrame->setFixedSize(size.cx, size.cy);
}

void CZarnViewWnd::OnUpdate(CDocument* pDoc, long lHint) {
    // The ranges follow the page first, so that canvas code asking for the visible part during the
    // update gets a current scroll position.
    UpdateScrollBars();
    CZarnView::OnUpdate(pDoc, lHint);
}

void CZarnViewWnd::OnDocumentClosing(CDocument* pDoc) {
    CZarnView::OnDocumentClosing(pDoc);
    // Runs last because the frame may go with this call; no member is used after it.
    if (m_onClosing)
        m_onClosing();
}

void CZarnViewWnd::paintEvent(QPaintEvent* event) {
    // Has to run before the image and its origin are read, so that both belong to the same paint.
    PaintWindow();
    QPainter painter(viewport());
    const QImage& image = GetWindowImage();
    const CPoint origin = GetWindowOrigin();
    // A canvas position becomes a viewport position by taking the scroll off: origin 0 with the
    // bar at 50 draws at -50.
    const QPoint at(origin.x - horizontalScrollBar()->value(),
                    origin.y - verticalScrollBar()->value());
    // Qt erases nothing here (WA_OpaquePaintEvent), so any part of the exposed area that the image
    // does not cover must be filled, or old pixels would stay.
    if (image.isNull() || !QRect(at, image.size()).contains(event->rect()))
        painter.fillRect(event->rect(), Qt::white);
    if (!image.isNull())
        painter.drawImage(at, image);
}

void CZarnViewWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CZarnViewWnd::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBars();
}

// The image is placed from the scroll bars at each paint, so a scroll needs only a repaint of the
// whole viewport.
void CZarnViewWnd::scrollContentsBy(int, int) {
    viewport()->update();
}

void CZarnViewWnd::mousePressEvent(QMouseEvent* event) {
    const UINT nFlags = KeyStateFlags(event->buttons(), event->modifiers());
    const CPoint point = ClientPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(nFlags, point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(nFlags, point);
    event->accept();
    // The click may have started or ended typing in a text item, or moved its caret.
    UpdateInputMethod();
}

void CZarnViewWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(KeyStateFlags(event->buttons(), event->modifiers()),
                    ClientPoint(event->position().toPoint()));
    event->accept();
    UpdateInputMethod();
}

void CZarnViewWnd::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(KeyStateFlags(event->buttons(), event->modifiers()),
                ClientPoint(event->position().toPoint()));
    event->accept();
}

// Qt sends this in place of the second press, so a double click reaches the canvas as down, up,
// double click, up.
void CZarnViewWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(KeyStateFlags(event->buttons(), event->modifiers()),
                        ClientPoint(event->position().toPoint()));
    event->accept();
}

void CZarnViewWnd::keyPressEvent(QKeyEvent* event) {
    const UINT nChar = VirtualKey(event);
    if (nChar != 0) {
        // The pre-translation step sees the key before the normal handler, and both run for every
        // known key.
        PreTranslateKeyDown(nChar, (event->modifiers() & Qt::ControlModifier) != 0);
        OnKeyDown(nChar, static_cast<UINT>(std::max(1, event->count())), 0);
    }
    // The characters typed, in the stored code page, one byte at a time.
    const QString text = event->text();
    // Delete carries the text 0x7f on some platforms; it has already gone out as VK_DELETE and
    // must not be typed as a character.
    if (!text.isEmpty() && text != QStringLiteral("\x7f"))
        OnInputText(text.toStdString());
    event->accept();
    UpdateInputMethod();
}

void CZarnViewWnd::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        OnInputText(event->commitString().toStdString());
    event->accept();
    UpdateInputMethod();
}

QVariant CZarnViewWnd::inputMethodQuery(Qt::InputMethodQuery query) const {
    const CItemFont* pText = GetTextInputTarget();
    switch (query) {
        case Qt::ImEnabled:
            return pText != nullptr;
        case Qt::ImCursorRectangle: {
            if (pText == nullptr)
                return QRect();
            const QPoint caret(pText->m_ptCaret.x - horizontalScrollBar()->value(),
                               pText->m_ptCaret.y - verticalScrollBar()->value());
            // The caret is now relative to the viewport, but Qt expects this widget's coordinates,
            // hence mapTo. A height of at least 1 keeps the rectangle from being empty.
            return QRect(viewport()->mapTo(this, caret), QSize(1, std::max(1, pText->m_nCaretH)));
        }
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CZarnViewWnd::UpdateInputMethod() {
    // The input method serves the focused widget, so a canvas without focus must not disturb it.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
}

void CZarnViewWnd::OnFilePrint() {
    auto* pMain = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    QImage page;
    // A page whose picture cannot be had has been reported; no print dialog comes up.
    if (pMain == nullptr || !CopyPageImage(&page))
        return;
    // The callback refers to the local image, so it may be used only until this function returns.
    pMain->PagePrinter().Print(
        this, [&page](QPrinter* pPrinter) { CPagePrinter::PrintImage(pPrinter, page); });
}

void CZarnViewWnd::OnFilePrintPreview() {
    auto* pMain = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    QImage page;
    if (pMain == nullptr || !CopyPageImage(&page))
        return;
    // The picture is taken once, before the preview opens, and each redraw of the preview uses
    // that same image.
    pMain->PagePrinter().PrintPreview(
        this, [&page](QPrinter* pPrinter) { CPagePrinter::PrintImage(pPrinter, page); });
}

void CZarnViewWnd::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    OnSetFocus();
}

// Refusing the focus move lets Tab arrive in keyPressEvent, where it becomes VK_TAB.
bool CZarnViewWnd::focusNextPrevChild(bool) {
    return false;
}
