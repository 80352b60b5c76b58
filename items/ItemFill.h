#pragma once
// The fill item (kind 17): a flood fill from a seed point, in the fill colour, up to pixels of
// the border colour in what the items before it have drawn. Its two corners stay at (0, 0) and
// play no part; the seed point is its only position and is never rescaled.
//
// Record, 24 bytes: int kind, DWORD fill colour, DWORD border colour, point seed, BYTE border
// column, BYTE border row, BYTE fill column, BYTE fill row.
//
// Command, 8 bytes, always written: 1B '*', seed x, seed y (16-bit), fill colour code, border
// colour code.

#include <functional>

#include "items/ItemBase.h"

// What the fill and border colour picker hands back when it ends with OK.
struct FillColorChoice {
    COLORREF clrFill = 0;
    BYTE cFillRow = 0;
    BYTE cFillCol = 0;
    COLORREF clrBorder = 0;
    BYTE cBorderRow = 0;
    BYTE cBorderCol = 0;
};

class CItemFill : public CItemBase {
    DECLARE_SERIAL(CItemFill)

public:
    // Runs the picker modally; returns false when the user cancels it.
    using ColorPicker = std::function<bool(FillColorChoice*)>;
    // Installs the picker the click constructor runs (the colour dialog; tests script it) and
    // returns the previous one. Without a picker the choice counts as cancelled.
    static ColorPicker SetColorPicker(ColorPicker picker);

    CItemFill();
    // Created by the canvas at a click: asks for the two colours. m_bValid tells whether the
    // choice was confirmed; the canvas discards the item when it was not.
    CItemFill(int x, int y);

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int GetCommandLength() override;

    CPoint m_ptSeed;
    COLORREF m_clrFill = 0;
    COLORREF m_clrBorder = 0;
    BYTE m_cFillCol = 0;
    BYTE m_cFillRow = 0;
    BYTE m_cBorderCol = 0;
    BYTE m_cBorderRow = 0;
    int m_bValid = 0;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
};
