// Flash pages of a picture and its cells in the storage map of the partial-bitmap dialog.

#include <algorithm>
#include <climits>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "items/ItemLoadContext.h"
#include "pictures/BaseObj.h"
#include "pictures/PictureHost.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

using pixfmt::Mode;

namespace {

// Storage map geometry: 16 x 16 cells of 20 x 20 pixels, the first at (20, 20).
constexpr int kCell = 20;
constexpr int kMapOrigin = 20;

// Paints `count` pages from page `first` as runs of cells, row by row, rows up to lastRow.
void PaintRun(CDC* pDC, int mapWidth, int first, int count, int lastRow) {
    int column = first % 16;
    int row = first / 16;
    while (count > 0 && row <= lastRow) {
        const int top = kMapOrigin + kCell * row;
        if (column + count <= 16) {
            pDC->Rectangle(kMapOrigin + kCell * column, top, kMapOrigin + kCell * (column + count),
                           top + kCell);
            return;
        }
        pDC->Rectangle(kMapOrigin + kCell * column, top, mapWidth + kMapOrigin, top + kCell);
        count -= 16 - column;
        column = 0;
        ++row;
    }
}

}  // namespace

int CBaseObj::GetPageCountBytesPerPixel(Mode mode) {
    const bool pngAlpha = m_bPng && m_byAlphaMode == 1;
    switch (mode) {
        case Mode::Bgr24:
        case Mode::Bgr18:
            return pngAlpha ? 4 : 3;
        case Mode::Rgb565:
            return pngAlpha ? 3 : 2;
        case Mode::Rgb565Plain:
            // Two bytes a pixel: counting one would let the next picture overwrite this one.
            return 2;
        default:
            return 1;
    }
}

int CBaseObj::ChartCountBytesPerPixel(Mode mode) {
    switch (mode) {
        case Mode::Bgr24:
        case Mode::Bgr18:
            return 3;
        case Mode::Rgb565:
            return 2;
        default:
            return CBaseObj::GetPageCountBytesPerPixel(mode);  // the palette modes
    }
}

int CBaseObj::AlphaCountBytesPerPixel(Mode mode) {
    const int bytes = ChartCountBytesPerPixel(mode);
    return m_bPng && (mode == Mode::Bgr24 || mode == Mode::Bgr18 || mode == Mode::Rgb565)
               ? bytes + 1
               : bytes;
}

CZarnDoc* CBaseObj::GetCountingPage() const {
    if (m_pItem != nullptr && m_pItem->m_pDoc != nullptr)
        return m_pItem->m_pDoc;
    // An item read from a page gets its page at the end of its record, after its picture.
    if (m_pItem != nullptr && CurrentLoadContext().pDoc != nullptr)
        return CurrentLoadContext().pDoc;
    // A picture made for a new item is placed before the item joins the active page.
    return m_pItem != nullptr ? GetPictureHost().GetActivePage() : nullptr;
}

int CBaseObj::GetPageCount() {
    if (!m_pPicture || theApp.m_iPageBytes <= 0)
        return 0;
    // Sides beyond what a page can show are cut so that the product stays in range.
    const long long w = std::clamp(GetItemWidth(), 0, 1 << 20);
    const long long h = std::clamp(GetItemHeight(), 0, 1 << 20);
    CZarnDoc* pPage = GetCountingPage();
    const Mode mode = CurrentMode(GetPictureHost().GetPageColorNum(pPage));
    // Counted in half bytes: on the 8-colour 320 x 234 page two pixels share a byte, in the
    // classes whose flash area holds just their data.
    const long long halfBytesPerPixel =
        mode == Mode::Pal8 && IsEightColourSmallPage(pPage) && IsCountHalvedOnSmallPage()
            ? 1
            : 2LL * GetPageCountBytesPerPixel(mode);
    const long long halfPageBytes = 2LL * theApp.m_iPageBytes;
    const long long pages = (w * h * halfBytesPerPixel + halfPageBytes - 1) / halfPageBytes;
    return static_cast<int>(std::min<long long>(pages, INT_MAX));
}

int CBaseObj::DrawBlockPages(CDC* pDC, const CRect& rcMap, BYTE* pUsed, BOOL* pbOverlap,
                             BYTE cBlockOffset, BYTE /*cShownBlock*/) {
    const long long n = GetPageCount();
    long long first = 0, end = 0;
    if (cBlockOffset == 0) {
        first = m_iPage;
        end = std::min<long long>(m_iPage + n, 256);
    } else {
        const long long c = m_iPage + n - 256;  // pages beyond the first block
        if (c <= 0)
            return 0;
        const long long d = (c + 255) / 256;  // further blocks
        first = 0;
        end = cBlockOffset == d ? (c + 255) % 256 + 1 : 256;
    }
    // A stored page outside 0..255 must not reach past the occupancy array.
    first = std::clamp<long long>(first, 0, 256);
    end = std::clamp<long long>(end, first, 256);
    for (long long p = first; p < end; ++p) {
        if (pUsed[p])
            *pbOverlap = TRUE;
        else
            pUsed[p] = 1;
    }
    if (pDC == nullptr || end <= first)
        return 0;
    CBrush brush(*pbOverlap ? RGB(255, 0, 0) : RGB(0, 255, 0));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    PaintRun(pDC, rcMap.Width(), static_cast<int>(first), static_cast<int>(end - first), 15);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    return 0;
}

void CBaseObj::DrawSelection(CDC* pDC, const CRect& rcMap, BYTE* /*pUsed*/) {
    if (pDC == nullptr || m_iPage < 0 || m_iPage > 255)
        return;
    CBrush brush(HS_BDIAGONAL, RGB(0, 0, 255));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 255));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    PaintRun(pDC, rcMap.Width(), m_iPage, GetPageCount(), 15);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

void CBaseObj::SetPageFromPoint(CPoint ptOrigin, int x, int y) {
    m_iPage = (x - ptOrigin.x) / kCell + (y - ptOrigin.y) / kCell * 16;
}

int CBaseObj::SelectAtPoint(CPoint ptOrigin, int x, int y, BYTE cBlock) {
    if (cBlock == m_iBlock) {
        const int cell = (x - ptOrigin.x) / kCell + (y - ptOrigin.y) / kCell * 16;
        if (m_iPage <= cell && cell <= m_iPage + GetPageCount() - 1) {
            if (m_bSelected)
                return 0;
            m_bSelected = TRUE;
            return 1;
        }
        if (!m_bSelected)
            return 0;
    }
    m_bSelected = FALSE;
    return 1;
}
