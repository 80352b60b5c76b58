#pragma once
// The arc item (kind 40): the part of the circle around the centre through the start point that
// runs clockwise on the screen from the start point's direction to the end point's. It draws
// with a 1-pixel pen whatever its pen width; the width goes to the display. Command byte 0x16.

#include "items/ItemArcBase.h"

class CItemArc : public CItemArcBase {
    DECLARE_SERIAL(CItemArc)

public:
    CItemArc();
    // Created by the canvas at the centre click; the next two clicks set start and end.
    CItemArc(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol);

    std::unique_ptr<CItemBase> Clone() override;
    // Also dotted radii from the centre to both rim points.
    void DrawTracker(CDC* pDC) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;

protected:
    BYTE CommandByte() const override { return 0x16; }
    const char8_t* TreeName() const override { return u8"圆弧"; }
};
