#pragma once
// The animation item (kind 106). An animation is a group of these items on one page that share
// the low 13 bits of their sequence tag: the head stands where the user placed it and shows the
// first picture; every further frame is an item of its own parked at (2000, 2000) with its own
// CCartoonObj. The switching parameters live in the head; bit 0x2000 of the tag marks an item
// with further frames or one that uses another animation's frames.
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left (2 ints), bottom-right (2 ints), m_SeqTag (WORD),
//     (m_iPageBgIndex & 0xFFFF) | m_bTouch << 16 (DWORD), m_strPageName, m_bShow (int),
//     m_strName, iShowStyle, iFirstPic, m_iCurFrame, ctDelays, bRunStart, m_iSpare1, m_iSpare2,
//     m_iSpare3 (ints), strPicNote, m_clrSpare (DWORD), m_cSpareA, m_cSpareB (BYTEs),
//     m_clrPreviewBack (DWORD), m_cSpareC, m_cSpareD (BYTEs), m_strToPage, m_strClickFunc,
//     m_cPageIndex (BYTE), m_strRefCartoon, m_strSwitchFunc, m_cKeyTrigger (BYTE),
//     m_iBmpIndex (int), iRefBmpIndex (WORD), m_iAddr << 24 | (m_iAddrBytes & 0xFFF) (DWORD),
//     m_iSeqByte (int), iSwitchStyle (int), record version (WORD);
//   old format: m_iBmpIndex (int) only; the old picture record carries the other fields.
//   The CCartoonObj (class tag and record) follows in the current format when iRefBmpIndex, as a
//   signed 16-bit value, is below 0x2FFF, and always in the old one.
//
// The item keeps its touch flag in the base's m_bTouch (4 bits stored).
//
// Display commands: the inline picture command (PictureItem.h) in the show stream; in the page
// record, on the 8-colour 320 x 234 page only and while shown: ESC 'p', block, page, x (2),
// y (2), width / 2, height (10 bytes).

#include <memory>

#include "widgets/FlashPictureItem.h"

class CCartoonObj;

class CItemCartoon : public CFlashPictureItem {
    DECLARE_SERIAL(CItemCartoon)

public:
    // What the archive builds before reading a record: kind 106, not selected, not dragging.
    CItemCartoon();
    // The animation tool's item (or a frame the panel adds) at the point from a picture file:
    // a new pool entry, the next sequence tag, "ID_CARTOON_" and the running number (saved).
    CItemCartoon(CPoint pt, const CString& strPicturePath);
    ~CItemCartoon() override;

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

    // A copy for the Paste command that shares this item's picture (iRefBmpIndex 0x2FFF) and
    // stays in its animation group (same tag), named "ID_CARTOON_" and the running number (the
    // settings are not saved here).
    std::unique_ptr<CItemCartoon> MakePasteCopy();

    // The tree line's group tag: one value for the whole program (0x804 at start).
    static void SetTreeGroupTag(WORD wTag) { s_wTreeGroupTag = wTag; }

    CString m_strSwitchFunc;
    int ctDelays = 50;   // units of 20 ms
    int iShowStyle = 0;  // 0 cycling, 1 in order, 2 independent
    int iFirstPic = 0;
    int m_iSpare1 = 0;
    int m_iCurFrame = 0;
    CString strPicNote;
    int m_iSpare2 = 0;
    int m_iSpare3 = 0;
    int iSwitchStyle = 0;
    DWORD m_clrSpare = 0;
    BYTE m_cSpareA = 0;
    BYTE m_cSpareB = 0;
    DWORD m_clrPreviewBack = 0;
    BYTE m_cSpareC = 0;
    BYTE m_cSpareD = 0;
    int bRunStart = 1;
    CString m_strToPage;
    CString m_strClickFunc;
    WORD m_wToPageSel = 0;  // the jump page's row in the panel (not stored)
    CString m_strRefCartoon = "NONE";
    BYTE m_cKeyTrigger = 0;
    int m_iAddr = 1;       // 7 bits stored
    int m_iAddrBytes = 0;  // 12 bits stored
    int m_iSeqByte = 1;

private:
    void CopyTo(CItemCartoon& copy) const;
    // The flash form into w (nothing without a usable object, while hidden or off the 8-colour
    // 320 x 234 page).
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    void TakeLegacyFields(CCartoonObj& obj);

    static WORD s_wTreeGroupTag;
};
