#pragma once
// The grid panel (template 216): the table grid's corners, its cell background picture (held by
// an off-page carrier grid, which also keeps the grid's identifier and click event), the cell
// margins, and the page's buttons added to the grid, which it lays out in cells of the picture's
// size plus the margins, row by row, each button centred on its cell.

#include <vector>

#include "panels/PanelModel.h"

class CGridObj;
class CItemGrid;
class CZarnDoc;

class CGridSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 216;
    static constexpr UINT IDC_LEFT = 1402, IDC_TOP = 1403, IDC_RIGHT = 1404, IDC_BOTTOM = 1405,
                          IDC_NAME = 1406, IDC_PREVIEW = 1407, IDC_PICTURE = 1401, IDC_ALIGN = 1408,
                          IDC_GRID_COLOR = 1409, IDC_FONT_COLOR = 1410, IDC_EDIT_1411 = 1411,
                          IDC_EDIT_1413 = 1413, IDC_STATIC_1412 = 1412, IDC_STATIC_1414 = 1414,
                          IDC_CLICK = 1415, IDC_ADD = 1416, IDC_UPDATE = 1417, IDC_DELETE = 1418,
                          IDC_BUTTONS = 1419, IDC_ADDED = 1420, IDC_NOTE = 1421, IDC_NOTE_X = 1422,
                          IDC_NOTE_Y = 1423, IDC_MARGIN_LEFT = 1044, IDC_MARGIN_TOP = 1045,
                          IDC_MARGIN_RIGHT = 1046, IDC_MARGIN_BOTTOM = 1047;
    // Margins beyond this would let cell corners overflow.
    static constexpr int kMaxMargin = 0x7FFF;
    // Carriers are made off the page.
    static constexpr int kParked = 2000;
    static constexpr int kTagMask = 0x1FFF;

    CGridSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    // Lays the grid's buttons out in cells; false (with a message) without a cell picture or
    // when not even one cell fits.
    bool LayOutCells(CZarnDoc* pDoc, CItemGrid& grid);
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;

    // The pool index of each button row of the combo.
    std::vector<int> m_arrButtonPictures;
    int m_iPreviewBmp = -1;  // pool index of the cell picture shown

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadButtons(CZarnDoc* pDoc, const CItemGrid& grid);
    void OnPicture(CZarnDoc* pDoc);
    void OnAdd(CZarnDoc* pDoc, CItemGrid& grid);
    // The carrier's picture object of a linked grid; null for an unlinked one.
    static CGridObj* CarrierObject(const CItemGrid& grid);
    int Margin(UINT nId) const;
};
