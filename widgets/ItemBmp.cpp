/*
 * Manages a picture item whose pool object may be shared with other items, unlike a chart's own
 * background. Cloning hands the picture's back pointers to the copy, while pasting makes a second
 * user of the same picture under a new name. Loading unpacks the item's fields, reads the object
 * only if this item owns it, and then lets old picture records fill in what the item's record
 * lacked. Mouse handling and drawing are left to the shared pictureitem helpers, and the flash
 * command's length and bytes are chosen by the same tests.
 */
#include "widgets/ItemBmp.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "pictures/BmpObj.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemBmp, CItemBase, 1)

namespace pi = pictureitem;

CItemBmp::CItemBmp() {
    m_nItemType = kind::Bitmap;
    m_bSelected = 0;
    m_bDragging = 0;
}

CItemBmp::CItemBmp(int x, int y, const CString& strPicturePath) {
    m_nItemType = kind::Bitmap;
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // The counter holds the last tag given out, so it is raised first and the new value used.
    m_SeqTag = ++theApp.m_wItemSeq;
    // The object takes the active page's index for the item, sizes the item to the picture and
    // takes the next free flash place.
    auto* pObj = new CBmpObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The index is where the Add below will put the object, and the shared key is made from it. No
    // other object may enter the pool in between.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = theApp.m_sharedKeys.NewKey(kind::Bitmap, m_iBmpIndex);
    pObj->m_byAlphaMode = 0;
    m_strName = NextItemName("ID_BMP_");
    m_bShow = 1;
    m_iPageBgIndex = 0;
    m_bCtrl = 0;
    m_bTouch = 0;
    pool.Add(pObj);
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemBmp::~CItemBmp() {
    // The helper gets the whole item, since whether the picture may go depends on who else uses
    // it.
    pi::ReleasePicture(*this);
    if (pCurItemBmp == this)
        pCurItemBmp = nullptr;
}

// ---- Copies ----

void CItemBmp::CopyTo(CItemBmp& copy) const {
    // Leaves out m_rcDraw, which Clone copies itself. The picture index and the shared key are
    // copied as they are; each caller then settles the copy's relation to the picture.
    copy.m_SeqTag = m_SeqTag;
    copy.m_bLangSwitch = m_bLangSwitch;
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_bShow = m_bShow;
    copy.m_bCtrl = m_bCtrl;
    copy.m_iPageBgIndex = m_iPageBgIndex;
    copy.m_strPageName = m_strPageName;
    copy.m_bTouch = m_bTouch;
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_strName = m_strName;
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_bSelected = m_bSelected;
    copy.m_iHandle = m_iHandle;
    copy.m_pDoc = m_pDoc;
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_iSharedKey = m_iSharedKey;
    copy.m_nItemType = m_nItemType;
    copy.m_iAddr = m_iAddr;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iAddrBit = m_iAddrBit;
    // Kept so that an undo step stores the page as it was.
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_iCmdIndex = m_iCmdIndex;
}

std::unique_ptr<CItemBase> CItemBmp::Clone() {
    auto copy = std::make_unique<CItemBmp>();
    CopyTo(*copy);
    copy->m_rcDraw = m_rcDraw;
    // The copy takes this item's place for the picture, as when an undo step keeps the page.
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

// Unlike Clone, the source stays in use beside the copy, so the picture is shared and the name is
// changed to keep the two apart.
std::unique_ptr<CItemBmp> CItemBmp::MakePasteCopy() {
    auto copy = std::make_unique<CItemBmp>();
    CopyTo(*copy);
    pi::ShareSourcePicture(*copy, *this);
    copy->m_strName = pi::BumpedPasteName(m_strName);
    return copy;
}

// ---- Record ----

void CItemBmp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Two values share one int: background index 5 with touch 2 is stored as 0x00020005.
        // Reading keeps 16 bits of the index and 4 of the touch value, so touch must stay within 0
        // to 15.
        const int packedTouch = static_cast<int>((static_cast<DWORD>(m_iPageBgIndex) & 0xFFFF) |
                                                 (static_cast<DWORD>(m_bTouch) << 16));
        // The address goes into the top byte and the byte offset into the low 12 bits: 1 and 0x10
        // give 0x01000010. Reading returns addresses up to 127 and offsets up to 4095.
        const int packedAddr = static_cast<int>((static_cast<DWORD>(m_iAddr) << 24) |
                                                (static_cast<DWORD>(m_iAddrBytes) & 0xFFF));
        const int nStored = pi::StoredPictureIndex(*this);
        ar << m_ptTopLeft << m_ptBottomRight << m_SeqTag << packedTouch << m_strPageName << m_bShow
           << m_cPageIndex << m_bLangSwitch << m_bCtrl << iRefBmpIndex << nStored << packedAddr
           << m_iAddrBit << m_strName << m_wRecordVersion;
        pi::StoreOwnedObject(ar, *this);
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    if (CurrentLoadContext().bNewFormat) {
        int packedTouch = 0;
        int packedAddr = 0;
        ar >> m_SeqTag >> packedTouch >> m_strPageName >> m_bShow >> m_cPageIndex >>
            m_bLangSwitch >> m_bCtrl >> iRefBmpIndex >> m_iBmpIndex >> packedAddr >> m_iAddrBit >>
            m_strName >> m_wRecordVersion;
        m_iPageBgIndex = packedTouch & 0xFFFF;
        m_bTouch = (packedTouch >> 16) & 0xF;
        m_iAddrBytes = packedAddr & 0xFFF;
        m_iAddr = (packedAddr >> 24) & 0x7F;
    } else {
        int packedIndex = 0;
        ar >> packedIndex;
        // An old page packs the pool index and the shared reference into one int: 0x00030007 gives
        // index 7 and reference 3. Bits 15 and 31 are dropped.
        m_iBmpIndex = packedIndex & 0x7FFF;
        iRefBmpIndex = static_cast<WORD>((packedIndex >> 16) & 0x7FFF);
        m_iAddr = 1;
        m_iAddrBytes = 0;
        m_iAddrBit = 0;
        m_bShow = 1;
        m_bLangSwitch = 0;
        m_bCtrl = 0;
        m_bTouch = 0;
    }

    // Before the object: its flash page count is measured at the item's size on its page.
    pi::FinishLoad(*this, first, second);
    // Needs the indexes read above. Only the owner reads an object here; for a mere user of the
    // picture, the read would eat into whatever comes next in the archive.
    if (pi::OwnsPicture(*this)) {
        // Old picture records carry item fields; their reader is told which item is loading.
        pCurItemBmp = this;
        pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CBmpObj), [this](CBaseObj& obj) {
            TakeLegacyFields(static_cast<CBmpObj&>(obj));
        });
    }
    // Comes last because an old picture record may just have replaced the tag. The counter must
    // not fall behind a loaded tag, or a new item could get the same one.
    pi::RaiseItemSeq(m_SeqTag);
}

void CItemBmp::TakeLegacyFields(CBmpObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CBmpLegacyItemFields& f = *obj.m_pLegacyItem;
    // Version 0 carries the full set of item fields; the later ones carry just the name, and the
    // rest stays as Serialize set it.
    if (f.version == 0) {
        m_SeqTag = f.wSeqTag;
        m_iPageBgIndex = f.iPageBgIndex;
        m_strPageName = f.strPageName;
        m_bShow = f.bShow;
        m_strName = f.strName;
        m_cPageIndex = f.cPageIndex;
        m_bTouch = f.iFieldAfterTag;
        m_bCtrl = f.bCtrl;
    } else {
        m_strName = f.strName;
    }
    obj.m_pLegacyItem.reset();
}

// ---- Mouse ----

int CItemBmp::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

int CItemBmp::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemBmp::OnLButtonDown(int x, int y) {
    return pi::OnLButtonDown(*this, x, y);
}

int CItemBmp::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemBmp::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    return pi::OnMouseMove(*this, pCanvas, x0, y0, x1, y1);
}

void CItemBmp::SyncDrawRect() {
    // Keeps the drawing rectangle in step when the corners were changed from outside.
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemBmp::Draw(CDC* pDC, CZarnDoc*) {
    // A hidden picture disappears only in the preview; while designing it is still drawn, so it
    // can be selected and edited.
    if (theApp.m_bPreview && m_bShow == 0)
        return;
    pi::DrawPoolPicture(*this, pDC);
}

void CItemBmp::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    // Block and page come from the pool object. Without it the item still gets a line, with its
    // corners alone.
    if (const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex)) {
        line.Format(u8"位图：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                    m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y,
                    m_ptBottomRight.x, m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    } else {
        line.Format(u8"位图：左上角(%d,%d)，右下角(%d,%d)", m_ptTopLeft.x, m_ptTopLeft.y,
                    m_ptBottomRight.x, m_ptBottomRight.y);
    }
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemBmp::GetCaption() {
    return CString(u8"图片_") + m_strName;
}

// ---- Display commands ----

void CItemBmp::WriteFlashPictureCmd(CCommandWriter& w) {
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr)
        return;
    // Three cases: the small 8-colour page gets the helper's command, other pages get ESC 0x81
    // with the command index, and an item with m_bCtrl set sends nothing there.
    if (pi::IsEightColourSmallPage(m_pDoc)) {
        pi::WriteSmallPageFlashCmd(*this, *pObj, w);
    } else if (m_bCtrl == 0) {
        w.Esc(0x81);
        w.Word(m_iCmdIndex);
    }
}

// Must follow the cases of WriteFlashPictureCmd: 10 bytes on the small page, else 2 for ESC 0x81
// plus 2 for the index, or 0 with m_bCtrl set.
int CItemBmp::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr)
        return 0;
    if (pi::IsEightColourSmallPage(m_pDoc))
        return 10;
    return m_bCtrl == 0 ? 4 : 0;
}

// ---- Popup menu ----

int CItemBmp::OnRButtonDown(UINT, int, int) {
    // The menu commands act on this target, so it is set before the menu shows.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false},
                  {ID_ITEM_COPY, "复制", false, true},
                  {ID_ITEM_EXPORT, "导出-----", false, false}});
    return 0;
}

void CItemBmp::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::Bitmap;
    pCurItemBmp = this;
}

// ---- Covering test ----

bool CItemBmp::EnclosesRect(short left, short right, short top, short bottom) const {
    // Tells whether the given rectangle lies within the item; shared edges count as inside, but an
    // identical rectangle does not. For an item from (10, 10) to (50, 50), 10 to 40 both ways is
    // enclosed, 10 to 50 both ways is not. Note the parameter order: left, right, top, bottom.
    const short l = static_cast<short>(m_ptTopLeft.x);
    const short t = static_cast<short>(m_ptTopLeft.y);
    const short r = static_cast<short>(m_ptBottomRight.x);
    const short b = static_cast<short>(m_ptBottomRight.y);
    if (left == l && right == r && bottom == b && top == t)
        return false;
    return right <= r && left >= l && bottom <= b && top >= t;
}
