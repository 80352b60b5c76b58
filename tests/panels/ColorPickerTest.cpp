// The colour pickers: the palette picker with its typed colours, the fill picker's two
// targets, the palette bar's squares, and the fill tool creating a fill in the picked colours.

#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "canvas/DrawColour.h"
#include "items/ItemFill.h"
#include "panels/ColorCode.h"
#include "panels/ColorSettingDlgBar.h"
#include "platform/core/Colour.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

class ColorPickerTest : public PanelTest {};

// Installs the fill picker for the time of a test.
class FillPickerScope {
public:
    FillPickerScope() { m_previous = CItemFill::SetColorPicker(&CColorSelectDlg::PickFillColors); }
    ~FillPickerScope() { CItemFill::SetColorPicker(std::move(m_previous)); }

private:
    CItemFill::ColorPicker m_previous;
};

}  // namespace

TEST_F(ColorPickerTest, PalettePickerFollowsThePageAndMapsClicksToCodes) {
    struct Case {
        int nPageColors;
        CPoint click;
        bool bPicked;
        BYTE cRow;
        BYTE cCol;
    };
    const Case cases[] = {
        {8, SquareCentre(8, 0, 4), true, 0, 4},
        {64, SquareCentre(64, 6, 3), true, 6, 3},
        {256, SquareCentre(256, 14, 5), true, 14, 5},
        // 16-, 18- and 24-bit pages get the 256-colour palette.
        {65536, SquareCentre(256, 1, 12), true, 1, 12},
        // No palette drawn for 16 colours: nothing is picked.
        {16, CPoint(40, 40), false, 0, 0},
        // Outside the palette.
        {256, CPoint(150, 150), false, 0, 0},
    };
    for (const Case& c : cases) {
        m_doc.m_nColorNum = c.nPageColors;
        clrCurDraw = 0xFFFFFF;
        cCurDrawRow = cCurDrawCol = 15;
        m_dialogs.m_changeClr.push_back([&](CChangeClrDlg& dlg) {
            dlg.OnLButtonDown(c.click);
            dlg.OnOK();
            return IDOK;
        });
        CChangeClrDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_iColorCount, colorcode::PaletteCount(c.nPageColors));
        if (!c.bPicked) {
            EXPECT_EQ(dlg.m_clrColor, 0u) << c.nPageColors;
            EXPECT_EQ(clrCurDraw, 0xFFFFFFu) << c.nPageColors;
            continue;
        }
        const int nCount = colorcode::PaletteCount(c.nPageColors);
        EXPECT_EQ(dlg.m_cRow, c.cRow) << c.nPageColors;
        EXPECT_EQ(dlg.m_cCol, c.cCol) << c.nPageColors;
        EXPECT_EQ(dlg.m_clrColor, colorcode::PaletteColor(nCount, c.cRow, c.cCol));
        // The next new item takes the pick.
        EXPECT_EQ(clrCurDraw, dlg.m_clrColor);
        EXPECT_EQ(cCurDrawRow, c.cRow);
        EXPECT_EQ(cCurDrawCol, c.cCol);
    }
}

TEST_F(ColorPickerTest, TypedColoursTakeTheTypedCodeAndAClickDiscardsThem) {
    // Only red typed: the other boxes emptied.
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_strRed = "255";
        dlg.m_strGreen.Empty();
        dlg.m_strBlue.Empty();
        dlg.OnOK();
        return IDOK;
    });
    CChangeClrDlg typed;
    typed.SetColor(RGB(1, 2, 3), TRUE);
    ASSERT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.m_clrColor, 0x0000FFu);
    EXPECT_EQ(colorcode::Format(typed.m_cRow, typed.m_cCol), CString("0X7F7F"));

    // A palette click after typing: the palette colour stands.
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_strRed = "10";
        dlg.m_strGreen = "20";
        dlg.OnLButtonDown(SquareCentre(256, 0, 3));
        dlg.OnOK();
        return IDOK;
    });
    CChangeClrDlg clicked;
    clicked.SetColor(RGB(1, 2, 3), TRUE);
    ASSERT_EQ(clicked.DoModal(), IDOK);
    EXPECT_EQ(clicked.m_clrColor, RGB(0, 0, 255));
    EXPECT_EQ(clicked.m_cRow, 0);
    EXPECT_EQ(clicked.m_cCol, 3);

    // The typed boxes show the preset only where typing is allowed.
    CChangeClrDlg off;
    off.SetColor(RGB(9, 9, 9), FALSE);
    EXPECT_TRUE(off.m_strRed.IsEmpty());
    EXPECT_EQ(off.m_clrColor, 0u);
    CChangeClrDlg on;
    on.SetColor(RGB(10, 20, 30), TRUE);
    EXPECT_EQ(on.m_strRed, CString("10"));
    EXPECT_EQ(on.m_strGreen, CString("20"));
    EXPECT_EQ(on.m_strBlue, CString("30"));
    EXPECT_EQ(on.m_strSum, CString("1971210"));

    // Hover codes.
    EXPECT_TRUE(on.OnMouseMove(SquareCentre(256, 3, 10)));
    EXPECT_EQ(on.m_strHoverCode, CString("0X3A"));
    EXPECT_FALSE(on.OnMouseMove(CPoint(2, 2)));
    EXPECT_TRUE(on.m_strHoverCode.IsEmpty());
}

TEST_F(ColorPickerTest, WithoutDialogsEveryPickerIsCancelled) {
    SetColorDialogs(nullptr);
    CChangeClrDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CColorSelectDlg fill;
    EXPECT_EQ(fill.DoModal(), IDCANCEL);
    SetColorDialogs(&m_dialogs);
}

TEST_F(ColorPickerTest, FillPickerPicksFillThenBorderInTurn) {
    m_doc.m_nColorNum = 8;
    CColorSelectDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_iColorCount, 8);
    // Three picks: fill, border, fill again.
    dlg.OnLButtonDown(SquareCentre(8, 0, 4));
    EXPECT_EQ(dlg.m_clrFill, RGB(255, 0, 0));
    EXPECT_EQ(dlg.m_iTarget, 1);
    dlg.OnLButtonDown(SquareCentre(8, 0, 1));
    EXPECT_EQ(dlg.m_clrBorder, RGB(0, 0, 255));
    EXPECT_EQ(dlg.m_cBorderCol, 1);
    EXPECT_EQ(clrCurDraw, RGB(0, 0, 255));  // a border pick is the next item's colour
    dlg.OnLButtonDown(SquareCentre(8, 0, 2));
    EXPECT_EQ(dlg.m_clrFill, RGB(0, 255, 0));
    EXPECT_EQ(dlg.m_cFillCol, 2);
    EXPECT_EQ(dlg.m_clrBorder, RGB(0, 0, 255));
    // A click on a square chooses the target.
    dlg.OnLButtonDown(CPoint(120, 180));
    EXPECT_EQ(dlg.m_iTarget, 1);
    dlg.OnLButtonDown(CPoint(40, 180));
    EXPECT_EQ(dlg.m_iTarget, 0);

    // OK right after opening: black and codes 0.
    FillColorChoice choice;
    choice.clrFill = choice.clrBorder = 0x777777;
    m_dialogs.m_colorSelect.push_back([](CColorSelectDlg&) { return IDOK; });
    ASSERT_TRUE(CColorSelectDlg::PickFillColors(&choice));
    EXPECT_EQ(choice.clrFill, 0u);
    EXPECT_EQ(choice.clrBorder, 0u);
    EXPECT_EQ(choice.cFillRow + choice.cFillCol + choice.cBorderRow + choice.cBorderCol, 0);
}

TEST_F(ColorPickerTest, TheFillToolCreatesAFillInThePickedColours) {
    FillPickerScope picker;
    m_doc.m_nColorNum = 256;
    m_dialogs.m_colorSelect.push_back([](CColorSelectDlg& dlg) {
        dlg.OnLButtonDown(SquareCentre(256, 0xE, 0x0));  // fill: red
        dlg.OnLButtonDown(SquareCentre(256, 0x0, 0x3));  // border: blue
        return IDOK;
    });
    Command(ID_TOOL_FILL);
    Click({30, 40});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pFill = dynamic_cast<CItemFill*>(Item(0));
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pFill->m_clrFill, RGB(255, 0, 0));
    EXPECT_EQ(pFill->m_cFillRow, 0xE);
    EXPECT_EQ(pFill->m_cFillCol, 0x0);
    EXPECT_EQ(pFill->m_clrBorder, RGB(0, 0, 255));
    EXPECT_EQ(pFill->m_cBorderCol, 0x3);

    // Cancelled: no fill.
    Command(ID_TOOL_FILL);
    Click({60, 60});
    EXPECT_EQ(List().GetSize(), 1);
}

TEST_F(ColorPickerTest, PaletteBarSetsThePagesColoursFromItsSquares) {
    m_frame.m_nColorNum = 65536;
    m_doc.m_nColorNum = 8;  // the bar follows the project, not the page
    auto* pItem = Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 10, 50, 50));
    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = kind::RectFilled;
    CColorSettingDlgBar bar;
    bar.UpdateColorCount();
    EXPECT_EQ(bar.m_iColorCount, 256);

    // Front square: the page's pen colour and the selected item, not the next item's colour.
    bar.OnLButtonDown(SquareCentre(256, 0xE, 0x5));
    EXPECT_EQ(bar.m_clrPen, RGB(255, 37, 82));
    EXPECT_EQ(m_doc.m_clrPen, RGB(255, 37, 82));
    EXPECT_EQ(m_doc.m_cPenRow, 0xE);
    EXPECT_EQ(m_doc.m_cPenCol, 0x5);
    EXPECT_EQ(pItem->m_clrColor, RGB(255, 37, 82));
    EXPECT_EQ(clrCurDraw, 0xFFFFFFu);
    EXPECT_TRUE(m_doc.IsModified());

    // Back square: the page background and the next item's colour.
    bar.OnLButtonDown(CPoint(90, 220));
    EXPECT_EQ(bar.m_bBackSelected, 1);
    bar.OnLButtonDown(SquareCentre(256, 0x1, 0xC));
    EXPECT_EQ(m_doc.m_clrBack, RGB(0, 255, 0));
    EXPECT_EQ(m_doc.m_cBackRow, 0x1);
    EXPECT_EQ(m_doc.m_cBackCol, 0xC);
    EXPECT_EQ(clrCurDraw, RGB(0, 255, 0));
    EXPECT_EQ(pItem->m_clrColor, RGB(255, 37, 82));

    // The overlap belongs to the front square.
    bar.OnLButtonDown(CPoint(50, 180));
    EXPECT_EQ(bar.m_bBackSelected, 0);

    // Without a page only the bar's square changes.
    m_frame.m_pActivePage = nullptr;
    bar.OnLButtonDown(SquareCentre(256, 0, 0));
    EXPECT_EQ(bar.m_clrPen, 0u);
    EXPECT_EQ(m_doc.m_clrPen, RGB(255, 37, 82));
    m_frame.m_nColorNum = 8;
}
