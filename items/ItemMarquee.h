#pragma once
// The marquee (kind 156): a rectangle in which the display scrolls text records. What it
// scrolls and how is configuration for the display; the designer shows the rectangle in its
// colour word and sends the background rectangle (ESC 'A') when the background is a solid
// colour.
//
// Record (after the class tag, little-endian; strings in the archive's form): kind, both
// corners, m_dwReserved, m_nColorWord, m_iStyle, m_cReservedB, m_cReservedA, name, event
// function, m_strReserved, page offsets (2 + 2), font size, text colour with column and row,
// focus colour with column and row, background colour with column and row, zooms (1 + 1),
// alignment, stay time, key, background source, event parameter, interval (2), step (2), display
// mode, direction, records, then (current page format only) first record and record distance.

#include <memory>
#include <vector>

#include "items/ItemBase.h"

class CItemMarquee : public CItemBase {
    DECLARE_SERIAL(CItemMarquee)

public:
    // The fields take their creation values; the record or Clone replaces them.
    CItemMarquee();
    // The marquee tool's item at the button-down point: dragging its second corner, named
    // "ID_MARQUEE_" and the next running number (saved at once). The colour word is not used:
    // the item paints with its background colour.
    CItemMarquee(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD nColorWord,
                 int iStyle);
    ~CItemMarquee() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    // Clone named "ID_MARQUEE_" and the next running number (not saved here).
    std::unique_ptr<CItemMarquee> MakePasteCopy();

    BYTE m_cScaleX = 1;
    BYTE m_cScaleY = 1;
    int m_nWidth = 0;
    int m_iAlignType = 0;
    CString m_strMarqueeId;
    CString m_strEventFunc;
    CString m_strReserved;
    short m_sPageOffsetX = 0;
    short m_sPageOffsetY = 0;
    int m_iStayTime = 20;    // units of 20 ms
    BYTE m_cCtrlBgType = 1;  // 0 solid colour, 1 page background
    WORD m_wInterTime = 2;   // units of 20 ms
    WORD m_wMoveV = 1;       // pixels per step
    BYTE m_cShowType = 0;
    BYTE m_cMoveType = 0;  // 0 right to left, 1 bottom to top
    BYTE m_cEventParam = 0;
    COLORREF m_clrFg = 0xFFFFFF;
    COLORREF m_clrFocus = 0xFFFFFF;
    DWORD m_dwReserved = 0;
    COLORREF m_clrBg = 0x424264;  // red 100, green 66, blue 66
    BYTE m_cFgRow = 255;
    BYTE m_cFgCol = 255;
    BYTE m_cFocusRow = 15;
    BYTE m_cFocusCol = 15;
    BYTE m_cReservedA = 0;
    BYTE m_cReservedB = 0;
    BYTE m_cBgRow = 9;
    BYTE m_cBgCol = 6;
    BYTE m_cKeyNum = 0;
    CString m_strItemWords;  // records separated by ','
    int m_iFontSize = 0;
    int m_iFirstRec = 0;
    int m_iLToLLen = 5;

private:
    std::vector<BYTE> CommandBytes() const;
    void CopyTo(CItemMarquee& copy) const;
};
