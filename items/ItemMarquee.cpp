/*
 * Models a rectangle item that paints itself in m_nColorWord but goes to the display as a
 * background rectangle in the colour code of m_cBgRow and m_cBgCol. CommandBytes is the one source
 * for the three command methods, so length and content follow the same rule. Clone and
 * MakePasteCopy both go through CopyTo and differ in the name they leave on the copy. On loading,
 * Serialize fits the corners to the screen and derives m_nWidth from them.
 */
#include "items/ItemMarquee.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/TextCommand.h"
#include "platform/core/Trace.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

IMPLEMENT_SERIAL(CItemMarquee, CItemBase, 1)

namespace {}  // namespace

CItemMarquee::CItemMarquee() {
    m_nItemType = kind::Marquee;
    m_bSelected = 0;
    m_strEventFunc = "Marquee_click(void)";
    // The member initialisers have run by now, so this takes m_clrBg's 0x424264 and a new item
    // paints in its background colour.
    m_nColorWord = m_clrBg;
}

CItemMarquee::CItemMarquee(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD,
                           int iStyle) {
    m_ptTopLeft = CPoint(x, y);
    // Both corners start at the click, so the item yields no command until they differ.
    m_ptBottomRight = CPoint(x, y);
    m_clrColor = clrColor;
    m_cColorRow = cColorRow;
    m_cColorCol = cColorCol;
    m_iStyle = iStyle;
    m_strEventFunc = "Marquee_click(void)";
    m_nColorWord = m_clrBg;
    m_strMarqueeId = NextItemName("ID_MARQUEE_");
    theApp.SaveConf();
    m_nItemType = kind::Marquee;
    m_bSelected = 1;
    m_bDragging = 1;
    m_bCreating = 0;
    m_iHandle = 5;
}

CItemMarquee::~CItemMarquee() {
    // Another marquee may be the menu target by now, and that pointer must stay.
    if (pCurItemMarquee == this)
        pCurItemMarquee = nullptr;
}

// ---- Copies ----

void CItemMarquee::CopyTo(CItemMarquee& copy) const {
    // A field added to the class has to be added here as well, or clones and pasted items fall
    // back to the constructor's value for it.
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_dwReserved = m_dwReserved;
    copy.m_nColorWord = m_nColorWord;
    copy.m_iStyle = m_iStyle;
    copy.m_cReservedB = m_cReservedB;
    copy.m_cReservedA = m_cReservedA;
    copy.m_strMarqueeId = m_strMarqueeId;
    copy.m_strEventFunc = m_strEventFunc;
    copy.m_strReserved = m_strReserved;
    copy.m_sPageOffsetX = m_sPageOffsetX;
    copy.m_sPageOffsetY = m_sPageOffsetY;
    copy.m_iFontSize = m_iFontSize;
    copy.m_clrFg = m_clrFg;
    copy.m_cFgCol = m_cFgCol;
    copy.m_cFgRow = m_cFgRow;
    copy.m_clrFocus = m_clrFocus;
    copy.m_cFocusCol = m_cFocusCol;
    copy.m_cFocusRow = m_cFocusRow;
    copy.m_clrBg = m_clrBg;
    copy.m_cBgCol = m_cBgCol;
    copy.m_cBgRow = m_cBgRow;
    copy.m_cScaleX = m_cScaleX;
    copy.m_cScaleY = m_cScaleY;
    copy.m_iAlignType = m_iAlignType;
    copy.m_iStayTime = m_iStayTime;
    copy.m_cKeyNum = m_cKeyNum;
    copy.m_cCtrlBgType = m_cCtrlBgType;
    copy.m_cEventParam = m_cEventParam;
    copy.m_wInterTime = m_wInterTime;
    copy.m_wMoveV = m_wMoveV;
    copy.m_cShowType = m_cShowType;
    copy.m_cMoveType = m_cMoveType;
    copy.m_strItemWords = m_strItemWords;
    copy.m_iFirstRec = m_iFirstRec;
    copy.m_iLToLLen = m_iLToLLen;
    copy.m_iPenWidth = m_iPenWidth;
    copy.m_bSelected = m_bSelected;
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_nWidth = m_nWidth;
    copy.m_pDoc = m_pDoc;
    copy.m_nItemType = kind::Marquee;
    copy.CalcHandles();
}

// The clone keeps the marquee's name, so both carry one ID; MakePasteCopy is the one that gives
// out a new name.
std::unique_ptr<CItemBase> CItemMarquee::Clone() {
    auto copy = std::make_unique<CItemMarquee>();
    CopyTo(*copy);
    return copy;
}

std::unique_ptr<CItemMarquee> CItemMarquee::MakePasteCopy() {
    auto copy = std::make_unique<CItemMarquee>();
    CopyTo(*copy);
    // Replaces the name CopyTo has just brought over, so it has to come second; the event function
    // stays that of the original.
    copy->m_strMarqueeId = NextItemName("ID_MARQUEE_");
    return copy;
}

// ---- Record ----

void CItemMarquee::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The colours are cast to DWORD to fix their size in the record. Loading must follow this
        // exact order, as the fields carry no tags.
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_dwReserved << m_nColorWord
           << m_iStyle << m_cReservedB << m_cReservedA << m_strMarqueeId << m_strEventFunc
           << m_strReserved << m_sPageOffsetX << m_sPageOffsetY << m_iFontSize
           << static_cast<DWORD>(m_clrFg) << m_cFgCol << m_cFgRow << static_cast<DWORD>(m_clrFocus)
           << m_cFocusCol << m_cFocusRow << static_cast<DWORD>(m_clrBg) << m_cBgCol << m_cBgRow
           << m_cScaleX << m_cScaleY << m_iAlignType << m_iStayTime << m_cKeyNum << m_cCtrlBgType
           << m_cEventParam << m_wInterTime << m_wMoveV << m_cShowType << m_cMoveType
           << m_strItemWords << m_iFirstRec << m_iLToLLen;
        return;
    }
    // The class decides the kind; the stored one is read past.
    int storedKind = 0;
    CPoint first;
    CPoint second;
    DWORD clrFg = 0;
    DWORD clrFocus = 0;
    DWORD clrBg = 0;
    ar >> storedKind >> first >> second >> m_dwReserved >> m_nColorWord >> m_iStyle >>
        m_cReservedB >> m_cReservedA >> m_strMarqueeId >> m_strEventFunc >> m_strReserved >>
        m_sPageOffsetX >> m_sPageOffsetY >> m_iFontSize >> clrFg >> m_cFgCol >> m_cFgRow >>
        clrFocus >> m_cFocusCol >> m_cFocusRow >> clrBg >> m_cBgCol >> m_cBgRow >> m_cScaleX >>
        m_cScaleY >> m_iAlignType >> m_iStayTime >> m_cKeyNum >> m_cCtrlBgType >> m_cEventParam >>
        m_wInterTime >> m_wMoveV >> m_cShowType >> m_cMoveType >> m_strItemWords;
    m_clrFg = clrFg;
    m_clrFocus = clrFocus;
    m_clrBg = clrBg;
    // An older page ends the record at the text; the two fields then keep their values, 0 and 5 in
    // a freshly built item.
    if (CurrentLoadContext().bNewFormat)
        ar >> m_iFirstRec >> m_iLToLLen;
    ScaleLoadedCorners(&first, &second);
    m_ptTopLeft = first;
    m_ptBottomRight = second;
    // Both edge columns count, so x from 10 to 109 gives 100. Stored corners can lie too far apart
    // for int, hence the wrapping helpers.
    m_nWidth = wrapint::Add(wrapint::Sub(second.x, first.x), 1);
    m_nItemType = kind::Marquee;
    m_bCreating = 0;
}

// ---- Drawing, tree line, caption ----

void CItemMarquee::Draw(CDC* pDC, CZarnDoc*) {
    if (theApp.m_bTraceItems) {
        trace::Printf("Marq %d,%d,%d,%d ;", m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                      m_ptBottomRight.y);
    }
    CPen pen(PS_SOLID, 1, m_nColorWord);
    CBrush brush(m_nColorWord);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    // The pen and brush are locals that must not be selected in the DC when their destructors
    // delete them, so the old pair goes back first.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void CItemMarquee::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"滚动框：ID=%s， 左上角(%d,%d),右下角(%d,%d),背景颜色 %X%X",
                m_strMarqueeId.GetString(), m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, m_cBgRow, m_cBgCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemMarquee::GetCaption() {
    return CString(u8"滚动框_") + m_strMarqueeId;
}

// ---- Display command ----

std::vector<BYTE> CItemMarquee::CommandBytes() const {
    std::vector<BYTE> out;
    // Nothing is sent when the corners coincide or the background is not a solid colour. As
    // m_cCtrlBgType starts at 1, a new marquee yields no bytes until that becomes 0.
    if (m_ptTopLeft == m_ptBottomRight || m_cCtrlBgType != 0)
        return out;
    out = {0x1B, 'A', textcmd::ColourCode(m_cBgRow, m_cBgCol)};
    textcmd::AppendWord(out, m_ptTopLeft.x);
    textcmd::AppendWord(out, m_ptTopLeft.y);
    textcmd::AppendWord(out, m_ptBottomRight.x);
    textcmd::AppendWord(out, m_ptBottomRight.y);
    return out;
}

// Builds the bytes just to count them, which keeps the length right when CommandBytes changes.
int CItemMarquee::GetCommandLength() {
    return static_cast<int>(CommandBytes().size());
}

int CItemMarquee::BuildCommand(int, CByteArray* pOut) {
    return textcmd::PutGrow(CommandBytes(), pOut);
}

std::pair<int, int> CItemMarquee::BuildCommandVector(int, CByteArray* pOut, int nPos) {
    return textcmd::PutGrowAt(CommandBytes(), pOut, nPos);
}

// ---- Popup menu ----

int CItemMarquee::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制", true}});
    return 0;
}

void CItemMarquee::SetMenuTarget() {
    // Pointer and kind are set together so that the kind tells which target pointer is current.
    pCurItemMarquee = this;
    theApp.m_iMenuItemKind = kind::Marquee;
}
