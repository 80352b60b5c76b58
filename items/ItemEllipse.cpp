/*
 * Draws, hit-tests, lists and encodes an ellipse given by the two corners of its box. Corners,
 * colours and style are kept by the box shape base, which also does the storing and copying; what
 * is added here is the elliptic hit region and the display command. The region is a by-product of
 * hit testing and is neither saved nor cloned. The command's length and its bytes depend on the
 * same extent test, so the two agree for a flat box.
 */
#include "items/ItemEllipse.h"

#include <cstdlib>

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ShapeDrawing.h"

IMPLEMENT_SERIAL(CItemEllipse, CItemBase, 1)

CItemEllipse::CItemEllipse() = default;

CItemEllipse::CItemEllipse(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord,
                           int nFill)
    : CItemBoxShape(x, y, clr, cRow, cCol, nColorWord, nFill,
                    nFill ? kind::EllipseFilled : kind::EllipseHollow) {}

CItemEllipse::~CItemEllipse() = default;

void CItemEllipse::Serialize(CArchive& ar) {
    SerializeBox(ar);
    // Loading replaces the corners, so a region built from the old ones is dropped.
    if (!ar.IsStoring())
        m_pRgn.reset();
}

std::unique_ptr<CItemBase> CItemEllipse::Clone() {
    auto copy = std::make_unique<CItemEllipse>();
    CopyBoxTo(*copy, kind::EllipseFilled, kind::EllipseHollow);
    return copy;
}

int CItemEllipse::HitTest(int x, int y) {
    // Handles are recalculated first because the corners may have moved, and they win over the
    // body. The result is 1 to 9 for a handle, 0 inside the ellipse and -1 outside; a region that
    // cannot be created counts as outside.
    CalcHandles();
    const CPoint p(x, y);
    for (int i = 1; i <= 9; ++i) {
        if (m_rcHandles[i].PtInRect(p)) {
            SetHandle(i);
            return i;
        }
    }
    m_pRgn = std::make_unique<CRgn>();
    const bool inside = m_pRgn->CreateEllipticRgn(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                                                  m_ptBottomRight.y) &&
                        m_pRgn->PtInRegion(p);
    SetHandle(inside ? 0 : -1);
    return m_iHandle;
}

void CItemEllipse::Draw(CDC* pDC, CZarnDoc*) {
    CShapePenBrush tools(pDC, m_iPenWidth, m_clrColor, m_iStyle != 0);
    pDC->Ellipse(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
}

void CItemEllipse::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"%s椭圆：左上角(%d,%d),右下角(%d,%d),颜色代码 %X%X",
                static_cast<const char*>(CString(m_iStyle == 1 ? u8"实心" : u8"空心")),
                m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y, m_cColorRow,
                m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

bool CItemEllipse::HasExtent() const {
    return m_ptTopLeft.x != m_ptBottomRight.x && m_ptTopLeft.y != m_ptBottomRight.y;
}

int CItemEllipse::GetCommandLength() {
    return HasExtent() ? 15 : 0;
}

void CItemEllipse::WriteCommand(int, CCommandWriter& w) {
    const int left = m_ptTopLeft.x;
    const int top = m_ptTopLeft.y;
    const int right = m_ptBottomRight.x;
    const int bottom = m_ptBottomRight.y;
    if (!HasExtent())
        return;
    // The corners may be in either order, hence the absolute values. A box 200 wide and 50 high
    // gives ratios 100 and 50 * 100 / 200 = 25, with radius 25. The divisor is the longer side,
    // which the extent test keeps above 0.
    const long long width = std::llabs(static_cast<long long>(right) - left);
    const long long height = std::llabs(static_cast<long long>(bottom) - top);
    BYTE ratioX = 100;
    BYTE ratioY = 100;
    if (width >= height)
        ratioY = static_cast<BYTE>(height * 100 / width);
    else
        ratioX = static_cast<BYTE>(width * 100 / height);
    w.Esc('N');
    w.Byte(ratioX);
    w.Byte(ratioY);
    w.Esc(m_iStyle ? 0x13 : 'Y');
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    // Halving the 64-bit difference, not the sum of the corners, avoids overflow and works for
    // swapped corners.
    w.Word(static_cast<int>(left + (static_cast<long long>(right) - left) / 2));
    w.Word(static_cast<int>(top + (static_cast<long long>(bottom) - top) / 2));
    w.Word(static_cast<int>(height / 2));
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}
