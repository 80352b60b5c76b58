#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/core/Rect.h"

class CDC;

// The flash map of the project dialog's tabs: 16 x 16 cells of 20 x 20 pixels with their row
// and column labels, painted by the tab's model into an image with a margin of 20 pixels. The
// mouse reaches the model in the map's own coordinates (the map's first cell at (20, 20)).
class CFlashMapView : public QWidget {
public:
    static constexpr int kMargin = 20;
    static constexpr int kMap = 320;

    explicit CFlashMapView(QWidget* pParent = nullptr);

    // The map rectangle the model works with.
    static CRect MapRect() { return CRect(kMargin, kMargin, kMargin + kMap, kMargin + kMap); }

    // The model's painter (into a context over the whole image) and its mouse handlers; a
    // handler returns true when the map must be painted again.
    std::function<void(CDC*)> m_paint;
    std::function<bool(CPoint)> m_lButtonDown;
    std::function<bool(CPoint)> m_rButtonDown;
    std::function<bool(CPoint)> m_mouseMove;
    std::function<void()> m_lButtonUp;

    // The image of the last paint (for tests).
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
