/*
 * Carries a slider picture item through creation, cloning, its archive record, drawing and its
 * display commands. Items hold no pointers to one another: a track and its button parts meet
 * through the low 13 bits of m_SeqTag in the page's current item list. Drawing a track and
 * building the commands of a button part both end in PlaceButtonParts, which works out the
 * position from currValue and tScaleValue and writes it into the part itself. Pictures are reached
 * through m_iBmpIndex in the application's object pool, and pCurItemSlider is state shared by
 * loading, the popup menu and the destructor.
 */
#include "widgets/ItemSlider.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/ItemPageHost.h"
#include "pictures/SliderObj.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemSlider, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// Picture references above this (other than the shared mark) come from old records.
constexpr WORD kOldRefLimit = 1000;

// The limit itself still counts as a plain reference: 1000 comes back unchanged, while 1001 and
// the constructor's 1024 come back as kSharedRef.
WORD NormalisedRef(WORD wRef) {
    return (wRef > kOldRefLimit && wRef != pi::kSharedRef) ? pi::kSharedRef : wRef;
}

// value * extent / scale, truncated toward zero, without overflow on the way.
int Scaled(int nExtent, int nValue, int nScale) {
    // The product is formed in 64 bits before the division, so 200 at value 3 of 10 gives 60.
    // nScale must not be 0; ButtonPartPosition and Draw test for that before they call. The value
    // is not clamped here, so 12 of 10 gives 240.
    return static_cast<int>(static_cast<long long>(nExtent) * nValue / nScale);
}

// Draws the whole picture of the object (w x h pixels) into rc: a PNG picture at rc's corner at
// its own size, a BMP picture stretched. False for a BMP picture without its bitmap.
bool DrawWhole(CDC* pDC, CBaseObj& obj, const CRect& rc, int w, int h) {
    if (obj.m_bPng) {
        if (obj.m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(obj.m_pPngBitmap, rc.left, rc.top, w, h);
        }
        // A PNG object without a decoded bitmap draws nothing but still counts as drawn, so Draw
        // goes on with the next part.
        return true;
    }
    if (obj.m_hBitmap == nullptr)
        return false;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(obj.m_hBitmap);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, w, h, SRCCOPY);
    // The object's bitmap has to leave the memory DC before that DC is destroyed, because the pool
    // object goes on using it.
    memDC.SelectObject(pOld);
    return true;
}

std::vector<CItemBase*> PageItems(CZarnDoc* pDoc) {
    IItemPageHost* pHost = ItemPageHostOf(pDoc);
    // A document without a page host gives an empty list, so callers can loop over the result
    // without a test of their own.
    return pHost != nullptr ? pHost->GetCurrentItems() : std::vector<CItemBase*>{};
}

}  // namespace

CItemSlider::CItemSlider() {
    m_nItemType = kind::Slider;
    m_bSelected = 0;
    m_bDragging = 0;
    m_iBmpIndex = 1024;
    iRefBmpIndex = 1024;
}

CItemSlider::CItemSlider(int x, int y, const CString& strPicturePath) : CItemSlider() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    auto* pObj = new CSliderObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // This is the slot that pool.Add fills further down. Nothing may be added to the pool in
    // between, or the item would name another object's picture.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    m_strName = NextItemName("ID_SLIDER_");
    m_strMoveFunc = pObj->m_strBmpName + "_move(void)";
    m_iPageBgIndex = 0;
    m_bShow = 1;
    pObj->m_byAlphaMode = 0;
    // A picture taller than it is wide slides from bottom to top; a wide or square one slides from
    // left to right.
    sliderStyle = pObj->GetBmpWidth() < pObj->GetBmpHeight() ? 2 : 0;
    // The counter is raised before use, so the tag differs from the counter's previous value, and
    // SaveConf has to run after this step to keep the new number.
    m_SeqTag = ++theApp.m_wItemSeq;
    m_wRecordVersion = 2;
    pool.Add(pObj);
    m_ptBottomRight = CPoint(x + pObj->GetBmpWidth(), y + pObj->GetBmpHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemSlider::~CItemSlider() {
    // The record always carries the object: the item owns it whatever iRefBmpIndex says.
    pi::ReleaseNamedPicture(*this);
    // Loading and the menu leave this pointer on an item, so it must not outlive the item it
    // names.
    if (pCurItemSlider == this)
        pCurItemSlider = nullptr;
}

// ---- Copies ----

void CItemSlider::CopyTo(CItemSlider& copy) const {
    // The fields are copied one by one. A field added to the class has to be added here too,
    // otherwise a clone keeps the default constructor's value.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_rcDraw = m_rcDraw;
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_iCmdIndex = m_iCmdIndex;
    copy.m_strName = m_strName;
    copy.m_SeqTag = m_SeqTag;
    copy.m_iPageBgIndex = m_iPageBgIndex;
    copy.m_strPageName = m_strPageName;
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_bShow = m_bShow;
    copy.m_bTouch = m_bTouch;
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_strMoveFunc = m_strMoveFunc;
    copy.currValue = currValue;
    copy.sliderStyle = sliderStyle;
    copy.bEnUse = bEnUse;
    copy.front_key = front_key;
    copy.back_key = back_key;
    copy.tScaleValue = tScaleValue;
    copy.m_iSpare = m_iSpare;
    copy.strPicNote = strPicNote;
    copy.cartoonId = cartoonId;
    copy.switchCt = switchCt;
    copy.m_wPartKind = m_wPartKind;
    copy.m_iAddr = m_iAddr;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
    copy.bRunStart = bRunStart;
    copy.m_cKeepAlpha = m_cKeepAlpha;
}

std::unique_ptr<CItemBase> CItemSlider::Clone() {
    auto copy = std::make_unique<CItemSlider>();
    CopyTo(*copy);
    // The clone names the same pool slot as this item and no second CSliderObj is made, so the
    // object has to be told of its additional owner.
    if (CBaseObj* pObj = pi::PoolObject(m_iBmpIndex))
        pObj->LinkOwnerItem(copy.get());
    return copy;
}

// ---- Record ----

void CItemSlider::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Storing changes the item as well: the normalised reference stays in the member after the
        // save.
        iRefBmpIndex = NormalisedRef(iRefBmpIndex);
        // Page background 3 with touch and run start both set packs to 0x50003. The flags are
        // reduced to 0 or 1 first, so a larger value cannot spill into the neighbouring bits.
        const DWORD packedTouch = (static_cast<DWORD>(m_iPageBgIndex) & 0xFFFF) |
                                  (static_cast<DWORD>(m_bTouch != 0) << 16) |
                                  (static_cast<DWORD>(bRunStart != 0) << 18);
        // Address 5 with byte count 0x123 packs to 0x05000123; bits 12 to 23 stay zero.
        const DWORD packedAddr =
            (static_cast<DWORD>(m_iAddr) << 24) | (static_cast<DWORD>(m_iAddrBytes) & 0xFFF);
        // The order and width of these values are the file format. The new-format branch below
        // reads them in the same sequence, so a change to one side needs the same change to the
        // other.
        ar << m_ptTopLeft << m_ptBottomRight << m_SeqTag << packedTouch << m_strPageName << m_bShow
           << m_strName << sliderStyle << m_wPartKind << m_iSpare << bEnUse << strPicNote
           << m_strMoveFunc << currValue << front_key << back_key << tScaleValue << m_cPageIndex
           << packedAddr << m_iSeqByte << m_iBmpIndex << cartoonId << switchCt << iRefBmpIndex
           << m_wRecordVersion;
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    const bool bNewFormat = CurrentLoadContext().bNewFormat != 0;
    if (bNewFormat) {
        DWORD packedTouch = 0;
        DWORD packedAddr = 0;
        ar >> m_SeqTag >> packedTouch >> m_strPageName >> m_bShow >> m_strName >> sliderStyle >>
            m_wPartKind >> m_iSpare >> bEnUse >> strPicNote >> m_strMoveFunc >> currValue >>
            front_key >> back_key >> tScaleValue >> m_cPageIndex >> packedAddr >> m_iSeqByte >>
            m_iBmpIndex >> cartoonId >> switchCt >> iRefBmpIndex >> m_wRecordVersion;
        m_iPageBgIndex = static_cast<int>(packedTouch & 0xFFFF);
        // Two bits are read for each flag although storing writes just 0 or 1, so a record may
        // bring in 2 or 3, which the next save turns into 1.
        m_bTouch = static_cast<int>((packedTouch >> 16) & 0x3);
        bRunStart = static_cast<int>((packedTouch >> 18) & 0x3);
        m_iAddrBytes = static_cast<int>(packedAddr & 0xFFF);
        m_iAddr = static_cast<int>((packedAddr >> 24) & 0x7F);
    } else {
        // An old record has just this index after the corners. The address fields get fixed values
        // here, and the remaining properties arrive later through TakeLegacyFields.
        ar >> m_iBmpIndex;
        m_iAddr = 1;
        m_iAddrBytes = 0;
        m_iSeqByte = 0;
    }

    // Before the object: its flash page count is measured at the item's size on its page.
    pi::FinishLoad(*this, first, second);
    // Old picture records carry item fields; their reader is told which item is loading.
    pCurItemSlider = this;
    // The reference is taken before the object loads and set again afterwards, so a change made to
    // the member during the load does not last. For an old record this is still the constructor's
    // 1024. Without an object the stored value is kept as it was read.
    const WORD wStoredRef = iRefBmpIndex;
    const CBaseObj* pObj = pi::LoadOwnedObject(
        ar, *this, RUNTIME_CLASS(CSliderObj),
        [this](CBaseObj& obj) { TakeLegacyFields(static_cast<CSliderObj&>(obj)); });
    iRefBmpIndex = pObj != nullptr ? NormalisedRef(wStoredRef) : wStoredRef;
    // This has to follow the object load, because the m_SeqTag of an old record is known only once
    // TakeLegacyFields has run.
    pi::RaiseItemSeq(m_SeqTag);
}

// Moves the item properties that an old picture record carried into this item. The numbers are
// fixed positions in that record, with texts at 2, 4, 9 and 10 and integers elsewhere. The fields
// are dropped at the end, so a second call with the same object returns at once and leaves its
// item unchanged.
void CItemSlider::TakeLegacyFields(CSliderObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    m_SeqTag = static_cast<WORD>(f.Int(0));
    m_iPageBgIndex = static_cast<int>(f.Int(1));
    m_strPageName = f.Str(2);
    m_bShow = static_cast<int>(f.Int(3));
    m_strName = f.Str(4);
    sliderStyle = static_cast<int>(f.Int(5));
    m_wPartKind = static_cast<WORD>(f.Int(6));
    m_iSpare = static_cast<int>(f.Int(7));
    bEnUse = static_cast<int>(f.Int(8));
    strPicNote = f.Str(9);
    m_strMoveFunc = f.Str(10);
    currValue = static_cast<int>(f.Int(11));
    m_cPageIndex = static_cast<BYTE>(f.Int(12));
    front_key = static_cast<BYTE>(f.Int(13));
    back_key = static_cast<BYTE>(f.Int(14));
    tScaleValue = static_cast<int>(f.Int(15));
    m_wRecordVersion = static_cast<WORD>(f.Int(16));
    obj.m_pLegacyItem.reset();
}

// ---- Layout of the parts ----

bool CItemSlider::ButtonPartPosition(const CRect& rcTrack, int nStyle, int nValue, int nScale,
                                     int pw, int ph, CPoint* pPos) {
    // A zero scale has no value-to-position mapping: the parts keep their places.
    if (nScale == 0)
        return false;
    // Stored corners may lie far apart: every step wraps at 32 bits.
    using namespace wrapint;
    const int W = rcTrack.Width();
    const int H = rcTrack.Height();
    switch (nStyle) {
        // The part travels over the track's width less its own, so it stays inside at both ends.
        // With a track at (100, 50) of 300 x 40, a 20 x 20 part and value 5 of 10, x is 280 * 5 /
        // 10 + 100 = 240 and y is 20 / 2 + 50 = 60.
        case 0:
            *pPos = CPoint(Add(Scaled(Sub(W, pw), nValue, nScale), rcTrack.left),
                           Add(Sub(H, ph) / 2, rcTrack.top));
            return true;
        // The value counts upward from the bottom edge. With a track top of 100, height 220, part
        // height 20 and value 3 of 10, y is 320 - 60 - 20 = 240. Value 0 gives 300, flush with the
        // bottom, and value 10 gives 100, the top.
        case 2:
            *pPos = CPoint(Add(Sub(W, pw) / 2, rcTrack.left),
                           Sub(Sub(Add(H, rcTrack.top), Scaled(Sub(H, ph), nValue, nScale)), ph));
            return true;
        // Slide modes 1 and 3 end here, and *pPos is left unwritten, so a caller may read it only
        // after true.
        default:
            return false;
    }
}

std::vector<CItemSlider*> CItemSlider::PlaceButtonParts(const std::vector<CItemBase*>& items) {
    std::vector<CItemSlider*> parts;
    if (m_wPartKind != kTrack)
        return parts;
    // Masking removes the 0x2000 mark of a track with parts: track tag 0x2005 looks for parts
    // tagged 0x0005. The part's tag is compared unmasked, so an item with any of bits 13 to 15 set
    // does not match.
    const WORD wKey = m_SeqTag & 0x1FFF;
    for (CItemBase* pItem : items) {
        if (pItem == nullptr || pItem == this || pItem->m_nItemType != kind::Slider ||
            pItem->m_iBmpIndex < 0 || pItem->m_SeqTag != wKey)
            continue;
        auto* pPart = dynamic_cast<CItemSlider*>(pItem);
        CBaseObj* pObj = pi::PoolObject(pItem->m_iBmpIndex);
        if (pPart == nullptr || pPart->m_wPartKind != kButtonPart || pObj == nullptr)
            continue;
        // The position comes from the track's draw rectangle, not its corners, so SyncDrawRect
        // must have run after the corners changed.
        CPoint pos;
        if (ButtonPartPosition(m_rcDraw, sliderStyle, currValue, tScaleValue, pObj->GetItemWidth(),
                               pObj->GetItemHeight(), &pos)) {
            // The whole part moves: its record, its command's size and its own drawing stay
            // those of its picture wherever it was placed last, also after a reload.
            const CPoint offset = pos - pPart->m_ptTopLeft;
            // The offset above has to be taken before this assignment, since it is measured from
            // the old corner. Placing again with an unchanged value gives offset (0, 0) and moves
            // nothing.
            pPart->m_ptTopLeft = pos;
            pPart->m_ptBottomRight += offset;
            pPart->m_rcDraw.OffsetRect(offset);
        }
        // A part that got no position is returned too, so Draw still shows it where it stands.
        parts.push_back(pPart);
    }
    return parts;
}

void CItemSlider::TakePlaceOnTrack() {
    if (m_wPartKind != kButtonPart)
        return;
    const std::vector<CItemBase*> items = PageItems(m_pDoc);
    for (CItemBase* pItem : items) {
        auto* pTrack = dynamic_cast<CItemSlider*>(pItem);
        // The part's own tag is compared as it is, so it must be free of the high bits. The first
        // matching track in the list wins, and it places all its button parts, not just this one.
        if (pTrack != nullptr && pTrack != this && pTrack->m_wPartKind == kTrack &&
            (pTrack->m_SeqTag & 0x1FFF) == m_SeqTag) {
            pTrack->PlaceButtonParts(items);
            return;
        }
    }
}

// ---- Mouse (the item moves, it is not resized) ----

int CItemSlider::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

int CItemSlider::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemSlider::OnLButtonDown(int x, int y) {
    return pi::OnLButtonDownAtOnce(*this, x, y);
}

int CItemSlider::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemSlider::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    return pi::OnMouseMoveWhole(*this, pCanvas, x0, y0, x1, y1);
}

void CItemSlider::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemSlider::Draw(CDC* pDC, CZarnDoc* pDoc) {
    CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pDC == nullptr)
        return;
    // An object that has no owner yet is given this item before its size is asked for.
    if (pObj->GetOwnerItem() == nullptr)
        pObj->LinkOwnerItem(this);
    const int w = pObj->GetItemWidth();
    const int h = pObj->GetItemHeight();
    const int x = m_rcDraw.left;
    const int y = m_rcDraw.top;
    if (pObj->m_bPng) {
        if (pObj->m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            // Tags below 0x2000 belong to sliders without the parts mark. The zero-scale tests
            // inside keep Scaled from dividing by 0.
            if (theApp.m_bPreview && m_SeqTag < 0x2000) {
                // The display shows a slider without parts as a bar filled up to its value.
                if (tScaleValue != 0 && sliderStyle == 2) {
                    // For a height of 200 and value 3 of 10, c is 60: the lowest 60 rows of the
                    // picture, from row 140, are drawn at y + 140, so the filled piece stays where
                    // it lies in the whole picture.
                    const int c = Scaled(h, currValue, tScaleValue);
                    const int top = wrapint::Add(y, wrapint::Sub(h, c));
                    graphics.DrawImage(pObj->m_pPngBitmap, Gdiplus::Rect(x, top, w, c), 0,
                                       wrapint::Sub(h, c), w, c, Gdiplus::UnitPixel);
                } else if (tScaleValue != 0 && sliderStyle == 0) {
                    // The left c columns are drawn at the item's own corner, so the bar grows to
                    // the right with the value.
                    const int c = Scaled(w, currValue, tScaleValue);
                    graphics.DrawImage(pObj->m_pPngBitmap, Gdiplus::Rect(x, y, c, h), 0, 0, c, h,
                                       Gdiplus::UnitPixel);
                }
            } else {
                graphics.DrawImage(pObj->m_pPngBitmap, x, y, w, h);
            }
        }
    } else if (!DrawWhole(pDC, *pObj, m_rcDraw, w, h)) {
        // A BMP track without its bitmap ends here, before its parts are placed or drawn.
        return;
    }

    // The parts are moved first and then drawn over the track. An item that is not a track gets an
    // empty list, so the loop does nothing for it.
    for (CItemSlider* pPart : PlaceButtonParts(PageItems(pDoc != nullptr ? pDoc : m_pDoc))) {
        // No null test is needed, because PlaceButtonParts leaves out parts without a pool object.
        CBaseObj* pPartObj = pi::PoolObject(pPart->m_iBmpIndex);
        const int pw = pPartObj->GetItemWidth();
        const int ph = pPartObj->GetItemHeight();
        // The rectangle has the size of the part's picture, so a BMP is not actually stretched. A
        // BMP part without its bitmap also stops the parts after it.
        if (!DrawWhole(pDC, *pPartObj, CRect(pPart->m_ptTopLeft, CSize(pw, ph)), pw, ph))
            break;
    }
}

void CItemSlider::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    // The line shows the block and page of the pool object, so an item without one gets no line in
    // the tree.
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"滑动条：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemSlider::GetCaption() {
    return CString(u8"滑动条_") + m_strName;
}

// ---- Display commands ----

std::pair<int, int> CItemSlider::BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) {
    // The move has to come before the base class builds, so that the commands follow the track's
    // present value and not the one last drawn. For anything but a button part this call returns
    // at once.
    TakePlaceOnTrack();
    return CFlashPictureItem::BuildCommandVector(nPicForm, pOut, nPos);
}

int CItemSlider::BuildCommand(int nPicForm, CByteArray* pOut) {
    // Either build entry may be called by itself, so both place the part; doing it twice does no
    // harm, as the second move is zero.
    TakePlaceOnTrack();
    return CFlashPictureItem::BuildCommand(nPicForm, pOut);
}

void CItemSlider::WriteFlashPictureCmd(CCommandWriter& w) {
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr)
        return;
    if (pi::IsEightColourSmallPage(m_pDoc)) {
        pi::WriteSmallPageFlashCmd(*this, *pObj, w, 'p');
        return;
    }
    // Escape, code and a two-byte index make the 4 bytes that GetFlashPictureCmdLength reports for
    // this case.
    w.Esc(0x7C);
    w.Word(m_iCmdIndex);
}

int CItemSlider::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr)
        return 0;
    // These lengths and the zero above must match the branches of WriteFlashPictureCmd, which uses
    // the same tests; change both together.
    return pi::IsEightColourSmallPage(m_pDoc) ? 10 : 4;
}

// ---- Popup menu ----

int CItemSlider::OnRButtonDown(UINT, int, int) {
    // The target is set before the menu opens, so that a command chosen from it can find this
    // item.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出", false, true}});
    return 0;
}

void CItemSlider::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::Slider;
    pCurItemSlider = this;
}
