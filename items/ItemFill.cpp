/*
 * Fills an area of the page from a seed point out to a border colour. A new item gets its colours
 * from a replaceable picker, and its validity flag tells whether a choice was made. From then on
 * the seed and the two colours drive the drawing, the tree line and the display command.
 */
#include "items/ItemFill.h"

#include <utility>

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"

IMPLEMENT_SERIAL(CItemFill, CItemBase, 1)

namespace {

// The one picker shared by all fill items, created at first use and empty until one is set.
CItemFill::ColorPicker& Picker() {
    static CItemFill::ColorPicker picker;
    return picker;
}

}  // namespace

// The previous picker is handed back, so a caller can put it in place again later.
CItemFill::ColorPicker CItemFill::SetColorPicker(ColorPicker picker) {
    return std::exchange(Picker(), std::move(picker));
}

CItemFill::CItemFill() = default;

CItemFill::CItemFill(int x, int y) {
    FillColorChoice choice;
    const ColorPicker& picker = Picker();
    // With no picker, or when it returns false, the item is marked invalid and takes neither seed
    // nor colours; the creator has to check m_bValid.
    if (!picker || !picker(&choice)) {
        m_bValid = 0;
        return;
    }
    m_nItemType = kind::Fill;
    m_clrFill = choice.clrFill;
    m_cFillRow = choice.cFillRow;
    m_cFillCol = choice.cFillCol;
    m_clrBorder = choice.clrBorder;
    m_cBorderRow = choice.cBorderRow;
    m_cBorderCol = choice.cBorderCol;
    m_ptSeed = CPoint(x, y);
    m_bValid = 1;
}

void CItemFill::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_clrFill << m_clrBorder << m_ptSeed << m_cBorderCol << m_cBorderRow
           << m_cFillCol << m_cFillRow;
        return;
    }
    // The order must match the storing branch exactly, with column before row for both colours.
    ar >> m_nItemType >> m_clrFill >> m_clrBorder >> m_ptSeed >> m_cBorderCol >> m_cBorderRow >>
        m_cFillCol >> m_cFillRow;
}

std::unique_ptr<CItemBase> CItemFill::Clone() {
    auto copy = std::make_unique<CItemFill>();
    CopyBaseTo(*copy);
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_bTextEdit = m_bTextEdit;
    copy->m_iHandle = m_iHandle;
    copy->m_ptSeed = m_ptSeed;
    copy->m_bValid = m_bValid;
    copy->m_clrFill = m_clrFill;
    copy->m_clrBorder = m_clrBorder;
    copy->m_cFillCol = m_cFillCol;
    copy->m_cFillRow = m_cFillRow;
    copy->m_cBorderCol = m_cBorderCol;
    copy->m_cBorderRow = m_cBorderRow;
    // The kind is set outright whatever the source holds, and the handles are calculated last,
    // from the copied fields.
    copy->m_nItemType = kind::Fill;
    copy->CalcHandles();
    return copy;
}

void CItemFill::Draw(CDC* pDC, CZarnDoc*) {
    // The seed comes from the file: the context paints nothing for a seed outside its image.
    CBrush brush(m_clrFill);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // The fill spreads until it meets the border colour, so the outline must already be on the
    // context when this item is drawn.
    pDC->ExtFloodFill(m_ptSeed.x, m_ptSeed.y, m_clrBorder, FLOODFILLBORDER);
    pDC->SelectObject(oldBrush);
}

void CItemFill::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"填充：填充点(%d,%d)填充色代码 %X%X ,边界颜色代码 %X%X", m_ptSeed.x, m_ptSeed.y,
                m_cFillRow, m_cFillCol, m_cBorderRow, m_cBorderCol);
    pTree->InsertItem(line, hParent);
}

int CItemFill::GetCommandLength() {
    // Must equal what WriteCommand emits: 2 for the escape pair, 2 + 2 for the seed, 1 + 1 for the
    // colours.
    return 8;
}

void CItemFill::WriteCommand(int, CCommandWriter& w) {
    w.Esc('*');
    w.Word(m_ptSeed.x);
    w.Word(m_ptSeed.y);
    w.Byte(ColorCode(m_cFillRow, m_cFillCol));
    w.Byte(ColorCode(m_cBorderRow, m_cBorderCol));
}
