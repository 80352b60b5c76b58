#pragma once
// The button item (kind 70): a picture (its up state) in a CButtonObj of the pool, and what a
// press does on the display (event function, page jump, key, input, return value). The pressed
// picture belongs to a second button, the pressed companion, parked at (2000, 2000): its tag is
// the main button's tag without bit 0x2000, which the main button carries while it has one.
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left (2 ints), bottom-right (2 ints), m_iBmpIndex (int), m_SeqTag (WORD),
//     (m_iPageBgIndex & 0xFFFF) | m_bTouchOp << 16 | m_cInputKind << 20 (int), m_strPageName,
//     m_bShow (int), m_cClickShow (BYTE), m_strToPage, m_strClickFunc, m_sToPageOffX (WORD),
//     m_sToPageOffY (WORD), m_wSwitchDelay (WORD), m_cEventKind, m_cInputChar, m_cInitState,
//     m_cKeyTrigger (BYTEs), m_bInGrid (int), m_cPageIndex (BYTE), m_bRunAfterLoad (int),
//     m_bLowerLayer (int), m_wAux1, m_wAux2 (WORDs), m_bRedrawErase (int), iRefBmpIndex (WORD),
//     m_strInput, m_cSwitchEffect (BYTE), m_iAddr << 24 | (m_iAddrBytes & 0xFFF) (int),
//     m_iAddrBit (int), m_strName, record version (WORD, always 10 when written); with version 10
//     m_iReturnType (int) and m_strReturnValue;
//   old format: the corners, then one int: m_iBmpIndex in bits 0-14, iRefBmpIndex in 16-30; the
//     old picture record carries the other fields.
//   Both end with the CButtonObj (class tag and record; a null reference for an owning button
//   without a pool object) when iRefBmpIndex, as a signed 16-bit value, is below 0x2FFF.
//
// Display commands: the inline picture command (PictureItem.h) in the show stream; in the page
// record the press command, on the 8-colour 320 x 234 page only (15 bytes): ESC 'o', block,
// page, x (2), y (2), width / 2, height, alpha mode, m_wAux1 (2), m_wAux2 (2).

#include <memory>

#include "pictures/PictureOwnerItem.h"
#include "widgets/FlashPictureItem.h"

class CBaseObj;
class CButtonObj;
class CLegacyItemFields;

class CItemButton : public CFlashPictureItem, public IPictureOwnerItem {
    DECLARE_SERIAL(CItemButton)

public:
    // The record version every stored button carries.
    static constexpr WORD kRecordVersion = 10;

    // What the archive builds before reading a record: kind 70, not selected, not dragging.
    CItemButton();
    // The button tool's item at (x, y) from a picture file: a new pool entry.
    CItemButton(int x, int y, const CString& strPicturePath);
    // The same with the picture put into pool entry nPoolIndex (the pressed companion that the
    // button panel makes); a negative index appends a new entry.
    CItemButton(int x, int y, const CString& strPicturePath, int nPoolIndex);
    ~CItemButton() override;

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

    // IPictureOwnerItem: the keep-alpha flag that old records carry.
    BYTE GetKeepAlpha() const override { return m_bKeepAlpha != 0 ? 1 : 0; }
    void SetKeepAlpha(BYTE byKeep) override { m_bKeepAlpha = byKeep; }

    // A copy for the Paste command that shares this button's picture (iRefBmpIndex 0x2FFF),
    // named by the bumped paste name. The caller places it and synchronises its draw rectangle.
    std::unique_ptr<CItemButton> MakePasteCopy();

    // Writes the record (version 10, with its picture object; a paste copy as the owner of the
    // picture it shows) of every selected button of the page's current list, in list order,
    // without count or class tags; each becomes the menu target in turn. Stops at a button
    // whose pool index names no entry. Storing only.
    static void SerializeSelectedButtons(CArchive& ar, CZarnDoc* pDoc);

    // Top-left corner at the last drawing (not stored): a button that moved carries the texts
    // that lay on it.
    WORD m_wLastX = 0;
    WORD m_wLastY = 0;
    BYTE m_cClickShow = 0;  // 0 animated, 1 keeps its state, 2..23 exclusive group, 24 jog
    CString m_strToPage;    // "TO_NO_PAGE" or a page file name
    CString m_strClickFunc;
    WORD m_wToPageSel = 0;     // the jump page's row in the panel (not stored)
    WORD m_wSwitchDelay = 10;  // units of 20 ms
    WORD m_wAux1 = 0;          // from old records; sent in the 8-colour press command
    WORD m_wAux2 = 0;
    short m_sToPageOffX = 0;
    short m_sToPageOffY = 0;
    BYTE m_cEventKind = 0;
    BYTE m_cInputChar = 0;
    BYTE m_cInitState = 0;  // 0 up, 1 pressed
    BYTE m_cKeyTrigger = 0;
    int m_bInGrid = 0;
    int m_bRedrawErase = 0;
    BYTE m_cSwitchEffect = 0;
    BYTE m_cInputKind = 0;  // 1 string input, else one character; 4 bits stored
    int m_bRunAfterLoad = 0;
    int m_bLowerLayer = 0;
    int m_bTouchOp = 0;  // 4 bits stored; the base's m_bTouch is not used
    CString m_strInput;
    int m_iAddr = 1;       // 7 bits stored
    int m_iAddrBytes = 0;  // 12 bits stored
    int m_iAddrBit = 0;
    int m_iReturnType = 0;  // 0 default, 1 custom, 2 none
    CString m_strReturnValue;
    int m_bKeepAlpha = 0;  // PNG picture converted unblended (old records only; not stored)

private:
    void InitNewButton(int x, int y, const CString& strPicturePath, int nPoolIndex);
    void CopyTo(CItemButton& copy) const;
    // The picture this button shows: its own, or the pressed companion's while it starts pressed.
    CBaseObj* ShownObject();
    // Moves the texts that lay on the button by the button's move since its last drawing.
    void CarryTexts(CZarnDoc* pDoc);
    // The press command into w (nothing without a usable object, while hidden or off the
    // 8-colour 320 x 234 page).
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    // A button's inline form is written by its page's inline pass.
    bool WritesInlineAtIndex() const override { return false; }
    void TakeLegacyFields(CButtonObj& obj);

    // Whether m_wLastX and m_wLastY hold a drawn position yet (a new or pasted button has none:
    // it carries no texts before it was drawn where it stands).
    bool m_bLastKnown = false;
};
