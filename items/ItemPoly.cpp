/*
 * Stores a polyline and turns it into line commands, one for each pair of neighbouring points;
 * point entry, dragging and drawing come from CItemPolyBase. GetCommandLength computes the number
 * of bytes WriteCommand produces without building them, so a change to the command layout has to
 * be made in both.
 */
#include "items/ItemPoly.h"

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"

IMPLEMENT_SERIAL(CItemPoly, CItemPolyBase, 1)

CItemPoly::CItemPoly() = default;

CItemPoly::CItemPoly(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol)
    : CItemPolyBase(x, y, clr, cRow, cCol, kind::Polyline) {
    m_iPenWidth = 1;
    m_bAntiAlias = 0;
}

void CItemPoly::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_clrColor << m_cColorCol
           << m_cColorRow << static_cast<int>(m_arrPoints.size()) << m_iPenWidth << m_bAntiAlias;
        WritePoints(ar);
        return;
    }
    int nCount = 0;
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> m_clrColor >> m_cColorCol >>
        m_cColorRow >> nCount;
    // Records in the other format lack these two fields; reading them anyway would consume the
    // first point as pen width and anti-alias.
    if (CurrentLoadContext().bNewFormat)
        ar >> m_iPenWidth >> m_bAntiAlias;
    m_iPenWidth = LoadedPenWidth(m_iPenWidth);
    ReadPoints(ar, nCount);
}

std::unique_ptr<CItemBase> CItemPoly::Clone() {
    auto copy = std::make_unique<CItemPoly>();
    CopyPolyTo(*copy);
    copy->m_iPenWidth = m_iPenWidth;
    copy->m_bAntiAlias = m_bAntiAlias;
    copy->m_nItemType = kind::Polyline;
    copy->CalcHandles();
    return copy;
}

int CItemPoly::GetCommandLength() {
    const int n = static_cast<int>(m_arrPoints.size());
    // Three points give two 13-byte segments and 2 trailing bytes: 26 + 2 = 28 = 13 * 3 - 11.
    return n == 0 ? 0 : 13 * n - 11;
}

void CItemPoly::WriteCommand(int, CCommandWriter& w) {
    if (m_arrPoints.empty())
        return;
    const BYTE code = ColorCode(m_cColorRow, m_cColorCol);
    for (size_t i = 1; i < m_arrPoints.size(); ++i) {
        w.Esc('F');
        w.Byte(code);
        w.Word(m_arrPoints[i - 1].x);
        w.Word(m_arrPoints[i - 1].y);
        w.Word(m_arrPoints[i].x);
        w.Word(m_arrPoints[i].y);
        w.Byte(static_cast<BYTE>(m_iPenWidth));
        w.Byte(static_cast<BYTE>(m_bAntiAlias));
    }
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}
