// The marquee, number and animation-widget panels: loading, every stored edit marking the page,
// numbers a field cannot keep refused, the fields that are shown only, the identifier warning
// and the colours.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "panels/PropertyAnimationSetDlg.h"
#include "panels/PropertyMarqueeDlg.h"
#include "panels/PropertyNumberSetDlg.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

using Marquee = CPropertyMarqueeDlg;
using Number = CPropertyNumberSetDlg;

// The fixture keeps one marquee on the page as item 0 and one panel over it. Fields that
// LoadMarquee does not set keep their constructor values, and several checks below rely on those.
class MarqueePanelTest : public PanelTest {
protected:
    CItemMarquee* LoadMarquee() {
        auto p = std::make_unique<CItemMarquee>();
        p->m_nItemType = kind::Marquee;
        p->m_ptTopLeft = CPoint(10, 20);
        p->m_ptBottomRight = CPoint(200, 44);
        p->m_strMarqueeId = "ID_MARQUEE_2";
        p->m_strItemWords = "a,b";
        // The unique_ptr is empty after the move, so the returned raw pointer is the only way left
        // to reach the marquee. The page's list owns it.
        auto* pMarquee = static_cast<CItemMarquee*>(Add(std::move(p)));
        Select(0);
        m_panel.LoadFromItem();
        // Cleared after the load, so the flag speaks only for the edits that follow.
        m_doc.SetModifiedFlag(FALSE);
        return pMarquee;
    }
    Marquee m_panel;
};

// Same pattern as the marquee fixture, for a number of 16 x 16. The identifier, the decimals and
// the sign are set so that the loaded panel has known values to show and the edits have something
// to change.
class NumberPanelTest : public PanelTest {
protected:
    CItemNumberWidget* LoadNumber() {
        auto p = std::make_unique<CItemNumberWidget>();
        p->m_nItemType = kind::Number;
        p->m_ptTopLeft = CPoint(30, 40);
        p->m_ptBottomRight = CPoint(46, 56);
        p->m_iIdValue = 7;
        p->m_iDecimals = 1;
        p->m_bSigned = 1;
        auto* pNumber = static_cast<CItemNumberWidget*>(Add(std::move(p)));
        Select(0);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
        return pNumber;
    }
    Number m_panel;
};

// Adds nothing of its own; the test builds the panel itself so that it can attach a listener
// first.
class AnimationWidgetPanelTest : public PanelTest {};

}  // namespace

TEST_F(MarqueePanelTest, LoadShowsTheMarqueeAndLeavesTheZoomBoxesEmpty) {
    CItemMarquee* pMarquee = LoadMarquee();
    EXPECT_EQ(m_panel.State(Marquee::IDC_ID).strText, CString("ID_MARQUEE_2"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_RIGHT).strText, CString("200"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_RECORDS).strText, CString("a,b"));
    // The interval, the dwell, the gap and the colours were not set by LoadMarquee, so these are
    // the values a new marquee starts with.
    EXPECT_EQ(m_panel.State(Marquee::IDC_INTERVAL).strText, CString("2"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_DWELL).strText, CString("20"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_RECORD_GAP).strText, CString("5"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_BACK_CODE).strText, CString("0X96"));
    EXPECT_EQ(m_panel.State(Marquee::IDC_FOCUS_SWATCH).clr, pMarquee->m_clrFocus);
    EXPECT_TRUE(m_panel.State(Marquee::IDC_BG_PAGE).bCheck);
    EXPECT_TRUE(m_panel.State(Marquee::IDC_ALIGN_LEFT).bCheck);
    // The zoom boxes have no field behind them in this test: one is checked empty, the other
    // disabled.
    EXPECT_TRUE(m_panel.State(Marquee::IDC_ZOOM_X).strText.IsEmpty());
    EXPECT_FALSE(m_panel.State(Marquee::IDC_ZOOM_Y).bEnabled);
    // Without user functions the key list keeps the template's rows.
    ASSERT_EQ(m_panel.State(Marquee::IDC_KEY).arrRows.size(), 17u);
    EXPECT_EQ(m_panel.State(Marquee::IDC_KEY).arrRows[0], CString(u8"无"));
}

TEST_F(MarqueePanelTest, EveryStoredEditMarksThePageAndRefusedNumbersWriteNothing) {
    CItemMarquee* pMarquee = LoadMarquee();
    // One row per edit. Which panel call is made depends on both the id and whether text is given,
    // as the loop below sorts out.
    struct Case {
        UINT nId;
        const char* pszTyped;  // null: a list choice or a click
        int nSel;
        bool bTaken;
    };
    const Case cases[] = {
        {Marquee::IDC_LEFT, "15", 0, true},         {Marquee::IDC_BOTTOM, "50", 0, true},
        {Marquee::IDC_FONT_SIZE, nullptr, 2, true}, {Marquee::IDC_ALIGN_RIGHT, nullptr, 0, true},
        {Marquee::IDC_BG_SOLID, nullptr, 0, true},  {Marquee::IDC_SHOW_MODE, nullptr, 3, true},
        {Marquee::IDC_DIRECTION, nullptr, 1, true}, {Marquee::IDC_INTERVAL, "65535", 0, true},
        {Marquee::IDC_STEP, "65536", 0, false},     {Marquee::IDC_STEP, "4", 0, true},
        {Marquee::IDC_DWELL, "100", 0, true},       {Marquee::IDC_RECORD_GAP, "x", 0, false},
        {Marquee::IDC_FIRST_ROW, "1", 0, true},     {Marquee::IDC_KEY, nullptr, 3, true},
        {Marquee::IDC_RECORDS, "one,two", 0, true}, {Marquee::IDC_EVENT, "go(void)", 0, true},
        {Marquee::IDC_ID, "ID_M", 0, true},         {Marquee::IDC_FOCUS_PICK, nullptr, 0, false},
    };
    // The cases share one marquee and run in order, so where a control appears twice the final
    // value tells which entry was stored.
    for (const Case& c : cases) {
        // Cleared for each case, or one accepted edit would hide that a later one left the page
        // unmarked.
        m_doc.SetModifiedFlag(FALSE);
        // Radio buttons report through OnChecked and lists through OnSelected, yet both have null
        // text, so the radios are picked out by id.
        const bool bRadio = c.nId == Marquee::IDC_ALIGN_RIGHT || c.nId == Marquee::IDC_BG_SOLID;
        if (c.pszTyped)
            Type(m_panel, c.nId, c.pszTyped);
        else if (bRadio)
            m_panel.OnChecked(c.nId, TRUE);
        else if (c.nId == Marquee::IDC_FOCUS_PICK)
            m_panel.OnClicked(c.nId);
        else
            m_panel.OnSelected(c.nId, c.nSel);
        // Comparing with FALSE turns the BOOL into a bool that can be matched with bTaken. The id
        // is printed because the loop would otherwise not show which case failed.
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bTaken) << c.nId;
    }
    EXPECT_EQ(pMarquee->m_ptTopLeft, CPoint(15, 20));
    EXPECT_EQ(pMarquee->m_ptBottomRight, CPoint(200, 50));
    EXPECT_EQ(pMarquee->m_iFontSize, 2);
    // The right alignment is stored as 2, and the solid background on the next line as 0.
    EXPECT_EQ(pMarquee->m_iAlignType, 2);
    EXPECT_EQ(pMarquee->m_cCtrlBgType, 0);
    EXPECT_EQ(pMarquee->m_cShowType, 3);
    EXPECT_EQ(pMarquee->m_cMoveType, 1);
    // The largest number 16 bits can hold is accepted.
    EXPECT_EQ(pMarquee->m_wInterTime, 65535);
    // 65536 needs a seventeenth bit and was refused without touching the field; the 4 typed after
    // it was stored.
    EXPECT_EQ(pMarquee->m_wMoveV, 4);
    EXPECT_EQ(pMarquee->m_iStayTime, 100);
    // Still the starting value, since "x" is not a number.
    EXPECT_EQ(pMarquee->m_iLToLLen, 5);
    EXPECT_EQ(pMarquee->m_iFirstRec, 1);
    EXPECT_EQ(pMarquee->m_cKeyNum, 3);
    EXPECT_EQ(pMarquee->m_strItemWords, CString("one,two"));
    EXPECT_EQ(pMarquee->m_strEventFunc, CString("go(void)"));
    EXPECT_EQ(pMarquee->m_strMarqueeId, CString("ID_M"));
    // The picker never opened for the selected-row colour.
    EXPECT_EQ(m_dialogs.m_nRuns, 0);
}

TEST_F(MarqueePanelTest, ColoursGoIntoTheMarqueeAndTheBackgroundAlsoToThePage) {
    CItemMarquee* pMarquee = LoadMarquee();
    // Two answers are queued and used in order: the first click gets red 0 and row 1, the second
    // red 1 and row 2. The counter is captured by value, because the lambdas run after the loop
    // has ended.
    for (int i = 0; i < 2; ++i)
        m_dialogs.m_changeClr.push_back([i](CChangeClrDlg& dlg) {
            dlg.m_clrColor = RGB(i, 2, 3);
            dlg.m_cRow = static_cast<BYTE>(i + 1);
            dlg.m_cCol = 7;
            return IDOK;
        });
    m_panel.OnClicked(Marquee::IDC_FG_PICK);
    EXPECT_EQ(pMarquee->m_clrFg, RGB(0, 2, 3));
    // The palette row is stored beside the colour.
    EXPECT_EQ(pMarquee->m_cFgRow, 1);
    EXPECT_TRUE(m_doc.IsModified());
    m_panel.OnClicked(Marquee::IDC_BACK_PICK);
    EXPECT_EQ(pMarquee->m_clrBg, RGB(1, 2, 3));
    // The background is also written to the pen colour, unlike the text colour before it.
    EXPECT_EQ(pMarquee->m_clrColor, RGB(1, 2, 3));
    // Row 2 and column 7 form the two hexadecimal digits.
    EXPECT_EQ(m_panel.State(Marquee::IDC_BACK_CODE).strText, CString("0X27"));
}

TEST_F(NumberPanelTest, LoadAndEditsWriteTheNumberAndMarkThePage) {
    CItemNumberWidget* pNumber = LoadNumber();
    EXPECT_EQ(m_panel.State(Number::IDC_ID).strText, CString("7"));
    EXPECT_EQ(m_panel.State(Number::IDC_X).strText, CString("30"));
    EXPECT_EQ(m_panel.State(Number::IDC_DECIMALS).strText, CString("1"));
    // Both radios of the pair are checked, since one stored flag has to drive them in opposite
    // ways.
    EXPECT_TRUE(m_panel.State(Number::IDC_SIGNED).bCheck);
    EXPECT_FALSE(m_panel.State(Number::IDC_UNSIGNED).bCheck);
    EXPECT_TRUE(m_panel.State(Number::IDC_ALIGN_LEFT).bCheck);
    EXPECT_EQ(m_panel.State(Number::IDC_FG_CODE).strText, CString("0XFF"));

    struct Case {
        UINT nId;
        const char* pszTyped;
        bool bTaken;
    };
    // Decimal digits go down to 0, integer digits to 1; "0" and empty integer digits and
    // digits past 8 change nothing.
    const Case cases[] = {
        {Number::IDC_DECIMALS, "0", true},   {Number::IDC_DECIMALS, "", false},
        {Number::IDC_DECIMALS, "9", false},  {Number::IDC_INT_DIGITS, "0", false},
        {Number::IDC_INT_DIGITS, "", false}, {Number::IDC_INT_DIGITS, "1", true},
        {Number::IDC_X, "12", true},         {Number::IDC_Y, "9", true},
        {Number::IDC_ID, "", false},
    };
    // The number is shared by all cases, so a refused entry must also leave what an earlier one
    // stored.
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        Type(m_panel, c.nId, c.pszTyped);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bTaken) << c.nId << " " << c.pszTyped;
    }
    // The "0" came first and was stored; the empty text and the 9 after it changed nothing.
    EXPECT_EQ(pNumber->m_iDecimals, 0);
    // The refused "0" and empty text came before the accepted "1", which is the lowest value
    // allowed here.
    EXPECT_EQ(pNumber->m_iIntDigits, 1);
    EXPECT_EQ(pNumber->m_ptTopLeft, CPoint(12, 9));
    // Typing X and Y moves only the top left corner, so the box is stretched from 16 x 16 to 34 x
    // 47 and not shifted.
    EXPECT_EQ(pNumber->m_ptBottomRight, CPoint(46, 56));

    // The chosen row number is stored as the font kind without conversion.
    m_panel.OnSelected(Number::IDC_FONT, 3);
    m_panel.OnChecked(Number::IDC_LEAD_ZERO, TRUE);
    m_panel.OnChecked(Number::IDC_UNSIGNED, TRUE);
    m_panel.OnChecked(Number::IDC_ALIGN_RIGHT, TRUE);
    EXPECT_EQ(pNumber->m_iFontKind, 3);
    EXPECT_EQ(pNumber->m_bLeadZero, 1);
    // Choosing the unsigned radio clears the one sign flag; there is no separate field for it.
    EXPECT_EQ(pNumber->m_bSigned, 0);
    EXPECT_EQ(pNumber->m_bAlignRight, 1);
    // The sign and alignment radios are groups of their own.
    EXPECT_TRUE(m_panel.State(Number::IDC_UNSIGNED).bCheck);
    // The right alignment was checked after the unsigned radio, so had the four radios formed one
    // group, that click would have cleared the sign choice.
    EXPECT_FALSE(m_panel.State(Number::IDC_SIGNED).bCheck);
    EXPECT_TRUE(m_panel.State(Number::IDC_ALIGN_RIGHT).bCheck);
}

TEST_F(NumberPanelTest, AnIdentifierAbove255WarnsAndIsStored) {
    CItemNumberWidget* pNumber = LoadNumber();
    // The warning opens while the text is being handled, so its answer is prepared before typing.
    m_prompt.Answer(IDOK);
    Type(m_panel, Number::IDC_ID, "300");
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "aaaup");
    // The full 300 is kept, not its low 8 bits, which would be 44.
    EXPECT_EQ(pNumber->m_iIdValue, 300);
    EXPECT_TRUE(m_doc.IsModified());
    // 255 is the highest identifier that raises no warning, so the number of prompts stays at one.
    Type(m_panel, Number::IDC_ID, "255");
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(pNumber->m_iIdValue, 255);

    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_clrColor = RGB(9, 8, 7);
        dlg.m_cRow = 1;
        dlg.m_cCol = 2;
        return IDOK;
    });
    m_panel.OnClicked(Number::IDC_BACK_PICK);
    EXPECT_EQ(pNumber->m_clrBg, RGB(9, 8, 7));
    EXPECT_EQ(pNumber->m_cBgRow, 1);
    // Row 1 and column 2 were given by the dialog, and the code and the swatch must both follow
    // the pick.
    EXPECT_EQ(m_panel.State(Number::IDC_BACK_CODE).strText, CString("0X12"));
    EXPECT_EQ(m_panel.State(Number::IDC_BACK_SWATCH).clr, RGB(9, 8, 7));
}

// This panel is not bound to the selected item. Typing and clicking change neither the widget nor
// the page flag, and a load only puts the panel's own values back, so the test watches the item,
// the flag and the listener's count together.
TEST_F(AnimationWidgetPanelTest, ShowsItsOwnValuesAndWritesNothing) {
    auto pWidget = std::make_unique<CBoxItem>(kind::AnimationWidget, 10, 10, 50, 50);
    Add(std::move(pWidget));
    CPropertyAnimationSetDlg panel;
    int nRefreshes = 0;
    // The listener counts refreshes, which is how the test tells a load that showed something from
    // one that did nothing.
    panel.SetListener([&] { ++nRefreshes; });
    // Nothing selected: nothing shown.
    Select(-1);
    panel.Load();
    EXPECT_EQ(nRefreshes, 0);
    Select(0);
    Type(panel, CPropertyAnimationSetDlg::IDC_START_X, "77");
    panel.OnClicked(CPropertyAnimationSetDlg::IDC_ADD_PICTURE);
    // The typed 77 did not reach the widget's corner.
    EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(10, 10));
    EXPECT_FALSE(m_doc.IsModified());
    // The next load shows the panel's own values again.
    panel.Load();
    // One refresh in all: the typing and the click before this load raised none.
    EXPECT_EQ(nRefreshes, 1);
    // The typed text is gone, so it was not kept as a value of the panel either.
    EXPECT_EQ(panel.State(CPropertyAnimationSetDlg::IDC_START_X).strText, CString("0"));
    // No page: the panel hides.
    m_frame.ShowControlBar(CPropertyAnimationSetDlg::IDD, TRUE);
    m_frame.m_pActivePage = nullptr;
    panel.Load();
    EXPECT_FALSE(m_frame.IsBarVisible(CPropertyAnimationSetDlg::IDD));
}
