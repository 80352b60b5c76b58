#pragma once
// The slider item (kind 126). A slider is a group of items of this class tied by the low 13
// bits of m_SeqTag: the track (part kind 0) stands where the tool placed it and carries the
// slider's properties; its parts (1 button picture, 2 pressed button picture, 3 selected-area
// picture) are made by the slider panel at (2000, 2000) and carry the track's tag without bits
// 13 to 15; the track's tag gains 0x2000 once it has parts. Each item owns a CSliderObj of the
// pool and writes its own picture command.
//
// The track places its button parts (kind 1) from its value: PlaceButtonParts moves them there
// (corners and draw rectangle, keeping their size). Drawing the track and building a button part's
// commands both call it, so a page builds the same bytes whether it was shown or not.
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left, bottom-right (2 ints each), m_SeqTag (WORD),
//     (m_iPageBgIndex & 0xFFFF) | (m_bTouch != 0) << 16 | (bRunStart != 0) << 18 (int),
//     m_strPageName, m_bShow (int), m_strName, sliderStyle (int), m_wPartKind (WORD), m_iSpare,
//     bEnUse (ints), strPicNote, m_strMoveFunc, currValue (int), front_key, back_key (BYTEs),
//     tScaleValue (int), m_cPageIndex (BYTE), m_iAddr << 24 | (m_iAddrBytes & 0xFFF) (int),
//     m_iSeqByte, m_iBmpIndex (ints), cartoonId, switchCt, iRefBmpIndex (WORD),
//     record version (WORD);
//   old format: the corners, then m_iBmpIndex (int); the old picture record carries the rest.
//   Both end with the CSliderObj (class tag and record; a back-reference when another slider
//   of the archive wrote the same object; a null reference without a pool object), always.
//
// Display commands: the inline picture command (PictureItem.h) in the show stream; in the page
// record ESC 'p', block, page, x (2), y (2), width / 2, height on the 8-colour 320 x 234 page
// (10 bytes), else ESC 0x7C and m_iCmdIndex (2) (4 bytes).

#include <memory>
#include <vector>

#include "pictures/PictureOwnerItem.h"
#include "widgets/FlashPictureItem.h"

class CSliderObj;

class CItemSlider : public CFlashPictureItem, public IPictureOwnerItem {
    DECLARE_SERIAL(CItemSlider)

public:
    // Part kinds.
    static constexpr WORD kTrack = 0;
    static constexpr WORD kButtonPart = 1;
    static constexpr WORD kPressedPart = 2;
    static constexpr WORD kSelectedPart = 3;

    // What the archive builds before reading a record: kind 126, a track, pool index and
    // picture reference 1024.
    CItemSlider();
    // The slider tool's track (or a part the panel adds) at (x, y) from a picture file: a new
    // pool entry, the next sequence tag, "ID_SLIDER_" and the running number (saved).
    CItemSlider(int x, int y, const CString& strPicturePath);
    ~CItemSlider() override;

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
    // A button part first takes its place on its track.
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    void SyncDrawRect() override;
    void SetMenuTarget() override;

    // IPictureOwnerItem: the part kind is the picture's role; PNG conversions record whether
    // they kept the alpha channel.
    int GetPictureRole() const override { return m_wPartKind; }
    BYTE GetKeepAlpha() const override { return m_cKeepAlpha; }
    void SetKeepAlpha(BYTE byKeep) override { m_cKeepAlpha = byKeep; }

    // The top-left corner of a button part of pw x ph pixels on a track drawn in rcTrack: slide
    // mode 0 runs from left to right, 2 from bottom to top. False (no place) for the other slide
    // modes and for a zero scale.
    static bool ButtonPartPosition(const CRect& rcTrack, int nStyle, int nValue, int nScale, int pw,
                                   int ph, CPoint* pPos);
    // A track places its button parts among the items (the page's current list) and returns
    // them in list order; any other item places nothing.
    std::vector<CItemSlider*> PlaceButtonParts(const std::vector<CItemBase*>& items);

    CString m_strMoveFunc;
    int currValue = 0;
    int sliderStyle = 0;  // 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom
    int bEnUse = 1;
    BYTE front_key = 1;
    BYTE back_key = 2;
    int tScaleValue = 10;
    int m_iSpare = 0;
    CString strPicNote;
    CString cartoonId;
    CString switchCt;
    WORD m_wPartKind = kTrack;
    int m_iAddr = 1;       // 7 bits stored
    int m_iAddrBytes = 0;  // 12 bits stored
    int m_iSeqByte = 1;
    int bRunStart = 0;      // one bit stored
    BYTE m_cKeepAlpha = 0;  // not stored

private:
    void CopyTo(CItemSlider& copy) const;
    // A button part takes its place on the track of its page that holds it.
    void TakePlaceOnTrack();
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    void TakeLegacyFields(CSliderObj& obj);
};
