/*
 * Draws a labelled map and forwards mouse input, leaving the cells and their meaning to callbacks.
 * A handler that returns true triggers a repaint, which renders the whole image anew. Unset
 * callbacks are skipped.
 */
#include "ui/project/FlashMapView.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gdi/DC.h"

CFlashMapView::CFlashMapView(QWidget* pParent) : QWidget(pParent) {
    setFixedSize(kMap + 2 * kMargin, kMap + 2 * kMargin);
}

QImage CFlashMapView::Render() {
    QImage image(kMap + 2 * kMargin, kMap + 2 * kMargin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block closes the model's context before the QPainter below opens the same image,
        // since a paint device takes one active painter at a time.
        CDC dc(&image);
        if (m_paint)
            m_paint(&dc);
    }
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < 16; ++i) {
        const QString hex = QString::number(i, 16).toUpper();
        // drawText places the baseline, hence the 9 added for the font height. Row 10 spans y 220
        // to 240 and gets "A0" and "AF" at y = 232.
        painter.drawText(QPoint(0, 20 * i + 23 + 9), hex + "0");
        painter.drawText(QPoint(kMap + 21, 20 * i + 23 + 9), hex + "F");
        painter.drawText(QPoint(20 * i + 23, 2 + 9), "0" + hex);
        painter.drawText(QPoint(20 * i + 23, kMap + 21 + 9), "F" + hex);
    }
    return image;
}

void CFlashMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void CFlashMapView::mousePressEvent(QMouseEvent* event) {
    const CPoint point(event->position().toPoint().x(), event->position().toPoint().y());
    bool bRepaint = false;
    if (event->button() == Qt::LeftButton && m_lButtonDown)
        bRepaint = m_lButtonDown(point);
    else if (event->button() == Qt::RightButton && m_rButtonDown)
        bRepaint = m_rButtonDown(point);
    if (bRepaint)
        update();
}

void CFlashMapView::mouseMoveEvent(QMouseEvent* event) {
    const CPoint point(event->position().toPoint().x(), event->position().toPoint().y());
    if ((event->buttons() & Qt::LeftButton) && m_mouseMove && m_mouseMove(point))
        update();
}

void CFlashMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_lButtonUp)
        m_lButtonUp();
}
