#pragma once
// The polyline item (kind 18): points entered with left clicks, ended with a right click (at
// least 2 points, else the item removes itself).
//
// Record: int kind, point first corner, point second corner (the bounding box), DWORD colour,
// BYTE column, BYTE row, int point count n, then in the current page format int pen width and
// int anti-alias, then the n points (x, y).
//
// Commands: for every pair of consecutive points the 13-byte line command (1B 'F', colour
// code, x1, y1, x2, y2, pen width, anti-alias), then the pen width and anti-alias bytes once
// more: 13 n - 11 bytes (2 for a single point, none for an empty list). The display reads the
// doubled trailing bytes.

#include "items/ItemPolyBase.h"

class CItemPoly : public CItemPolyBase {
    DECLARE_SERIAL(CItemPoly)

public:
    CItemPoly();
    // Created by the canvas at the first click, with point entry on.
    CItemPoly(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol);

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int GetCommandLength() override;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
    bool IsClosed() const override { return false; }
    int MinPoints() const override { return 2; }
    int DrawPenWidth() const override { return m_iPenWidth; }
    const char8_t* TreeName() const override { return u8"折线"; }
};
