// The text panel: the cells' size and zoom as one value, edits into the selected cells or all
// of them, a text without characters showing its own fields, and the load-display flag in the
// all-of-a-kind mode.

#include <gtest/gtest.h>

#include <climits>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "panels/PropertyFontSetDlg.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

using Font = CPropertyFontSetDlg;

class TextPanelTest : public PanelTest {
protected:
    // A text from (l, t) to (r, b) with one cell per zoom (x zoom, y zoom).
    CItemFont* AddText(const char* pszId, std::vector<std::pair<UINT, UINT>> zooms, int l = 10,
                       int t = 20, int r = 110, int b = 60) {
        auto pText = std::make_unique<CItemFont>();
        pText->m_nItemType = kind::Text;
        pText->m_ptTopLeft = CPoint(l, t);
        pText->m_ptBottomRight = CPoint(r, b);
        pText->m_strTextId = pszId;
        for (auto [x, y] : zooms) {
            auto pCell = std::make_unique<CItemChar>();
            pCell->m_nZoomX = x;
            pCell->m_nZoomY = y;
            pCell->m_bLoaded = 1;
            pText->m_arrChars.push_back(std::move(pCell));
        }
        return static_cast<CItemFont*>(Add(std::move(pText)));
    }
    static CString Shown(const CPanelModel& panel, UINT nId) { return panel.State(nId).strText; }

    Font m_panel;
};

}  // namespace

TEST_F(TextPanelTest, LoadShowsTheFrameTheFieldsAndTheZoomTheCountedCellsShare) {
    CItemFont* pText = AddText("ID_FONT_3", {{2, 1}, {2, 1}, {3, 1}});
    pText->m_cColorRow = 3;
    pText->m_cColorCol = 10;
    pText->m_strChangeWords = "#12";
    pText->m_cAlignType = 2;
    pText->m_bShow = 0;
    pText->m_arrChars[0]->m_cSizeIndex = 1;
    Select(0);
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_ID), CString("ID_FONT_3"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_LEFT), CString("10"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_TOP), CString("20"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_WIDTH), CString("100"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_SWITCH_TEXT), CString("#12"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_CODE), CString("0X3A"));
    EXPECT_EQ(m_panel.State(Font::IDC_FONT_SIZE).nSel, 1);
    EXPECT_TRUE(m_panel.State(Font::IDC_ALIGN_RIGHT).bCheck);
    EXPECT_FALSE(m_panel.State(Font::IDC_ALIGN_LEFT).bCheck);
    EXPECT_FALSE(m_panel.State(Font::IDC_SHOW).bCheck);

    // Zoom 2, 2, 3 with none selected differ: 0; the two of zoom 2 selected share 2; the
    // vertical zoom is decided on its own.
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_X), CString("0"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_Y), CString("1"));
    pText->m_arrChars[0]->m_bSelected = pText->m_arrChars[1]->m_bSelected = 1;
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_X), CString("2"));
    // A single cell shows its own zoom.
    AddText("ID_FONT_4", {{5, 7}});
    Select(1);
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_X), CString("5"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_Y), CString("7"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(TextPanelTest, ATextWithoutCharactersShowsItsOwnFieldsAndKeepsItsIdentifier) {
    AddText("ID_FONT_1", {{2, 2}});
    CItemFont* pEmpty = AddText("ID_FONT_2", {}, 40, 50, 90, 70);
    pEmpty->m_nScaleX = 3;
    Select(0);
    m_panel.LoadFromItem();
    Select(1);
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_ID), CString("ID_FONT_2"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_LEFT), CString("40"));
    EXPECT_EQ(Shown(m_panel, Font::IDC_ZOOM_X), CString("3"));
    // Editing another field writes that field only: the identifier stays the item's own.
    Type(m_panel, Font::IDC_TOP, "55");
    EXPECT_EQ(pEmpty->m_ptTopLeft.y, 55);
    EXPECT_EQ(pEmpty->m_strTextId, CString("ID_FONT_2"));
}

TEST_F(TextPanelTest, FrameEditsKeepTheRightEdgeAndEveryStoredEditMarksThePage) {
    CItemFont* pText = AddText("ID_FONT_1", {{1, 1}});
    Select(0);
    m_panel.LoadFromItem();
    struct Case {
        UINT nId;
        const char* pszTyped;
        CPoint topLeft;
        LONG nRight;
    };
    const Case cases[] = {
        {Font::IDC_LEFT, "30", {30, 20}, 110},
        {Font::IDC_TOP, "5", {30, 5}, 110},
        {Font::IDC_WIDTH, "40", {30, 5}, 70},
    };
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        Type(m_panel, c.nId, c.pszTyped);
        EXPECT_EQ(pText->m_ptTopLeft, c.topLeft) << c.nId;
        EXPECT_EQ(pText->m_ptBottomRight.x, c.nRight) << c.nId;
        EXPECT_TRUE(m_doc.IsModified()) << c.nId;
    }
    m_doc.SetModifiedFlag(FALSE);
    Type(m_panel, Font::IDC_ID, "ID_TITLE");
    EXPECT_EQ(pText->m_strTextId, CString("ID_TITLE"));
    EXPECT_TRUE(m_doc.IsModified());
    Type(m_panel, Font::IDC_SWITCH_TEXT, "#3");
    EXPECT_EQ(pText->m_strChangeWords, CString("#3"));
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnChecked(Font::IDC_ALIGN_CENTRE, TRUE);
    EXPECT_EQ(pText->m_cAlignType, 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_FALSE(m_panel.State(Font::IDC_ALIGN_RIGHT).bCheck);

    // Text that is no number writes nothing; with nothing selected nothing is written.
    Type(m_panel, Font::IDC_LEFT, "3a");
    EXPECT_EQ(pText->m_ptTopLeft.x, 30);
    Select(-1);
    Type(m_panel, Font::IDC_LEFT, "1");
    EXPECT_EQ(pText->m_ptTopLeft.x, 30);
}

// A text whose frame reaches across the 32-bit range (a damaged or crafted page): the width
// shown and the right edge written are the wrapped 32-bit difference and sum.
TEST_F(TextPanelTest, AFarFrameShowsAndTakesWrappedWidths) {
    CItemFont* pText = AddText("ID_FONT_2", {{1, 1}}, INT_MIN, 0, INT_MAX, 10);
    Select(0);
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_WIDTH), CString("-1"));
    Type(m_panel, Font::IDC_LEFT, "2147483647");
    Type(m_panel, Font::IDC_WIDTH, "10");
    EXPECT_EQ(pText->m_ptBottomRight.x, INT_MIN + 9);
    m_panel.LoadFromItem();
    EXPECT_EQ(Shown(m_panel, Font::IDC_WIDTH), CString("10"));
}

TEST_F(TextPanelTest, SizeAndZoomGoIntoTheSelectedCellsOrAllAndReloadTheirGlyphs) {
    CItemFont* pText = AddText("ID_FONT_1", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    pText->m_arrChars[1]->m_bSelected = pText->m_arrChars[3]->m_bSelected = 1;
    Select(0);
    m_panel.LoadFromItem();
    m_panel.OnSelected(Font::IDC_FONT_SIZE, 1);
    EXPECT_EQ(pText->m_cFontSize, 1);
    EXPECT_EQ(pText->GetFontPixels(), 24);
    for (int i = 0; i < 5; ++i) {
        const bool bSelected = i == 1 || i == 3;
        EXPECT_EQ(pText->m_arrChars[i]->m_cSizeIndex, bSelected ? 1 : 0) << i;
        EXPECT_EQ(pText->m_arrChars[i]->m_bLoaded, bSelected ? 0 : 1) << i;
    }
    EXPECT_TRUE(m_doc.IsModified());

    // "0", empty and what a cell cannot take change nothing.
    m_doc.SetModifiedFlag(FALSE);
    for (const char* pszTyped : {"0", "", "9", "x"}) {
        Type(m_panel, Font::IDC_ZOOM_X, pszTyped);
        EXPECT_EQ(pText->m_arrChars[1]->m_nZoomX, 1u) << pszTyped;
    }
    EXPECT_FALSE(m_doc.IsModified());

    // Horizontal zoom: the selected cells and the zoom for new characters; vertical: the cells.
    Type(m_panel, Font::IDC_ZOOM_X, "3");
    Type(m_panel, Font::IDC_ZOOM_Y, "4");
    EXPECT_EQ(pText->m_nScaleX, 3u);
    EXPECT_EQ(pText->m_nScaleY, 1u);
    EXPECT_EQ(pText->m_arrChars[1]->m_nZoomX, 3u);
    EXPECT_EQ(pText->m_arrChars[3]->m_nZoomY, 4u);
    EXPECT_EQ(pText->m_arrChars[0]->m_nZoomX, 1u);
    EXPECT_TRUE(m_doc.IsModified());

    // With none selected every cell takes it.
    for (auto& pCell : pText->m_arrChars)
        pCell->m_bSelected = 0;
    Type(m_panel, Font::IDC_ZOOM_Y, "2");
    for (auto& pCell : pText->m_arrChars)
        EXPECT_EQ(pCell->m_nZoomY, 2u);
}

TEST_F(TextPanelTest, LoadDisplayInTheAllOfAKindModeReachesEveryTextOfTheCurrentList) {
    CItemFont* pFirst = AddText("ID_FONT_1", {{1, 1}});
    CItemFont* pSecond = AddText("ID_FONT_2", {{1, 1}});
    auto pOther = std::make_unique<CBoxItem>(kind::EditBox, 0, 0, 5, 5);
    pOther->m_bShow = 1;
    Add(std::move(pOther));
    pFirst->m_bShow = pSecond->m_bShow = 1;
    // A text kept only in the undo slot before keeps its value.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    const int nOlder = (m_doc.m_iCurrIndex + 4) % 5;
    CItemBase* pOlder = m_doc.m_arrItems[nOlder][0];
    List()[2]->m_bShow = 1;  // the box of another kind
    Select(0);
    m_panel.LoadFromItem();
    theApp.m_bAllSameKind = 1;
    m_panel.OnChecked(Font::IDC_SHOW, FALSE);
    for (CItemBase* pItem : List())
        EXPECT_EQ(pItem->m_bShow, pItem->m_nItemType == kind::Text ? 0 : 1);
    EXPECT_EQ(pOlder, pFirst);
    EXPECT_EQ(pOlder->m_bShow, 1);
    EXPECT_TRUE(m_doc.IsModified());
    // With the mode off only the selected text.
    theApp.m_bAllSameKind = 0;
    m_panel.OnChecked(Font::IDC_SHOW, TRUE);
    EXPECT_EQ(List()[0]->m_bShow, 1);
    EXPECT_EQ(List()[1]->m_bShow, 0);
}
