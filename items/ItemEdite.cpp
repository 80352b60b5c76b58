// The edit box: construction, copies, the stored record, the tree line, the display command and
// the popup menu. The masks are in ItemEditeMask.cpp, drawing and the digit pictures in
// ItemEditeDraw.cpp.

#include "items/ItemEdite.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/TextToInt.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "platform/core/Trace.h"

// The record has two layouts under this one schema number; Serialize tells them apart by the load
// context, not by the schema.
IMPLEMENT_SERIAL(CItemEdite, CItemBase, 1)

namespace {

// This text is written into records as the page name of an unlinked box, and the old-format load
// compares against it, so changing it would change how existing pages are read.
constexpr const char* kNoPage = "TO_NO_PAGE";

}  // namespace

// Copies start from this state and then have their fields filled in, so nothing here may draw a
// new name or touch the configuration.
CItemEdite::CItemEdite() {
    m_nItemType = kind::EditBox;
    m_bSelected = 0;
    m_bDragging = 0;
    m_bCreating = 0;
    m_iBmpIndex = -1;
    m_bShow = 1;
    m_strEventFunc = "edit_func_click(void)";
    m_strToPage = kNoPage;
    m_strListName = "TO_NO_LIST";
    m_nColorWord = m_clrBg;
}

// For a box newly made on the canvas. Only this constructor asks for a fresh name and saves the
// configuration; a copy gets its name from its source and a loaded box from its record. The
// unnamed DWORD is ignored, and the colour word stays as the default constructor set it.
CItemEdite::CItemEdite(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD,
                       int iStyle)
    : CItemEdite() {
    m_ptTopLeft = CPoint(x, y);
    m_ptBottomRight = CPoint(x, y);
    m_clrColor = clrColor;
    m_cColorRow = cColorRow;
    m_cColorCol = cColorCol;
    m_iStyle = iStyle;
    m_bSelected = 1;
    m_bDragging = 1;
    m_iHandle = 5;
    m_bEditTxt = 1;
    m_strName = NextItemName("ID_EDIT_");
    theApp.SaveConf();
}

// Keeps the popup menu's target from pointing at a destroyed item.
CItemEdite::~CItemEdite() {
    if (pCurItemEdite == this)
        pCurItemEdite = nullptr;
}

// Both corners shift by the same amount, so the size and m_nWidth stay valid.
void CItemEdite::MoveBy(short dx, short dy) {
    m_ptTopLeft.Offset(dx, dy);
    m_ptBottomRight.Offset(dx, dy);
}

// ---- Copies ----

void CItemEdite::CopyTo(CItemEdite& copy) const {
    // Fields are copied one by one: a new member that copies should carry must be added to this
    // list, or both Clone and MakePasteCopy will leave it at its default.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.m_strName = m_strName;
    copy.m_bShow = m_bShow;
    copy.m_cScaleX = m_cScaleX;
    copy.m_cScaleY = m_cScaleY;
    copy.m_nWidth = m_nWidth;
    copy.m_iAlignType = m_iAlignType;
    copy.m_strEventFunc = m_strEventFunc;
    copy.m_strInitValue = m_strInitValue;
    copy.m_sPageOffsetX = m_sPageOffsetX;
    copy.m_sPageOffsetY = m_sPageOffsetY;
    copy.m_strToPage = m_strToPage;
    copy.m_strExpression = m_strExpression;
    copy.m_strListName = m_strListName;
    copy.m_cTxtType = m_cTxtType;
    copy.m_cTxtBgType = m_cTxtBgType;
    copy.m_cIsFocus = m_cIsFocus;
    copy.m_cIsClrTxt = m_cIsClrTxt;
    copy.m_bEditTxt = m_bEditTxt;
    copy.m_bFixWin = m_bFixWin;
    copy.m_cCtrlBgType = m_cCtrlBgType;
    copy.m_strCartoonId = m_strCartoonId;
    copy.m_strOffsetXs = m_strOffsetXs;
    copy.m_strOffsetYs = m_strOffsetYs;
    copy.m_iTrigger = m_iTrigger;
    copy.m_clrFg = m_clrFg;
    copy.m_clrBox = m_clrBox;
    copy.m_clrBg = m_clrBg;
    copy.m_cFgRow = m_cFgRow;
    copy.m_cFgCol = m_cFgCol;
    copy.m_cBoxRow = m_cBoxRow;
    copy.m_cBoxCol = m_cBoxCol;
    copy.m_cBgRow = m_cBgRow;
    copy.m_cBgCol = m_cBgCol;
    copy.m_cKeyNum = m_cKeyNum;
    copy.m_iFontSize = m_iFontSize;
    copy.m_strFormat = m_strFormat;
    copy.m_iBoxLineType = m_iBoxLineType;
    copy.m_cLineW = m_cLineW;
    copy.m_cDotR = m_cDotR;
    copy.m_iDevId = m_iDevId;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
    copy.m_nItemType = kind::EditBox;
    // Comes last so that the handles are computed from fields already copied.
    copy.CalcHandles();
}

std::unique_ptr<CItemBase> CItemEdite::Clone() {
    auto copy = std::make_unique<CItemEdite>();
    CopyTo(*copy);
    return copy;
}

// Differs from Clone only in the name, which is changed so that the pasted box does not share its
// source's name.
std::unique_ptr<CItemEdite> CItemEdite::MakePasteCopy() {
    auto copy = std::make_unique<CItemEdite>();
    CopyTo(*copy);
    copy->m_strName = BumpedPasteName(m_strName);
    return copy;
}

// ---- Record ----

void CItemEdite::Serialize(CArchive& ar) {
    // Bits 0 to 7 hold the text background type, 8 to 11 the edit flag and 12 to 15 the fixed
    // window flag: 2, 1 and 1 pack to 0x1102. The masks keep a large value from spilling into its
    // neighbour.
    if (ar.IsStoring()) {
        const DWORD packedModes = static_cast<DWORD>(m_cTxtBgType) |
                                  ((static_cast<DWORD>(m_bEditTxt) & 0xF) << 8) |
                                  ((static_cast<DWORD>(m_bFixWin) & 0xF) << 12);
        // The low 12 bits hold the address bytes and bits 24 to 30 the device id, so 16 and 1 pack
        // to 0x01000010. Values beyond 4095 or 127 lose their high bits.
        const DWORD packedAddress = (static_cast<DWORD>(m_iAddrBytes) & 0xFFF) |
                                    ((static_cast<DWORD>(m_iDevId) & 0x7F) << 24);
        // The order must match the current-format read below field for field, since the record
        // carries no field names. The page name and the expression share one string, joined by a
        // semicolon that the load splits on.
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_clrBg << m_nColorWord << m_iStyle
           << m_cBgCol << m_cBgRow << m_strName << m_strEventFunc << m_strInitValue
           << m_sPageOffsetX << m_sPageOffsetY << (m_strToPage + ";" + m_strExpression) << m_clrFg
           << m_cFgCol << m_cFgRow << m_clrBox << m_cBoxCol << m_cBoxRow << m_cScaleX << m_cScaleY
           << packedModes << m_cLegacyFlags << m_cKeyNum << m_iReserved << m_strCartoonId
           << m_strOffsetXs << m_strOffsetYs << m_cTxtType << m_cIsFocus << m_cIsClrTxt
           << m_iFontSize << m_iAlignType << m_cCtrlBgType << m_strFormat << m_iBoxLineType
           << m_cLineW << m_cDotR << packedAddress << m_iSeqByte << m_bShow;
        return;
    }

    // The class decides the kind; the stored one is read past.
    int storedKind = 0;
    // The corners are read into locals and scaled to the screen before they reach the item, and
    // the width is then taken from the scaled values.
    CPoint first;
    CPoint second;
    // These fields open the record in both formats; what follows them depends on the format.
    ar >> storedKind >> first >> second >> m_clrBg >> m_nColorWord >> m_iStyle >> m_cBgCol >>
        m_cBgRow >> m_strName >> m_strEventFunc >> m_strInitValue;
    ScaleLoadedCorners(&first, &second);

    if (CurrentLoadContext().bNewFormat) {
        CString strPageAndExpression;
        DWORD packedModes = 0;
        DWORD packedAddress = 0;
        ar >> m_sPageOffsetX >> m_sPageOffsetY >> strPageAndExpression >> m_clrFg >> m_cFgCol >>
            m_cFgRow >> m_clrBox >> m_cBoxCol >> m_cBoxRow >> m_cScaleX >> m_cScaleY >>
            packedModes >> m_cLegacyFlags >> m_cKeyNum >> m_iReserved >> m_strCartoonId >>
            m_strOffsetXs >> m_strOffsetYs >> m_cTxtType >> m_cIsFocus >> m_cIsClrTxt >>
            m_iFontSize >> m_iAlignType >> m_cCtrlBgType >> m_strFormat >> m_iBoxLineType >>
            m_cLineW >> m_cDotR >> packedAddress >> m_iSeqByte >> m_bShow;
        CZarnApp::SplitAtSemicolon(strPageAndExpression, &m_strToPage, &m_strExpression);
        m_cTxtBgType = static_cast<BYTE>(packedModes & 0xFF);
        m_bEditTxt = static_cast<int>((packedModes >> 8) & 0xF);
        m_bFixWin = static_cast<int>((packedModes >> 12) & 0xF);
        m_iAddrBytes = static_cast<int>(packedAddress & 0xFFF);
        m_iDevId = static_cast<int>((packedAddress >> 24) & 0x7F);
    } else {
        LoadOldFormatTail(ar);
    }

    m_ptTopLeft = first;
    m_ptBottomRight = second;
    // Both edge columns count, so corners at 10 and 109 give a width of 100. The subtraction is
    // done in 64 bits so that far-apart corners cannot overflow it.
    m_nWidth = static_cast<int>(static_cast<long long>(second.x) - first.x + 1);
    m_nItemType = kind::EditBox;
    m_bCreating = 0;
}

// Reads the rest of an older record and fills in the fields it does not hold, partly with fixed
// values and partly from the legacy flag byte.
void CItemEdite::LoadOldFormatTail(CArchive& ar) {
    // Above boot version 20 the tail starts with an address string. This test decides where every
    // later field begins, so m_iBootVer must be set before the items are read.
    if (theApp.m_iBootVer > 20) {
        CString strAddress;
        // A stored "5" gives 10 address bytes.
        ar >> strAddress;
        // Twice the stored value, wrapping as the 32-bit product does.
        m_iAddrBytes = static_cast<int>(static_cast<DWORD>(TextToInt(strAddress)) * 2u);
        m_iSeqByte = 2;
    } else {
        // There is no address in these records, so -1 stands in for it.
        m_iAddrBytes = -1;
        m_iSeqByte = 0;
    }
    CString strPageAndExpression;
    DWORD packed = 0;
    ar >> m_sPageOffsetX >> m_sPageOffsetY >> strPageAndExpression >> m_clrFg >> m_cFgCol >>
        m_cFgRow >> m_clrBox >> m_cBoxCol >> m_cBoxRow;
    CZarnApp::SplitAtSemicolon(strPageAndExpression, &m_strToPage, &m_strExpression);
    if (theApp.m_bTraceItems)
        trace::Printf(" Edit #####1##### %s,%d", m_strToPage.GetString(), m_cBoxCol);
    ar >> m_cScaleX >> m_cScaleY >> packed >> m_cLegacyFlags >> m_cKeyNum;
    if (theApp.m_bTraceItems)
        trace::Printf(" Edit #####2##### %d,%d", m_cLegacyFlags, m_cKeyNum);
    // This packed word is laid out differently from the current format's: alignment in the low
    // byte and control background type in the next. 0x0102 gives alignment 2 and background type
    // 1.
    m_iAlignType = static_cast<int>(packed & 0xFF);
    m_cCtrlBgType = static_cast<BYTE>((packed >> 8) & 0xFF);

    // The old record has no fields for these four, so each load sets them.
    m_iBoxLineType = 1;
    m_cLineW = 1;
    m_cDotR = 6;
    m_iDevId = 1;
    // The flags hold the text type in bits 0 to 2, focus in bit 3, clear-text in bit 4 and font
    // size in bits 5 and 6. For 0x29 that is text type 1, focus 1, clear-text 0 and font size 1.
    // Text types above 1 become 0.
    m_cTxtType = static_cast<BYTE>(m_cLegacyFlags & 0x07);
    if (m_cTxtType > 1)
        m_cTxtType = 0;
    m_cIsFocus = static_cast<BYTE>((m_cLegacyFlags >> 3) & 1);
    m_cIsClrTxt = static_cast<BYTE>((m_cLegacyFlags >> 4) & 1);
    m_iFontSize = (m_cLegacyFlags >> 5) & 3;
    m_bShow = 1;
    // A linked page turns the edit flag on. The name is lowered first so that the search also
    // finds an upper-case extension: "Main.PG" becomes "main.pgs", while a name already holding
    // ".pgs" gets no second "s".
    if (m_strToPage != kNoPage) {
        m_bEditTxt = 1;
        m_strToPage.MakeLower();
        if (m_strToPage.Find(".pg") >= 0 && m_strToPage.Find(".pgs") < 0)
            m_strToPage += "s";
    }
}

// ---- Tree line and caption ----

void CItemEdite::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"编辑框：ID=%s， 左上角(%d,%d),右下角(%d,%d),背景颜色 %X%X",
                m_strName.GetString(), m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, m_cBgRow, m_cBgCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    // The tree's check mark shows whether the item is selected on the canvas.
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemEdite::GetCaption() {
    return CString(u8"文本框_") + m_strName;
}

// ---- Display command ----

// A box drawn over the page background or pictures needs its frame to be shown; a box inside a
// list is shown by its list.
bool CItemEdite::HasCommand() const {
    // WriteCommand and GetCommandLength both ask this function, which keeps the announced length
    // equal to the bytes written. A box whose corners coincide has no extent and sends nothing.
    if (m_ptTopLeft == m_ptBottomRight || m_bInList)
        return false;
    return !(m_cCtrlBgType != 0 && m_iBoxLineType == 0);
}

void CItemEdite::WriteCommand(int, CCommandWriter& w) {
    if (!HasCommand())
        return;
    // With m_iCmdIndex at 0x0102 the bytes are 1B 78 02 01. Only the index is sent, not the
    // position or colours.
    w.Esc('x');
    w.Word(m_iCmdIndex);
}

int CItemEdite::GetCommandLength() {
    // ESC, the command byte and the two index bytes; it must change together with WriteCommand.
    return HasCommand() ? 4 : 0;
}

// ---- Popup menu ----

int CItemEdite::OnRButtonDown(UINT, int, int) {
    // The target is set before the menu opens, so that a chosen entry can find this item.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制", true}});
    return 0;
}

// The pointer and the kind are set together, so the menu code sees a matching pair.
void CItemEdite::SetMenuTarget() {
    pCurItemEdite = this;
    theApp.m_iMenuItemKind = kind::EditBox;
}
