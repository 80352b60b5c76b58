// The text item: construction, copies, the stored record, the tree line, the display commands
// and the popup menu. Editing is in ItemFontEdit.cpp, layout, drawing and mouse in
// ItemFontDraw.cpp.

#include "items/ItemFont.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/TextCommand.h"

// Builds the text item, copies it, stores and loads its record, and turns its cells into display
// commands. Drawing and commands both rest on the cell list: the layout writes each cell's
// position there, and CommandBytes reads those positions as they stand, so a change of text or
// frame reaches the commands only after a layout. Clone and MakePasteCopy share CopyTo and differ
// in whether the name is kept. CommandBytes is the single source for the length and for both build
// methods, which keeps them in agreement.
IMPLEMENT_SERIAL(CItemFont, CItemBase, 1)

namespace {

// Bytes of one stored cell: two code bytes, position, packed size and x zoom, y zoom, colour,
// colour column and row, double-byte flag.
constexpr size_t kCellRecordBytes = 28;

}  // namespace

CItemFont::CItemFont() {
    m_nItemType = kind::Text;
    m_iBmpIndex = -1;
    m_bShow = 1;
}

CItemFont::CItemFont(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol) {
    m_ptTopLeft = CPoint(x, y);
    // Both corners start at the click; OnMouseMove drags the second one while m_bCreating is set,
    // and OnLButtonUp returns -1 if the two are still equal.
    m_ptBottomRight = CPoint(x, y);
    m_bCreating = 1;
    m_bTextEdit = 1;
    m_bSelected = 0;
    m_bDragging = 0;
    m_ptCaret = CPoint(x + 1, y + 1);
    m_iCaretIndex = 0;
    m_nCaretH = 16;
    m_nScaleX = 1;
    m_nScaleY = 1;
    m_cFontSize = 0;
    m_nItemType = kind::Text;
    m_iBmpIndex = -1;
    m_clrColor = clrColor;
    m_cColorRow = cColorRow;
    m_cColorCol = cColorCol;
    m_bCharReady = 1;
    m_strTextId = NextItemName("ID_FONT_");
    theApp.SaveConf();
    m_cAlignType = 0;
    m_bShow = 1;
}

// The menu target is a plain pointer that owns nothing, so an item that goes away while it is the
// target must clear it, or it would dangle.
CItemFont::~CItemFont() {
    if (pCurItemFont == this)
        pCurItemFont = nullptr;
}

int CItemFont::GetFontPixels() const {
    switch (m_cFontSize) {
        case 1:
            return 24;
        case 2:
            return 32;
        default:
            return 16;
    }
}

// Only the frame moves here. The cells keep their old positions until LayoutChars places them
// again from the top left corner.
void CItemFont::MoveBy(short dx, short dy) {
    m_ptTopLeft.Offset(dx, dy);
    m_ptBottomRight.Offset(dx, dy);
}

// ---- Copies ----

void CItemFont::CopyTo(CItemFont& copy) const {
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_clrColor = m_clrColor;
    copy.m_cColorRow = m_cColorRow;
    copy.m_cColorCol = m_cColorCol;
    copy.m_iPenWidth = m_iPenWidth;
    copy.m_bSelected = m_bSelected;
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_bTextEdit = m_bTextEdit;
    copy.m_iHandle = m_iHandle;
    copy.m_iStyle = m_iStyle;
    copy.m_iCaretIndex = m_iCaretIndex;
    copy.m_ptDown = m_ptDown;
    copy.m_nScaleX = m_nScaleX;
    copy.m_nScaleY = m_nScaleY;
    copy.m_pDoc = m_pDoc;
    copy.m_cFontSize = m_cFontSize;
    copy.m_wTextNo = m_wTextNo;
    copy.m_strTextId = m_strTextId;
    copy.m_strChangeWords = m_strChangeWords;
    copy.m_cAlignType = m_cAlignType;
    copy.m_bShow = m_bShow;
    // The caret position and height and a waiting first byte of a double-byte character are not
    // copied; the target keeps its own.
    copy.m_arrChars.clear();
    copy.m_arrChars.reserve(m_arrChars.size());
    // Cells are owned through unique_ptr, so each one is duplicated; editing the copy leaves this
    // item's text alone.
    for (const auto& cell : m_arrChars)
        copy.m_arrChars.push_back(std::make_unique<CItemChar>(*cell));
    copy.m_nItemType = kind::Text;
    // The handles depend on the corners, so this has to follow their assignment.
    copy.CalcHandles();
}

std::unique_ptr<CItemBase> CItemFont::Clone() {
    auto copy = std::make_unique<CItemFont>();
    CopyTo(*copy);
    return copy;
}

std::unique_ptr<CItemFont> CItemFont::MakePasteCopy() {
    auto copy = std::make_unique<CItemFont>();
    CopyTo(*copy);
    copy->m_strTextId = NextItemName("ID_FONT_");
    return copy;
}

// ---- Record ----

void CItemFont::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << 0 << m_ptTopLeft << m_ptBottomRight << static_cast<int>(m_arrChars.size());
        ar << m_nItemType << m_cAlignType << m_bShow;
        for (const auto& cell : m_arrChars) {
            // Size index in the upper half, x zoom in the lower: size 2 with zoom 3 gives 2 *
            // 65536 + 3 = 131075. The zoom must stay below 65536 or it would carry into the size.
            const DWORD packed = static_cast<DWORD>(cell->m_cSizeIndex) * 65536u + cell->m_nZoomX;
            ar << cell->m_code[0] << cell->m_code[1] << cell->m_ptPos << packed
               << static_cast<DWORD>(cell->m_nZoomY) << static_cast<DWORD>(cell->m_clrColor)
               << cell->m_cColorCol << cell->m_cColorRow << cell->m_bDoubleByte;
        }
        ar << m_strTextId << m_strChangeWords << static_cast<DWORD>(m_clrColor) << m_cColorCol
           << m_cColorRow;
        return;
    }

    const ItemLoadContext& context = CurrentLoadContext();
    int legacy = 0;
    CPoint first;
    CPoint second;
    int nCells = 0;
    ar >> legacy >> first >> second >> nCells;
    // Only the corners are rescaled; cell positions are taken as stored until the next layout
    // recomputes them.
    ScaleLoadedCorners(&first, &second);

    // The class decides the kind: a stored kind other than 15 would make the canvas and the
    // generator take this item for another class.
    BYTE cAlign = 0;
    int bShow = 1;
    if (context.bNewFormat) {
        int storedKind = 0;
        ar >> storedKind >> cAlign >> bShow;
    } else {
        // Bits 16 to 23 hold the old alignment: a legacy word of 0x00020000 gives 2,
        // right-aligned.
        cAlign = static_cast<BYTE>((legacy >> 16) & 0xFF);
    }
    if (cAlign > 2)
        cAlign = 0;

    if (nCells < 0)
        throw CArchiveException(CArchiveException::badIndex, "negative cell count");
    // The count comes from the record, so it is checked against the record size before memory is
    // reserved for it; 10 cells stand for 280 bytes.
    ar.CheckCount(static_cast<ULONGLONG>(nCells), kCellRecordBytes);
    std::vector<std::unique_ptr<CItemChar>> cells;
    cells.reserve(static_cast<size_t>(nCells));
    BYTE cFontSize = m_cFontSize;
    for (int i = 0; i < nCells; ++i) {
        auto cell = std::make_unique<CItemChar>();
        DWORD packed = 0;
        DWORD zoomY = 0;
        DWORD colour = 0;
        ar >> cell->m_code[0] >> cell->m_code[1] >> cell->m_ptPos >> packed >> zoomY >> colour >>
            cell->m_cColorCol >> cell->m_cColorRow >> cell->m_bDoubleByte;
        cell->m_nZoomX = packed & 0xFFFF;
        cell->m_cSizeIndex = static_cast<BYTE>(packed >> 16);
        cell->m_nZoomY = zoomY;
        cell->m_clrColor = colour;
        // The last cell's size becomes the item's font size; a record without cells leaves the
        // present one.
        cFontSize = cell->m_cSizeIndex;
        cells.push_back(std::move(cell));
    }

    CString strTextId;
    CString strChangeWords;
    DWORD colour = m_clrColor;
    BYTE cColorCol = m_cColorCol;
    BYTE cColorRow = m_cColorRow;
    if (context.bNewFormat) {
        ar >> strTextId >> strChangeWords >> colour >> cColorCol >> cColorRow;
    } else {
        // Old records carry no name, so one is drawn from the running number, which is saved at
        // once. The colour fields keep the item's present values.
        strTextId = NextItemName("ID_FONT_");
        theApp.SaveConf();
        bShow = 1;
    }

    // Members are assigned only after all reads have succeeded, so an exception from a short or
    // bad record leaves the item's fields as they were.
    m_ptTopLeft = first;
    m_ptBottomRight = second;
    m_nItemType = kind::Text;
    m_cAlignType = cAlign;
    m_bShow = bShow;
    m_arrChars = std::move(cells);
    m_cFontSize = cFontSize;
    m_strTextId = strTextId;
    m_strChangeWords = strChangeWords;
    m_clrColor = colour;
    m_cColorCol = cColorCol;
    m_cColorRow = cColorRow;
    m_pDoc = context.pDoc;
}

// ---- Tree line ----

void CItemFont::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"文字: 边框左上角(%d,%d),右下角(%d,%d)", m_ptTopLeft.x, m_ptTopLeft.y,
                m_ptBottomRight.x, m_ptBottomRight.y);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
    for (const auto& cell : m_arrChars) {
        // A single-byte cell made by typing or pasting has 0 as its second byte, which ends the
        // string after one character.
        const char code[3] = {static_cast<char>(cell->m_code[0]),
                              static_cast<char>(cell->m_code[1]), '\0'};
        line.Format(u8"%s:起始点(%d,%d) 横向放大:%d 纵向放大:%d 颜色代码:%X%X", code,
                    cell->m_ptPos.x, cell->m_ptPos.y, cell->m_nZoomX, cell->m_nZoomY,
                    cell->m_cColorRow, cell->m_cColorCol);
        HTREEITEM hCell = pTree->InsertItem(line, hItem);
        // One selected cell ticks the item's own line too and opens it, even when the item itself
        // is not selected.
        if (cell->m_bSelected) {
            pTree->SetCheck(hCell, TRUE);
            pTree->SetCheck(hItem, TRUE);
            pTree->Expand(hItem, TVE_EXPAND);
        }
    }
}

// ---- Display commands ----

std::vector<BYTE> CItemFont::CommandBytes() const {
    std::vector<BYTE> out;
    if (!m_bShow)
        return out;
    if (!m_strChangeWords.IsEmpty() && m_strChangeWords[0] == '#') {
        // The number goes low byte first: 300 is sent as 2C 01. It must have been assigned before
        // the commands are built, as it is not stored.
        out = {0x1B, 0x7F, static_cast<BYTE>(m_wTextNo & 0xFF), static_cast<BYTE>(m_wTextNo >> 8)};
        return out;
    }
    out = {0x1B, 'b', m_cFontSize, 0x1B, 'X', 0x00};
    // Start values an ordinary cell does not hold, so the first cell sent brings its position,
    // colour and zoom with it.
    int lastY = -2000;
    COLORREF lastColour = 0xFFFFFFFF;
    UINT lastZoomX = 0;
    UINT lastZoomY = 0;
    int lastMode = -1;  // none yet; else the double-byte flag of the last mode command
    bool first = true;
    for (const auto& cell : m_arrChars) {
        // Line breaks send nothing; the next cell's different y produces the new position command.
        if (!cell->m_bDoubleByte && cell->m_code[0] == 13)
            continue;
        bool sendMode = first;
        first = false;
        // x is sent only together with a new y; later cells on the same line follow as bare codes.
        if (cell->m_ptPos.y != lastY) {
            out.insert(out.end(), {0x1B, 'H'});
            textcmd::AppendWord(out, cell->m_ptPos.x);
            textcmd::AppendWord(out, cell->m_ptPos.y);
            lastY = cell->m_ptPos.y;
            sendMode = true;
        }
        if (cell->m_clrColor != lastColour) {
            out.insert(out.end(),
                       {0x1B, 'C', textcmd::ColourCode(cell->m_cColorRow, cell->m_cColorCol)});
            lastColour = cell->m_clrColor;
            sendMode = true;
        }
        if (cell->m_nZoomX != lastZoomX || cell->m_nZoomY != lastZoomY) {
            out.insert(out.end(), {0x1B, 'M'});
            const UINT zx = cell->m_nZoomX;
            const UINT zy = cell->m_nZoomY;
            // The four common zooms have a letter of their own; others send 'U' and both factors,
            // so 3 by 2 becomes 'U' 3 2. Each factor is cut to one byte.
            if (zx == 1 && zy == 1)
                out.push_back('Q');
            else if (zx == 2 && zy == 1)
                out.push_back('R');
            else if (zx == 1 && zy == 2)
                out.push_back('S');
            else if (zx == 2 && zy == 2)
                out.push_back('T');
            else
                out.insert(out.end(), {'U', static_cast<BYTE>(zx), static_cast<BYTE>(zy)});
            lastZoomX = zx;
            lastZoomY = zy;
            sendMode = true;
        }
        const int mode = cell->m_bDoubleByte ? 1 : 0;
        // The mode is repeated after any position, colour or zoom command, even if unchanged. "AB"
        // in one line, colour and zoom 1 gives ESC H x y, ESC C colour, ESC M Q, ESC $, then A and
        // B.
        if (sendMode || mode != lastMode) {
            out.insert(out.end(), {0x1B, static_cast<BYTE>(mode ? '#' : '$')});
            lastMode = mode;
        }
        out.push_back(cell->m_code[0]);
        if (cell->m_bDoubleByte)
            out.push_back(cell->m_code[1]);
    }
    return out;
}

int CItemFont::GetCommandLength() {
    return static_cast<int>(CommandBytes().size());
}

int CItemFont::BuildCommand(int, CByteArray* pOut) {
    return textcmd::PutGrow(CommandBytes(), pOut);
}

std::pair<int, int> CItemFont::BuildCommandVector(int, CByteArray* pOut, int nPos) {
    return textcmd::PutGrowAt(CommandBytes(), pOut, nPos);
}

// ---- Popup menu ----

int CItemFont::OnRButtonDown(UINT, int, int) {
    // The target is set before the menu opens, so that a chosen command finds this item.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_PASTE, "粘贴", true}, {ID_ITEM_COPY, "复制", true}});
    return 0;
}

void CItemFont::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::Text;
    // Records whether the menu was opened during text edit or on the item as a whole.
    theApp.m_bTextCopyMode = m_bTextEdit;
    pCurItemFont = this;
}
