#pragma once
// The grid (kind 136): a table of touch cells laid over button pictures. One class, two roles:
//   - the table grid, a rectangle on the page (outline colour, optional fill) whose cells the
//     grid panel lays out over chosen buttons;
//   - the carrier, made by the grid panel off the page, which owns the cell background picture
//     (a CGridObj of the pool, which also holds the grid's identifier and click event).
// A table grid is linked to its carrier by m_iLinkTag (GRID_LINK_BIT | the carrier's tag) and
// shows the carrier's pool index; only the carrier owns the picture.
//
// Record (after the class tag; little-endian): m_nItemType (int), top-left (2 ints),
// bottom-right (2 ints), m_clrColor, m_nColorWord (DWORDs), m_iStyle (int), m_cColorCol,
// m_cColorRow (BYTEs), m_iLinkTag (int), m_iBmpIndex (int), and for a carrier with a pool index
// the CGridObj (class tag and record; a null reference when the entry is gone). The cells, the
// buttons and the margins are not stored.
//
// Display command: ESC 'A' (filled) or 'Z' (outline), colour code, left, top, right, bottom
// (16-bit each): 11 bytes, none when the corners coincide.

#include <memory>

#include "items/ItemBase.h"
#include "platform/core/Arrays.h"
#include "widgets/GridRect.h"

class CGridObj;

class CItemGrid : public CItemBase {
    DECLARE_SERIAL(CItemGrid)

public:
    static constexpr int GRID_LINK_BIT = 0x2000;

    // What the archive builds before reading a record: kind 136, no picture, unlinked.
    CItemGrid();
    // The creation switch's table grid at the click point, dragged out from there (selected,
    // bottom-right handle grabbed). The colour code is the outline colour's.
    CItemGrid(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD nColorWord,
              int iStyle);
    // The grid panel's carrier at (x, y) from a background picture: a new pool entry, the
    // picture's size, "ID_GRID_" and the running number, the next sequence number as its link
    // tag (the settings are saved).
    CItemGrid(int x, int y, const CString& strPicturePath);
    ~CItemGrid() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    // The carrier owns the pool entry at m_iBmpIndex; a linked table grid only shows it.
    bool IsCarrier() const { return m_iBmpIndex >= 0 && m_iLinkTag < GRID_LINK_BIT; }
    // The carrier's picture object, or null (no pool entry, or not a grid picture).
    CGridObj* GetGridObj() const;

    int m_iLinkTag = 0;
    CArray<CGridRect> m_arrCells;
    CArray<int> m_vecButtons;  // pool indexes of the buttons added in the panel, in order
    // The panel's cell margins, kept for it.
    int m_iMarginLeft = 0;
    int m_iMarginRight = 0;
    int m_iMarginTop = 0;
    int m_iMarginBottom = 0;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
};
