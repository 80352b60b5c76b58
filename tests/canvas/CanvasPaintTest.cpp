// Painting the page: background by page type, items in list order with the picked item last,
// the trackers of the selection, the status line, and the page's save command.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "items/ItemEdite.h"
#include "pictures/BmpObj.h"
#include "platform/core/Colour.h"
#include "platform/core/Trace.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace {

class CanvasPaintTest : public CanvasTest {
protected:
    COLORREF Pixel(int x, int y) {
        const QRgb p = m_view.GetWindowImage().pixel(x, y);
        return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                   static_cast<BYTE>(qBlue(p)));
    }
    std::string WriteBmp(const std::string& name, const BmpFixture& bmp) {
        const std::string path = (m_dir.path() / name).string();
        const std::vector<BYTE> bytes = bmp.Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string WriteBmp(const std::string& name, int w, int h, COLORREF clr) {
        return WriteBmp(name, Bmp24(w, h, [&](int, int) { return clr; }));
    }
    // The picture becomes the page's own background.
    void SetBackgroundPicture(const std::string& path) {
        BYTE bAccepted = 0;
        auto pBg = std::make_unique<CBmpObj>(CString(path.c_str()), &bAccepted);
        ASSERT_TRUE(bAccepted);
        m_doc.m_iPageType = 2;
        m_doc.m_strBgBmpName = pBg->m_strBmpName;
        m_doc.m_arrBgBmp.Add(std::move(pBg));
    }
    TempDir m_dir;
};

}  // namespace

TEST_F(CanvasPaintTest, AMainPageIsItsBackgroundWithTheItemsInListOrder) {
    m_doc.m_clrBack = RGB(0, 0, 80);
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 10, 50, 50, RGB(255, 0, 0)));
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 30, 30, 70, 70, RGB(0, 255, 0)));
    m_view.PaintWindow();
    EXPECT_EQ(m_view.GetWindowImage().size(), QSize(320, 234));
    EXPECT_EQ(m_view.m_nClientWidth, 320);
    EXPECT_EQ(m_view.m_nPageHeight, 234);
    EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 80));
    EXPECT_EQ(Pixel(15, 15), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(40, 40), RGB(0, 255, 0));
    // The item picked in the navigation bar lies on top of all others.
    m_doc.m_iPickedIndex = 0;
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(40, 40), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(60, 60), RGB(0, 255, 0));
    // The canvas keeps copies of the page colours.
    EXPECT_EQ(m_view.m_clrPageBack, RGB(0, 0, 80));
    EXPECT_EQ(m_view.m_clrPagePen, m_doc.m_clrPen);
}

TEST_F(CanvasPaintTest, ItemsFrom2000OnAreNeverPainted) {
    CItemBase* p = Add(std::make_unique<CBoxItem>(kind::RectFilled, 2000, 0, 2010, 10));
    m_view.PaintWindow();
    p->m_ptTopLeft = CPoint(-5, 2000);
    m_view.PaintWindow();
    p->m_ptTopLeft = CPoint(0, 0);
    p->m_ptBottomRight = CPoint(5, 5);
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(1, 1), RGB(0, 255, 0));
    p->m_ptTopLeft = CPoint(1999, 0);
    p->m_ptBottomRight = CPoint(5000, 5);
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(1, 1), RGB(0, 0, 0));
}

TEST_F(CanvasPaintTest, APopupPageIsBlackOutsideItsRange) {
    m_doc.m_iPageType = 1;
    m_doc.m_clrBack = RGB(255, 255, 255);
    m_doc.m_rcPage = CRect(20, 10, 100, 60);
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(19, 30), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(20, 10), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(99, 59), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(100, 30), RGB(0, 0, 0));
}

TEST_F(CanvasPaintTest, TrackersShowOnlyWithTheSelectionTools) {
    CItemBase* p = Add(std::make_unique<CBoxItem>(kind::RectFilled, 50, 50, 100, 100));
    p->m_bSelected = 1;
    m_view.PaintWindow();  // select tool
    // The handle square of the first corner is blue.
    EXPECT_EQ(Pixel(47, 47), RGB(0, 0, 255));
    Command(ID_TOOL_MULTI_SELECT);
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(47, 47), RGB(0, 0, 255));
    EXPECT_EQ(p->m_bSelected, 1);
    // Any other tool: no trackers, and the selection flags go.
    Command(ID_TOOL_RECT_FILLED);
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(47, 47), RGB(0, 0, 0));
    EXPECT_EQ(p->m_bSelected, 0);
}

TEST_F(CanvasPaintTest, AnEditBoxDrawnWithItsToolShowsItsFrameOverItsBackground) {
    m_doc.m_clrBack = RGB(0, 0, 80);
    Command(ID_TOOL_EDIT_BOX);
    Drag({20, 30}, {80, 60});
    ASSERT_EQ(List().GetSize(), 1);
    auto* pBox = dynamic_cast<CItemEdite*>(Item(0));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_strName.Left(8), "ID_EDIT_");
    EXPECT_EQ(pBox->m_pDoc, &m_doc);
    m_view.PaintWindow();
    // A white frame around a black background; right and bottom edges left out.
    EXPECT_EQ(Pixel(20, 30), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(79, 59), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(50, 45), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(80, 60), RGB(0, 0, 80));
    // Over the page background the box keeps its frame only.
    pBox->m_cCtrlBgType = 1;
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(50, 45), RGB(0, 0, 80));
    EXPECT_EQ(Pixel(20, 30), RGB(255, 255, 255));
}

TEST_F(CanvasPaintTest, ABackgroundPicturePageStretchesItsPictureAndAReferringPageShowsIt) {
    ASSERT_NO_FATAL_FAILURE(SetBackgroundPicture(WriteBmp("sky.bmp", 320, 234, RGB(10, 200, 30))));
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(0, 0), RGB(10, 200, 30));
    EXPECT_EQ(Pixel(319, 233), RGB(10, 200, 30));

    // Another page of type 3 shows the picture by its name while this page is open.
    CZarnDoc other;
    other.OnNewDocument();
    other.m_iPageType = 3;
    other.m_strBgBmpName = "sky";
    CZarnView otherView;
    otherView.SetDocument(&other);
    otherView.PaintWindow();
    EXPECT_EQ(otherView.GetWindowImage().pixel(5, 5), qRgb(10, 200, 30));
    // Without it, nothing is painted and the window keeps what it showed.
    other.m_strBgBmpName = "rain";
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 0, 0, 10, 10));
    otherView.PaintWindow();
    EXPECT_EQ(otherView.GetWindowImage().pixel(5, 5), qRgb(10, 200, 30));
}

TEST_F(CanvasPaintTest, APartOfThePageIsPaintedPixelForPixelAsTheWholePageShowsIt) {
    // A background picture of many colours under shapes of every tool, some with wide pens,
    // and the trackers of a selected item.
    const BmpFixture stripes = Bmp24(320, 234, [](int x, int y) {
        return RGB(static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 11),
                   static_cast<BYTE>((x ^ y) * 5));
    });
    ASSERT_NO_FATAL_FAILURE(SetBackgroundPicture(WriteBmp("stripes.bmp", stripes)));
    int nPlace = 0;
    for (UINT nID :
         {ID_TOOL_RECT_HOLLOW, ID_TOOL_RECT_FILLED, ID_TOOL_ELLIPSE_HOLLOW, ID_TOOL_ELLIPSE_FILLED,
          ID_TOOL_CIRCLE_HOLLOW, ID_TOOL_CIRCLE_FILLED, ID_TOOL_LINE, ID_TOOL_NUMBER}) {
        const CPoint at(13 + 37 * (nPlace % 7), 11 + 53 * (nPlace / 7));
        ++nPlace;
        m_view.m_nLinePenWidth = 1 + nPlace % 4;
        Command(nID);
        Drag(at, at + CPoint(61, 43));
    }
    for (UINT nID : {ID_TOOL_ARC, ID_TOOL_SECTOR}) {
        const CPoint at(60 + 90 * (nPlace % 3), 170);
        ++nPlace;
        Command(nID);
        Click(at);
        Click(at + CPoint(47, 9));
        Click(at + CPoint(-5, -41));
    }
    Command(ID_TOOL_POLYGON);
    for (CPoint p : {CPoint(250, 120), CPoint(310, 200), CPoint(230, 230), CPoint(280, 150)})
        Click(p);
    RightClick({280, 150});
    ASSERT_GE(List().GetSize(), 10);
    Command(ID_TOOL_SELECT);
    Click({14, 12});
    ASSERT_GE(m_doc.m_iSelIndex, 0);

    QImage whole;
    ASSERT_TRUE(m_view.PaintArea(CRect(0, 0, 320, 234), &whole));
    for (const CRect& rc :
         {CRect(0, 0, 320, 234), CRect(1, 1, 319, 233), CRect(37, 29, 150, 101),
          CRect(200, 7, 320, 234), CRect(0, 150, 61, 234), CRect(111, 113, 112, 114)}) {
        SCOPED_TRACE(rc.left);
        QImage part;
        ASSERT_TRUE(m_view.PaintArea(rc, &part));
        EXPECT_EQ(part, whole.copy(rc.left, rc.top, rc.Width(), rc.Height()));
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(CanvasPaintTest, APageTooLargeForOnePictureIsReportedWhereItsWholePictureIsNeeded) {
    m_doc.SetTitle("huge");
    m_doc.m_nWidth = 40000;
    m_doc.m_nHeight = 30000;
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(0xFF123456u);
    EXPECT_FALSE(m_view.CopyPageImage(&image));
    EXPECT_FALSE(m_view.CopyClientImage(&image));
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    for (const auto& asked : m_prompt.m_asked)
        EXPECT_EQ(asked.text, "页面太大，无法生成整页的图片：huge\n页面大小 40000 x 30000 像素");
    EXPECT_EQ(image.pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(m_doc.m_nWidth, 40000);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(CanvasPaintTest, DoubleClickingAnEmptyPageChoosesItsBackgroundPicture) {
    CScriptedFileChooser chooser;
    const std::string wrong = WriteBmp("small.bmp", 10, 10, RGB(1, 2, 3));
    const std::string right = WriteBmp("hills.bmp", 320, 234, RGB(50, 60, 70));
    Command(ID_TOOL_SELECT);
    chooser.Answer(CString(wrong.c_str()));
    m_view.OnLButtonDblClk(0, {10, 10});
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_EQ(chooser.m_asked[0].filterUtf8, "BMP files(*.bmp)|*.bmp||");
    EXPECT_EQ(m_doc.m_iPageType, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);  // the picture is not the screen's size
    EXPECT_FALSE(m_doc.IsModified());

    chooser.Answer(CString(right.c_str()));
    m_view.OnLButtonDblClk(0, {10, 10});
    EXPECT_EQ(m_doc.m_iPageType, 2);
    EXPECT_EQ(m_doc.m_strBgBmpName, CString("hills"));
    ASSERT_EQ(m_doc.m_arrBgBmp.GetSize(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    m_view.PaintWindow();
    EXPECT_EQ(Pixel(100, 100), RGB(50, 60, 70));

    // A main page whose chosen picture is another open page's background refers to it.
    CZarnDoc other;
    other.OnNewDocument();
    CZarnView otherView;
    otherView.SetDocument(&other);
    theApp.AddDocument(&other);
    chooser.Answer("/anywhere/hills.bmp");
    otherView.OnLButtonDblClk(0, {10, 10});
    EXPECT_EQ(other.m_iPageType, 3);
    EXPECT_EQ(other.m_strBgBmpName, CString("hills"));
    EXPECT_TRUE(other.m_arrBgBmp.IsEmpty());
    // A page of type 3 is not offered the dialog again.
    otherView.OnLButtonDblClk(0, {10, 10});
    EXPECT_EQ(chooser.m_asked.size(), 3u);
}

TEST_F(CanvasPaintTest, TheStatusLineShowsPointerSelectionAndTheColourUnderThePointer) {
    m_doc.m_clrBack = RGB(1, 2, 3);
    Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 10, 50, 50, RGB(200, 100, 50)));
    m_view.PaintWindow();
    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = 2;
    m_view.OnMouseMove(MK_LBUTTON | MK_SHIFT, {20, 30});
    EXPECT_EQ(m_frame.m_panes[1], "uint:5,选中:0,类型:2 坐标X=20,Y=30 Color=(3302600|200,100,50)");
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(20, 30));
    // The pointer passed over the page without changing an item: the page is as it was.
    EXPECT_FALSE(m_doc.IsModified());
    // A move whose key state is -1 is ignored altogether.
    m_view.OnMouseMove(static_cast<UINT>(-1), {60, 60});
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(20, 30));
    m_view.OnMouseMove(0, {100, 100});
    EXPECT_EQ(m_frame.m_panes[1], "uint:0,选中:0,类型:2 坐标X=100,Y=100 Color=(197121|1,2,3)");
    EXPECT_EQ(m_view.GetClassCursor(), cursor::Cross);
}

TEST_F(CanvasPaintTest, WithTheTraceConsoleOpenEveryPaintAndItemIsTraced) {
    std::string traced;
    trace::SetSink([&](std::string_view s) { traced += s; });
    trace::SetConsoleOpen(true);
    theApp.m_bTraceItems = 1;
    Add(std::make_unique<CBoxItem>(kind::Line, 10, 10, 50, 50));
    m_view.PaintWindow();
    trace::SetConsoleOpen(false);
    trace::SetSink({});
    EXPECT_EQ(traced, "OnDraw OnDraw 11");
}

TEST_F(CanvasPaintTest, SavingWritesIntoTheProjectFolderOrAsksWhereWithout) {
    CScriptedFileChooser chooser;
    m_doc.SetTitle("page1");
    m_doc.SetModifiedFlag();
    CCmdUI ui(ID_FILE_SAVE);
    m_frame.UpdateCmdUI(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
    // No project: the save dialog starts with the page's file name.
    const std::string chosen = (m_dir.path() / "chosen.pgs").string();
    chooser.Answer(CString(chosen.c_str()));
    Command(ID_FILE_SAVE);
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_FALSE(chooser.m_asked[0].bOpen);
    EXPECT_TRUE(chooser.m_asked[0].bOverwritePrompt);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "保存Lcd页面文件");
    EXPECT_EQ(chooser.m_asked[0].filterUtf8, "Lcd Page Files(*.pgs)|*.pgs||");
    EXPECT_EQ(chooser.m_asked[0].strFileName, CString("page1.pgs"));
    EXPECT_EQ(chooser.m_asked[0].strDefExt, CString("pgs"));
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_FALSE(m_doc.IsModified());
    m_frame.UpdateCmdUI(&ui);
    EXPECT_FALSE(ui.m_bEnabled);
    // The page keeps the file it went to and is named after it.
    EXPECT_EQ(m_doc.GetPathName(), CString(chosen.c_str()));
    EXPECT_EQ(m_doc.GetTitle(), "chosen.pgs");

    // With a project folder: straight into it, under the page's name.
    m_doc.SetTitle("page1");
    m_frame.m_strProjDir = CString(m_dir.path().string().c_str());
    m_doc.SetModifiedFlag();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "page1.pgs"));
}
