// The shape panels: loading a shape, geometry edits with their clamps, pen width and
// anti-aliasing, the colour button, and edits that find their item again after the undo ring
// moved on.

#include <gtest/gtest.h>

#include <climits>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEllipse.h"
#include "items/ItemLine.h"
#include "items/ItemPie.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "panels/ColorCode.h"
#include "panels/PropertyCirleSetDlg.h"
#include "panels/PropertyItemSetDlg.h"
#include "panels/PropertyLineSetDlg.h"
#include "panels/PropertyPieSetDlg.h"
#include "platform/core/Colour.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

// Adds finished shapes to the page on a 320 x 240 screen. That size matters to the tests, because
// the line panel clamps its coordinates to it.
class ShapePanelTest : public PanelTest {
protected:
    ShapePanelTest() {
        theApp.m_iScreenWidth = 320;
        theApp.m_iScreenHeight = 240;
    }

    template <class T>
    T* AddShape(std::unique_ptr<T> pItem, int nKind) {
        // The kind is set by hand, because Select copies it from the item to the page's selection.
        pItem->m_nItemType = nKind;
        // A shape can be in the middle of being drawn or dragged. Clearing these flags makes it
        // look finished and at rest.
        pItem->m_bCreating = pItem->m_bDragging = pItem->m_bSelected = 0;
        // The plain pointer is taken before the move, as the unique_ptr is empty afterwards.
        T* p = pItem.get();
        Add(std::move(pItem));
        return p;
    }
    void Select(int i) {
        m_doc.m_iSelIndex = i;
        m_doc.m_iSelKind = i < 0 ? -1 : Item(i)->m_nItemType;
    }
    static void Type(CPanelModel& panel, UINT nId, const char* pszText) {
        panel.OnTextChanged(nId, CString(pszText));
    }
    static int Shown(const CPanelModel& panel, UINT nId) {
        return atoi(panel.State(nId).strText.GetString());
    }

    CItemLine* AddLine(int x1, int y1, int x2, int y2) {
        return AddShape(std::make_unique<CItemLine>(x1, y1, x2, y2, RGB(1, 2, 3), 0, 3, 1),
                        kind::Line);
    }
    CItemPie* AddSector(CPoint c, CPoint first, CPoint second) {
        // The constructor is given just the centre. The two radial end points and the final phase
        // are filled in here, in place of the mouse steps that would draw a sector.
        auto* p = AddShape(std::make_unique<CItemPie>(c.x, c.y, 0, 0, 0), kind::Sector);
        p->m_ptTopLeft = first;
        p->m_ptBottomRight = second;
        p->m_iPhase = CItemArcBase::kPhaseComplete;
        return p;
    }
};

}  // namespace

TEST_F(ShapePanelTest, LoadingShowsTheShape) {
    auto* pLine = AddLine(10, 20, 30, 40);
    pLine->m_cColorRow = 2;
    // Row 2 and column 11 give the code 0X2B, as 11 is B in hexadecimal.
    pLine->m_cColorCol = 11;
    pLine->m_iPenWidth = 3;
    pLine->m_bAntiAlias = 1;
    Select(0);
    CPropertyLineSetDlg panel;
    int nRefreshes = 0;
    panel.SetListener([&] { ++nRefreshes; });
    panel.LoadFromItem();
    // Loading sets many controls but tells the listener once, so a view redraws a single time.
    EXPECT_EQ(nRefreshes, 1);
    const std::pair<UINT, int> shown[] = {
        {CPropertyLineSetDlg::IDC_START_X, 10}, {CPropertyLineSetDlg::IDC_START_Y, 20},
        {CPropertyLineSetDlg::IDC_END_X, 30},   {CPropertyLineSetDlg::IDC_END_Y, 40},
        {CPropertyLineSetDlg::IDC_WIDTH, 3},
    };
    for (const auto& [nId, nValue] : shown)
        EXPECT_EQ(Shown(panel, nId), nValue) << nId;
    EXPECT_EQ(panel.State(CShapePanel::IDC_CODE).strText, CString("0X2B"));
    EXPECT_EQ(panel.State(CShapePanel::IDC_SWATCH).clr, RGB(1, 2, 3));
    EXPECT_TRUE(panel.State(CPropertyLineSetDlg::IDC_ANTIALIAS).bCheck);
    EXPECT_TRUE(panel.State(CPropertyLineSetDlg::IDC_WIDTH).bEnabled);
    EXPECT_FALSE(m_doc.IsModified());

    // Nothing selected: the controls stay as they are; no page: the panel hides.
    Select(-1);
    // The item changes after it was deselected. The panel must go on showing the 10 it loaded
    // earlier.
    pLine->m_ptTopLeft.x = 99;
    panel.LoadFromItem();
    EXPECT_EQ(Shown(panel, CPropertyLineSetDlg::IDC_START_X), 10);
    m_frame.ShowControlBar(CPropertyLineSetDlg::IDD, TRUE);
    m_frame.m_pActivePage = nullptr;
    panel.LoadFromItem();
    EXPECT_FALSE(m_frame.IsBarVisible(CPropertyLineSetDlg::IDD));
}

TEST_F(ShapePanelTest, GeometryFieldsWriteTheirCoordinate) {
    struct Case {
        bool bLine;
        UINT nId;
        const char* pszTyped;
        CPoint first;
        CPoint second;
    };
    // Each row starts from the points (10, 20) and (30, 40) and lists both points after the edit,
    // so writing the wrong coordinate fails as well. The line's 500 is cut to 320 - 1 = 319 and
    // its 240 to 239.
    const Case cases[] = {
        {true, CPropertyLineSetDlg::IDC_START_X, "5", {5, 20}, {30, 40}},
        {true, CPropertyLineSetDlg::IDC_START_Y, "6", {10, 6}, {30, 40}},
        {true, CPropertyLineSetDlg::IDC_END_X, "7", {10, 20}, {7, 40}},
        {true, CPropertyLineSetDlg::IDC_END_Y, "8", {10, 20}, {30, 8}},
        // The line stays on a 320 x 240 screen.
        {true, CPropertyLineSetDlg::IDC_START_X, "500", {319, 20}, {30, 40}},
        {true, CPropertyLineSetDlg::IDC_END_Y, "240", {10, 20}, {30, 239}},
        // The two-point shapes are not clamped.
        {false, CPropertyItemSetDlg::IDC_START_X, "500", {500, 20}, {30, 40}},
        {false, CPropertyItemSetDlg::IDC_START_Y, "6", {10, 6}, {30, 40}},
        {false, CPropertyItemSetDlg::IDC_END_X, "7", {10, 20}, {7, 40}},
        {false, CPropertyItemSetDlg::IDC_END_Y, "999", {10, 20}, {30, 999}},
    };
    for (const Case& c : cases) {
        // The list is emptied and a new shape made for each row, so no edit carries over into the
        // next one.
        List().RemoveAll();
        CItemBase* pItem = c.bLine
                               ? static_cast<CItemBase*>(AddLine(10, 20, 30, 40))
                               : AddShape(std::make_unique<CItemRectangle>(10, 20, 30, 40, 0, 0, 0),
                                          kind::RectHollow);
        Select(0);
        m_doc.SetModifiedFlag(FALSE);
        CPropertyLineSetDlg line;
        CPropertyItemSetDlg box;
        // Casting one side to the base class gives both sides a common type, so the reference
        // binds to the real panel and no copy is made.
        CShapePanel& panel = c.bLine ? static_cast<CShapePanel&>(line) : box;
        panel.LoadFromItem();
        Type(panel, c.nId, c.pszTyped);
        EXPECT_EQ(pItem->m_ptTopLeft, c.first) << c.nId << " " << c.pszTyped;
        EXPECT_EQ(pItem->m_ptBottomRight, c.second) << c.nId << " " << c.pszTyped;
        // The box keeps what was typed; the page has changed.
        EXPECT_EQ(panel.State(c.nId).strText, CString(c.pszTyped));
        EXPECT_TRUE(m_doc.IsModified()) << c.nId;
    }
}

TEST_F(ShapePanelTest, TextThatIsNoNumberWritesNothing) {
    auto* pLine = AddLine(10, 20, 30, 40);
    // Anti-aliasing is on so that the width box is open to edits. The refusals below are then due
    // to the text alone.
    pLine->m_bAntiAlias = 1;
    pLine->m_iPenWidth = 2;
    Select(0);
    CPropertyLineSetDlg panel;
    panel.LoadFromItem();
    // "1x" is refused as a whole and not read as 1, and the last text is a number too large for 32
    // bits.
    for (const char* pszText : {"", "1x", "x", "99999999999"}) {
        Type(panel, CPropertyLineSetDlg::IDC_START_X, pszText);
        Type(panel, CPropertyLineSetDlg::IDC_WIDTH, pszText);
    }
    EXPECT_EQ(pLine->m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(pLine->m_iPenWidth, 2);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ShapePanelTest, PenWidthTakesOnlyWidthsThePageFileKeeps) {
    auto* pLine = AddLine(10, 20, 30, 40);
    pLine->m_bAntiAlias = 1;
    Select(0);
    CPropertyLineSetDlg panel;
    panel.LoadFromItem();
    // The rows act on one line: 7 and 0 are refused and leave the 4 from the first row, while 6
    // and 1 are taken.
    const std::pair<const char*, int> cases[] = {{"4", 4}, {"7", 4}, {"0", 4}, {"6", 6}, {"1", 1}};
    for (const auto& [pszTyped, nWidth] : cases) {
        Type(panel, CPropertyLineSetDlg::IDC_WIDTH, pszTyped);
        EXPECT_EQ(pLine->m_iPenWidth, nWidth) << pszTyped;
    }
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ShapePanelTest, AntiAliasingRulesTheWidthEdit) {
    auto* pLine = AddLine(10, 20, 30, 40);
    pLine->m_iPenWidth = 1;
    Select(0);
    CPropertyLineSetDlg panel;
    panel.LoadFromItem();
    EXPECT_FALSE(panel.State(CPropertyLineSetDlg::IDC_WIDTH).bEnabled);

    panel.OnChecked(CPropertyLineSetDlg::IDC_ANTIALIAS, TRUE);
    EXPECT_EQ(pLine->m_bAntiAlias, 1);
    EXPECT_TRUE(panel.State(CPropertyLineSetDlg::IDC_WIDTH).bEnabled);
    EXPECT_TRUE(m_doc.IsModified());
    // The width is raised to 5 first, so that the fall back to 1 can be seen when anti-aliasing
    // goes off.
    Type(panel, CPropertyLineSetDlg::IDC_WIDTH, "5");
    EXPECT_EQ(pLine->m_iPenWidth, 5);

    panel.OnChecked(CPropertyLineSetDlg::IDC_ANTIALIAS, FALSE);
    EXPECT_EQ(pLine->m_bAntiAlias, 0);
    // Switching anti-aliasing off resets the width in the item, in the box and not just on the
    // screen, and it closes the box.
    EXPECT_EQ(pLine->m_iPenWidth, 1);
    EXPECT_FALSE(panel.State(CPropertyLineSetDlg::IDC_WIDTH).bEnabled);
    EXPECT_EQ(Shown(panel, CPropertyLineSetDlg::IDC_WIDTH), 1);

    // A filled rectangle keeps its width whatever the box says.
    List().RemoveAll();
    auto* pRect =
        AddShape(std::make_unique<CItemRectangle>(10, 20, 30, 40, 0, 0, 1), kind::RectFilled);
    pRect->m_iPenWidth = 3;
    pRect->m_bAntiAlias = 1;
    Select(0);
    CPropertyItemSetDlg box;
    box.LoadFromItem();
    box.OnChecked(CPropertyItemSetDlg::IDC_ANTIALIAS, FALSE);
    EXPECT_EQ(pRect->m_iPenWidth, 3);
    EXPECT_TRUE(box.State(CPropertyItemSetDlg::IDC_WIDTH).bEnabled);
}

TEST_F(ShapePanelTest, TwoPointLoadRulesDependOnTheItemOnly) {
    // The three shapes take the places 0, 1 and 2 in the list, which are the numbers given to
    // Select below.
    auto* pFilled =
        AddShape(std::make_unique<CItemEllipse>(10, 10, 0, 0, 0, 0, 1), kind::EllipseFilled);
    pFilled->m_ptBottomRight = CPoint(40, 40);
    pFilled->m_iPenWidth = 4;
    pFilled->m_bAntiAlias = 1;
    auto* pWide =
        AddShape(std::make_unique<CItemRectangle>(50, 50, 90, 90, 0, 0, 0), kind::RectHollow);
    pWide->m_iPenWidth = 3;
    pWide->m_bAntiAlias = 1;
    auto* pPlain =
        AddShape(std::make_unique<CItemRectangle>(100, 50, 140, 90, 0, 0, 0), kind::RectHollow);
    pPlain->m_iPenWidth = 3;
    pPlain->m_bAntiAlias = 0;

    CPropertyItemSetDlg panel;
    // A filled ellipse: width 1, shown without anti-aliasing, width not editable.
    Select(0);
    panel.LoadFromItem();
    // Loading changes the item itself here, from width 4 to 1. That is why the page is marked as
    // modified although nothing was typed.
    EXPECT_EQ(pFilled->m_iPenWidth, 1);
    // The box is shown unticked, but the item keeps its flag. The state of the box must not be
    // taken for the stored value.
    EXPECT_EQ(pFilled->m_bAntiAlias, 1);
    EXPECT_FALSE(panel.State(CPropertyItemSetDlg::IDC_ANTIALIAS).bCheck);
    EXPECT_FALSE(panel.State(CPropertyItemSetDlg::IDC_WIDTH).bEnabled);
    EXPECT_TRUE(m_doc.IsModified());

    // A hollow rectangle without anti-aliasing keeps its width, whether the item before had an
    // editable width or not.
    for (int nBefore : {1, 0}) {
        // Item 1 leaves the width box open and item 0 leaves it closed. The plain rectangle must
        // load the same way after either of them.
        Select(nBefore);
        panel.LoadFromItem();
        Select(2);
        panel.LoadFromItem();
        // Loading keeps the width of 3 although anti-aliasing is off. The reset to 1 belongs to
        // unticking the box.
        EXPECT_EQ(pPlain->m_iPenWidth, 3) << nBefore;
        EXPECT_FALSE(panel.State(CPropertyItemSetDlg::IDC_WIDTH).bEnabled) << nBefore;
        EXPECT_EQ(Shown(panel, CPropertyItemSetDlg::IDC_WIDTH), 3);
    }
}

TEST_F(ShapePanelTest, CircleCentreAndRadius) {
    auto* pCircle =
        AddShape(std::make_unique<CItemRound>(100, 100, 0, 0, 0, 0, 0), kind::CircleHollow);
    // The rim point lies (3, 4) from the centre, which gives the radius 5.
    pCircle->m_ptBottomRight = CPoint(103, 104);
    Select(0);
    CPropertyCirleSetDlg panel;
    panel.LoadFromItem();
    EXPECT_EQ(Shown(panel, CPropertyCirleSetDlg::IDC_RADIUS), 5);
    EXPECT_FALSE(panel.State(CPropertyCirleSetDlg::IDC_WIDTH).bEnabled);
    EXPECT_FALSE(panel.State(CPropertyCirleSetDlg::IDC_ANTIALIAS).bEnabled);

    Type(panel, CPropertyCirleSetDlg::IDC_RADIUS, "10");
    // A typed radius puts the rim point straight to the right of the centre, at 100 + 10, and
    // drops its old direction.
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(110, 100));
    Type(panel, CPropertyCirleSetDlg::IDC_CENTER_X, "120");
    EXPECT_EQ(pCircle->m_ptTopLeft, CPoint(120, 100));
    // Moving the centre by 20 moves the rim point by 20 too, so the radius stays 10.
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(130, 100));
    Type(panel, CPropertyCirleSetDlg::IDC_CENTER_Y, "90");
    EXPECT_EQ(pCircle->m_ptTopLeft, CPoint(120, 90));
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(130, 90));
    // The centre the record keeps moves with it.
    EXPECT_EQ(pCircle->m_ptCenter, CPoint(120, 90));
    EXPECT_TRUE(m_doc.IsModified());
}

// Circles and sectors whose points lie far apart (a damaged or crafted page): the points the
// panels write are the wrapped 32-bit sums of the offsets.
TEST_F(ShapePanelTest, FarCirclesAndSectorsTakeWrappedPoints) {
    auto* pCircle =
        AddShape(std::make_unique<CItemRound>(100, 100, 0, 0, 0, 0, 0), kind::CircleHollow);
    // The offset in x from INT_MAX to INT_MIN wraps around to 1, and in y it is 7.
    pCircle->m_ptTopLeft = CPoint(INT_MAX, 0);
    pCircle->m_ptBottomRight = CPoint(INT_MIN, 7);
    Select(0);
    CPropertyCirleSetDlg circle;
    circle.LoadFromItem();
    // The rim keeps its offset (1, 7) from the centre.
    Type(circle, CPropertyCirleSetDlg::IDC_CENTER_X, "0");
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(1, 7));
    pCircle->m_ptTopLeft = CPoint(INT_MAX - 5, INT_MIN);
    // The typed value is INT_MAX. The step from INT_MIN to it wraps around to -1, so the rim's y
    // goes from 7 to 6 and its x stays 1.
    Type(circle, CPropertyCirleSetDlg::IDC_CENTER_Y, "2147483647");
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(1, 6));
    Type(circle, CPropertyCirleSetDlg::IDC_RADIUS, "10");
    // INT_MAX - 5 + 10 is 5 past the largest value, which wraps to INT_MIN + 4.
    EXPECT_EQ(pCircle->m_ptBottomRight, CPoint(INT_MIN + 4, INT_MAX));

    m_doc.ClearItemList(m_doc.m_iCurrIndex);
    auto* pPie = AddSector({INT_MAX - 10, 0}, {INT_MAX, 0}, {INT_MAX, 10});
    Select(0);
    CPropertyPieSetDlg sector;
    sector.LoadFromItem();
    // Distance 10 stretched to 50: the start point lands past the end of the range.
    Type(sector, CPropertyPieSetDlg::IDC_RADIUS, "50");
    // The centre INT_MAX - 10 plus 50 is 40 past the largest value. The first step past it is
    // INT_MIN itself, so the result is INT_MIN + 39.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(INT_MIN + 39, 0));
    // At 0 degrees: the centre plus the distance of the stored coordinates (2^32 - 50),
    // wrapped.
    Type(sector, CPropertyPieSetDlg::IDC_START_ANGLE, "0");
    // Adding 2^32 - 50 in 32 bits is the same as subtracting 50, and INT_MAX - 10 - 50 is INT_MAX
    // - 60.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(INT_MAX - 60, 0));
    // Start point and centre 2^32 - 100 apart: the 32-bit offset 100 over that distance.
    pPie->m_ptCenter = CPoint(INT_MAX, 0);
    pPie->m_ptTopLeft = CPoint(INT_MIN + 99, 0);
    Type(sector, CPropertyPieSetDlg::IDC_RADIUS, "50");
    // 50 * 100 divided by a distance of nearly 2^32 is far below 1 and is cut to 0, so the start
    // point falls on the centre.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(INT_MAX, 0));
}

TEST_F(ShapePanelTest, SectorAnglesRadiusAndCentre) {
    auto* pPie = AddSector({100, 100}, {150, 100}, {100, 50});
    Select(0);
    CPropertyPieSetDlg panel;
    panel.LoadFromItem();
    EXPECT_EQ(Shown(panel, CPropertyPieSetDlg::IDC_RADIUS), 50);
    EXPECT_EQ(Shown(panel, CPropertyPieSetDlg::IDC_START_ANGLE), 0);
    // Angles grow clockwise on the screen, because y points down. The second point is straight
    // above the centre and therefore lies at 270 degrees.
    EXPECT_EQ(Shown(panel, CPropertyPieSetDlg::IDC_END_ANGLE), 270);

    Type(panel, CPropertyPieSetDlg::IDC_START_ANGLE, "90");
    // At 90 degrees the point is straight below the centre, at 100 + 50.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(100, 150));
    EXPECT_EQ(pPie->m_wStartAngle, 90);
    // Above 359: 359 shown and used.
    Type(panel, CPropertyPieSetDlg::IDC_START_ANGLE, "400");
    EXPECT_EQ(panel.State(CPropertyPieSetDlg::IDC_START_ANGLE).strText, CString("359"));
    // At 359 degrees the x offset is 49.99 + 0.5, cut to 50, and the y offset is -0.87 + 0.5, cut
    // to 0. The point looks the same as at 0 degrees.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(150, 100));
    // The offsets are truncated toward zero: 50 * cos(180) + 0.5 gives -49.
    Type(panel, CPropertyPieSetDlg::IDC_END_ANGLE, "180");
    EXPECT_EQ(pPie->m_ptBottomRight, CPoint(51, 100));

    // Radius: the first point moves along its radial; below 1 becomes 1.
    Type(panel, CPropertyPieSetDlg::IDC_RADIUS, "25");
    // The offset (50, 0) is scaled to the new radius and becomes (25, 0).
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(125, 100));
    Type(panel, CPropertyPieSetDlg::IDC_RADIUS, "0");
    EXPECT_EQ(panel.State(CPropertyPieSetDlg::IDC_RADIUS).strText, CString("1"));
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(101, 100));
    // The second point has not moved: a radius edit writes the first point alone, so the two may
    // end up at different distances from the centre.
    EXPECT_EQ(pPie->m_ptBottomRight, CPoint(51, 100));

    // The centre moves the whole sector.
    Type(panel, CPropertyPieSetDlg::IDC_CENTER_X, "120");
    EXPECT_EQ(pPie->m_ptCenter, CPoint(120, 100));
    // All three points move by the same 20, from 101 to 121 here and from 51 to 71 for the second
    // point.
    EXPECT_EQ(pPie->m_ptTopLeft, CPoint(121, 100));
    EXPECT_EQ(pPie->m_ptBottomRight, CPoint(71, 100));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ShapePanelTest, ColourButtonColoursTheSelectedItem) {
    auto* pCircle = AddShape(std::make_unique<CItemRound>(100, 100, RGB(7, 7, 7), 0, 0, 0, 0),
                             kind::CircleHollow);
    Select(0);
    CPropertyCirleSetDlg panel;
    panel.LoadFromItem();
    COLORREF clrPreset = 0;
    m_dialogs.m_changeClr.push_back([&](CChangeClrDlg& dlg) {
        // The colour is read before the click on the palette, so it is the one the picker was
        // opened with.
        clrPreset = dlg.m_clrColor;
        dlg.OnLButtonDown(SquareCentre(256, 3, 10));
        dlg.OnOK();
        return IDOK;
    });
    panel.OnClicked(CShapePanel::IDC_PICK);
    EXPECT_EQ(clrPreset, RGB(7, 7, 7));  // the circle panel starts from the item's colour
    EXPECT_EQ(pCircle->m_cColorRow, 3);
    EXPECT_EQ(pCircle->m_cColorCol, 10);
    EXPECT_EQ(pCircle->m_clrColor, colorcode::PaletteColor(256, 3, 10));
    // The picked palette row is kept on the page too, as its pen colour, and not just on the
    // circle.
    EXPECT_EQ(m_doc.m_cPenRow, 3);
    EXPECT_EQ(panel.State(CShapePanel::IDC_CODE).strText, CString("0X3A"));
    EXPECT_EQ(panel.State(CShapePanel::IDC_SWATCH).clr, pCircle->m_clrColor);
    EXPECT_TRUE(m_doc.IsModified());

    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    // The one scripted step has been used, so this run of the picker is answered with Cancel.
    panel.OnClicked(CShapePanel::IDC_PICK);
    EXPECT_EQ(pCircle->m_cColorCol, 10);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ShapePanelTest, EditsFindTheirItemAgainAfterAnUndoSnapshot) {
    AddLine(10, 20, 30, 40);
    Select(0);
    CPropertyLineSetDlg panel;
    panel.LoadFromItem();
    const int nOld = m_doc.m_iCurrIndex;
    // Taking a snapshot makes another list of the undo ring the current one, after the panel has
    // already loaded its item from the old list.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    ASSERT_NE(m_doc.m_iCurrIndex, nOld);
    Type(panel, CPropertyLineSetDlg::IDC_START_X, "77");
    // The edit must look the item up in the list that is current now. Through a pointer kept from
    // loading, it would change the older state instead.
    EXPECT_EQ(Item(0)->m_ptTopLeft.x, 77);
    // The older list still holds 10, which is what an undo has to bring back.
    EXPECT_EQ(m_doc.m_arrItems[nOld][0]->m_ptTopLeft.x, 10);
}
