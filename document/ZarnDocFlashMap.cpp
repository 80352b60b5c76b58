// The page in the flash map of the page manager: 256 cells, 16 to a row, 20 x 20 pixels each,
// the first at (20, 20) of the map's device context. A page fills MeasurePageBlocks cells from
// cell m_nPageNo on.

#include <functional>

#include "document/ZarnDoc.h"
#include "platform/core/Trace.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Pen.h"

namespace {

constexpr int kCell = 20;
constexpr int kColumns = 16;

// The rectangles of nCells cells from cell nFirst on, row by row; a row that goes on in the
// next one runs to the map's right edge.
void ForEachRowRect(int nFirst, int nCells, int nMapWidth,
                    const std::function<void(const CRect&)>& draw) {
    int row = nFirst / kColumns;
    int column = nFirst % kColumns;
    int remaining = nCells;
    while (remaining > 0) {
        const int top = row * kCell + kCell;
        if (column + remaining <= kColumns) {
            draw(CRect(column * kCell + kCell, top, (column + remaining) * kCell + kCell,
                       top + kCell));
            return;
        }
        draw(CRect(column * kCell + kCell, top, nMapWidth + kCell, top + kCell));
        remaining -= kColumns - column;
        column = 0;
        ++row;
    }
}

}  // namespace

void CZarnDoc::DrawFlashMap(CDC* pDC, const CRect& rcMap, int used[256], int* pOverlap) {
    const int n = MeasurePageBlocks();
    const int p = m_nPageNo;
    if (p >= 0 && p + n < 256) {
        for (int cell = p; cell < p + n; ++cell) {
            if (used[cell])
                *pOverlap = 1;
            else
                used[cell] = 1;
        }
    } else {
        *pOverlap = 1;
    }

    CBrush brush(*pOverlap ? RGB(255, 0, 0) : RGB(0, 255, 0));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    ForEachRowRect(p, n, rcMap.Width(), [pDC](const CRect& rc) { pDC->Rectangle(rc); });
    pDC->SelectObject(pOldBrush);
}

void CZarnDoc::DrawFlashMapSelection(CDC* pDC, const CRect& rcMap) {
    CBrush brush(HS_BDIAGONAL, RGB(0, 0, 255));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 255));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    ForEachRowRect(m_nPageNo, MeasurePageBlocks(), rcMap.Width(),
                   [pDC](const CRect& rc) { pDC->Rectangle(rc); });
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CZarnDoc::SetPageNoFromPoint(const CRect& rcMap, int x, int y) {
    m_nPageNo = (x - rcMap.left) / kCell + (y - rcMap.top) / kCell * kColumns;
}

BOOL CZarnDoc::OnLButtonDownCZarnDoc(const CRect& rcMap, int x, int y) {
    trace::Printf("CZarnDoc::OnLButtonDownCZarnDoc  000000000000000000000000000=\n");
    const int cell = (x - rcMap.left) / kCell + (y - rcMap.top) / kCell * kColumns;
    const int n = MeasurePageBlocks();
    if (cell >= m_nPageNo && cell <= m_nPageNo + n - 1) {
        if (m_bMapSelected)
            return FALSE;
        m_bMapSelected = 1;
        return TRUE;
    }
    if (!m_bMapSelected)
        return FALSE;
    m_bMapSelected = 0;
    return TRUE;
}
