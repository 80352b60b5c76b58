#pragma once
// The polygon item (kind 50): the closed variant of the polyline, entered the same way (at
// least 3 points, else the right click removes it). It draws with a pen of width 1 and its
// commands carry no pen width and no anti-alias byte.
//
// Record: int kind, point first corner, point second corner (the bounding box), DWORD colour,
// BYTE column, BYTE row, int point count n, then the n points (x, y).
//
// Commands: one 11-byte edge 1B 'F', colour code, x1, y1, x2, y2 from every point to the next,
// the last back to the first: 11 n bytes (a single point gives one edge to itself).

#include "items/ItemPolyBase.h"

class CItemMultiLine : public CItemPolyBase {
    DECLARE_SERIAL(CItemMultiLine)

public:
    CItemMultiLine();
    // Created by the canvas at the first click, with point entry on. Pen width and
    // anti-aliasing keep their neutral values: the polygon uses neither.
    CItemMultiLine(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol);

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int GetCommandLength() override;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
    bool IsClosed() const override { return true; }
    int MinPoints() const override { return 3; }
    int DrawPenWidth() const override { return 1; }
    const char8_t* TreeName() const override { return u8"多边形"; }
};
