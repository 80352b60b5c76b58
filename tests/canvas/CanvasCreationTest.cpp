// Creating items with the drawing tools: by drag, by clicks, the items that take themselves
// back, the fill's colour choice, the picture kinds' dialog and placement, the tools that
// create nothing.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/DrawColour.h"
#include "canvas/ItemCreation.h"
#include "canvas/ViewKeys.h"
#include "items/ItemArcBase.h"
#include "items/ItemEdite.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemPolyBase.h"
#include "pictures/BaseObj.h"
#include "platform/gdi/JpegImage.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

// Installs a factory for a kind for the time of a test.
class FactoryScope {
public:
    // SetItemFactory hands back the factory it replaces, and the destructor puts that one in
    // again. Scopes for the same kind may be nested, since locals are destroyed in reverse order.
    // Do not copy an object of this class: both copies would restore.
    FactoryScope(int nKind, ItemFactory factory) : m_nKind(nKind) {
        m_previous = SetItemFactory(nKind, std::move(factory));
    }
    ~FactoryScope() { SetItemFactory(m_nKind, std::move(m_previous)); }

private:
    int m_nKind;
    ItemFactory m_previous;
};

// Replaces the fill's colour dialog for the time of a test.
class FillPickerScope {
public:
    // The swap happens in the initialiser, so the old picker is saved in the same step that
    // installs the new one.
    explicit FillPickerScope(CItemFill::ColorPicker picker)
        : m_previous(CItemFill::SetColorPicker(std::move(picker))) {}
    ~FillPickerScope() { CItemFill::SetColorPicker(std::move(m_previous)); }

private:
    CItemFill::ColorPicker m_previous;
};

// A box of the given size at the click point, like a picture item sized to its picture.
ItemFactory BoxFactory(int nKind, int w, int h, std::vector<CString>* pPaths = nullptr) {
    // Captures by value, so the factory can outlive this call. pPaths is copied as a pointer,
    // though, and its vector must live as long as the factory is installed.
    return [=](const ItemCreateArgs& a) {
        if (pPaths)
            pPaths->push_back(a.strPicturePath);
        return std::make_unique<CBoxItem>(nKind, a.x, a.y, a.x + w, a.y + h);
    };
}

// One row per tool that creates its item by a single drag. In the table below both points are
// simply the press and release points of the drag.
struct DragTool {
    UINT nID;
    int nKind;
    CPoint first;   // where the drag leaves the item's first point
    CPoint second;  // and its second
};

class CanvasCreationTest : public CanvasTest {};

}  // namespace

TEST_F(CanvasCreationTest, DraggingOutEachShapeCreatesItOnTopAndSelectsIt) {
    const DragTool tools[] = {
        {ID_TOOL_RECT_FILLED, kind::RectFilled, {20, 30}, {60, 70}},
        {ID_TOOL_RECT_HOLLOW, kind::RectHollow, {20, 30}, {60, 70}},
        {ID_TOOL_ELLIPSE_FILLED, kind::EllipseFilled, {20, 30}, {60, 70}},
        {ID_TOOL_ELLIPSE_HOLLOW, kind::EllipseHollow, {20, 30}, {60, 70}},
        {ID_TOOL_CIRCLE_FILLED, kind::CircleFilled, {20, 30}, {60, 70}},
        {ID_TOOL_CIRCLE_HOLLOW, kind::CircleHollow, {20, 30}, {60, 70}},
        {ID_TOOL_LINE, kind::Line, {20, 30}, {60, 70}},
    };
    // New items copy the drawing colour and its palette cell from these globals, so they are set
    // to values that no default would match by chance.
    clrCurDraw = RGB(1, 2, 3);
    cCurDrawRow = 4;
    cCurDrawCol = 5;
    m_doc.m_clrPen = RGB(200, 0, 0);
    m_doc.m_clrBack = RGB(0, 0, 90);
    m_view.PaintWindow();  // the canvas takes its copies of the page colours
    // Index that the next new item gets: shapes are appended, so the newest is the last in the
    // list and is drawn on top.
    int n = 0;
    for (const DragTool& tool : tools) {
        SCOPED_TRACE(tool.nKind);
        Command(tool.nID);
        // A tool command sets the view's tool, the application's tool and create mode together;
        // the grid test below has to set these three by hand.
        EXPECT_EQ(m_view.m_nTooType, tool.nKind);
        EXPECT_EQ(theApp.m_iToolKind, tool.nKind);
        EXPECT_EQ(m_view.m_bCreateMode, 1);
        const int nUndo = m_doc.m_nUndoCount;
        Drag({20, 30}, {60, 70});
        ASSERT_EQ(List().GetSize(), n + 1);
        CItemBase* pItem = Item(n);
        EXPECT_EQ(pItem->m_nItemType, tool.nKind);
        EXPECT_EQ(pItem->m_ptTopLeft, tool.first);
        EXPECT_EQ(pItem->m_ptBottomRight, tool.second);
        EXPECT_EQ(pItem->m_clrColor, RGB(1, 2, 3));
        EXPECT_EQ(pItem->m_cColorRow, 4);
        EXPECT_EQ(pItem->m_cColorCol, 5);
        EXPECT_EQ(pItem->m_pDoc, &m_doc);
        if (tool.nKind != kind::Line) {
            // The hollow rectangle takes the page's background colour here, the other shapes its
            // pen colour. The line is left out of the check.
            EXPECT_EQ(pItem->m_nColorWord,
                      tool.nKind == kind::RectHollow ? RGB(0, 0, 90) : RGB(200, 0, 0));
        }
        EXPECT_EQ(m_doc.m_iSelIndex, n);
        EXPECT_EQ(m_doc.m_iSelKind, tool.nKind);
        // The tool stays active after a creation, so the next drag would make another shape
        // without a new command.
        EXPECT_EQ(m_view.m_bCreateMode, 1);
        // The undo count stops at 4. From a fresh page the seven tools take it through 1, 2, 3, 4
        // and then leave it there.
        EXPECT_EQ(m_doc.m_nUndoCount, std::min(nUndo + 1, 4));
        EXPECT_TRUE(m_doc.IsModified());
        ++n;
    }
}

TEST_F(CanvasCreationTest, AShapeReleasedWhereItWasPressedIsTakenBackButTheUndoStepStays) {
    for (UINT nID :
         {ID_TOOL_RECT_FILLED, ID_TOOL_RECT_HOLLOW, ID_TOOL_ELLIPSE_FILLED, ID_TOOL_ELLIPSE_HOLLOW,
          ID_TOOL_CIRCLE_FILLED, ID_TOOL_CIRCLE_HOLLOW, ID_TOOL_LINE}) {
        SCOPED_TRACE(nID);
        Command(nID);
        const int nUndo = m_doc.m_nUndoCount;
        Click({40, 40});
        // Each shape takes itself back, so the list is empty again at the start of the next round
        // and needs no offset.
        EXPECT_EQ(List().GetSize(), 0);
        EXPECT_EQ(m_doc.m_iSelIndex, -1);
        EXPECT_EQ(m_view.m_bCreateMode, 1);
        // The step is taken when the press creates the item, and removing the item does not take
        // it away again. Compare the fill, where a cancelled choice leaves no step.
        EXPECT_EQ(m_doc.m_nUndoCount, std::min(nUndo + 1, 4));
    }
}

TEST_F(CanvasCreationTest, APolylineAndAPolygonTakeTheirPointsFromTheFollowingClicks) {
    for (auto [nID, nKind] :
         {std::pair{ID_TOOL_POLYLINE, kind::Polyline}, std::pair{ID_TOOL_POLYGON, kind::Polygon}}) {
        SCOPED_TRACE(nKind);
        Command(nID);
        // The second round starts with the polyline of the first still on the page, so counts are
        // relative to n.
        const int n = List().GetSize();
        Click({10, 10});
        // Create mode is off while the item collects its points. This is what sends the following
        // clicks to the item instead of starting a new one.
        EXPECT_EQ(m_view.m_bCreateMode, 0);
        // A move between two clicks must not add a point: (40, 12) is missing from the list
        // checked below.
        m_view.OnMouseMove(0, {40, 12});
        Click({50, 10});
        Click({50, 50});
        // The clicks went to the item: still one new item.
        ASSERT_EQ(List().GetSize(), n + 1);
        // The right click ends the item and adds no point of its own, although it comes at the
        // spot of the last one.
        RightClick({50, 50});
        EXPECT_EQ(m_view.m_bCreateMode, 1);
        auto* pPoly = dynamic_cast<CItemPolyBase*>(Item(n));
        ASSERT_NE(pPoly, nullptr);
        EXPECT_EQ(pPoly->m_nItemType, nKind);
        EXPECT_EQ(pPoly->m_bAdding, 0);
        EXPECT_EQ(pPoly->m_arrPoints, (std::vector<CPoint>{{10, 10}, {50, 10}, {50, 50}}));
        EXPECT_EQ(m_doc.m_iSelIndex, n);
        // The next click starts another one.
        Click({100, 100});
        EXPECT_EQ(List().GetSize(), n + 2);
        RightClick({100, 100});
        // With a single point it takes itself off the page again.
        EXPECT_EQ(List().GetSize(), n + 1);
        // The selection is cleared and does not fall back to the finished item that is still
        // there.
        EXPECT_EQ(m_doc.m_iSelIndex, -1);
    }
}

TEST_F(CanvasCreationTest, APolygonOfTwoPointsIsRemovedByTheRightClick) {
    Command(ID_TOOL_POLYGON);
    Click({10, 10});
    // Two points enclose no area, so the polygon cannot stay.
    Click({60, 10});
    RightClick({60, 10});
    EXPECT_EQ(List().GetSize(), 0);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    // The right click belongs to the polygon being drawn, so no context menu opens for it even
    // though the polygon is gone afterwards.
    EXPECT_TRUE(m_menus.m_menus.empty());
}

TEST_F(CanvasCreationTest, ArcsAndSectorsTakeCentreStartAndEndFromThreeClicks) {
    for (auto [nID, nKind] :
         {std::pair{ID_TOOL_ARC, kind::Arc}, std::pair{ID_TOOL_SECTOR, kind::Sector}}) {
        SCOPED_TRACE(nKind);
        Command(nID);
        const int n = List().GetSize();
        Click({100, 100});
        EXPECT_EQ(m_view.m_bCreateMode, 0);
        Click({140, 100});
        EXPECT_EQ(m_view.m_bCreateMode, 0);
        Click({100, 60});
        // The third click completes the item by itself; unlike a polyline it needs no right click.
        EXPECT_EQ(m_view.m_bCreateMode, 1);
        ASSERT_EQ(List().GetSize(), n + 1);
        auto* pArc = dynamic_cast<CItemArcBase*>(Item(n));
        ASSERT_NE(pArc, nullptr);
        EXPECT_EQ(pArc->m_nItemType, nKind);
        EXPECT_EQ(pArc->m_ptCenter, CPoint(100, 100));
        // The corner members are used for other things here: m_ptTopLeft holds the start point and
        // m_ptBottomRight the end point. Code that treats them as the corners of a box would be
        // wrong for arcs and sectors.
        EXPECT_EQ(pArc->m_ptTopLeft, CPoint(140, 100));
        EXPECT_EQ(pArc->m_ptBottomRight, CPoint(100, 60));
        // Three clicks on one spot make nothing.
        Click({200, 200});
        Click({200, 200});
        Click({200, 200});
        EXPECT_EQ(List().GetSize(), n + 1);
        EXPECT_EQ(m_doc.m_iSelIndex, -1);
    }
}

TEST_F(CanvasCreationTest, TheFillAsksForItsColoursAndIsDroppedWhenTheChoiceIsCancelled) {
    bool bAccept = true;
    int nAsked = 0;
    // The lambda captures bAccept and nAsked by reference, so changing bAccept later changes the
    // answer of the picker that is already installed. The scope is declared after both and so
    // removes the picker before they go.
    const FillPickerScope picker([&](FillColorChoice* pChoice) {
        ++nAsked;
        pChoice->clrFill = RGB(9, 8, 7);
        pChoice->clrBorder = RGB(1, 1, 1);
        return bAccept;
    });
    Command(ID_TOOL_FILL);
    // Press and release are sent one by one so that the state between them can be checked. The
    // colours are asked for during the press, and after it the view must not believe that the
    // button is still down.
    m_view.OnLButtonDown(MK_LBUTTON, {30, 40});
    EXPECT_EQ(m_view.m_bLBDown, 0);
    m_view.OnLButtonUp(0, {30, 40});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pFill = dynamic_cast<CItemFill*>(Item(0));
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pFill->m_ptSeed, CPoint(30, 40));
    EXPECT_EQ(pFill->m_clrFill, RGB(9, 8, 7));
    EXPECT_EQ(m_doc.m_iSelKind, kind::Fill);

    bAccept = false;
    const int nUndo = m_doc.m_nUndoCount;
    Click({50, 50});
    EXPECT_EQ(nAsked, 2);
    // The first fill stays; the cancelled one never becomes a second item.
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    // Unlike a shape that takes itself back, a cancelled fill costs no undo step.
    EXPECT_EQ(m_doc.m_nUndoCount, nUndo);
}

TEST_F(CanvasCreationTest, ToolsWithoutItemsClearTheSelectionAndCreateNothing) {
    // Installed so that an unexpected file dialog would be recorded; the list of requests must
    // still be empty after the loop.
    CScriptedFileChooser chooser;
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 10, 50, 50))->m_bSelected = 1;
    // 12 and 13 reach no tool box; 159 has a button but no item; the picture kinds other than
    // the ones built wait for their items (no factory installed).
    for (UINT nID : {ID_TOOL_NUMBER, ID_TOOL_ANIMATION_WIDGET, ID_TOOL_159}) {
        SCOPED_TRACE(nID);
        m_view.OnCommand(nID);
        // Selected again in each round, because the click before has cleared it.
        Item(0)->m_bSelected = 1;
        // The point lies inside the box, which runs from 10 to 50, yet the click does not select
        // it.
        Click({20, 20});
        EXPECT_EQ(List().GetSize(), 1);
        EXPECT_EQ(Item(0)->m_bSelected, 0);
        EXPECT_EQ(m_doc.m_nUndoCount, 0);
    }
    EXPECT_TRUE(chooser.m_asked.empty());
    // The two widget tools leave the tool that the other windows see.
    m_view.OnCommand(ID_TOOL_LINE);
    m_view.OnCommand(ID_TOOL_NUMBER);
    EXPECT_EQ(m_view.m_nTooType, kind::Number);
    // The view's tool and the application's tool can differ, so neither may be derived from the
    // other.
    EXPECT_EQ(theApp.m_iToolKind, kind::Line);
}

TEST_F(CanvasCreationTest, APictureKindAsksForItsPictureAndRemembersTheFolder) {
    CScriptedFileChooser chooser;
    std::vector<CString> paths;
    // The box factory stands in for the real bitmap item, so the chosen path need not exist. It
    // records the path and makes a box of 40 x 30.
    FactoryScope bitmaps(kind::Bitmap, BoxFactory(kind::Bitmap, 40, 30, &paths));
    theApp.m_strLastDir = "/pictures/old/";
    Command(ID_TOOL_BITMAP);
    // The answer has to be waiting before the click, because the dialog is asked during it.
    chooser.Answer("/pictures/new/sun.png");
    Click({100, 50});
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    const FileDialogRequest& request = chooser.m_asked[0];
    EXPECT_TRUE(request.bOpen);
    EXPECT_EQ(request.titleUtf8, "请选择一个位图图片");
    EXPECT_EQ(request.filterUtf8,
              "PNG files(*.png)|*.png|BMP files(*.bmp)|*.bmp|JPEG files(*.jpg)|*.jpg|"
              "GIF files(*.gif)|*.gif||");
    EXPECT_EQ(request.strInitialDir, CString("/pictures/old/"));
    EXPECT_EQ(paths, std::vector<CString>{CString("/pictures/new/sun.png")});
    // The folder is kept with its trailing slash and without the file name, in the form in which
    // the next dialog gets it as its start folder.
    EXPECT_EQ(theApp.m_strLastDir, CString("/pictures/new/"));
    ASSERT_EQ(List().GetSize(), 1);
    // A picture that fits keeps its top-left corner at the click.
    EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(Item(0)->m_ptBottomRight, CPoint(140, 80));
    EXPECT_EQ(static_cast<CBoxItem*>(Item(0))->m_nSyncs, 1);
    EXPECT_EQ(m_view.m_bCreateMode, 1);

    // Cancelled: nothing, and the last folder is forgotten.
    chooser.Cancel();
    Click({10, 10});
    // The item from the first click is still the only one.
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_TRUE(theApp.m_strLastDir.IsEmpty());
}

TEST_F(CanvasCreationTest, TheBitmapToolPlacesABitmapItemOfTheChosenPicture) {
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("sun.bmp");
    // A real file this time, because the real bitmap item reads it. Its 30 x 20 pixels decide the
    // size of the item: a click at (40, 30) gives the corner (70, 50).
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(30, 20, [](int, int) { return 0x123456u; }).Bytes()));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Command(ID_TOOL_BITMAP);
    chooser.Answer(path.c_str());
    Click({40, 30});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pBmp = dynamic_cast<CItemBmp*>(Item(0));
    ASSERT_NE(pBmp, nullptr);
    EXPECT_EQ(pBmp->m_ptTopLeft, CPoint(40, 30));
    EXPECT_EQ(pBmp->m_ptBottomRight, CPoint(70, 50));
    EXPECT_EQ(pBmp->m_rcDraw, CRect(40, 30, 70, 50));
    EXPECT_EQ(pBmp->m_pDoc, &m_doc);
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
    // The picture object is appended to the application's pool, so its index is the size the pool
    // had before.
    EXPECT_EQ(pBmp->m_iBmpIndex, nPool);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Bitmap);
}

TEST_F(CanvasCreationTest, ABitmapOnEmptyCanvasGoesUnderEveryItemAndOnAnItemOnTop) {
    CScriptedFileChooser chooser;
    FactoryScope bitmaps(kind::Bitmap, BoxFactory(kind::Bitmap, 20, 20));
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 100, 100, 200, 200));
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 150, 10, 160, 20));
    Command(ID_TOOL_BITMAP);
    chooser.Answer("/p/a.bmp");
    // Hits neither box, so the bitmap becomes the first item, which is drawn first and lies under
    // the others. The selection follows it to index 0.
    Click({10, 10});
    ASSERT_EQ(List().GetSize(), 3);
    EXPECT_EQ(Item(0)->m_nItemType, kind::Bitmap);
    EXPECT_EQ(m_doc.m_iSelIndex, 0);
    // On an item's edge counts as empty canvas; strictly inside goes on top.
    chooser.Answer("/p/b.bmp");
    // y = 100 is the top edge of the first box, so this counts as empty canvas. The new bitmap
    // goes to index 0 and pushes the earlier one to index 1.
    Click({101, 100});
    EXPECT_EQ(Item(0)->m_nItemType, kind::Bitmap);
    EXPECT_EQ(Item(1)->m_nItemType, kind::Bitmap);
    chooser.Answer("/p/c.bmp");
    // One pixel further down is strictly inside the box. x = 101 is the left edge of the bitmap
    // placed just before, so that one is not hit; the box alone puts the new bitmap at the end,
    // index 4.
    Click({101, 101});
    ASSERT_EQ(List().GetSize(), 5);
    EXPECT_EQ(Item(4)->m_nItemType, kind::Bitmap);
    EXPECT_EQ(m_doc.m_iSelIndex, 4);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Bitmap);
}

TEST_F(CanvasCreationTest, APictureBeyondTheScreenIsPulledBackOntoIt) {
    CScriptedFileChooser chooser;
    FactoryScope bitmaps(kind::Bitmap, BoxFactory(kind::Bitmap, 400, 50));
    Command(ID_TOOL_BITMAP);
    chooser.Answer("/p/wide.bmp");
    // Unmoved, the box would reach from (30, 200) to (430, 250) and leave the screen on the right
    // and at the bottom.
    Click({30, 200});
    ASSERT_EQ(List().GetSize(), 1);
    // Wider than the screen (320 x 234): right edge at 319, left negative; bottom at 233.
    EXPECT_EQ(Item(0)->m_ptBottomRight, CPoint(319, 233));
    // 319 - 400 is -81 and 233 - 50 is 183: the picture is moved and not shrunk, even if its left
    // part ends up off the screen.
    EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(-81, 183));
}

TEST_F(CanvasCreationTest, DialsBarsCurvesAndTablesStartInTheControlsFolderAndKeepTheLastFolder) {
    CScriptedFileChooser chooser;
    FactoryScope dials(kind::Dial, BoxFactory(kind::Dial, 20, 20));
    // A plain box takes the place of the video item, so the video mark checked at the end is set
    // by the creation code and not by the item's own class.
    FactoryScope videos(kind::Video, BoxFactory(kind::Video, 20, 20));
    theApp.m_strLastDir = "/last/";
    Command(ID_TOOL_DIAL);
    chooser.Answer("/elsewhere/dial.bmp");
    Click({10, 10});
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "请选择一个仪表盘底图图片");
    // BMP comes first for a dial, while the bitmap tool offers PNG first. The order of the filters
    // belongs to the kind.
    EXPECT_EQ(chooser.m_asked[0].filterUtf8,
              "BMP files(*.bmp)|*.bmp|PNG files(*.png)|*.png|JPEG files(*.jpg)|*.jpg|"
              "GIF files(*.gif)|*.gif||");
    EXPECT_EQ(chooser.m_asked[0].strInitialDir, theApp.m_strExeDir + CString(u8"/控件/"));
    // The dial was chosen from /elsewhere/, but neither its start folder nor its choice touches
    // the last folder.
    EXPECT_EQ(theApp.m_strLastDir, CString("/last/"));
    EXPECT_EQ(List().GetSize(), 1);

    Command(ID_TOOL_VIDEO);
    chooser.Answer("/clips/a.jpg");
    Click({60, 60});
    ASSERT_EQ(chooser.m_asked.size(), 2u);
    EXPECT_EQ(chooser.m_asked[1].titleUtf8, "请选择jpg图片");
    EXPECT_EQ(chooser.m_asked[1].filterUtf8, "JPEG files(*.jpg)|*.jpg||");
    // The video tool, in contrast, does store the folder of its choice.
    EXPECT_EQ(theApp.m_strLastDir, CString("/clips/"));
    // A page with a video sends no clear-screen command.
    EXPECT_EQ(m_doc.m_cVideoPage, 1);
}

TEST_F(CanvasCreationTest, AnEditBoxNotDraggedOutRightAndDownIsTakenBack) {
    struct Case {
        CPoint up;
        bool bStays;
    };
    // Pressed at (100, 100) each time.
    const Case cases[] = {
        {{102, 102}, false},  // within 2 pixels
        {{103, 100}, false},  // not below the press point
        {{90, 120}, false},   // to the left
        {{120, 90}, false},   // upwards
        {{103, 102}, true},   // 3 to the right and 2 down is enough
        {{140, 130}, true},
    };
    Command(ID_TOOL_EDIT_BOX);
    for (const Case& c : cases) {
        // Packs the point into one number for the failure message: (103, 102) is shown as 103102.
        SCOPED_TRACE(c.up.x * 1000 + c.up.y);
        List().RemoveAll();
        // Reset by hand along with the list, so that the check below sees the effect of this round
        // and not an index left by the last.
        m_doc.m_iSelIndex = -1;
        m_view.OnLButtonDown(MK_LBUTTON, {100, 100});
        m_view.OnMouseMove(MK_LBUTTON, c.up);
        m_view.OnLButtonUp(0, c.up);
        ASSERT_EQ(List().GetSize(), c.bStays ? 1 : 0);
        EXPECT_EQ(m_doc.m_iSelIndex, c.bStays ? 0 : -1);
        if (c.bStays) {
            EXPECT_NE(dynamic_cast<CItemEdite*>(Item(0)), nullptr);
            EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(100, 100));
            EXPECT_EQ(Item(0)->m_ptBottomRight, c.up);
        }
        EXPECT_EQ(m_view.m_bCreateMode, 1);
    }
    // The check belongs to the click that created the box: a later drag of it is no creation.
    List().RemoveAll();
    Drag({100, 100}, {150, 150});
    ASSERT_EQ(List().GetSize(), 1);
    Command(ID_TOOL_SELECT);
    // Two pixels up and to the left would fail the creation check, but the box was finished
    // earlier and stays.
    Drag({120, 120}, {118, 118});
    EXPECT_EQ(List().GetSize(), 1);
}

TEST_F(CanvasCreationTest, TheHelpersFindItemsUnderPointsAndBackgroundsOfOpenPages) {
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 10, 50, 50));
    // One pixel inside on both axes is a hit, while x = 10 and y = 50 below lie on the edges and
    // are not. The bitmap tool depends on this strict test to choose between bottom and top.
    EXPECT_TRUE(CZarnApp::HitAnyItem(&m_doc, 11, 49));
    EXPECT_FALSE(CZarnApp::HitAnyItem(&m_doc, 10, 20));
    EXPECT_FALSE(CZarnApp::HitAnyItem(&m_doc, 20, 50));

    CZarnDoc other;
    // The page is found as a background with type 2 and, further down, no longer with type 3,
    // although its name and picture are unchanged.
    other.m_iPageType = 2;
    other.m_strBgBmpName = "sky";
    other.m_arrBgBmp.Add(std::make_unique<CBoxItem>(0, 0, 0, 0, 0));
    theApp.AddDocument(&other);
    EXPECT_EQ(theApp.FindPageBackground("sky"), other.m_arrBgBmp[0]);
    // The name is compared with regard to case.
    EXPECT_EQ(theApp.FindPageBackground("Sky"), nullptr);
    // The type is looked at when the search runs, so changing it after AddDocument has an effect
    // at once.
    other.m_iPageType = 3;
    EXPECT_EQ(theApp.FindPageBackground("sky"), nullptr);
}

TEST_F(CanvasCreationTest, ATextIsDraggedOutTypedIntoAndDroppedWhenLeftEmpty) {
    clrCurDraw = RGB(0, 200, 0);
    Command(ID_TOOL_TEXT);
    Drag({20, 20}, {120, 50});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pText = dynamic_cast<CItemFont*>(Item(0));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(20, 20));
    EXPECT_EQ(pText->m_ptBottomRight, CPoint(120, 50));
    // The new text is open for typing straight after the drag, with no further click, so the
    // characters sent below go to it.
    EXPECT_EQ(pText->m_bTextEdit, 1);
    EXPECT_EQ(pText->m_clrColor, RGB(0, 200, 0));
    EXPECT_EQ(m_doc.m_iSelKind, kind::Text);
    // Typed characters become its cells: one single-byte, one double-byte.
    m_view.OnChar('A', 1, 0);
    // 0xB0 and 0xA1 are the two halves of one character and arrive as separate calls. The first
    // must be held back until the second comes: three calls make two cells.
    m_view.OnChar(0xB0, 1, 0);
    m_view.OnChar(0xA1, 1, 0);
    ASSERT_EQ(pText->m_arrChars.size(), 2u);
    EXPECT_EQ(pText->m_arrChars[0]->m_code[0], 'A');
    EXPECT_EQ(pText->m_arrChars[1]->m_bDoubleByte, 1);
    // The next click keeps a text with cells, and drops one without.
    Drag({150, 100}, {200, 130});
    // The second text is on the page for now, although it is empty; it is dropped by the next
    // click and not by the release.
    ASSERT_EQ(List().GetSize(), 2);
    // Removes the empty text, and the click itself leaves no new one either, so the typed text is
    // all that remains.
    Click({10, 200});
    ASSERT_EQ(List().GetSize(), 1);
    // The undo steps of the creations made copies: the one left is the typed text's copy.
    pText = dynamic_cast<CItemFont*>(Item(0));
    ASSERT_NE(pText, nullptr);
    // The pointer was fetched anew above because the earlier one no longer names the item in the
    // list. Take items from the list again after an action that adds an undo step.
    EXPECT_EQ(pText->m_arrChars.size(), 2u);
}

TEST_F(CanvasCreationTest, AMarqueeIsDraggedOutAndTakenBackWhenTooSmall) {
    Command(ID_TOOL_MARQUEE);
    Drag({30, 40}, {200, 70});
    ASSERT_EQ(List().GetSize(), 1);
    EXPECT_EQ(Item(0)->m_nItemType, kind::Marquee);
    EXPECT_EQ(Item(0)->m_ptBottomRight, CPoint(200, 70));
    // One pixel in each direction is too small to stay.
    Drag({30, 100}, {31, 101});
    EXPECT_EQ(List().GetSize(), 1);
    // Large enough, but dragged to the left: the release point must lie to the right of the press
    // point.
    Drag({30, 100}, {10, 150});
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
}

TEST_F(CanvasCreationTest, TheVideoToolPlacesAVideoOfTheChosenJpegAndMarksItsPage) {
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("clip.jpg");
    // The picture's 24 x 16 pixels give the item its size: (40, 30) plus (24, 16) is (64, 46).
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(0xFF406080u);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(CJpegImage(image).Encode(&bytes));
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Command(ID_TOOL_VIDEO);
    chooser.Answer(path.c_str());
    Click({40, 30});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pVideo = dynamic_cast<CItemVideo*>(Item(0));
    ASSERT_NE(pVideo, nullptr);
    EXPECT_EQ(pVideo->m_rcDraw, CRect(40, 30, 64, 46));
    // The name of the handler is made from the file name without folder and extension, clip, and a
    // suffix for the kind.
    EXPECT_EQ(pVideo->m_strClickFunc, "clip_video_click(void)");
    EXPECT_EQ(pVideo->m_pDoc, &m_doc);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Video);
    EXPECT_EQ(m_doc.m_cVideoPage, 1);
}

TEST_F(CanvasCreationTest, TheButtonAndAnimationToolsPlaceTheirItemsOfTheChosenPicture) {
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("ok.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(30, 20, [](int, int) { return 0x123456u; }).Bytes()));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Command(ID_TOOL_BUTTON);
    chooser.Answer(path.c_str());
    Click({40, 30});
    Command(ID_TOOL_ANIMATION);
    // The same file is used for both items on purpose: the pool still grows by two, so each item
    // gets a picture object of its own.
    chooser.Answer(path.c_str());
    Click({100, 30});
    ASSERT_EQ(chooser.m_asked.size(), 2u);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "请选择一个按钮图片");
    EXPECT_EQ(chooser.m_asked[1].titleUtf8, "请选择动画的图片");
    ASSERT_EQ(List().GetSize(), 2);
    auto* pButton = dynamic_cast<CItemButton*>(Item(0));
    auto* pCartoon = dynamic_cast<CItemCartoon*>(Item(1));
    ASSERT_TRUE(pButton && pCartoon);
    EXPECT_EQ(pButton->m_rcDraw, CRect(40, 30, 70, 50));
    EXPECT_EQ(pButton->m_strClickFunc, "ok_click(void)");
    EXPECT_EQ(pCartoon->m_rcDraw, CRect(100, 30, 130, 50));
    // The extra _gif keeps the animation's handler apart from the button's, since both names start
    // from the same ok.bmp.
    EXPECT_EQ(pCartoon->m_strClickFunc, "ok_gif_click(void)");
    EXPECT_EQ(pButton->m_pDoc, &m_doc);
    EXPECT_EQ(pCartoon->m_pDoc, &m_doc);
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 2);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Animation);
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
}

TEST_F(CanvasCreationTest, AButtonOnTheEightColourSmallPageReservesHalfAByteAPixel) {
    // 32 x 16 pixels at half a byte a pixel fill one 512-byte page (two at a byte a pixel).
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("small.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(32, 16, [](int, int) { return 0x123456u; }).Bytes()));
    theApp.m_iPageBytes = 512;
    // The eight colours, the small size and the page size in bytes together set up the case in
    // which a button is stored at half a byte a pixel.
    m_doc.m_nColorNum = 8;
    m_doc.m_nWidth = 320;
    m_doc.m_nHeight = 234;
    m_frame.m_pActivePage = &m_doc;
    theApp.m_iNextBlock = 0;
    // The first free page is 3, so the button's picture is expected at 3 and, as it takes one
    // page, the next free one is 4.
    theApp.m_iNextPage = 3;
    Command(ID_TOOL_BUTTON);
    chooser.Answer(path.c_str());
    Click({40, 30});
    ASSERT_EQ(List().GetSize(), 1);
    CBaseObj* pObj = pictureitem::PoolObject(Item(0)->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_iPage, 3);
    EXPECT_EQ(pObj->GetPageCount(), 1);
    EXPECT_EQ(theApp.m_iNextPage, 4);
}

TEST_F(CanvasCreationTest, ABitmapOnTheEightColourSmallPageReservesAByteAPixel) {
    // 40 x 16 pixels: 640 bytes at a byte a pixel fill two 512-byte pages. A bitmap keeps its
    // byte a pixel on this page, where a button would take one page. The places go into the
    // page file and come back with it.
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("wide.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(40, 16, [](int, int) { return 0x123456u; }).Bytes()));
    theApp.m_iPageBytes = 512;
    m_doc.m_nColorNum = 8;
    m_doc.m_nWidth = 320;
    m_doc.m_nHeight = 234;
    m_frame.m_pActivePage = &m_doc;
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 3;
    // The second position lies below the first bitmap, which covers y from 10 to 26, so both
    // clicks fall on empty canvas.
    for (CPoint at : {CPoint(10, 10), CPoint(10, 40)}) {
        Command(ID_TOOL_BITMAP);
        chooser.Answer(path.c_str());
        Click(at);
    }
    ASSERT_EQ(List().GetSize(), 2);
    std::vector<int> places;
    for (int i = 0; i < 2; ++i) {
        CBaseObj* pObj = pictureitem::PoolObject(Item(i)->m_iBmpIndex);
        ASSERT_NE(pObj, nullptr);
        EXPECT_EQ(pObj->GetPageCount(), 2);
        places.push_back(pObj->m_iPage);
    }
    // A bitmap on empty canvas goes to the front of the list, so list order is not the order of
    // creation. Sorting makes the comparison independent of it.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{3, 5}));
    // Two pages for each picture: 3 and 4, then 5 and 6, which leaves 7 as the next free one.
    EXPECT_EQ(theApp.m_iNextPage, 7);

    const std::string pagePath = dir.file("small.pgs");
    ASSERT_TRUE(m_doc.OnSaveDocument(CString(pagePath.c_str())));
    // Cleared so that the values checked at the end come from reading the file and not from the
    // work above.
    theApp.m_iMaxFlashPos = 0;
    theApp.m_iMaxFlashPages = 0;
    // A second document, so that its items are built from the file alone. They have their own pool
    // indexes, which is why the objects are looked up through each item.
    CZarnDoc read;
    ASSERT_TRUE(read.OnOpenDocument(CString(pagePath.c_str())));
    ASSERT_EQ(read.GetCurrentList().GetSize(), 2);
    std::vector<int> stored;
    for (CItemBase* pItem : read.GetCurrentList())
        stored.push_back(pictureitem::PoolObject(pItem->m_iBmpIndex)->m_iPage);
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<int>{3, 5}));
    // The next free place after the page: behind the last picture's two pages.
    EXPECT_EQ(theApp.m_iMaxFlashPos, 5);
    EXPECT_EQ(theApp.m_iMaxFlashPages, 2);
}

TEST_F(CanvasCreationTest, TheListAndTableToolsPlaceTheirItemsOfTheChosenPicture) {
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("menu.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(30, 20, [](int, int) { return 0x123456u; }).Bytes()));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Command(ID_TOOL_LIST);
    chooser.Answer(path.c_str());
    Click({40, 30});
    Command(ID_TOOL_TABLE);
    chooser.Answer(path.c_str());
    Click({100, 30});
    ASSERT_EQ(chooser.m_asked.size(), 2u);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "请选择一个列表框底图图片");
    EXPECT_EQ(chooser.m_asked[1].titleUtf8, "请选择一个表格底图图片");
    ASSERT_EQ(List().GetSize(), 2);
    auto* pList = dynamic_cast<CItemList*>(Item(0));
    auto* pTable = dynamic_cast<CItemTable*>(Item(1));
    ASSERT_TRUE(pList && pTable);
    EXPECT_EQ(pList->m_rcDraw, CRect(40, 30, 70, 50));
    // The list and the table come from the same menu.bmp, and _list in this name keeps their
    // handlers apart.
    EXPECT_EQ(pList->m_strClickFunc, "menu_list_click(void)");
    EXPECT_EQ(pTable->m_rcDraw, CRect(100, 30, 130, 50));
    EXPECT_EQ(pTable->m_strClickFunc, "menu_click(void)");
    EXPECT_EQ(pList->m_pDoc, &m_doc);
    EXPECT_EQ(pTable->m_pDoc, &m_doc);
    // One pool object for each of the two items, although the file is the same.
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 2);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Table);
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
}

TEST_F(CanvasCreationTest, ACameraWindowIsDraggedOutAndTakenBackWhenTooSmall) {
    clrCurDraw = RGB(1, 2, 3);
    Command(ID_TOOL_CAMERA);
    Drag({50, 60}, {250, 210});
    // There is no file chooser in this test: the camera window is sized by the drag and not by a
    // picture.
    ASSERT_EQ(List().GetSize(), 1);
    auto* pCam = dynamic_cast<CItemCams*>(Item(0));
    ASSERT_NE(pCam, nullptr);
    EXPECT_EQ(pCam->m_ptTopLeft, CPoint(50, 60));
    EXPECT_EQ(pCam->m_ptBottomRight, CPoint(250, 210));
    EXPECT_EQ(pCam->m_clrColor, RGB(1, 2, 3));
    EXPECT_EQ(m_doc.m_iSelKind, kind::Camera);
    // A camera window has no picture object, so the pool stays as empty as it was at the start.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
    Drag({30, 100}, {31, 101});
    // The second window, one pixel in size, is taken back; the first one remains.
    EXPECT_EQ(List().GetSize(), 1);
}

TEST_F(CanvasCreationTest, TheCurveToolPlacesACurveChartOfTheChosenPicture) {
    CScriptedFileChooser chooser;
    TempDir dir;
    const std::string path = dir.file("wave.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(30, 20, [](int, int) { return 0x123456u; }).Bytes()));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Command(ID_TOOL_CURVE_CHART);
    chooser.Answer(path.c_str());
    Click({40, 30});
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "请选择曲线图底图");
    ASSERT_EQ(List().GetSize(), 1);
    auto* pCurve = dynamic_cast<CItemCtrlLine*>(Item(0));
    ASSERT_NE(pCurve, nullptr);
    EXPECT_EQ(pCurve->m_rcDraw, CRect(40, 30, 70, 50));
    EXPECT_EQ(pCurve->m_pDoc, &m_doc);
    // A curve chart gets a draw function here, where the button, list and table get a click
    // function. The name again starts with that of the picture file, wave.bmp.
    EXPECT_EQ(pCurve->m_strDrawFunc, "wave_draw(void)");
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
    EXPECT_EQ(pCurve->m_iBmpIndex, nPool);
    EXPECT_EQ(m_doc.m_iSelKind, kind::CurveChart);
}

TEST_F(CanvasCreationTest, TheGridToolDragsOutAHollowTableGridInTheCurrentColour) {
    // The grid panel chooses the tool; there is no tool command.
    clrCurDraw = RGB(1, 2, 3);
    cCurDrawRow = 4;
    cCurDrawCol = 5;
    // These three settings are what a tool command would otherwise make; without create mode the
    // drag would not create an item.
    m_view.m_nTooType = kind::Grid;
    theApp.m_iToolKind = kind::Grid;
    m_view.m_bCreateMode = 1;
    Drag({50, 60}, {250, 210});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pGrid = dynamic_cast<CItemGrid*>(Item(0));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_ptTopLeft, CPoint(50, 60));
    EXPECT_EQ(pGrid->m_ptBottomRight, CPoint(250, 210));
    EXPECT_EQ(pGrid->m_clrColor, RGB(1, 2, 3));
    // The grid takes the drawing colour for this member as well, where the shapes take a colour of
    // the page.
    EXPECT_EQ(pGrid->m_nColorWord, RGB(1, 2, 3));
    EXPECT_EQ(pGrid->m_iStyle, 0);
    EXPECT_EQ(pGrid->m_pDoc, &m_doc);
    // The command carries the drawing colour's code.
    EXPECT_EQ(pGrid->GetCommandLength(), 11);
    CByteArray out;
    out.SetSize(11);
    pGrid->BuildCommandVector(1, &out, 0);
    // Row 4 and column 5 of the palette share one byte: 4 * 16 + 5 is 0x45.
    EXPECT_EQ(out[2], 0x45);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Grid);
    // Although the grid counts as a kind with a picture object, dragging one out adds nothing to
    // the pool.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
}

TEST(PictureKinds, EveryItemWithAPictureObjectButTheGridAsksForItsPicture) {
    // The grid is made from its panel, not by a click with a tool.
    for (int nKind = 0; nKind < 256; ++nKind) {
        SCOPED_TRACE(nKind);
        const bool bAsks = FindPictureToolRow(nKind) != nullptr;
        // An equality and not an implication, so it fails in both directions: for a new picture
        // kind without a row in the tool table, and for a row whose kind has no picture object.
        EXPECT_EQ(bAsks, kind::HasPictureObject(nKind) && nKind != kind::Grid);
        // The video is the odd one out: it has a row and asks for its picture like the others, but
        // IsPictureKind says no for it. Code that means to include videos must not rely on that
        // function.
        EXPECT_EQ(kind::IsPictureKind(nKind),
                  kind::HasPictureObject(nKind) && nKind != kind::Grid && nKind != kind::Video);
    }
}
