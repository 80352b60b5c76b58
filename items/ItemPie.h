#pragma once
// The sector item (kind 30): the arc closed by the two radii, drawn unfilled with a 1-pixel pen
// whatever its pen width; the width goes to the display. Command byte 0x17.

#include "items/ItemArcBase.h"

class CItemPie : public CItemArcBase {
    DECLARE_SERIAL(CItemPie)

public:
    CItemPie();
    // Created by the canvas at the centre click; the next two clicks set start and end.
    CItemPie(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol);

    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;

protected:
    BYTE CommandByte() const override { return 0x17; }
    const char8_t* TreeName() const override { return u8"扇形"; }
};
