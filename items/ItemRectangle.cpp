/*
 * Draws a filled or hollow rectangle item, lists it in the page tree and turns it into its display
 * command. The style field steers all of this: its bits other than 0x8000 mean filled, and 0x8000
 * picks the command form with the full colour value. GetCommandLength and WriteCommand test the
 * same conditions, so a change to one must be matched in the other.
 */
#include "items/ItemRectangle.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemMenu.h"
#include "items/ShapeDrawing.h"
#include "platform/core/Trace.h"

IMPLEMENT_SERIAL(CItemRectangle, CItemBase, 1)

CItemRectangle::CItemRectangle() = default;

CItemRectangle::CItemRectangle(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord,
                               int nFill)
    : CItemBoxShape(x, y, clr, cRow, cCol, nColorWord, nFill,
                    nFill ? kind::RectFilled : kind::RectHollow) {}

CItemRectangle::CItemRectangle(int x1, int y1, int x2, int y2, COLORREF clr, DWORD nColorWord,
                               int nStyle) {
    // Each axis is sorted on its own, so any two opposite corners will do: (50,10) and (20,40)
    // become (20,10) and (50,40).
    m_ptTopLeft = CPoint(std::min(x1, x2), std::min(y1, y2));
    m_ptBottomRight = CPoint(std::max(x1, x2), std::max(y1, y2));
    m_clrColor = clr;
    m_nColorWord = nColorWord;
    m_iStyle = nStyle;
    // IsFilled reads m_iStyle, so the style has to be set first. Style 0x8000 alone is hollow,
    // 0x8001 is filled.
    if (IsFilled()) {
        m_nItemType = kind::RectFilled;
    } else {
        m_nItemType = kind::RectHollow;
        m_bAntiAlias = 1;
    }
    m_iPenWidth = 1;
}

CItemRectangle::~CItemRectangle() {
    // Another rectangle may be the menu target when this one goes, and that pointer must survive.
    if (pCurItemRectangle == this)
        pCurItemRectangle = nullptr;
}

void CItemRectangle::Serialize(CArchive& ar) {
    SerializeBox(ar);
}

std::unique_ptr<CItemBase> CItemRectangle::Clone() {
    auto copy = std::make_unique<CItemRectangle>();
    CopyBoxTo(*copy, kind::RectFilled, kind::RectHollow);
    return copy;
}

void CItemRectangle::Draw(CDC* pDC, CZarnDoc*) {
    if (theApp.m_bTraceItems) {
        trace::Printf("Rectangel %d,%d,%d,%d,%d,%d ;", m_ptTopLeft.x, m_ptTopLeft.y,
                      m_ptBottomRight.x, m_ptBottomRight.y, m_iHandle, m_iStyle);
    }
    CShapePenBrush tools(pDC, m_iPenWidth, m_clrColor, IsFilled());
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
}

void CItemRectangle::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    // Format takes variadic arguments, hence the cast to a plain pointer. The temporary CString
    // lives until the statement ends, so the pointer holds during the call.
    line.Format(u8"%s矩形：左上角(%d,%d),右下角(%d,%d),颜色代码 %X%X",
                static_cast<const char*>(CString((m_iStyle & ~0x8000) == 1 ? u8"实心" : u8"空心")),
                m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y, m_cColorRow,
                m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

int CItemRectangle::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制"}});
    return 0;
}

void CItemRectangle::SetMenuTarget() {
    pCurItemRectangle = this;
    theApp.m_iMenuItemKind = kind::RectFilled;
}

int CItemRectangle::GetCommandLength() {
    // Only coinciding corners count as empty; a rectangle with no width but some height still has
    // a command.
    if (m_ptTopLeft == m_ptBottomRight)
        return 0;
    // Both forms share 12 bytes: escape and command 2, coordinates 8, pen width and anti-alias 2.
    // The colour adds 4 bytes or 1.
    return (m_iStyle & 0x8000) ? 16 : 13;
}

void CItemRectangle::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    if (m_iStyle & 0x8000) {
        w.Esc(IsFilled() ? '4' : '5');
        // COLORREF keeps red in its lowest byte, so RGB(255,128,0) goes out as 00 80 FF 00.
        w.Byte(static_cast<BYTE>(m_clrColor >> 16));
        w.Byte(static_cast<BYTE>(m_clrColor >> 8));
        w.Byte(static_cast<BYTE>(m_clrColor));
        w.Byte(static_cast<BYTE>(m_clrColor >> 24));
    } else {
        // Bit 0x8000 is clear in this branch, so a plain test for non-zero agrees with IsFilled.
        w.Esc(m_iStyle ? 'A' : 'Z');
        w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    }
    w.Word(m_ptTopLeft.x);
    w.Word(m_ptTopLeft.y);
    w.Word(m_ptBottomRight.x);
    w.Word(m_ptBottomRight.y);
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}
