// The edit-box panel: loading with the jump page matched by name, the layout of the background
// choice, the list link, page jumps that keep a target page which is not open, refused numbers,
// the clear-content and all-of-a-kind flags, the trigger's event name and the colours.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "panels/PropertyEditeSetDlg.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

using Edite = CPropertyEditeSetDlg;

// An edit-box panel on a page titled "main", with a second page "Setup.pgs" open as a jump target.
// The application object is global, so the second page is registered with it for the length of one
// test only.
class EditBoxPanelTest : public PanelTest {
protected:
    EditBoxPanelTest() {
        m_doc.SetTitle("main");
        m_other.SetTitle("Setup.pgs");
        theApp.AddDocument(&m_other);
    }
    // This body runs before the members are destroyed, so the page leaves the application's list
    // while it is still alive.
    ~EditBoxPanelTest() override { theApp.RemoveDocument(&m_other); }

    // Adds a box to the page's list, which takes it over; the returned pointer is only for looking
    // at it and changing it. It neither selects the box nor loads the panel.
    CItemEdite* AddBox(int l = 10, int t = 20, int r = 90, int b = 40) {
        auto pBox = std::make_unique<CItemEdite>();
        pBox->m_nItemType = kind::EditBox;
        pBox->m_ptTopLeft = CPoint(l, t);
        pBox->m_ptBottomRight = CPoint(r, b);
        return static_cast<CItemEdite*>(Add(std::move(pBox)));
    }
    // Selects index 0, so call it before adding other boxes: the panel then edits the returned
    // box. The modified flag is cleared last, so that a later IsModified reports only what the
    // test did.
    CItemEdite* LoadBox() {
        CItemEdite* pBox = AddBox();
        Select(0);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
        return pBox;
    }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    bool Visible(UINT nId) const { return m_panel.State(nId).bVisible; }

    CZarnDoc m_other;
    Edite m_panel;
};

}  // namespace

// Loading finds the page by name without regard to case or extension, and an unmatched name must
// not cost the box its target.
TEST_F(EditBoxPanelTest, LoadMatchesTheJumpPageByNameAndKeepsATargetThatIsNotOpen) {
    CItemEdite* pBox = AddBox();
    pBox->m_strName = "ID_EDIT_7";
    pBox->m_strToPage = "SETUP";
    pBox->m_bFixWin = 1;
    pBox->m_sPageOffsetX = -4;
    pBox->m_cScaleX = 3;
    pBox->m_iDevId = 5;
    pBox->m_iAddrBytes = 300;
    pBox->m_iSeqByte = 2;
    Select(0);
    m_panel.LoadFromItem();
    // Row 0 stands for no page and the open pages follow, so "Setup.pgs" is row 2.
    const std::vector<CString> pages = {CString(u8"无"), CString("main.pgs"), CString("Setup.pgs")};
    EXPECT_EQ(Rows(Edite::IDC_PAGE), pages);
    // "SETUP" names the open page "Setup.pgs": selected, and kept in lower case.
    EXPECT_EQ(m_panel.State(Edite::IDC_PAGE).nSel, 2);
    EXPECT_EQ(pBox->m_strToPage, CString("setup"));
    EXPECT_TRUE(m_panel.State(Edite::IDC_JUMP_X).bEnabled);
    EXPECT_EQ(m_panel.State(Edite::IDC_JUMP_X).strText, CString("-4"));
    EXPECT_EQ(m_panel.State(Edite::IDC_NAME).strText, CString("ID_EDIT_7"));
    EXPECT_EQ(m_panel.State(Edite::IDC_ZOOM_X).strText, CString("3"));
    EXPECT_EQ(m_panel.State(Edite::IDC_ADDR).strText, CString("5"));
    EXPECT_EQ(m_panel.State(Edite::IDC_OFFSET).strText, CString("300"));
    EXPECT_EQ(m_panel.State(Edite::IDC_LENGTH).strText, CString("2"));

    // A target page that is not open shows as "无", and the box keeps its target.
    pBox->m_strToPage = "other.pgs";
    m_panel.LoadFromItem();
    EXPECT_EQ(m_panel.State(Edite::IDC_PAGE).nSel, 0);
    // The jump offsets can be edited only while an open page is matched.
    EXPECT_FALSE(m_panel.State(Edite::IDC_JUMP_X).bEnabled);
    // Showing row 0 must not write it back, or merely selecting the box would lose its jump.
    EXPECT_EQ(pBox->m_strToPage, CString("other.pgs"));
    // Neither load counts as an edit, not even the first, which rewrote the target in lower case.
    EXPECT_FALSE(m_doc.IsModified());
}

// Several controls share one area of the panel, and the background choice and frame style decide
// which are visible. All rows run on the same panel, so each also checks the switch from the
// layout before it; the last returns to pictures after the page background.
TEST_F(EditBoxPanelTest, TheBackgroundChoiceAndFrameStyleLayTheSharedControlsOut) {
    CItemEdite* pBox = LoadBox();
    struct Case {
        UINT nRadio;
        int nFrame;
        bool bPictures;
        bool bOffsets;
    };
    const Case cases[] = {
        {Edite::IDC_BG_PICTURES, 0, true, true},
        {Edite::IDC_BG_SOLID, 0, false, true},
        {Edite::IDC_BG_PAGE, 2, false, false},
        {Edite::IDC_BG_PICTURES, 1, true, true},
    };
    for (const Case& c : cases) {
        m_panel.OnSelected(Edite::IDC_FRAME_STYLE, c.nFrame);
        m_panel.OnChecked(c.nRadio, TRUE);
        // Read after the radio click, so this also shows that changing the background leaves the
        // frame style as it was.
        EXPECT_EQ(pBox->m_iBoxLineType, c.nFrame);
        EXPECT_EQ(Visible(Edite::IDC_ANIMATION), c.bPictures) << c.nRadio;
        EXPECT_EQ(Visible(Edite::IDC_BG_MODE), c.bPictures) << c.nRadio;
        EXPECT_EQ(Visible(Edite::IDC_FRAME_STYLE), !c.bPictures) << c.nRadio;
        for (UINT nId : {Edite::IDC_FG_PICK, Edite::IDC_FG_SWATCH, Edite::IDC_FG_CODE})
            EXPECT_EQ(Visible(nId), !c.bPictures) << c.nRadio;
        EXPECT_EQ(Visible(Edite::IDC_OFFSET_XS), c.bOffsets) << c.nRadio;
        EXPECT_EQ(Visible(Edite::IDC_LINE_WIDTH), !c.bOffsets) << c.nRadio;
        EXPECT_EQ(Visible(Edite::IDC_SOLID_SHARE), !c.bOffsets) << c.nRadio;
        // The group caption changes with the layout. The comparison is by characters, as two equal
        // literals need not share an address.
        EXPECT_STREQ(m_panel.State(Edite::IDC_FRAME_STYLE).pszGroup,
                     c.bPictures ? "图片数组定义" : "文本边框定义");
    }
    // The last row chose pictures, which is stored as 2.
    EXPECT_EQ(pBox->m_cCtrlBgType, 2);
    EXPECT_TRUE(m_panel.State(Edite::IDC_BG_PICTURES).bCheck);
    EXPECT_FALSE(m_panel.State(Edite::IDC_BG_PAGE).bCheck);
    // The alignment radios are a group of their own.
    m_panel.OnChecked(Edite::IDC_ALIGN_RIGHT, TRUE);
    // Choosing an alignment must not clear the background radio, which the next check confirms.
    EXPECT_EQ(pBox->m_iAlignType, 2);
    EXPECT_TRUE(m_panel.State(Edite::IDC_BG_PICTURES).bCheck);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditBoxPanelTest, PageJumpsListLinkAndTriggerWriteTheirFields) {
    CItemEdite* pBox = LoadBox();
    // Added after the load and never selected, this box shows whether an edit reaches beyond the
    // selected one.
    CItemEdite* pSecond = AddBox(0, 0, 5, 5);
    m_panel.OnSelected(Edite::IDC_PAGE, 2);
    // A choice stores the listed name in lower case with its extension, whereas loading kept the
    // shorter "setup" as the box had it.
    EXPECT_EQ(pBox->m_strToPage, CString("setup.pgs"));
    EXPECT_TRUE(m_panel.State(Edite::IDC_JUMP_Y).bEnabled);
    EXPECT_EQ(pSecond->m_strToPage, CString("TO_NO_PAGE"));
    EXPECT_TRUE(m_doc.IsModified());
    // With the mode on every box of the list takes the target.
    theApp.m_bAllSameKind = 1;
    m_panel.OnSelected(Edite::IDC_PAGE, 1);
    EXPECT_EQ(pSecond->m_strToPage, CString("main.pgs"));
    // Switched off again before the next choice, so that the edits below go to the selected box
    // alone.
    theApp.m_bAllSameKind = 0;
    // "无" stores no target and, being stored, marks the page.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnSelected(Edite::IDC_PAGE, 0);
    EXPECT_EQ(pBox->m_strToPage, CString("TO_NO_PAGE"));
    EXPECT_FALSE(m_panel.State(Edite::IDC_JUMP_X).bEnabled);
    EXPECT_TRUE(m_doc.IsModified());

    // The list link lives in the panel only: the page is not marked.
    theApp.m_vecItemNames = {CString("ID_LIST_1"), CString("ID_LIST_2")};
    // The names are set before this reload so that the list has rows to choose from. Row 0 means
    // no list, which puts "ID_LIST_2" at row 2.
    m_panel.LoadFromItem();
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnSelected(Edite::IDC_LIST, 2);
    EXPECT_EQ(pBox->m_strListName, CString("ID_LIST_2"));
    // The stored index is the row number, with the "no list" row counted.
    EXPECT_EQ(pBox->m_wListIndex, 2);
    m_panel.OnSelected(Edite::IDC_LIST, 0);
    EXPECT_EQ(pBox->m_strListName, CString("TO_NO_LIST"));
    EXPECT_FALSE(m_doc.IsModified());

    // The trigger row decides the event function's name, and the event box is refreshed along with
    // the field.
    m_panel.OnSelected(Edite::IDC_TRIGGER, 1);
    EXPECT_EQ(pBox->m_strEventFunc, CString("pageClose_click(void)"));
    EXPECT_EQ(m_panel.State(Edite::IDC_EVENT).strText, CString("pageClose_click(void)"));
    m_panel.OnSelected(Edite::IDC_TRIGGER, 0);
    EXPECT_EQ(pBox->m_strEventFunc, CString("edite_click(void)"));
    // The flag was still clear after the list link, so it is the trigger that marked the page.
    EXPECT_TRUE(m_doc.IsModified());
}

// A refused number leaves both the field and the modified flag alone. The rows probe the edges: a
// zoom takes 3 and 8 but not 0 or 9, an address ends at 127 and an offset at 4095. Jump offsets
// are signed 16-bit values, so 32767 fits and 40000 does not. "7x" is refused whole instead of
// being read as 7.
TEST_F(EditBoxPanelTest, NumbersAFieldCannotKeepAreRefused) {
    CItemEdite* pBox = LoadBox();
    struct Case {
        UINT nId;
        const char* pszTyped;
        bool bTaken;
    };
    const Case cases[] = {
        {Edite::IDC_ZOOM_X, "3", true},       {Edite::IDC_ZOOM_X, "9", false},
        {Edite::IDC_ZOOM_Y, "0", false},      {Edite::IDC_ZOOM_Y, "8", true},
        {Edite::IDC_ADDR, "127", true},       {Edite::IDC_ADDR, "128", false},
        {Edite::IDC_OFFSET, "4095", true},    {Edite::IDC_OFFSET, "4096", false},
        {Edite::IDC_JUMP_X, "-5", true},      {Edite::IDC_JUMP_X, "40000", false},
        {Edite::IDC_JUMP_Y, "32767", true},   {Edite::IDC_JUMP_Y, "7x", false},
        {Edite::IDC_LENGTH, "1000000", true}, {Edite::IDC_LEFT, "", false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the flag tells about this one entry.
        m_doc.SetModifiedFlag(FALSE);
        Type(m_panel, c.nId, c.pszTyped);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bTaken) << c.nId << " " << c.pszTyped;
    }
    // Most fields get a good value and then a bad one, so these checks show that the bad one did
    // not replace it: zoom X took 3, refused 9 and is still 3.
    EXPECT_EQ(pBox->m_cScaleX, 3);
    EXPECT_EQ(pBox->m_cScaleY, 8);
    EXPECT_EQ(pBox->m_iDevId, 127);
    EXPECT_EQ(pBox->m_iAddrBytes, 4095);
    EXPECT_EQ(pBox->m_sPageOffsetX, -5);
    EXPECT_EQ(pBox->m_sPageOffsetY, 32767);
    EXPECT_EQ(pBox->m_iSeqByte, 1000000);
    // The empty text was refused, so the left edge is still the 10 that AddBox gave it.
    EXPECT_EQ(pBox->m_ptTopLeft.x, 10);
}

// With the mode off, the clear flag also disables and blanks the initial value box. With the mode
// on, the flag goes to each box of the list and the panel's own controls stay as they are.
TEST_F(EditBoxPanelTest, ClearContentHidesTheInitialValueAndTheModeOnlySetsFlags) {
    CItemEdite* pBox = LoadBox();
    CItemEdite* pSecond = AddBox(0, 0, 5, 5);
    Type(m_panel, Edite::IDC_INIT_VALUE, "123");
    EXPECT_EQ(pBox->m_strInitValue, CString("123"));
    m_panel.OnChecked(Edite::IDC_CLEAR, TRUE);
    EXPECT_EQ(pBox->m_cIsClrTxt, 1);
    EXPECT_FALSE(m_panel.State(Edite::IDC_INIT_VALUE).bEnabled);
    EXPECT_TRUE(m_panel.State(Edite::IDC_INIT_VALUE).strText.IsEmpty());
    // Only the shown text is blanked. The box keeps its value, which is what the panel shows again
    // once the flag is taken off.
    EXPECT_EQ(pBox->m_strInitValue, CString("123"));
    m_panel.OnChecked(Edite::IDC_CLEAR, FALSE);
    EXPECT_TRUE(m_panel.State(Edite::IDC_INIT_VALUE).bEnabled);
    EXPECT_EQ(m_panel.State(Edite::IDC_INIT_VALUE).strText, CString("123"));

    theApp.m_bAllSameKind = 1;
    m_panel.OnChecked(Edite::IDC_CLEAR, TRUE);
    EXPECT_EQ(pBox->m_cIsClrTxt, 1);
    EXPECT_EQ(pSecond->m_cIsClrTxt, 1);
    EXPECT_TRUE(m_panel.State(Edite::IDC_INIT_VALUE).bEnabled);
    // Show is switched off while the other two are switched on, so both directions are covered.
    for (UINT nId : {Edite::IDC_FOCUS, Edite::IDC_SHOW, Edite::IDC_EDITABLE})
        m_panel.OnChecked(nId, nId == Edite::IDC_SHOW ? FALSE : TRUE);
    for (CItemEdite* p : {pBox, pSecond}) {
        EXPECT_EQ(p->m_cIsFocus, 1);
        EXPECT_EQ(p->m_bShow, 0);
        EXPECT_EQ(p->m_bEditTxt, 1);
    }
    // The format value is taken when its box loses the focus.
    theApp.m_bAllSameKind = 0;
    Type(m_panel, Edite::IDC_FORMAT, "@@.@");
    // Typing alone stores nothing yet; the text reaches the box with the focus change below.
    EXPECT_TRUE(pBox->m_strFormat.IsEmpty());
    m_panel.OnFocus(Edite::IDC_FORMAT, false);
    EXPECT_EQ(pBox->m_strFormat, CString("@@.@"));
}

// Without project functions the key list offers numbers, with row 16 reading "16". As soon as
// there is one function, the functions replace the numbers and only the "无" row remains besides
// them.
TEST_F(EditBoxPanelTest, KeyListTakesTheProjectsFunctionsAndColoursGoToTheirFields) {
    CItemEdite* pBox = LoadBox();
    ASSERT_EQ(Rows(Edite::IDC_KEY).size(), 17u);
    EXPECT_EQ(Rows(Edite::IDC_KEY)[16], CString("16"));
    theApp.m_arrUserFuncs.Add(UnitProperties{CString("F1"), CString("1")});
    // The key number is used as the row to select, so 1 picks "F1".
    pBox->m_cKeyNum = 1;
    m_panel.LoadFromItem();
    EXPECT_EQ(Rows(Edite::IDC_KEY), (std::vector<CString>{CString(u8"无"), CString("F1")}));
    EXPECT_EQ(m_panel.State(Edite::IDC_KEY).nSel, 1);

    // Scripted answers to the colour dialog, used in the order they are queued: this one for the
    // background, the next for the box colour. They set colour and code directly, so the two need
    // not match in the palette; the panel must store both as given.
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_clrColor = RGB(10, 20, 30);
        dlg.m_cRow = 2;
        dlg.m_cCol = 11;
        return IDOK;
    });
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_clrColor = RGB(1, 2, 3);
        dlg.m_cRow = 4;
        dlg.m_cCol = 5;
        return IDOK;
    });
    m_panel.OnClicked(Edite::IDC_BACK_PICK);
    EXPECT_EQ(pBox->m_clrBg, RGB(10, 20, 30));
    // A background pick is written to two colour fields, which have to stay equal.
    EXPECT_EQ(pBox->m_clrColor, RGB(10, 20, 30));
    EXPECT_EQ(pBox->m_cColorRow, 2);
    // Row 2 and column 11 are shown as the hex digits 2 and B.
    EXPECT_EQ(m_panel.State(Edite::IDC_BACK_CODE).strText, CString("0X2B"));
    m_panel.OnClicked(Edite::IDC_BOX_PICK);
    EXPECT_EQ(pBox->m_clrBox, RGB(1, 2, 3));
    EXPECT_EQ(pBox->m_cBoxRow, 4);
    EXPECT_EQ(pBox->m_cBoxCol, 5);
    // The box colour has fields of its own, so the background picked before must still be there.
    EXPECT_EQ(pBox->m_clrBg, RGB(10, 20, 30));
    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    // Both queued answers are used up, so this dialog ends as cancelled.
    m_panel.OnClicked(Edite::IDC_FG_PICK);
    EXPECT_EQ(pBox->m_clrFg, 0xFFFFFFu);
    EXPECT_FALSE(m_doc.IsModified());
}
