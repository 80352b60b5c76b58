#pragma once
// The text panel (template 148): the text item's frame, identifier and switch text, the font
// size and zoom of its glyph cells, its colour code, alignment and load-display flag. Size and
// zoom belong to the cells: an edit goes into the selected cells, or into every cell when none
// is selected, and the shown zoom is the one the counted cells share (0 when they differ).

#include "panels/PanelModel.h"

class CItemFont;

class CPropertyFontSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 148;
    static constexpr UINT IDC_ID = 1510, IDC_LEFT = 10100, IDC_TOP = 10151, IDC_WIDTH = 10111,
                          IDC_SWITCH_TEXT = 1242, IDC_FONT_SIZE = 10282, IDC_ZOOM_X = 10080,
                          IDC_ZOOM_Y = 10090, IDC_CODE = 1538, IDC_SHOW = 1692,
                          IDC_ALIGN_LEFT = 1544, IDC_ALIGN_CENTRE = 1545, IDC_ALIGN_RIGHT = 1546;
    // The zoom a cell can take.
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 8;

    CPropertyFontSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    // Size or zoom into the counted cells; each reads its glyph again at the next draw.
    void WriteCells(CItemFont& text, UINT nId, int nValue);
};
