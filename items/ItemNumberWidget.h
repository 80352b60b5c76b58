#pragma once
// The number display (kind 12): a field of digits that the display fills at run time. The
// designer draws it as zeros of the 16-pixel single-byte font, scaled to the chosen cell, on a
// filled background; its size follows from the digit counts and the cell. Number displays come
// from page files only (no tool creates them).
//
// Record (after the class tag, 60 bytes, little-endian, the same in both page formats):
// m_iReserved, both corners, m_iIntDigits, m_iDecimals, m_bLeadZero, m_bSigned, m_bAlignRight,
// m_iIdValue, m_clrFg, m_clrBg, m_iFontKind, m_cFgRow, m_cFgCol, m_cBgRow, m_cBgCol.
// Display command: ESC 'F', the colour code, the four corners (16 bits each).

#include <memory>
#include <vector>

#include "items/ItemBase.h"

class CItemNumberWidget : public CItemBase {
    DECLARE_SERIAL(CItemNumberWidget)

public:
    CItemNumberWidget();
    ~CItemNumberWidget() override = default;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int CalcHandles() override;
    // 0 inside the outline, else -1: the handle squares are never hit.
    int HitTest(int x, int y) override;
    // The nine handle squares only, no outline.
    void DrawTracker(CDC* pDC) override;
    // Handle 0 or 9 moves the item (no screen limit); nothing else resizes it.
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    int GetCommandLength() override;

    // One character of "ASC16" scaled to w / 2 columns and h rows at (x, y) in m_clrFg. 0 when
    // the file is missing.
    int DrawAscNumber(CDC* pDC, int x, int y, int w, int h, char c);

    int m_iReserved = 1;
    int m_iIntDigits = 2;
    int m_iDecimals = 0;  // 0: no decimal point
    int m_bLeadZero = 0;
    int m_iFontKind = 0;  // cell 0 = 8 x 16, 1 = 16 x 16, 2 = 16 x 32, 3 = 32 x 32 (w x h)
    int m_bSigned = 0;
    int m_bAlignRight = 0;
    int m_iIdValue = 0;
    COLORREF m_clrFg = 0xFFFFFF;
    COLORREF m_clrBg = 0;
    BYTE m_cFgRow = 15;
    BYTE m_cFgCol = 15;
    BYTE m_cBgRow = 0;
    BYTE m_cBgCol = 0;

private:
    std::vector<BYTE> CommandBytes() const;
};
