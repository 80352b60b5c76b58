/*
 * Draws a fixed-size canvas through optional hooks and feeds them the left presses and the moves
 * of the mouse. A paint event renders the paint hook's drawing into an image first, then lets the
 * texts hook draw over it. A press asks for a repaint, while a move only changes the cursor.
 */
#include "ui/panels/PaletteCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gdi/DC.h"
#include "ui/frame/CanvasCursors.h"

CPaletteCanvas::CPaletteCanvas(QSize size, Hooks hooks, QWidget* pParent)
    : QWidget(pParent), m_hooks(std::move(hooks)) {
    setFixedSize(size);
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // follow a plain hover.
    setMouseTracking(true);
}

QImage CPaletteCanvas::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    CDC dc(&image);
    if (m_hooks.paint)
        m_hooks.paint(&dc);
    return image;
}

void CPaletteCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
    if (m_hooks.texts)
        m_hooks.texts(painter);
}

void CPaletteCanvas::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return;
    const QPoint p = pEvent->position().toPoint();
    if (m_hooks.press)
        m_hooks.press(CPoint(p.x(), p.y()));
    update();
}

void CPaletteCanvas::mouseMoveEvent(QMouseEvent* pEvent) {
    const QPoint p = pEvent->position().toPoint();
    const BOOL bOver = m_hooks.move ? m_hooks.move(CPoint(p.x(), p.y())) : FALSE;
    // Cursor 136 is the pick cursor.
    setCursor(bOver ? CanvasCursor(136) : QCursor(Qt::ArrowCursor));
}
