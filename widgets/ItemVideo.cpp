/*
 * Holds the designer side of a video item: its playback settings and picture list, its record, its
 * drawing and its display command. The first picture sits in a pool object that one video owns and
 * pasted copies share. Ownership, asked through OwnsPicture, decides whether a load expects an
 * object in the archive, whether Draw may relink the object and whether the item becomes the menu
 * target. Mouse handling is passed to the pictureitem helpers, which work on this item's corners.
 * The command writer and its length method must stay in step.
 */
#include "widgets/ItemVideo.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "pictures/PictureHost.h"
#include "pictures/VideoObj.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemVideo, CItemBase, 1)

namespace pi = pictureitem;

CItemVideo::CItemVideo() {
    m_nItemType = kind::Video;
    m_bSelected = 0;
    m_bDragging = 0;
}

CItemVideo::CItemVideo(int x, int y, const CString& strPicturePath) : CItemVideo() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // Without an active page the index stays 0.
    if (const int nPageIndex = GetPictureHost().GetActivePageIndex(); nPageIndex >= 0)
        m_cPageIndex = static_cast<BYTE>(nPageIndex);
    auto* pObj = new CVideoObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The index is read before the object is added further down, so nothing else may enter the
    // pool in between.
    m_iBmpIndex = pool.GetSize();
    // The share reference is a key issued for this kind and pool index, not the index itself as a
    // new table uses.
    iRefBmpIndex = theApp.m_sharedKeys.NewKey(kind::Video, m_iBmpIndex);
    pObj->m_byAlphaMode = 0;
    m_strName = NextItemName("ID_VIDEO_");
    m_bShow = 1;
    // Both event names are built from the object's picture name: "intro" gives
    // "intro_video_click(void)" and "intro_switch(void)".
    m_strClickFunc = pObj->m_strBmpName + "_video_click(void)";
    m_strSwitchFunc = pObj->m_strBmpName + "_switch(void)";
    pool.Add(pObj);
    // The object measures the picture. If it has no size, both corners fall on (x, y).
    m_ptBottomRight = CPoint(x + pObj->GetItemWidth(), y + pObj->GetItemHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemVideo::~CItemVideo() {
    pi::ReleasePicture(*this);
    // Copies are destroyed as well, so the pointer is cleared just when it names this item.
    if (pCurItemVideo == this)
        pCurItemVideo = nullptr;
}

// Answers the picture object's questions about the playback header by number: 0 mode, 1 delay, 2
// run at start. Any other number gives 0.
DWORD CItemVideo::GetVideoHeaderProperty(int nIndex) const {
    switch (nIndex) {
        case 0:
            return static_cast<DWORD>(iShowStyle);
        case 1:
            return static_cast<DWORD>(videoDelays);
        case 2:
            return static_cast<DWORD>(bRunStart);
        default:
            return 0;
    }
}

// ---- Copies ----

void CItemVideo::CopyTo(CItemVideo& copy) const {
    // Shared by Clone and MakePasteCopy, so a new field belongs in this list to reach both. The
    // draw rectangle and the picture's back pointers are left out, because the two callers treat
    // them differently.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_iBmpIndex = m_iBmpIndex;
    // A clone keeps this reference as it is; for a pasted copy ShareSourcePicture replaces it.
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_iCmdIndex = m_iCmdIndex;
    copy.m_strName = m_strName;
    copy.m_SeqTag = m_SeqTag;
    copy.m_iPageBgIndex = m_iPageBgIndex;
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_bShow = m_bShow;
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_strPicList = m_strPicList;
    copy.m_strPicDir = m_strPicDir;
    copy.picsCnt = picsCnt;
    copy.iShowStyle = iShowStyle;
    copy.videoDelays = videoDelays;
    copy.m_iFirstContent = m_iFirstContent;
    copy.m_iListSel = m_iListSel;
    copy.bRunStart = bRunStart;
    copy.m_strClickFunc = m_strClickFunc;
    copy.m_strSwitchFunc = m_strSwitchFunc;
    copy.m_strToPage = m_strToPage;
    // The record does not hold this row, so it survives copying but not saving and loading.
    copy.m_wToPageSel = m_wToPageSel;
    copy.m_cKeyTrigger = m_cKeyTrigger;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
    copy.m_iResource = m_iResource;
    copy.m_iSpare1 = m_iSpare1;
    copy.m_clrSpare1 = m_clrSpare1;
    copy.m_clrSpare2 = m_clrSpare2;
    copy.m_cSpareA = m_cSpareA;
    copy.m_cSpareB = m_cSpareB;
    copy.m_cSpareC = m_cSpareC;
    copy.m_cSpareD = m_cSpareD;
    copy.m_strSpare1 = m_strSpare1;
    copy.m_strSpare2 = m_strSpare2;
}

std::unique_ptr<CItemBase> CItemVideo::Clone() {
    // Always a copy, also for an owner whose pool entry is empty: the undo ring relies on it.
    auto copy = std::make_unique<CItemVideo>();
    CopyTo(*copy);
    copy->m_rcDraw = m_rcDraw;
    // The picture now names the clone as its item. MakePasteCopy leaves this out, since there the
    // source goes on owning the picture.
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

std::unique_ptr<CItemVideo> CItemVideo::MakePasteCopy() {
    auto copy = std::make_unique<CItemVideo>();
    CopyTo(*copy);
    // Has to follow CopyTo, which would otherwise put the source's own reference over the shared
    // mark.
    pi::ShareSourcePicture(*copy, *this);
    // Replaces the name CopyTo brought along, so that the pasted video does not carry the same
    // name as its source.
    copy->m_strName = NextItemName("ID_VIDEO_");
    return copy;
}

// ---- Record ----

void CItemVideo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The record takes the index from this helper instead of m_iBmpIndex; loading reads it
        // back into m_iBmpIndex.
        const int nStored = pi::StoredPictureIndex(*this);
        // The archive has no field names, so this order and the types must match the reading chain
        // below exactly. A field added on one side alone would shift everything after it.
        ar << m_ptTopLeft << m_ptBottomRight << m_SeqTag << m_iPageBgIndex << m_bShow << m_strName
           << iShowStyle << m_iFirstContent << m_iListSel << videoDelays << bRunStart << picsCnt
           << m_strPicDir << m_strPicList << m_clrSpare1 << m_cSpareA << m_cSpareB << m_clrSpare2
           << m_cSpareC << m_cSpareD << m_strToPage << m_strClickFunc << m_cPageIndex << m_strSpare1
           << m_strSwitchFunc << m_cKeyTrigger << nStored << iRefBmpIndex << m_iAddrBytes
           << m_iSeqByte << m_iSpare1 << m_strSpare2 << m_iResource << m_wRecordVersion;
        pi::StoreOwnedObject(ar, *this);
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    ar >> m_SeqTag >> m_iPageBgIndex >> m_bShow >> m_strName >> iShowStyle >> m_iFirstContent >>
        m_iListSel >> videoDelays >> bRunStart >> picsCnt >> m_strPicDir >> m_strPicList >>
        m_clrSpare1 >> m_cSpareA >> m_cSpareB >> m_clrSpare2 >> m_cSpareC >> m_cSpareD >>
        m_strToPage >> m_strClickFunc >> m_cPageIndex >> m_strSpare1 >> m_strSwitchFunc >>
        m_cKeyTrigger >> m_iBmpIndex >> iRefBmpIndex >> m_iAddrBytes >> m_iSeqByte >> m_iSpare1 >>
        m_strSpare2 >> m_iResource >> m_wRecordVersion;
    pi::FinishLoad(*this, first, second);
    // The answer depends on the share reference just read. A sharing copy has no object in the
    // archive, and trying to read one would take bytes that belong to whatever comes next.
    if (pi::OwnsPicture(*this)) {
        pCurItemVideo = this;
        pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CVideoObj), {});
    }
    // Stands outside the ownership test, so sharing copies are counted too.
    pi::RaiseItemSeq(m_SeqTag);
}

// ---- Mouse (the item moves, it is not resized) ----

int CItemVideo::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

int CItemVideo::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemVideo::OnLButtonDown(int x, int y) {
    return pi::OnLButtonDownAtOnce(*this, x, y);
}

int CItemVideo::OnLButtonUp(int, int) {
    // Ends the drag; the release position is not used.
    m_bDragging = 0;
    return 0;
}

int CItemVideo::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    return pi::OnMouseMoveWhole(*this, pCanvas, x0, y0, x1, y1);
}

void CItemVideo::SyncDrawRect() {
    // The two corners are the master values and the draw rectangle is rebuilt from them.
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemVideo::Draw(CDC* pDC, CZarnDoc*) {
    // The cast gives null both for a missing object and for one of another class, so either case
    // draws nothing.
    auto* pObj = dynamic_cast<CVideoObj*>(pi::DrawnObject(*this));
    if (pObj == nullptr || pDC == nullptr)
        return;
    // Relinks an object that names an item but has no owner interface set. The ownership test
    // keeps a sharing copy from taking over a picture that belongs to another video.
    if (pObj->m_pItem != nullptr && pObj->GetOwnerItem() == nullptr && pi::OwnsPicture(*this))
        pObj->LinkOwnerItem(this);
    pObj->DrawPicture(pDC, m_ptTopLeft, m_ptBottomRight);
}

void CItemVideo::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    // The block and page in the line are the picture object's, so a video without one gets no
    // line.
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"视频：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemVideo::GetCaption() {
    return CString(u8"视频_") + m_strName;
}

// ---- Display commands ----

void CItemVideo::WriteFlashPictureCmd(CCommandWriter& w) {
    // These conditions are repeated in GetFlashPictureCmdLength. If one changes, the other must
    // follow, or the announced length would differ from the bytes written.
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || m_bShow == 0)
        return;
    if (pi::IsEightColourSmallPage(m_pDoc)) {
        pi::WriteSmallPageFlashCmd(*this, *pObj, w, 'p');
        return;
    }
    w.Esc('p');
    // The number goes out low byte first: 5 becomes 05 00.
    w.Word(m_iCmdIndex);
}

int CItemVideo::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr || m_bShow == 0)
        return 0;
    // Small page: ESC, 'p', block and page make 4 bytes, x and y 4 more, half width and height 2,
    // so 10. Otherwise ESC, 'p' and the two-byte number make 4.
    return pi::IsEightColourSmallPage(m_pDoc) ? 10 : 4;
}

// ---- Popup menu ----

int CItemVideo::OnRButtonDown(UINT, int, int) {
    // Done before the menu opens, so that an owning video is already the current one when a
    // command is chosen.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false},
                  {ID_ITEM_EXPORT, "导出", false, true},
                  {ID_ITEM_COPY, "复制", false, true}});
    return 0;
}

void CItemVideo::SetMenuTarget() {
    // A copy that shows another video's picture offers nothing of its own.
    if (!pi::OwnsPicture(*this))
        return;
    pCurItemVideo = this;
    theApp.m_iMenuItemKind = kind::Video;
}
