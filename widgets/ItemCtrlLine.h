#pragma once
// The curve chart (kind 93): a background picture (a CCtrlLineObj of the pool) and up to twelve
// curve definitions. The display draws the curves itself from values it reads at a byte
// address; the page's commands carry only the background picture. On the canvas each curve
// shows a small colour key.
//
// Record (after the class tag; little-endian, strings in the archive's form): top-left (2 ints),
// bottom-right (2 ints), m_iBmpIndex (int), m_iCurLine (int), m_useStat (BYTE), m_strID,
// cBgClr (DWORD), cBgClrRow, cBgClrCol (BYTEs), iBgChoose (WORD), cLineColor (DWORD),
// cLineColorRow, cLineColorCol (BYTEs), cLineW, cLineType (WORDs), iJoinType, iJoinBianLen
// (ints), cLineInterval, cLineCount (WORDs), then per curve (14 bytes): width, type (WORDs),
// node type, node side (BYTEs), interval (WORD), colour (DWORD), colour row, column (BYTEs);
// then iRefBmpIndex (WORD), m_iAddrBytes, m_iSeqByte (ints), m_strDrawFunc, areaMaxValue,
// m_iOriginX, m_iOriginY, areaLogicHigh (ints), m_wLineReserved (WORD), and always the
// CCtrlLineObj (class tag and record; a null reference without a pool object). One layout only.
//
// Flash picture command: ESC ')', block, page, x (2), y (2), width (2), height (2), alpha (1)
// while the background is the item's own picture (iBgChoose 0), else none; on the 8-colour
// 320 x 234 page ESC ')', block, page, x (2), y (2), width / 2, height whatever the background.

#include <memory>

#include "widgets/FlashPictureItem.h"

class CBaseObj;

class CItemCtrlLine : public CFlashPictureItem {
    DECLARE_SERIAL(CItemCtrlLine)

public:
    // The capacity of the curve arrays (LINE_MAX; that name is taken by limits.h).
    static constexpr int kLineMax = 12;

    // What the archive builds before reading a record: kind 93, not selected, not dragging.
    CItemCtrlLine();
    // The curve tool's item at (x, y) from a picture file: a new pool entry at the next flash
    // place, the picture's size, "ID_CtrlLine_" and the running number (the settings are saved).
    CItemCtrlLine(int x, int y, const CString& strPicturePath);
    ~CItemCtrlLine() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int HitTest(int x, int y) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    void SyncDrawRect() override;
    void SetMenuTarget() override;

    BYTE m_useStat = 0;  // 0 normal use, 1 test state
    CString m_strID;
    int m_iCurLine = -1;  // the curve last chosen in the panel's list
    // The curve being edited in the panel.
    COLORREF cLineColor = 255;
    BYTE cLineColorRow = 14;
    BYTE cLineColorCol = 0;
    WORD cLineType = 0;
    WORD cLineW = 0;
    WORD cLineInterval = 1;
    int iJoinType = 0;     // node marker: 0 none, 1 circle, 2 triangle, 3 square, 4 diamond
    int iJoinBianLen = 1;  // node marker side in pixels
    // Curves in use: the first cLineCount entries of the arrays.
    WORD cLineCount = 0;
    COLORREF cBgClr = 0;
    BYTE cBgClrRow = 0;
    BYTE cBgClrCol = 0;
    short iBgChoose = 0;  // 0 own picture, 1 full-screen picture, 2 solid colour
    WORD ctrlLineWArr[kLineMax] = {};
    WORD ctrlLineTypeArr[kLineMax] = {};
    COLORREF ctrlLineRgbArr[kLineMax] = {};
    BYTE ctrlLineClrRowArr[kLineMax] = {};
    BYTE ctrlLineClrColArr[kLineMax] = {};
    WORD ctrlLineInterArr[kLineMax] = {};
    BYTE ctrlLineJoinTypeArr[kLineMax] = {};
    BYTE ctrlLineJoinBianArr[kLineMax] = {};
    WORD m_wLineReserved = 2;
    int m_iAddrBytes = 0;
    int m_iSeqByte = 1;
    CString m_strDrawFunc;
    int areaMaxValue = 20;
    int m_iOriginX = 0;
    int m_iOriginY = 0;
    int areaLogicHigh = 20;

private:
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    void DrawBackground(CDC* pDC, CBaseObj& obj);
    void DrawColourKeys(CDC* pDC);
};
