/*
 * Stores a closed polygon and sends it as one line command per edge, leaving point entry and
 * drawing to CItemPolyBase. The point count is written ahead of the points, so Serialize reads it
 * first and hands it to ReadPoints.
 */
#include "items/ItemMultiLine.h"

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"

IMPLEMENT_SERIAL(CItemMultiLine, CItemPolyBase, 1)

CItemMultiLine::CItemMultiLine() = default;

CItemMultiLine::CItemMultiLine(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol)
    : CItemPolyBase(x, y, clr, cRow, cCol, kind::Polygon) {}

void CItemMultiLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_clrColor << m_cColorCol
           << m_cColorRow << static_cast<int>(m_arrPoints.size());
        WritePoints(ar);
        return;
    }
    int nCount = 0;
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> m_clrColor >> m_cColorCol >>
        m_cColorRow >> nCount;
    ReadPoints(ar, nCount);
}

std::unique_ptr<CItemBase> CItemMultiLine::Clone() {
    auto copy = std::make_unique<CItemMultiLine>();
    CopyPolyTo(*copy);
    copy->m_nItemType = kind::Polygon;
    copy->CalcHandles();
    return copy;
}

int CItemMultiLine::GetCommandLength() {
    return 11 * static_cast<int>(m_arrPoints.size());
}

void CItemMultiLine::WriteCommand(int, CCommandWriter& w) {
    const BYTE code = ColorCode(m_cColorRow, m_cColorCol);
    const size_t n = m_arrPoints.size();
    // The remainder closes the shape: three points give the edges 0-1, 1-2 and 2-0, 33 bytes as
    // GetCommandLength says. With no points the loop is skipped, so i % n is not evaluated with n
    // = 0.
    for (size_t i = 1; i <= n; ++i) {
        const CPoint& a = m_arrPoints[i - 1];
        const CPoint& b = m_arrPoints[i % n];
        w.Esc('F');
        w.Byte(code);
        w.Word(a.x);
        w.Word(a.y);
        w.Word(b.x);
        w.Word(b.y);
    }
}
