/*
 * Shows a model-drawn picture in a fixed-size box, rendering it afresh at each paint event so that
 * it follows the model's present state.
 */
#include "ui/panels/PanelPreview.h"

#include <QPainter>

#include "panels/PanelModel.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"

namespace {

constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 120;

}  // namespace

CPanelPreview::CPanelPreview(CPanelModel& model, UINT nId, QWidget* pParent)
    : QWidget(pParent), m_model(model), m_nId(nId) {
    setFixedSize(kBoxWidth, kBoxHeight);
}

void CPanelPreview::SetBoxSize(int nWidth, int nHeight) {
    // Both sides must be positive or both fall back together: 200 by 0 gives 160 by 120, not 200
    // by 120.
    const QSize size =
        nWidth > 0 && nHeight > 0 ? QSize(nWidth, nHeight) : QSize(kBoxWidth, kBoxHeight);
    if (size != this->size())
        setFixedSize(size);
}

QImage CPanelPreview::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    CDC dc(&image);
    m_model.DrawPreview(m_nId, &dc, CRect(0, 0, width(), height()));
    return image;
}

void CPanelPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
