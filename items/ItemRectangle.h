#pragma once
// The rectangle item: kinds 2 (filled) and 3 (hollow), drawn by dragging from one corner to the
// other. The page document also builds rectangles of its own for page backgrounds and popup
// frames (second constructor), which may use the 24-bit colour form (m_iStyle bit 0x8000).
//
// Record: the box shape's (ItemBoxShape.h).
//
// Command, 13 bytes: 1B, 'A' filled / 'Z' hollow, colour code, left, top, right, bottom
// (16-bit), pen width, anti-alias. 24-bit form, 16 bytes: 1B, '4' filled / '5' hollow, blue,
// green, red, colour bits 24-31, the four coordinates, pen width, anti-alias. Nothing when the
// corners coincide.

#include "items/ItemBoxShape.h"

class CItemRectangle : public CItemBoxShape {
    DECLARE_SERIAL(CItemRectangle)

public:
    CItemRectangle();
    // Created by the canvas at a click; the drag moves the second corner (handle 5).
    CItemRectangle(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord, int nFill);
    // A page's own rectangle: corners normalised; kind 2 when the style has bits other than
    // 0x8000, else kind 3 with anti-aliasing on.
    CItemRectangle(int x1, int y1, int x2, int y2, COLORREF clr, DWORD nColorWord, int nStyle);

    // A menu target that goes away leaves no pointer behind.
    ~CItemRectangle() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;

private:
    bool IsFilled() const { return (m_iStyle & ~0x8000) != 0; }
};
