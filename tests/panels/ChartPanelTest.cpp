// The bar chart and curve chart panels on a page with real chart items: the row lists edited
// through the scratch row (add, update, delete, the capacity, the formatted lines), choosing a
// row, the line type codes, colours, and stored edits marking the page.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panels/PropertyBarSetDlg.h"
#include "panels/PropertyCtrlLineSetDlg.h"
#include "platform/core/Prompt.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemCtrlLine.h"

namespace {

using Bar = PropertyBarSetDlg;
using Curve = PropertyCtrlLineSetDlg;

// Runs the same steps for two chart kinds: a chart item goes on the page, its panel is loaded, and
// buttons are clicked by control id. The fields edit a scratch row kept in the item; adding copies
// it to the end of the item's row arrays, updating copies it over the chosen row, and choosing a
// row copies that row back into the scratch. The row texts are then compared with the arrays and
// the page's flag.
template <class TItem, class TPanel>
class ChartPanelTest : public PicturePanelTest {
protected:
    // The chart stands at (10,20) and takes its size from the 60 by 40 picture, so its bottom is
    // at 60. Index 0 is selected, so this fits only a page that has no items yet.
    TItem* AddChart() {
        TItem* pItem =
            static_cast<TItem*>(Add(std::make_unique<TItem>(10, 20, Bmp("bg.bmp", 60, 40))));
        Select(0);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
        return pItem;
    }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    void Click(UINT nId) { m_panel.OnClicked(nId); }

    CScriptedPrompt m_prompt;
    TPanel m_panel;
};

using BarPanelTest = ChartPanelTest<CItemBar, Bar>;
using CurvePanelTest = ChartPanelTest<CItemCtrlLine, Curve>;

// Turns plain literals into the CString list that Rows returns, so that whole lists can be
// compared at once.
std::vector<CString> Lines(std::initializer_list<const char*> lines) {
    std::vector<CString> out;
    for (const char* p : lines)
        out.emplace_back(p);
    return out;
}

}  // namespace

TEST_F(BarPanelTest, AddUpdateDeleteKeepTheBarsAndTheirLines) {
    CItemBar* pBar = AddChart();
    EXPECT_EQ(m_panel.State(Bar::IDC_LEFT).strText, CString("10"));
    EXPECT_TRUE(Rows(Bar::IDC_BARS).empty());

    const char* bars[][4] = {
        {"5", "6", "7", "8"}, {"15", "16", "17", "18"}, {"25", "26", "3", "4"}};
    for (auto& b : bars) {
        Type(m_panel, Bar::IDC_BAR_X, b[0]);
        Type(m_panel, Bar::IDC_BAR_Y, b[1]);
        Type(m_panel, Bar::IDC_BAR_W, b[2]);
        Type(m_panel, Bar::IDC_BAR_H, b[3]);
        // Typing a size marks the page already, so the flag is cleared before each add to test the
        // add itself.
        m_doc.SetModifiedFlag(FALSE);
        Click(Bar::IDC_ADD);
        EXPECT_TRUE(m_doc.IsModified());
    }
    EXPECT_EQ(pBar->barCount, 3);
    // A line is the number counted from 1, then (x,y), then [width,height], then the colour code.
    // No colour was picked, so the three bars share one code.
    EXPECT_EQ(Rows(Bar::IDC_BARS),
              Lines({"1-(5,6);[7,8];0XE0", "2-(15,16);[17,18];0XE0", "3-(25,26);[3,4];0XE0"}));

    // Update and delete without a chosen row change nothing.
    m_doc.SetModifiedFlag(FALSE);
    Click(Bar::IDC_UPDATE);
    Click(Bar::IDC_DELETE);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(pBar->barCount, 3);

    // Choosing a row shows the bar in the fields and the scratch bar; updating unchanged
    // rewrites the same line in place.
    m_panel.OnSelected(Bar::IDC_BARS, 1);
    EXPECT_EQ(pBar->m_iCurBar, 1);
    EXPECT_EQ(m_panel.State(Bar::IDC_BAR_X).strText, CString("15"));
    // barW is the scratch width, which took 17 from the chosen bar; before that it held 3 from the
    // last bar typed.
    EXPECT_EQ(pBar->barW, 17);
    Click(Bar::IDC_UPDATE);
    EXPECT_EQ(Rows(Bar::IDC_BARS)[1], CString("2-(15,16);[17,18];0XE0"));
    // The row stays chosen after an update, so the next height and update go to the same bar.
    EXPECT_EQ(m_panel.State(Bar::IDC_BARS).nSel, 1);
    Type(m_panel, Bar::IDC_BAR_H, "99");
    Click(Bar::IDC_UPDATE);
    EXPECT_EQ(pBar->barHArr[1], 99);
    // The neighbour's height is checked too, since an update must write to the chosen index only.
    EXPECT_EQ(pBar->barHArr[0], 8);

    // Deleting the second leaves the first and the former third, numbered 2.
    m_doc.SetModifiedFlag(FALSE);
    Click(Bar::IDC_DELETE);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(Rows(Bar::IDC_BARS), Lines({"1-(5,6);[7,8];0XE0", "2-(25,26);[3,4];0XE0"}));
    // No row is chosen after a delete, so a second click on delete cannot take the bar that moved
    // up.
    EXPECT_EQ(m_panel.State(Bar::IDC_BARS).nSel, -1);
    // Loading again rebuilds the rows from the item and must replace the old ones: still 2, not 4.
    m_panel.LoadFromItem();
    EXPECT_EQ(Rows(Bar::IDC_BARS).size(), 2u);
    // Clicking update or delete with no row chosen is ignored silently, without a message.
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(BarPanelTest, AddingStopsAtTwelveBarsWithAMessage) {
    CItemBar* pBar = AddChart();
    // The fields are left untouched, so this also shows that bars with equal values are accepted.
    for (int i = 0; i < CItemBar::BAR_MAX; ++i)
        Click(Bar::IDC_ADD);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    m_doc.SetModifiedFlag(FALSE);
    // One click beyond the limit brings up the message and must leave the count, the rows and the
    // page's flag as they were.
    Click(Bar::IDC_ADD);
    EXPECT_EQ(pBar->barCount, CItemBar::BAR_MAX);
    EXPECT_EQ(Rows(Bar::IDC_BARS).size(), 12u);
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(BarPanelTest, FieldsColoursAndStoredEditsMarkThePage) {
    CItemBar* pBar = AddChart();
    // A new chart's scratch bar stands at its bottom-left corner.
    EXPECT_EQ(m_panel.State(Bar::IDC_BAR_X).strText, CString("10"));
    EXPECT_EQ(m_panel.State(Bar::IDC_BAR_Y).strText, CString("60"));
    // The answer is queued before the click that opens the colour dialog. Row 4 and column 11
    // become the two hex digits of the code, giving 0X4B.
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_clrColor = RGB(1, 2, 3);
        dlg.m_cRow = 4;
        dlg.m_cCol = 11;
        return IDOK;
    });
    Click(Bar::IDC_BAR_PICK);
    EXPECT_EQ(pBar->barColor, RGB(1, 2, 3));
    EXPECT_EQ(m_panel.State(Bar::IDC_BAR_CODE).strText, CString("0X4B"));
    EXPECT_EQ(m_panel.State(Bar::IDC_BAR_SWATCH).clr, RGB(1, 2, 3));
    Click(Bar::IDC_ADD);
    // Nothing was typed, so the line shows the scratch defaults: the chart's left 10, its bottom
    // 20 + 40 = 60, and a size of 1 by 1.
    EXPECT_EQ(Rows(Bar::IDC_BARS)[0], CString("1-(10,60);[1,1];0X4B"));

    // The two refused positions, 70000 and "x", must leave the scratch bar alone, so barSx is
    // still 10 below, while the width 30 is stored.
    ExpectEditsMarkPage(m_panel, {{Bar::IDC_ID, "ID_BAR_X", true},
                                  {Bar::IDC_ADDR_BYTES, "12", true},
                                  {Bar::IDC_SEQ_BYTE, "2", true},
                                  {Bar::IDC_MAX_VALUE, "500", true},
                                  {Bar::IDC_DRAW_FUNC, "redraw", true},
                                  {Bar::IDC_BG_CHOOSE, "#2", true},
                                  {Bar::IDC_STYLE2, nullptr, true},
                                  {Bar::IDC_USE_TEST, nullptr, true},
                                  {Bar::IDC_BAR_X, "70000", false},
                                  {Bar::IDC_BAR_Y, "x", false},
                                  {Bar::IDC_BAR_W, "30", true},
                                  {Bar::IDC_BG_PICK, nullptr, false}});
    EXPECT_EQ(pBar->m_strID, CString("ID_BAR_X"));
    EXPECT_EQ(pBar->m_iAddrBytes, 12);
    EXPECT_EQ(pBar->m_iSeqByte, 2);
    EXPECT_EQ(pBar->sMaxValue, 500);
    EXPECT_EQ(pBar->m_strDrawFunc, CString("redraw"));
    EXPECT_EQ(pBar->iBgChoose, 2);
    EXPECT_EQ(pBar->barStyle, 2);
    EXPECT_EQ(pBar->m_useStat, 1);
    EXPECT_EQ(pBar->barSx, 10);
    EXPECT_EQ(pBar->barW, 30);

    // The checks so far read the item; loading again shows that the panel finds the same choices
    // there, with only the matching style button set of the two checked.
    m_panel.LoadFromItem();
    EXPECT_TRUE(m_panel.State(Bar::IDC_STYLE2).bCheck);
    EXPECT_FALSE(m_panel.State(Bar::IDC_STYLE0).bCheck);
    EXPECT_TRUE(m_panel.State(Bar::IDC_USE_TEST).bCheck);
    EXPECT_EQ(m_panel.State(Bar::IDC_BG_CHOOSE).nSel, 2);
}

TEST_F(CurvePanelTest, NewChartLoadsEntryZeroAndCurvesKeepTheirCodes) {
    CItemCtrlLine* pLine = AddChart();
    EXPECT_EQ(m_panel.State(Curve::IDC_LINE_TYPE).nSel, 0);
    EXPECT_EQ(m_panel.State(Curve::IDC_JOIN_SIDE).strText, CString("1"));

    m_panel.OnSelected(Curve::IDC_LINE_TYPE, 1);
    // The item stores a code and not the list entry: entry 1 is stored as 33, entry 0 as 31.
    EXPECT_EQ(pLine->cLineType, 33);
    m_panel.OnSelected(Curve::IDC_JOIN_TYPE, 2);
    Type(m_panel, Curve::IDC_JOIN_SIDE, "4");
    Type(m_panel, Curve::IDC_INTERVAL, "5");
    Type(m_panel, Curve::IDC_LINE_W, "2");
    Click(Curve::IDC_ADD);
    m_panel.OnSelected(Curve::IDC_LINE_TYPE, 0);
    m_panel.OnSelected(Curve::IDC_JOIN_TYPE, 0);
    Click(Curve::IDC_ADD);
    EXPECT_EQ(pLine->cLineCount, 2);
    // The brackets hold line type, join type, join side, interval and width. The scratch row keeps
    // its values after an add, so the second curve changes only its two types and takes over 4, 5
    // and 2.
    EXPECT_EQ(Rows(Curve::IDC_LINES), Lines({"1-[33,2,4,5,2];0XE0", "2-[31,0,4,5,2];0XE0"}));

    // Choosing the first shows "非等间隔曲线" and its node type.
    m_panel.OnSelected(Curve::IDC_LINES, 0);
    EXPECT_EQ(m_panel.State(Curve::IDC_LINE_TYPE).nSel, 1);
    EXPECT_EQ(m_panel.State(Curve::IDC_JOIN_TYPE).nSel, 2);
    EXPECT_EQ(pLine->m_iCurLine, 0);
    Type(m_panel, Curve::IDC_LINE_W, "9");
    m_doc.SetModifiedFlag(FALSE);
    Click(Curve::IDC_UPDATE);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(Rows(Curve::IDC_LINES)[0], CString("1-[33,2,4,5,9];0XE0"));

    Click(Curve::IDC_DELETE);
    // The delete leaves no row chosen, so the remaining curve, now row 0, must be chosen before it
    // can be deleted.
    m_panel.OnSelected(Curve::IDC_LINES, 0);
    Click(Curve::IDC_DELETE);
    EXPECT_EQ(pLine->cLineCount, 0);
    EXPECT_TRUE(Rows(Curve::IDC_LINES).empty());
    m_doc.SetModifiedFlag(FALSE);
    Click(Curve::IDC_DELETE);
    Click(Curve::IDC_UPDATE);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(CurvePanelTest, LineTypeCodesMapToEntries) {
    struct Case {
        WORD wCode;
        int nEntry;
    };
    // Codes 31 to 34 do not map in order: 33 is entry 1 and 32 is entry 2. Codes 0 and 1 come back
    // unchanged as entries.
    for (const Case& c :
         {Case{31, 0}, Case{33, 1}, Case{32, 2}, Case{34, 3}, Case{0, 0}, Case{1, 1}})
        EXPECT_EQ(Curve::LineTypeEntry(c.wCode), c.nEntry) << c.wCode;
    CItemCtrlLine* pLine = AddChart();
    pLine->cLineType = 32;
    m_panel.LoadFromItem();
    // Code 32 maps to entry 2, yet the loaded list shows no choice, so a mapped entry need not be
    // a row that can be chosen.
    EXPECT_EQ(m_panel.State(Curve::IDC_LINE_TYPE).nSel, -1);
}

TEST_F(CurvePanelTest, AddingStopsAtTwelveCurvesAndStoredEditsMarkThePage) {
    CItemCtrlLine* pLine = AddChart();
    // The loop clicks once more than the limit, so exactly one message is expected.
    for (int i = 0; i < CItemCtrlLine::kLineMax + 1; ++i)
        Click(Curve::IDC_ADD);
    EXPECT_EQ(pLine->cLineCount, CItemCtrlLine::kLineMax);
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);

    // The refused inputs come last: a join side of 300 leaves the default 1, checked at the end,
    // and neither the width of -1 nor the typed right edge marks the page.
    ExpectEditsMarkPage(m_panel, {{Curve::IDC_ID, "ID_C", true},
                                  {Curve::IDC_ADDR_BYTES, "3", true},
                                  {Curve::IDC_SEQ_BYTE, "2", true},
                                  {Curve::IDC_MAX_VALUE, "90", true},
                                  {Curve::IDC_DRAW_FUNC, "f", true},
                                  {Curve::IDC_ORIGIN_X, "7", true},
                                  {Curve::IDC_ORIGIN_Y, "8", true},
                                  {Curve::IDC_LOGIC_HIGH, "30", true},
                                  {Curve::IDC_BG_CHOOSE, "#1", true},
                                  {Curve::IDC_USE_TEST, nullptr, true},
                                  {Curve::IDC_JOIN_SIDE, "300", false},
                                  {Curve::IDC_LINE_W, "-1", false},
                                  {Curve::IDC_RIGHT, "5", false}});
    EXPECT_EQ(pLine->m_strID, CString("ID_C"));
    EXPECT_EQ(pLine->areaMaxValue, 90);
    EXPECT_EQ(pLine->m_iOriginX, 7);
    EXPECT_EQ(pLine->m_iOriginY, 8);
    EXPECT_EQ(pLine->areaLogicHigh, 30);
    EXPECT_EQ(pLine->iBgChoose, 1);
    EXPECT_EQ(pLine->m_useStat, 1);
    EXPECT_EQ(pLine->iJoinBianLen, 1);
}
