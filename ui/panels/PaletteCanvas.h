#pragma once
// The drawing area of the colour pickers and the palette bar: the model paints into an image
// through CDC (so tests can read its pixels), the window adds the texts and turns mouse
// presses and moves into the model's handlers, showing the pick cursor over the palette.

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/core/Point.h"
#include "platform/core/WinTypes.h"

class CDC;
class QPainter;

class CPaletteCanvas : public QWidget {
public:
    struct Hooks {
        std::function<void(CDC*)> paint;
        std::function<void(QPainter&)> texts;
        std::function<void(CPoint)> press;
        std::function<BOOL(CPoint)> move;  // TRUE over the palette
    };
    CPaletteCanvas(QSize size, Hooks hooks, QWidget* pParent = nullptr);

    // What the model draws now.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    Hooks m_hooks;
};
