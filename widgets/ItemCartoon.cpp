/*
 * Ties an animation frame to its picture in the program-wide pool theApp.m_bmpObjArray. The
 * constructor that takes a file adds a CCartoonObj to the pool and keeps its index, and the
 * helpers in pictureitem then work from the item to that picture. Clone and MakePasteCopy both
 * start with CopyTo and differ in what they do about the picture afterwards. Loading reads the
 * item's own fields first and the picture object after them; an old record brings most item fields
 * inside that object, and TakeLegacyFields moves them over. The mouse methods mostly pass their
 * work to the shared helpers.
 */
#include "widgets/ItemCartoon.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "pictures/CartoonObj.h"
#include "pictures/PictureHost.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemCartoon, CItemBase, 1)

namespace pi = pictureitem;

WORD CItemCartoon::s_wTreeGroupTag = 0x804;

CItemCartoon::CItemCartoon() {
    m_nItemType = kind::Animation;
    m_bSelected = 0;
    m_bDragging = 0;
    m_bShow = 1;
}

CItemCartoon::CItemCartoon(CPoint pt, const CString& strPicturePath) : CItemCartoon() {
    m_ptTopLeft = pt;
    m_rcDraw.left = pt.x;
    m_rcDraw.top = pt.y;
    // Without an active page the index stays 0.
    if (const int nPageIndex = GetPictureHost().GetActivePageIndex(); nPageIndex >= 0)
        m_cPageIndex = static_cast<BYTE>(nPageIndex);
    m_clrPreviewBack = GetPictureHost().GetActivePageBackColor();
    // The counter is raised first and then used, so the new tag is one above the last one given
    // out.
    m_SeqTag = ++theApp.m_wItemSeq;
    auto* pObj = new CCartoonObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // Taken before pool.Add below, which appends: with 7 entries in the pool the index is 7, and
    // the new object lands there. Nothing may be added to the pool in between.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = theApp.m_sharedKeys.NewKey(kind::Animation, m_iBmpIndex);
    pObj->m_byAlphaMode = 0;
    m_strName = NextItemName("ID_CARTOON_");
    // A file title of "fox" gives "fox_gif_click(void)". The switch function uses the object's
    // m_strBmpName instead, so the object must exist by then.
    m_strClickFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_gif_click(void)";
    m_strSwitchFunc = pObj->m_strBmpName + "_switch(void)";
    pool.Add(pObj);
    // The item takes the picture's size: at (30, 40) a picture of 100 x 80 ends at (130, 120).
    m_ptBottomRight = CPoint(pt.x + pObj->GetBmpWidth(), pt.y + pObj->GetBmpHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemCartoon::~CItemCartoon() {
    // The picture sits in the pool and not in the item, so it does not go away with the members
    // and has to be released through the helper.
    pi::ReleasePicture(*this);
    if (pCurItemCartoon == this)
        pCurItemCartoon = nullptr;
}

// ---- Copies ----

void CItemCartoon::CopyTo(CItemCartoon& copy) const {
    // Serves both Clone and MakePasteCopy, so a field added to the class belongs here too, or both
    // copies start with its default. m_rcDraw is left out; Clone copies it by itself.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    // After these two lines both items name the same pool entry. The callers settle what that
    // means for the picture once CopyTo returns.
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
    copy.m_strSwitchFunc = m_strSwitchFunc;
    copy.ctDelays = ctDelays;
    copy.iShowStyle = iShowStyle;
    copy.iFirstPic = iFirstPic;
    copy.m_iSpare1 = m_iSpare1;
    copy.m_iCurFrame = m_iCurFrame;
    copy.strPicNote = strPicNote;
    copy.m_iSpare2 = m_iSpare2;
    copy.m_iSpare3 = m_iSpare3;
    copy.iSwitchStyle = iSwitchStyle;
    copy.m_clrSpare = m_clrSpare;
    copy.m_cSpareA = m_cSpareA;
    copy.m_cSpareB = m_cSpareB;
    copy.m_clrPreviewBack = m_clrPreviewBack;
    copy.m_cSpareC = m_cSpareC;
    copy.m_cSpareD = m_cSpareD;
    copy.bRunStart = bRunStart;
    copy.m_strToPage = m_strToPage;
    copy.m_strClickFunc = m_strClickFunc;
    copy.m_wToPageSel = m_wToPageSel;
    copy.m_strRefCartoon = m_strRefCartoon;
    copy.m_cKeyTrigger = m_cKeyTrigger;
    copy.m_iAddr = m_iAddr;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
}

std::unique_ptr<CItemBase> CItemCartoon::Clone() {
    auto copy = std::make_unique<CItemCartoon>();
    CopyTo(*copy);
    copy->m_rcDraw = m_rcDraw;
    // The picture object was built with a pointer to its item. The clone uses the same pool entry,
    // so the back pointers have to move to it.
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

std::unique_ptr<CItemCartoon> CItemCartoon::MakePasteCopy() {
    auto copy = std::make_unique<CItemCartoon>();
    CopyTo(*copy);
    // Must follow CopyTo, which would otherwise overwrite the shared reference with the source's
    // own iRefBmpIndex.
    pi::ShareSourcePicture(*copy, *this);
    copy->m_strName = NextItemName("ID_CARTOON_");
    return copy;
}

// ---- Record ----

void CItemCartoon::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Index 5 with touch flag 1 packs to 0x00010005. Loading gets back an index of 0 to 65535
        // and a flag of 0 to 15.
        const DWORD packedTouch =
            (static_cast<DWORD>(m_iPageBgIndex) & 0xFFFF) | (static_cast<DWORD>(m_bTouch) << 16);
        // m_iAddr 3 with m_iAddrBytes 0x120 packs to 0x03000120. The masks used in loading limit
        // the first to 0..127 and the second to 0..4095.
        const DWORD packedAddr =
            (static_cast<DWORD>(m_iAddr) << 24) | (static_cast<DWORD>(m_iAddrBytes) & 0xFFF);
        const int nStored = pi::StoredPictureIndex(*this);
        ar << m_ptTopLeft << m_ptBottomRight << m_SeqTag << packedTouch << m_strPageName << m_bShow
           << m_strName << iShowStyle << iFirstPic << m_iCurFrame << ctDelays << bRunStart
           << m_iSpare1 << m_iSpare2 << m_iSpare3 << strPicNote << m_clrSpare << m_cSpareA
           << m_cSpareB << m_clrPreviewBack << m_cSpareC << m_cSpareD << m_strToPage
           << m_strClickFunc << m_cPageIndex << m_strRefCartoon << m_strSwitchFunc << m_cKeyTrigger
           << nStored << iRefBmpIndex << packedAddr << m_iSeqByte << iSwitchStyle
           << m_wRecordVersion;
        // The object comes after the fields because the reader needs iRefBmpIndex to know whether
        // an object follows at all.
        pi::StoreOwnedObject(ar, *this);
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    // The item's fields hold no mark of their format, so the load context has to tell which layout
    // comes next.
    const bool bNewFormat = CurrentLoadContext().bNewFormat != 0;
    if (bNewFormat) {
        DWORD packedTouch = 0;
        DWORD packedAddr = 0;
        ar >> m_SeqTag >> packedTouch >> m_strPageName >> m_bShow >> m_strName >> iShowStyle >>
            iFirstPic >> m_iCurFrame >> ctDelays >> bRunStart >> m_iSpare1 >> m_iSpare2 >>
            m_iSpare3 >> strPicNote >> m_clrSpare >> m_cSpareA >> m_cSpareB >> m_clrPreviewBack >>
            m_cSpareC >> m_cSpareD >> m_strToPage >> m_strClickFunc >> m_cPageIndex >>
            m_strRefCartoon >> m_strSwitchFunc >> m_cKeyTrigger >> m_iBmpIndex >> iRefBmpIndex >>
            packedAddr >> m_iSeqByte >> iSwitchStyle >> m_wRecordVersion;
        m_iAddrBytes = static_cast<int>(packedAddr & 0xFFF);
        m_iAddr = static_cast<int>((packedAddr >> 24) & 0x7F);
        m_iPageBgIndex = static_cast<int>(packedTouch & 0xFFFF);
        m_bTouch = static_cast<int>((packedTouch >> 16) & 0xF);
    } else {
        // The remaining fields arrive later, with the picture object, through TakeLegacyFields.
        ar >> m_iBmpIndex;
    }

    // Before the object: its flash page count is measured at the item's size on its page.
    pi::FinishLoad(*this, first, second);
    // This condition has to match what was stored: reading an object that is not there, or passing
    // over one that is, would put the archive out of step for whatever follows.
    if (!bNewFormat || pi::OwnsPicture(*this)) {
        // Old picture records carry item fields; their reader is told which item is loading.
        pCurItemCartoon = this;
        // The callback lets the item take its fields from the loaded object. When the object
        // brings no legacy fields, TakeLegacyFields returns at once.
        const CBaseObj* pObj = pi::LoadOwnedObject(
            ar, *this, RUNTIME_CLASS(CCartoonObj),
            [this](CBaseObj& obj) { TakeLegacyFields(static_cast<CCartoonObj&>(obj)); });
        // Old records fixed their tag while they were read; a current record's tag is fixed
        // once its object is read.
        if (pObj != nullptr && bNewFormat)
            m_SeqTag = CCartoonObj::FixLoadedTag(m_SeqTag);
    }
    if (!bNewFormat) {
        // These values are set after the object is read, so they win over TakeLegacyFields: an old
        // item is shown whatever its record held in the shown flag.
        m_iAddr = 1;
        m_iAddrBytes = 0;
        m_iSeqByte = 0;
        iSwitchStyle = 0;
        m_bShow = 1;
    }
    // The tag is final only here, after the record, the legacy fields or FixLoadedTag have set it.
    // New items take ++m_wItemSeq, so the counter must not lag behind loaded tags.
    pi::RaiseItemSeq(m_SeqTag);
}

void CItemCartoon::TakeLegacyFields(CCartoonObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    // Version 1 lacks the page background index, page name, shown flag and the three values
    // behind the jump page.
    const bool v1 = f.m_wVersion == 1;
    // The fields have no names, just positions, so the order of the statements below is the
    // layout. A field that version 1 lacks does not advance i: m_strName is number 1 there and
    // number 4 otherwise.
    int i = 0;
    m_SeqTag = static_cast<WORD>(f.Int(i++));
    if (!v1) {
        m_iPageBgIndex = static_cast<int>(f.Int(i++));
        m_strPageName = f.Str(i++);
        m_bShow = static_cast<int>(f.Int(i++));
    }
    m_strName = f.Str(i++);
    iShowStyle = static_cast<int>(f.Int(i++));
    iFirstPic = static_cast<int>(f.Int(i++));
    m_iCurFrame = static_cast<int>(f.Int(i++));
    ctDelays = static_cast<int>(f.Int(i++));
    bRunStart = static_cast<int>(f.Int(i++));
    m_iSpare1 = static_cast<int>(f.Int(i++));
    m_iSpare2 = static_cast<int>(f.Int(i++));
    m_iSpare3 = static_cast<int>(f.Int(i++));
    strPicNote = f.Str(i++);
    m_clrSpare = static_cast<DWORD>(f.Int(i++));
    m_cSpareA = static_cast<BYTE>(f.Int(i++));
    m_cSpareB = static_cast<BYTE>(f.Int(i++));
    m_clrPreviewBack = static_cast<DWORD>(f.Int(i++));
    m_cSpareC = static_cast<BYTE>(f.Int(i++));
    m_cSpareD = static_cast<BYTE>(f.Int(i++));
    m_strToPage = f.Str(i++);
    if (!v1) {
        m_strClickFunc = f.Str(i++);
        m_cPageIndex = static_cast<BYTE>(f.Int(i++));
        m_strRefCartoon = f.Str(i++);
    }
    // Number 18 in version 1 and number 24 otherwise, which is a quick check after changing the
    // lines above.
    m_wRecordVersion = static_cast<WORD>(f.Int(i++));
    // Has to come last, as f refers to the object freed here. A second call then stops at the
    // first test.
    obj.m_pLegacyItem.reset();
}

// ---- Mouse (the item moves, it is not resized) ----

int CItemCartoon::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

int CItemCartoon::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemCartoon::OnLButtonDown(int x, int y) {
    return pi::OnLButtonDownAtOnce(*this, x, y);
}

int CItemCartoon::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemCartoon::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    return pi::OnMouseMoveWhole(*this, pCanvas, x0, y0, x1, y1);
}

void CItemCartoon::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemCartoon::Draw(CDC* pDC, CZarnDoc*) {
    // A hidden item disappears in the preview only; on the editing canvas it is still drawn.
    if (theApp.m_bPreview && m_bShow == 0)
        return;
    pi::DrawPoolPicture(*this, pDC);
}

void CItemCartoon::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    // Items of one group show one tag: a lost tag (0xFFFF) shows the group's.
    WORD wTag = m_SeqTag;
    // The test for 0xFFFF comes first because that value is also above 0x1FFF. A tag of 0x2005
    // shows as 2005 and becomes the group's tag; a lost tag after it shows 0x2005 & 0x1FFF, which
    // is 5. Tags up to 0x1FFF show as they are and leave the group's tag alone, so the result
    // depends on the order in which items are added.
    if (wTag == 0xFFFF)
        wTag = s_wTreeGroupTag & 0x1FFF;
    else if (wTag > 0x1FFF)
        s_wTreeGroupTag = wTag;
    CString line;
    line.Format(u8"动画图片：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), wTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemCartoon::GetCaption() {
    return CString(u8"动画_") + m_strName;
}

// ---- Display commands ----

void CItemCartoon::WriteFlashPictureCmd(CCommandWriter& w) {
    // The three conditions here are the same as in GetFlashPictureCmdLength. They must change
    // together, or the announced length and the bytes written would differ.
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || m_bShow == 0 || !pi::IsEightColourSmallPage(m_pDoc))
        return;
    pi::WriteSmallPageFlashCmd(*this, *pObj, w, 'p');
}

int CItemCartoon::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr || m_bShow == 0 || !pi::IsEightColourSmallPage(m_pDoc))
        return 0;
    // ESC, 'p', block and page make 4 bytes, x and y 4 more, half the width and the height the
    // last 2.
    return 10;
}

// ---- Popup menu ----

int CItemCartoon::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false},
                  {ID_ITEM_EXPORT, "导出---02", false, true},
                  {ID_ITEM_COPY, "复制", false, true}});
    return 0;
}

void CItemCartoon::SetMenuTarget() {
    // A copy that shows another animation's picture offers nothing of its own.
    if (!pi::OwnsPicture(*this))
        return;
    pCurItemCartoon = this;
    theApp.m_iMenuItemKind = kind::Animation;
}
