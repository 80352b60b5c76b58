#include "widgets/GridLayout.h"

#include <algorithm>

#include "pictures/BaseObj.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemGrid.h"
#include "widgets/PictureItem.h"

namespace {

// Buttons placed at 2000 or beyond are parked off the page.
constexpr int kParked = 2000;
// Margins beyond this would let cell corners overflow.
constexpr long long kMaxMargin = 0x7FFF;

// A pool entry that is there and shown by an item.
CBaseObj* LiveObject(int nIndex) {
    CBaseObj* pObj = pictureitem::PoolObject(nIndex);
    return pObj != nullptr && pObj->m_pItem != nullptr ? pObj : nullptr;
}

bool IsTableGrid(const CItemGrid& grid) {
    return (grid.m_iLinkTag & CItemGrid::GRID_LINK_BIT) != 0;
}

// A button standing in a table grid: where its cell picture starts, relative to the grid's
// top-left corner (column x cell width + left margin, row x cell height + top margin).
struct Placed {
    CItemBase* pButton = nullptr;
    int nPicture = -1;
    long long ax = 0;
    long long ay = 0;
};

// The smallest step between the distinct values, 0 for fewer than two.
long long SmallestStep(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    long long step = 0;
    for (size_t i = 1; i < values.size(); ++i)
        if (step == 0 || values[i] - values[i - 1] < step)
            step = values[i] - values[i - 1];
    return step;
}

// Lays the grid out with the margins given and checks that every button stands where the
// layout puts it.
bool TryMargins(CItemGrid& grid, const std::vector<Placed>& placed, long long nRight,
                long long nBottom) {
    if (nRight < 0 || nRight > kMaxMargin || nBottom < 0 || nBottom > kMaxMargin)
        return false;
    grid.m_iMarginRight = static_cast<int>(nRight);
    grid.m_iMarginBottom = static_cast<int>(nBottom);
    if (CGridLayout::LayOut(grid, false) != CGridLayout::Done ||
        grid.m_arrCells.GetSize() != static_cast<int>(placed.size()))
        return false;
    for (size_t i = 0; i < placed.size(); ++i) {
        const CGridRect& cell = grid.m_arrCells[static_cast<int>(i)];
        if (cell.iButtonX != placed[i].pButton->m_ptTopLeft.x ||
            cell.iButtonY != placed[i].pButton->m_ptTopLeft.y)
            return false;
    }
    return true;
}

// Lays the grid out again from its buttons' places. False when no layout puts the buttons where
// they stand: the grid is then left without cells.
bool RestoreGrid(CItemGrid& grid, std::vector<Placed> placed, long long W, long long H) {
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.ay != b.ay ? a.ay < b.ay : a.ax < b.ax;
    });
    std::vector<long long> xs, ys;
    for (const Placed& p : placed) {
        xs.push_back(p.ax);
        ys.push_back(p.ay);
        grid.m_vecButtons.Add(p.nPicture);
    }
    const long long nLeft = *std::min_element(xs.begin(), xs.end());
    const long long nTop = *std::min_element(ys.begin(), ys.end());
    const long long CW = SmallestStep(xs);
    const long long CH = SmallestStep(ys);
    if (nLeft <= kMaxMargin && nTop <= kMaxMargin) {
        grid.m_iMarginLeft = static_cast<int>(nLeft);
        grid.m_iMarginTop = static_cast<int>(nTop);
        // The right margin shows in the step between columns, the bottom one in the step
        // between rows. A single column only bounds the right one: one cell fits the grid's
        // width and, with a second row, two did not. A single row does not show the bottom one.
        // A margin not shown is taken equal to its opposite where it can be; the buttons stand
        // where they stood either way, and nothing the user can do would show it.
        long long nRight = CW - W - nLeft;
        if (CW == 0) {
            const long long gridWidth =
                static_cast<long long>(grid.m_ptBottomRight.x) - grid.m_ptTopLeft.x;
            const long long nWidest = gridWidth - W - nLeft;
            const long long nNarrowest =
                std::max(0LL, CH != 0 ? gridWidth / 2 + 1 - W - nLeft : 0LL);
            nRight = std::clamp(nLeft, nNarrowest, std::max(nNarrowest, nWidest));
        }
        const long long nBottom = CH != 0 ? CH - H - nTop : nTop;
        if (TryMargins(grid, placed, nRight, nBottom))
            return true;
    }
    grid.m_arrCells.RemoveAll();
    grid.m_vecButtons.RemoveAll();
    grid.m_iMarginLeft = grid.m_iMarginRight = grid.m_iMarginTop = grid.m_iMarginBottom = 0;
    return false;
}

}  // namespace

CGridLayout::Result CGridLayout::LayOut(CItemGrid& grid, bool bPlaceButtons) {
    if (grid.m_iBmpIndex < 0)
        return NoPicture;
    CBaseObj* pCell = LiveObject(grid.m_iBmpIndex);
    if (pCell == nullptr)
        return NoPoolEntry;
    const long long W = pCell->GetItemWidth();
    const long long H = pCell->GetItemHeight();
    const long long nLeft = grid.m_iMarginLeft;
    const long long CW = W + nLeft + grid.m_iMarginRight;
    const long long nTop = grid.m_iMarginTop;
    const long long CH = H + nTop + grid.m_iMarginBottom;
    const long long gl = grid.m_ptTopLeft.x;
    const long long gt = grid.m_ptTopLeft.y;
    const long long gr = grid.m_ptBottomRight.x;
    if (gl + CW > gr)
        return TooNarrow;
    grid.m_arrCells.RemoveAll();
    long long r = 0;
    long long c = 0;
    for (int i = 0; i < grid.m_vecButtons.GetSize(); ++i) {
        if (gl + (c + 1) * CW > gr) {
            ++r;
            c = 0;
        }
        CGridRect cell;
        cell.left = static_cast<int>(gl + c * CW + nLeft);
        cell.top = static_cast<int>(gt + r * CH + nTop);
        cell.right = static_cast<int>(cell.left + CW);
        cell.bottom = static_cast<int>(cell.top + CH);
        CBaseObj* pObj = LiveObject(grid.m_vecButtons[i]);
        if (pObj == nullptr)
            break;
        CItemBase& button = *pObj->m_pItem;
        const int w = pObj->GetItemWidth();
        const int h = pObj->GetItemHeight();
        const int x = static_cast<int>((W - w) / 2 + cell.left);
        const int y = static_cast<int>((H - h) / 2 + cell.top);
        if (bPlaceButtons) {
            // The button keeps its size, whatever its stored corners hold (32-bit wrap).
            const CPoint size = button.m_ptBottomRight - button.m_ptTopLeft;
            button.m_ptTopLeft = CPoint(x, y);
            button.m_ptBottomRight = button.m_ptTopLeft + size;
            button.SyncDrawRect();
            if (auto* pButton = dynamic_cast<CItemButton*>(&button))
                pButton->m_bInGrid = 1;
        }
        cell.iBmpIndex = grid.m_vecButtons[i];
        cell.iSeqTag = button.m_SeqTag;
        cell.iButtonX = x;
        cell.iButtonY = y;
        grid.m_arrCells.Add(cell);
        ++c;
    }
    return Done;
}

std::vector<CItemGrid*> CGridLayout::Restore(const std::vector<CItemBase*>& items) {
    struct Table {
        CItemGrid* pGrid;
        long long W, H;
        std::vector<Placed> placed;
    };
    std::vector<Table> tables;
    for (CItemBase* pItem : items) {
        auto* pGrid = dynamic_cast<CItemGrid*>(pItem);
        if (pGrid == nullptr || !IsTableGrid(*pGrid) || pGrid->m_arrCells.GetSize() != 0 ||
            pGrid->m_vecButtons.GetSize() != 0)
            continue;
        if (CBaseObj* pCell = LiveObject(pGrid->m_iBmpIndex))
            tables.push_back({pGrid, pCell->GetItemWidth(), pCell->GetItemHeight(), {}});
    }
    if (tables.empty())
        return {};
    for (CItemBase* pItem : items) {
        auto* pButton = dynamic_cast<CItemButton*>(pItem);
        if (pButton == nullptr || pButton->m_bInGrid != 1 || pButton->m_ptTopLeft.y >= kParked)
            continue;
        CBaseObj* pObj = LiveObject(pButton->m_iBmpIndex);
        if (pObj == nullptr || pObj->m_pItem != pButton)
            continue;
        // The button belongs to the nearest grid above it whose width holds its cell.
        Table* pBest = nullptr;
        Placed best;
        for (Table& t : tables) {
            const CItemGrid& g = *t.pGrid;
            Placed p;
            p.pButton = pButton;
            p.nPicture = pButton->m_iBmpIndex;
            p.ax = pButton->m_ptTopLeft.x - (t.W - pObj->GetItemWidth()) / 2 - g.m_ptTopLeft.x;
            p.ay = pButton->m_ptTopLeft.y - (t.H - pObj->GetItemHeight()) / 2 - g.m_ptTopLeft.y;
            if (p.ax < 0 || p.ay < 0 ||
                static_cast<long long>(g.m_ptTopLeft.x) + p.ax + t.W > g.m_ptBottomRight.x)
                continue;
            if (pBest == nullptr || p.ay < best.ay) {
                pBest = &t;
                best = p;
            }
        }
        if (pBest != nullptr)
            pBest->placed.push_back(best);
    }
    std::vector<CItemGrid*> dropped;
    for (Table& t : tables)
        if (!t.placed.empty() && !RestoreGrid(*t.pGrid, t.placed, t.W, t.H))
            dropped.push_back(t.pGrid);
    return dropped;
}
