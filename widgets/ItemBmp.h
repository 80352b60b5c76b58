#pragma once
// The bitmap item (kind 16): a BMP or PNG picture shown at its own size at a point of the page,
// sent inline with the page's show commands or called up from the display's flash by its
// picture number. It owns a CBmpObj in the object pool or shares another bitmap's (the shared
// picture conventions are in PictureItem.h).
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left (2 ints), bottom-right (2 ints), m_SeqTag (WORD),
//     (m_iPageBgIndex & 0xFFFF) | m_bTouch << 16 (int), m_strPageName, m_bShow (int),
//     m_cPageIndex (BYTE), m_bLangSwitch (int), m_bCtrl (int), iRefBmpIndex (WORD),
//     m_iBmpIndex (int), m_iAddr << 24 | (m_iAddrBytes & 0xFFF) (int), m_iAddrBit (int),
//     m_strName, record version (WORD);
//   old format: the corners, then one int: m_iBmpIndex in bits 0-14, iRefBmpIndex in 16-30.
//   Both end with the CBmpObj (class tag and record; a null reference for an owning item
//   without a pool object) when iRefBmpIndex, as a signed 16-bit value, is below 0x2FFF.
//
// Flash picture command: ESC 0x81 and the picture number m_iCmdIndex (2), not written while
// m_bCtrl is set; on the 8-colour 320 x 234 page ESC ')' with block, page, position and size.

#include <memory>

#include "widgets/FlashPictureItem.h"

class CBmpObj;

class CItemBmp : public CFlashPictureItem {
    DECLARE_SERIAL(CItemBmp)

public:
    // What the archive builds before reading a record: kind 16, not selected, not dragging.
    CItemBmp();
    // The bitmap tool's item at (x, y) from a picture file: a new pool object (the item takes
    // the picture's size, the active page's index and the next flash place), the next sequence
    // tag, "ID_BMP_" and the running number as its name (the settings are saved at once).
    CItemBmp(int x, int y, const CString& strPicturePath);
    ~CItemBmp() override;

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

    // A copy for the Paste command that shares this item's picture (iRefBmpIndex 0x2FFF), named
    // by the bumped paste name. The caller places it and synchronises its draw rectangle.
    std::unique_ptr<CItemBmp> MakePasteCopy();

    // Whether the rectangle lies inside the item's rectangle (edges included) without being
    // exactly the item's rectangle. Values are 16-bit like the display's coordinates.
    bool EnclosesRect(short left, short right, short top, short bottom) const;

    // The class keeps its sequence tag here, not in CItemBase::m_SeqTag.
    WORD m_SeqTag = 0;
    int m_bLangSwitch = 0;  // switched when the display shows a foreign language
    int m_iAddr = 1;        // 7 bits stored
    int m_iAddrBytes = 0;   // 12 bits stored
    int m_iAddrBit = 0;

private:
    void CopyTo(CItemBmp& copy) const;
    // The flash picture command into w (nothing without a usable object or with m_bCtrl set
    // off the 8-colour 320 x 234 page).
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    // The fields that an old picture record carried for its item.
    void TakeLegacyFields(CBmpObj& obj);
};
