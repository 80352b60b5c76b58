#pragma once
// The bar chart (kind 92): a background picture (a CBarObj of the pool, always its own) with up
// to twelve coloured bars drawn over it. The display draws the moving bars itself from the value
// at a byte address; the designer keeps the bars' geometry, colours, direction and data source
// for the configuration text and the C sources, and sends only the background picture.
//
// Record (after the class tag; little-endian, strings in the archive's form): top-left
// (2 ints), bottom-right (2 ints), m_iBmpIndex (int); in the current format then m_iCurBar
// (int), m_useStat (BYTE), m_strID, barColor (DWORD), barColorRow, barColorCol (BYTEs), barSx,
// barSy, barW, barH (WORDs), m_strDrawFunc, sMaxValue (int), barStyle (BYTE), cBgClr (DWORD),
// iBgChoose (WORD), cBgClrCol, cBgClrRow (BYTEs, column first), barCount (BYTE), per bar its
// width, length, base x, base y (WORDs), colour (DWORD), colour row and column (BYTEs),
// iRefBmpIndex (WORD), m_iAddrBytes, m_iSeqByte (ints), m_wBarReserved (WORD); always the
// CBarObj (class tag and record) last. An old page's record has only the corners and the
// index; its old picture record carries the bar's settings.
//
// Display commands: the inline picture command (PictureItem.h). Flash form: on the 8-colour
// 320 x 234 page ESC ')' with block, page, position and size (10 bytes); elsewhere, with the
// bar's own picture as background (iBgChoose 0), ESC ')', block, page, x (2), y (2), width (2),
// height (2) and 1 when the picture's alpha mode is 1, else 0 (13 bytes).

#include <memory>

#include "widgets/FlashPictureItem.h"

class CBarObj;
class CBaseObj;

class CItemBar : public CFlashPictureItem {
    DECLARE_SERIAL(CItemBar)

public:
    static constexpr int BAR_MAX = 12;

    // What the archive builds before reading a record: kind 92, not selected, not dragging.
    CItemBar();
    // The bar chart tool's item at (x, y) from a background picture: a new pool object (the bar
    // takes the picture's size and the next flash place), "ID_BAR_" and the running number
    // (saved at once), no bars yet.
    CItemBar(int x, int y, const CString& strPicturePath);
    ~CItemBar() override;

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
    int m_iCurBar = -1;
    // The bar being edited in the panel.
    DWORD barColor = 255;
    BYTE barColorRow = 14;
    BYTE barColorCol = 0;
    WORD barH = 1;
    WORD barW = 1;
    WORD barSx = 0;
    WORD barSy = 0;
    // 0 vertical bottom-up, 1 horizontal left to right, 2 vertical top-down, 3 horizontal right
    // to left.
    BYTE barStyle = 0;
    BYTE barCount = 0;  // bars in use, at most BAR_MAX
    int sMaxValue = 0;
    CString m_strDrawFunc;
    DWORD cBgClr = 0xFFFFFF;
    BYTE cBgClrRow = 0;
    BYTE cBgClrCol = 0;
    short iBgChoose = 0;  // 0 own picture, 1 full-screen picture, 2 solid colour
    WORD barWArr[BAR_MAX] = {};
    WORD barHArr[BAR_MAX] = {};
    WORD barSxArr[BAR_MAX] = {};
    WORD barSyArr[BAR_MAX] = {};
    DWORD barClrArr[BAR_MAX] = {};
    BYTE barClrRowArr[BAR_MAX] = {};
    BYTE barClrColArr[BAR_MAX] = {};
    int m_iAddrBytes = 0;
    int m_iSeqByte = 1;
    WORD m_wBarReserved = 2;

private:
    void CopyTo(CItemBar& copy) const;
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    void TakeLegacyFields(CBarObj& obj);
    void DrawBackground(CDC* pDC, CBaseObj& obj);
    void DrawBars(CDC* pDC);
};
