/*
 * Paints a progress bar as coloured bands from a start to an end colour, with an optional
 * percentage on top. The setters store values and the range and position changes ask for a
 * repaint; paintEvent turns the position into a pixel width and lets DrawGradient fill the bands.
 * The picture is built in a pixmap and copied in one go.
 */
#include "ui/link/GradientProgressCtrl.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>

#include "platform/core/Colour.h"

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* pParent) : QWidget(pParent) {
    // paintEvent covers the whole widget, so Qt need not erase it first; a paint that left pixels
    // out would show leftovers.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGradientProgressCtrl::SetRange(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nCurrentPosition = nLower;
    update();
}

void CGradientProgressCtrl::SetPos(int nPos) {
    m_nCurrentPosition = nPos;
    update();
}

void CGradientProgressCtrl::SetStep(int nStep) {
    m_nStep = nStep;
}

// The position is not clamped. From 0 with step 10 and upper 100, the tenth step reaches 100 and
// the bar turns plain.
void CGradientProgressCtrl::StepIt() {
    m_nCurrentPosition += m_nStep;
    update();
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*) {
    const QRect rcClient = rect();
    QPixmap offscreen(rcClient.size());
    QPainter painter(&offscreen);
    // Both ends are excluded: at the lower or upper limit, or outside them, the bar is a plain
    // button colour without text. The last test also keeps the divisor positive.
    if (m_nLower < m_nCurrentPosition && m_nCurrentPosition < m_nUpper && m_nUpper > 0) {
        const int nMaxWidth =
            static_cast<int>(static_cast<double>(m_nCurrentPosition) / m_nUpper * rcClient.width());
        DrawGradient(painter, rcClient, nMaxWidth);
        if (m_bShowPercent) {
            const QString text = QString::asprintf("%.0f%%", m_nCurrentPosition * 100.0 / m_nUpper);
            painter.setPen(ToQColor(m_clrText));
            painter.drawText(rcClient, Qt::AlignCenter, text);
        }
    } else {
        painter.fillRect(rcClient, palette().color(QPalette::Button));
    }
    painter.end();
    QPainter(this).drawPixmap(0, 0, offscreen);
}

void CGradientProgressCtrl::DrawGradient(QPainter& painter, const QRect& rcClient, int nMaxWidth) {
    const int r0 = GetRValue(m_clrStart), g0 = GetGValue(m_clrStart), b0 = GetBValue(m_clrStart);
    const int dr = GetRValue(m_clrEnd) - r0;
    const int dg = GetGValue(m_clrEnd) - g0;
    const int db = GetBValue(m_clrEnd) - b0;
    // One band for each unit of the channel that changes most. Red 255 to blue 255 gives 255
    // bands; equal colours give 1, which avoids a division by zero.
    const int nBands = std::max({std::abs(dr), std::abs(dg), std::abs(db), 1});
    const double fStepR = static_cast<double>(dr) / nBands;
    const double fStepG = static_cast<double>(dg) / nBands;
    const double fStepB = static_cast<double>(db) / nBands;
    const double fWidth = static_cast<double>(rcClient.width()) / nBands;
    // Whole bands: the band that holds the position is drawn complete.
    for (int i = 0; i < nBands; ++i) {
        const int left = static_cast<int>(i * fWidth);
        const int right = static_cast<int>((i + 1) * fWidth);
        painter.fillRect(
            QRect(QPoint(left, rcClient.top()), QPoint(right, rcClient.bottom())),
            QColor(static_cast<int>(r0 + i * fStepR), static_cast<int>(g0 + i * fStepG),
                   static_cast<int>(b0 + i * fStepB)));
        // With 2-pixel bands and nMaxWidth 100, band 49 ends at 100 and the loop goes on; band 50
        // ends at 102, and the background starts there.
        if (nMaxWidth < right) {
            painter.fillRect(
                QRect(QPoint(right, rcClient.top()), QPoint(rcClient.right(), rcClient.bottom())),
                ToQColor(m_clrBkGround));
            return;
        }
    }
}
