/*
 * Builds, stores, draws and moves a page's picture buttons and writes their press command. The
 * picture itself lives in the pool theApp.m_bmpObjArray; a button holds an index into it and
 * iRefBmpIndex, which tells the pictureitem helpers whether the button owns that entry or shares
 * it. Loading and drawing both leave the top-left corner in m_wLastX and m_wLastY, and the next
 * Draw compares against it to move the texts lying on the button. pCurItemButton is shared with
 * the rest of the program: loading, the popup menu and the export of selected buttons set it, and
 * the destructor clears it.
 */
#include "widgets/ItemButton.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemFont.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/ItemPageHost.h"
#include "pictures/ButtonObj.h"
#include "platform/core/Trace.h"
#include "platform/core/WrapInt.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemButton, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// Set in a main button's m_SeqTag while it has a pressed companion. The 13 bits below it (0x1FFF)
// are the number by which that companion is looked up.
constexpr WORD kCompanionFlag = 0x2000;

}  // namespace

CItemButton::CItemButton() {
    m_nItemType = kind::Button;
    m_bSelected = 0;
    m_bDragging = 0;
    m_bShow = 1;
    m_wRecordVersion = kRecordVersion;
}

CItemButton::CItemButton(int x, int y, const CString& strPicturePath) : CItemButton() {
    InitNewButton(x, y, strPicturePath, -1);
}

CItemButton::CItemButton(int x, int y, const CString& strPicturePath, int nPoolIndex)
    : CItemButton() {
    InitNewButton(x, y, strPicturePath, nPoolIndex);
}

// Shared by both creating constructors. m_ptBottomRight is not set here: the picture object
// receives this button and fills in the size, so nothing before its construction may rely on the
// bottom-right corner.
void CItemButton::InitNewButton(int x, int y, const CString& strPicturePath, int nPoolIndex) {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    m_SeqTag = ++theApp.m_wItemSeq;
    // The title of the picture file becomes the default event function: a title of start gives
    // start_click(void).
    m_strClickFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_click(void)";
    // The object sizes the button to its picture and takes the next free flash place.
    auto* pObj = new CButtonObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // An index outside the pool appends instead of failing. With 5 entries, -1 and 5 both append
    // as entry 5, while 4 replaces the last one.
    if (nPoolIndex < 0 || nPoolIndex >= pool.GetSize()) {
        // Read before Add, when the size is still the index that the new entry will get.
        m_iBmpIndex = pool.GetSize();
        pool.Add(pObj);
    } else {
        // The entry's previous picture has no other owner: items refer to pool entries by
        // index only, so the new picture takes its place for every one of them.
        m_iBmpIndex = nPoolIndex;
        CObject* pOld = pool[nPoolIndex];
        // The slot takes the new object before the old one is deleted, so the pool holds no
        // pointer to a deleted object. An empty slot is fine, since deleting null does nothing.
        pool.SetAt(nPoolIndex, pObj);
        delete pOld;
    }
    // The key is made from the pool index, so this must follow the branch above that settles
    // m_iBmpIndex.
    iRefBmpIndex = theApp.m_sharedKeys.NewKey(kind::Button, m_iBmpIndex);
    pObj->m_byAlphaMode = 0;
    m_strName = NextItemName("ID_BTN_");
    // Repeated here because the bottom-right corner is known only after the picture object has
    // sized the button.
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

// The picture is released first, while the index and the sharing mark are still intact. Clearing
// pCurItemButton afterwards keeps a later menu command from reaching a destroyed button.
CItemButton::~CItemButton() {
    pi::ReleasePicture(*this);
    if (pCurItemButton == this)
        pCurItemButton = nullptr;
}

// ---- Copies ----

void CItemButton::CopyTo(CItemButton& copy) const {
    // Fields are copied one by one, so a new member must be added here or both Clone and
    // MakePasteCopy lose it. The draw rectangle is not in this list: Clone copies it itself, and a
    // pasted button gets it once it has been placed.
    CopyBaseTo(copy);
    copy.m_nItemType = m_nItemType;
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_bSelected = m_bSelected;
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_pDoc = m_pDoc;
    // Index and sharing mark are copied as they stand, so for a moment both buttons claim the
    // picture in the same way. The callers settle this afterwards, Clone with MoveBackPointers and
    // MakePasteCopy with ShareSourcePicture.
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_iCmdIndex = m_iCmdIndex;
    copy.m_strName = m_strName;
    copy.m_SeqTag = m_SeqTag;
    copy.m_iPageBgIndex = m_iPageBgIndex;
    copy.m_strPageName = m_strPageName;
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_bShow = m_bShow;
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_wLastX = m_wLastX;
    copy.m_wLastY = m_wLastY;
    copy.m_bLastKnown = m_bLastKnown;
    copy.m_cClickShow = m_cClickShow;
    copy.m_strToPage = m_strToPage;
    copy.m_strClickFunc = m_strClickFunc;
    copy.m_wToPageSel = m_wToPageSel;
    copy.m_wSwitchDelay = m_wSwitchDelay;
    copy.m_wAux1 = m_wAux1;
    copy.m_wAux2 = m_wAux2;
    copy.m_sToPageOffX = m_sToPageOffX;
    copy.m_sToPageOffY = m_sToPageOffY;
    copy.m_cEventKind = m_cEventKind;
    copy.m_cInputChar = m_cInputChar;
    copy.m_cInitState = m_cInitState;
    copy.m_cKeyTrigger = m_cKeyTrigger;
    copy.m_bInGrid = m_bInGrid;
    copy.m_bRedrawErase = m_bRedrawErase;
    copy.m_cSwitchEffect = m_cSwitchEffect;
    copy.m_cInputKind = m_cInputKind;
    copy.m_bRunAfterLoad = m_bRunAfterLoad;
    copy.m_bLowerLayer = m_bLowerLayer;
    copy.m_bTouchOp = m_bTouchOp;
    copy.m_strInput = m_strInput;
    copy.m_iAddr = m_iAddr;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iAddrBit = m_iAddrBit;
    copy.m_iReturnType = m_iReturnType;
    copy.m_strReturnValue = m_strReturnValue;
    copy.m_bKeepAlpha = m_bKeepAlpha;
}

// The clone stands for the same button: it keeps the tag, the name and the last drawn position, so
// its next drawing still carries the texts.
std::unique_ptr<CItemBase> CItemButton::Clone() {
    auto copy = std::make_unique<CItemButton>();
    CopyTo(*copy);
    copy->m_rcDraw = m_rcDraw;
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

std::unique_ptr<CItemButton> CItemButton::MakePasteCopy() {
    auto copy = std::make_unique<CItemButton>();
    CopyTo(*copy);
    // Must follow CopyTo, which would otherwise overwrite the sharing mark with the source's own
    // key.
    pi::ShareSourcePicture(*copy, *this);
    copy->m_strName = pi::BumpedPasteName(m_strName);
    // The copy is placed elsewhere: the texts on its source stay where they are.
    copy->m_bLastKnown = false;
    return copy;
}

// ---- Record ----

void CItemButton::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Set on every store, because the two return fields written at the end are read back only
        // under this version. A button loaded from a record with another version is thus upgraded
        // when saved.
        m_wRecordVersion = kRecordVersion;
        // Background index 5, touch 1 and input kind 1 pack to 0x00110005. The mask keeps a
        // negative index out of the upper bits. m_bTouchOp is not masked, so it must stay within 0
        // to 15 or it runs into the input kind.
        const int packedTouch = static_cast<int>((static_cast<DWORD>(m_iPageBgIndex) & 0xFFFF) |
                                                 (static_cast<DWORD>(m_bTouchOp) << 16) |
                                                 (static_cast<DWORD>(m_cInputKind) << 20));
        // Address 1 with 0x20 address bytes packs to 0x01000020. The reader keeps 7 bits of the
        // address and 12 of the bytes, so larger values do not survive a save.
        const int packedAddr = static_cast<int>((static_cast<DWORD>(m_iAddr) << 24) |
                                                (static_cast<DWORD>(m_iAddrBytes) & 0xFFF));
        const int nStored = pi::StoredPictureIndex(*this);
        // Fields carry no names or lengths, so this order and these widths must match the reading
        // chain below exactly. The signed offsets travel as WORD: -5 is written as 0xFFFB and cast
        // back to -5 on loading.
        ar << m_ptTopLeft << m_ptBottomRight << nStored << m_SeqTag << packedTouch << m_strPageName
           << m_bShow << m_cClickShow << m_strToPage << m_strClickFunc
           << static_cast<WORD>(m_sToPageOffX) << static_cast<WORD>(m_sToPageOffY) << m_wSwitchDelay
           << m_cEventKind << m_cInputChar << m_cInitState << m_cKeyTrigger << m_bInGrid
           << m_cPageIndex << m_bRunAfterLoad << m_bLowerLayer << m_wAux1 << m_wAux2
           << m_bRedrawErase << iRefBmpIndex << m_strInput << m_cSwitchEffect << packedAddr
           << m_iAddrBit << m_strName << m_wRecordVersion << m_iReturnType << m_strReturnValue;
        pi::StoreOwnedObject(ar, *this);
        return;
    }

    // The corners stay in locals until FinishLoad, which needs the other fields to be read first.
    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    // Nothing read so far tells the formats apart, so the choice comes from the load context,
    // which must be set before the first item is read.
    if (CurrentLoadContext().bNewFormat) {
        int packedTouch = 0;
        int packedAddr = 0;
        WORD offX = 0;
        WORD offY = 0;
        ar >> m_iBmpIndex >> m_SeqTag >> packedTouch >> m_strPageName >> m_bShow >> m_cClickShow >>
            m_strToPage >> m_strClickFunc >> offX >> offY >> m_wSwitchDelay >> m_cEventKind >>
            m_cInputChar >> m_cInitState >> m_cKeyTrigger >> m_bInGrid >> m_cPageIndex >>
            m_bRunAfterLoad >> m_bLowerLayer >> m_wAux1 >> m_wAux2 >> m_bRedrawErase >>
            iRefBmpIndex >> m_strInput >> m_cSwitchEffect >> packedAddr >> m_iAddrBit >>
            m_strName >> m_wRecordVersion;
        m_sToPageOffX = static_cast<short>(offX);
        m_sToPageOffY = static_cast<short>(offY);
        // Undoes the packing above: 0x00110005 gives index 5, touch 1 and input kind 1.
        m_iPageBgIndex = packedTouch & 0xFFFF;
        m_bTouchOp = (packedTouch >> 16) & 0xF;
        m_cInputKind = static_cast<BYTE>((packedTouch >> 20) & 0xF);
        m_iAddrBytes = packedAddr & 0xFFF;
        m_iAddr = (packedAddr >> 24) & 0x7F;
        // Records of other versions end at the version number. Reading the return fields from them
        // would consume bytes of the picture object that follows.
        if (m_wRecordVersion == kRecordVersion) {
            ar >> m_iReturnType >> m_strReturnValue;
            // A return type outside 0 to 2 falls back to 0, the default.
            if (m_iReturnType < 0 || m_iReturnType > 2)
                m_iReturnType = 0;
        } else {
            m_iReturnType = 0;
            m_strReturnValue.Empty();
        }
    } else {
        int packedIndex = 0;
        ar >> packedIndex;
        // For example 0x2FFF0007 gives pool index 7 and sharing mark 0x2FFF, a button that shows
        // another one's picture and has no object in the stream.
        m_iBmpIndex = packedIndex & 0x7FFF;
        iRefBmpIndex = static_cast<WORD>((packedIndex >> 16) & 0x7FFF);
        // The old record holds none of these, so they are set outright. The shown flag may still
        // be replaced by TakeLegacyFields when the picture object is read.
        m_iAddr = 1;
        m_iAddrBytes = 0;
        m_iAddrBit = 0;
        m_bShow = 1;
        m_bLowerLayer = 0;
        m_bRunAfterLoad = 0;
        m_bTouchOp = 1;
    }

    // Before the object: its flash page count is measured at the item's size on its page.
    pi::FinishLoad(*this, first, second);
    // A sharing button has no object behind its record, so trying to read one would take bytes
    // from whatever comes next.
    if (pi::OwnsPicture(*this)) {
        // Old picture records carry item fields; their reader is told which item is loading.
        pCurItemButton = this;
        pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CButtonObj), [this](CBaseObj& obj) {
            TakeLegacyFields(static_cast<CButtonObj&>(obj));
        });
    }
    // The stored corner counts as the last drawn position, so a loaded button that is moved before
    // its first drawing still carries its texts.
    m_wLastX = static_cast<WORD>(m_ptTopLeft.x);
    m_wLastY = static_cast<WORD>(m_ptTopLeft.y);
    m_bLastKnown = true;
    // Comes after the object because TakeLegacyFields may have replaced m_SeqTag; the running
    // counter has to see the final tag.
    pi::RaiseItemSeq(m_SeqTag);
}

void CItemButton::TakeLegacyFields(CButtonObj& obj) {
    // Without legacy fields the values read by Serialize stand.
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    // Version 4 lacks the page background index, page name, shown flag, keep-alpha flag and
    // page index, and ends with the return type and value.
    const bool v4 = f.m_wVersion == 4;
    // Fields are found by position alone, so the statements below must keep the record's order,
    // with one step of i for each field. The click mode, for instance, is field 1 in version 4 and
    // field 4 otherwise.
    int i = 0;
    m_SeqTag = static_cast<WORD>(f.Int(i++));
    if (!v4) {
        m_iPageBgIndex = static_cast<int>(f.Int(i++));
        m_strPageName = f.Str(i++);
        m_bShow = static_cast<int>(f.Int(i++));
    }
    m_cClickShow = static_cast<BYTE>(f.Int(i++));
    m_strToPage = f.Str(i++);
    m_strClickFunc = f.Str(i++);
    m_sToPageOffX = static_cast<short>(f.Int(i++));
    m_sToPageOffY = static_cast<short>(f.Int(i++));
    m_wSwitchDelay = static_cast<WORD>(f.Int(i++));
    m_cEventKind = static_cast<BYTE>(f.Int(i++));
    m_cInputChar = static_cast<BYTE>(f.Int(i++));
    m_cInitState = static_cast<BYTE>(f.Int(i++));
    m_strName = f.Str(i++);
    m_cKeyTrigger = static_cast<BYTE>(f.Int(i++));
    if (!v4) {
        m_bKeepAlpha = static_cast<int>(f.Int(i++));
        m_cPageIndex = static_cast<BYTE>(f.Int(i++));
    }
    m_wAux1 = static_cast<WORD>(f.Int(i++));
    m_wAux2 = static_cast<WORD>(f.Int(i++));
    m_bInGrid = static_cast<int>(f.Int(i++));
    ++i;  // whether the tag named no companion: no current field keeps it
    // Both fields must be present. In version 4, i is 16 here, so at least 18 fields are needed; a
    // shorter record leaves the return type and value unchanged.
    if (v4 && i + 1 < f.Count()) {
        m_iReturnType = static_cast<int>(f.Int(i++));
        m_strReturnValue = f.Str(i++);
    }
    // Frees the legacy fields, to which f refers, so f must not be used after this. A second call
    // would return at the first check.
    obj.m_pLegacyItem.reset();
}

// ---- Mouse ----

int CItemButton::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

int CItemButton::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemButton::OnLButtonDown(int x, int y) {
    trace::Printf("CItemButton::OnLButtonDown---------------------------------");
    return pi::OnLButtonDown(*this, x, y);
}

int CItemButton::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemButton::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // The button never waits after the selecting click.
    m_iClickDelay = 0;
    return pi::OnMouseMove(*this, pCanvas, x0, y0, x1, y1);
}

void CItemButton::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

CBaseObj* CItemButton::ShownObject() {
    // The companion's picture is used only when the button starts pressed and its tag says that it
    // has a companion; otherwise the button's own picture is drawn.
    if (m_cInitState == 0 || (m_SeqTag & kCompanionFlag) == 0)
        return pi::DrawnObject(*this);
    IItemPageHost* pHost = ItemPageHostOf(m_pDoc);
    if (pHost == nullptr)
        return nullptr;
    // Tag 0x2005 looks up the button with number 5. The result is a pool index, which is then
    // turned into the object.
    return pi::PoolObject(pHost->FindButtonByKeyCode(m_SeqTag & 0x1FFF));
}

void CItemButton::Draw(CDC* pDC, CZarnDoc* pDoc) {
    // Hiding takes effect in the preview only; while editing, a hidden button is still drawn so
    // that it can be selected.
    if (theApp.m_bPreview && m_bShow == 0)
        return;
    // Leaves before the last position is updated, so a move made while the picture is missing
    // still counts at the next full drawing.
    if (pi::PoolObject(m_iBmpIndex) == nullptr)
        return;
    pi::DrawPictureObject(*this, ShownObject(), pDC);
    // Must come before the last position is overwritten, since the move is the difference between
    // the two. The position is then updated even if CarryTexts declined to act, so a group drag is
    // not applied to the texts a second time later.
    CarryTexts(pDoc != nullptr ? pDoc : m_pDoc);
    m_wLastX = static_cast<WORD>(m_ptTopLeft.x);
    m_wLastY = static_cast<WORD>(m_ptTopLeft.y);
    m_bLastKnown = true;
}

void CItemButton::CarryTexts(CZarnDoc* pDoc) {
    if (!m_bLastKnown)
        return;
    // The last position is an unsigned 16-bit value, so a corner at -10 was kept as 65526. Cutting
    // the difference to a short restores the true move: from there to 5 gives -65521, whose low 16
    // bits are 15.
    const short dx = static_cast<short>(wrapint::Sub(m_ptTopLeft.x, m_wLastX));
    const short dy = static_cast<short>(wrapint::Sub(m_ptTopLeft.y, m_wLastY));
    if (dx == 0 && dy == 0)
        return;
    // Several items dragged together move their texts themselves.
    if (theApp.m_iToolKind == kind::ToolMultiSelect || theApp.m_bRubberBand)
        return;
    IItemPageHost* pHost = ItemPageHostOf(pDoc);
    if (pHost == nullptr)
        return;
    // The button has already moved, so its old rectangle is its present one minus the move. A
    // button dragged from 100..200 to 110..210 has dx 10: a text at 120..180 lay inside and goes
    // to 130..190, while one that crossed an edge stays.
    for (CItemBase* pItem : pHost->GetCurrentItems()) {
        if (pItem->m_nItemType != kind::Text)
            continue;
        auto* pText = dynamic_cast<CItemFont*>(pItem);
        if (pText == nullptr)
            continue;
        // The texts that lay within the button where it was drawn last.
        if (pText->m_ptTopLeft.x >= wrapint::Sub(m_ptTopLeft.x, dx) &&
            pText->m_ptBottomRight.x <= wrapint::Sub(m_ptBottomRight.x, dx) &&
            pText->m_ptTopLeft.y >= wrapint::Sub(m_ptTopLeft.y, dy) &&
            pText->m_ptBottomRight.y <= wrapint::Sub(m_ptBottomRight.y, dy))
            pText->MoveBy(dx, dy);
    }
}

// A button without a pool object gets no line, because the block and page shown come from that
// object.
void CItemButton::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"按钮：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemButton::GetCaption() {
    return CString(u8"按钮_") + m_strName;
}

// ---- Display commands ----

void CItemButton::WriteFlashPictureCmd(CCommandWriter& w) {
    // These three conditions must stay the same as in GetFlashPictureCmdLength, or the announced
    // length and the bytes written disagree.
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || m_bShow == 0 || !pi::IsEightColourSmallPage(m_pDoc))
        return;
    // Writes the first 10 bytes, up to the height. The alpha mode and the two words add the
    // remaining 5.
    pi::WriteSmallPageFlashCmd(*this, *pObj, w, 'o');
    w.Byte(pObj->m_byAlphaMode);
    w.Word(m_wAux1);
    w.Word(m_wAux2);
}

int CItemButton::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr || m_bShow == 0 || !pi::IsEightColourSmallPage(m_pDoc))
        return 0;
    // Two command bytes, block, page, four for the position, two for the size, one alpha byte and
    // two words. Change this together with WriteFlashPictureCmd.
    return 15;
}

// ---- Popup menu ----

int CItemButton::OnRButtonDown(UINT, int, int) {
    // The target is set before the menu opens, so that a chosen command finds this button in
    // pCurItemButton.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false},
                  {ID_ITEM_COPY, "复制", false, true},
                  {ID_ITEM_EXPORT, "导出", false, false}});
    return 0;
}

void CItemButton::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::Button;
    pCurItemButton = this;
    trace::Printf("AddObjRefAddObjRefAddObjRefAddObjRef===popMenuCtlr=%d", m_nItemType);
}

// ---- Export of selected buttons ----

void CItemButton::SerializeSelectedButtons(CArchive& ar, CZarnDoc* pDoc) {
    if (!ar.IsStoring())
        return;
    IItemPageHost* pHost = ItemPageHostOf(pDoc);
    if (pHost == nullptr)
        return;
    trace::Printf(u8" CItemButton::Serialize Mul.IsStoring 多选写入 =");
    const std::vector<CItemBase*> items = pHost->GetCurrentItems();
    int nWritten = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* pButton = dynamic_cast<CItemButton*>(items[i]);
        // The cast already rejects other classes and null entries; the rest narrows the list to
        // selected items of the button kind.
        if (pButton == nullptr || pButton->m_nItemType != kind::Button || !pButton->m_bSelected)
            continue;
        trace::Printf(u8" CItemButton::Serialize ar.IsStoring 写入 m_iCurrIndex = %d",
                      static_cast<int>(i));
        pButton->SetMenuTarget();
        // An index at the pool's size names no entry either.
        if (pButton->m_iBmpIndex < 0 || pButton->m_iBmpIndex >= theApp.m_bmpObjArray.GetSize())
            break;
        trace::Printf("CItemButton CItemButton::SerializerrIndex = %d", static_cast<int>(i));
        trace::Printf(u8" 图片索引b_pItem->m_iBmpIndex = %d", pButton->m_iBmpIndex);
        trace::Printf(u8" 图片索引b_pItem->iRefBmpIndex = %d", pButton->iRefBmpIndex);
        // A paste copy carries the picture it shows: the file is read where its source's pool
        // entry means nothing.
        pi::StoreWithOwnPicture(ar, *pButton);
        ++nWritten;
    }
    trace::Printf("CItemButton::Serialize Mulm_iCurrIndex=%d", static_cast<int>(items.size()));
    trace::Printf(u8" BUTTON_ITEM 个数=%d", nWritten);
}
