#pragma once
// The ellipse item: kinds 4 (filled) and 5 (hollow), inscribed in the box of its two corners,
// drawn by dragging.
//
// Record: the box shape's (ItemBoxShape.h).
//
// Command, 15 bytes: 1B 'N' horizontal and vertical ratio in percent (the longer axis 100, the
// other trunc(short * 100 / long)), then 1B, 0x13 filled / 'Y' hollow, colour code, centre x,
// centre y, radius (16-bit), pen width, anti-alias. The radius is half the height whichever
// axis is longer: that is what the display reads together with the ratios. Nothing when the
// box has no width or no height.

#include <memory>

#include "items/ItemBoxShape.h"
#include "platform/gdi/Rgn.h"

class CItemEllipse : public CItemBoxShape {
    DECLARE_SERIAL(CItemEllipse)

public:
    CItemEllipse();
    // Created by the canvas at a click; the drag moves the second corner (handle 5).
    CItemEllipse(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord, int nFill);
    ~CItemEllipse() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int HitTest(int x, int y) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int GetCommandLength() override;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;

private:
    bool HasExtent() const;

    std::unique_ptr<CRgn> m_pRgn;  // hit region, rebuilt by every hit test
};
