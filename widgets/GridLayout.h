#pragma once
// The cells of a table grid (CItemGrid linked to its carrier). The buttons of the grid's list
// (m_vecButtons, pool indexes) go into cells of the cell picture's size plus the grid's margins,
// row by row from the grid's top-left corner, each button centred on the cell picture. The grid
// panel lays them out when a button is added. The page file stores neither the cells, the list
// nor the margins, so a page that loads lays them out again from where its buttons stand.

#include <vector>

class CItemBase;
class CItemGrid;

class CGridLayout {
public:
    enum Result {
        Done,
        NoPicture,    // the grid has no cell picture (no pool index)
        NoPoolEntry,  // its pool entry is gone
        TooNarrow,    // not even one cell fits between the grid's left and right
    };

    // Rebuilds grid.m_arrCells from grid.m_vecButtons and the grid's margins; stops at a button
    // whose pool entry is gone. With bPlaceButtons the buttons move into their cells (keeping
    // their size) and are marked as in a grid.
    static Result LayOut(CItemGrid& grid, bool bPlaceButtons);

    // After a page has loaded: for every linked table grid of the items without cells, the
    // buttons marked as in a grid whose places fit it become its list, in row order; its
    // margins are read back from those places and its cells laid out again, moving nothing.
    // A margin that the places do not show (the right one of a single column, unless the grid's
    // width leaves it one value, and the bottom one of a single row) is taken equal to its
    // opposite. A grid whose buttons do not stand where any layout would put them gets no
    // cells; returns these grids.
    static std::vector<CItemGrid*> Restore(const std::vector<CItemBase*>& items);
};
