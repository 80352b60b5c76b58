#pragma once
// The dial gauge (kind 90): a face picture (a CDialObj of the pool, owned or shared as the
// picture items share, PictureItem.h), a polygon pointer and the settings the display's firmware
// animates the pointer with from live data. In the editor the dial shows its face, the polygon
// at the middle of its angle range and, when the page holds the picture item that
// m_strNeedleBmp names, that picture turned as the needle.
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left (2 ints), bottom-right (2 ints), m_iBmpIndex (int),
//     ceilCount (short), ceilCount pairs of vertex X, Y (shorts), m_iNeedleType (int),
//     m_useStat (BYTE), m_strName, m_color (DWORD), m_cNeedleRow, m_cNeedleCol (BYTEs),
//     m_angStart, m_angEnd, m_centerY, m_centerX (WORDs), isShowNed (BYTE),
//     m_bTimeNed << 8 | iDialBg_Choose (int), m_cPageIndex (BYTE),
//     the four picture references joined by ";" (string), autoSx, autoSy, cirStartA, cirEndA,
//     cirWidth, endLineW, endLineH (WORDs), m_CirClr (DWORD), m_cCirRow, m_cCirCol (BYTEs),
//     cirRx, cirRy (WORDs), m_FontClr (DWORD), m_cFontRow, m_cFontCol (BYTEs), fontIndex (WORD),
//     iRefBmpIndex (short), m_iMaxAngData (int), m_iAddr << 24 | (m_iAddrBytes & 0xFFF) (int),
//     m_iSeqByte, m_iCeilX, m_iCeilY (ints), record version (WORD); then the CDialObj (class
//     tag and record) when iRefBmpIndex, as a signed 16-bit value, is below 0x2FFF;
//   old format: m_iBmpIndex, then the CDialObj whose old record carries the dial's settings.
//   The face text autoWord is not stored.
//
// Display commands: the inline picture command (PictureItem.h), only while the face picture is
// sent at all (HasAlphaPicture). Flash form, for a usable BMP face: on the 8-colour 320 x 234
// page ESC ')' with block, page, position and size (10 bytes); elsewhere, while the face is
// sent, ESC 0x7D and the picture number m_iCmdIndex (4 bytes).

#include <memory>

#include "pictures/PictureOwnerItem.h"
#include "widgets/FlashPictureItem.h"

class CBaseObj;
class CDialObj;

class CItemDial : public CFlashPictureItem, public IPictureOwnerItem {
    DECLARE_SERIAL(CItemDial)

public:
    static constexpr int kMaxVertices = 20;

    // What the archive builds before reading a record: kind 90, not selected, not dragging, the
    // polygon counted as edited.
    CItemDial();
    // The dial tool's item at (x, y) from a face picture: a new pool object (it takes the active
    // page's index and the next flash place), the picture's size, the centre 3 pixels above the
    // bottom middle, the default pointer, "ID_DIAL_" and the running number (saved at once).
    CItemDial(int x, int y, const CString& strPicturePath);
    ~CItemDial() override;

    void Serialize(CArchive& ar) override;
    // Never fails: a dial whose pool entry is gone is copied all the same, so that it stays in
    // the undo ring.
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
    BOOL IsPictureDownloaded() override { return HasAlphaPicture() ? TRUE : FALSE; }

    // A copy for the Paste command that shares this dial's face (iRefBmpIndex 0x2FFF), named
    // "ID_DIAL_" and the running number (the settings are not saved here).
    std::unique_ptr<CItemDial> MakePasteCopy();
    // Whether the face picture goes to the display: a partial-bitmap face always, any other
    // kind only as a PNG picture.
    bool HasAlphaPicture() const override;
    // The needle picture turned to m_angStart (and to m_angEnd in the test state).
    void DrawNeedle(CDC* pDC, CZarnDoc* pDoc);
    // Moves the rotation centre with the dial (an imported dial being placed).
    void MovePivot(int dx, int dy);

    int m_bCeilEdited = 0;
    BYTE m_useStat = 0;  // 0 normal use, 1 test state
    BYTE m_bTimeNed = 0;
    int m_iNeedleType = 0;
    COLORREF m_color = 0x0000FF;
    BYTE m_cNeedleRow = 14;
    BYTE m_cNeedleCol = 0;
    WORD m_angStart = 0;
    WORD m_angEnd = 0;
    WORD m_centerY = 0;
    WORD m_centerX = 0;
    short ceilCount = 5;
    short ceilArr[2][kMaxVertices] = {};  // X coordinates, then Y (y axis up, origin the centre)
    CString autoWord = "{2}Km/h";
    WORD autoSx = 0;
    WORD autoSy = 0;
    COLORREF m_FontClr = 0x0000FF;
    BYTE m_cFontRow = 14;
    BYTE m_cFontCol = 0;
    WORD fontIndex = 0;
    WORD cirRx = 0;
    WORD cirRy = 0;
    WORD cirStartA = 0;
    WORD cirEndA = 0;
    WORD cirWidth = 0;
    WORD endLineW = 0;
    WORD endLineH = 0;
    COLORREF m_CirClr = 0x0000FF;
    BYTE m_cCirRow = 14;
    BYTE m_cCirCol = 0;
    int m_iMaxAngData = 100;
    BYTE isShowNed = 1;
    int iDialBg_Choose = 0;  // 0 partial bitmap, 1 full-screen bitmap, 2 covered area, 3 solid
    COLORREF m_clrBgSolid = 0;
    CString m_strNeedleBmp = "NONE";  // "NONE", "B_" + bitmap name or "C_" + animation name
    CString m_strNeedle2Bmp;
    CString m_strNeedle3Bmp;
    CString m_strDialBgBmp;
    int m_iAddr = 1;       // 7 bits stored
    int m_iAddrBytes = 0;  // 12 bits stored
    int m_iSeqByte = 2;
    int m_iCeilX = 0;
    int m_iCeilY = 0;

private:
    void CopyTo(CItemDial& copy) const;
    void SetDefaultPointer();
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    bool SendsInlinePicture() override { return HasAlphaPicture(); }
    void TakeLegacyFields(CDialObj& obj);
    void DrawFace(CDC* pDC, CBaseObj& obj);
    void DrawPointer(CDC* pDC);
    // The face's handles resize it (a BMP face of kind 1 or 2); otherwise they move it.
    bool IsResizable() const;
};
