// Renders the main window with a small project open into the PNG file named by
// $ZARN_SCREENSHOT (the picture in docs/). Not part of the test run:
//
//   ZARN_SCREENSHOT=docs/main-window.png build-tests/tests/ui/window_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*'

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CommandIds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemEdite.h"
#include "items/ItemEllipse.h"
#include "items/ItemLine.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "platform/core/Prompt.h"
#include "tests/document/PageList.h"
#include "tests/support/TempDir.h"
#include "tests/ui/StartupScope.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/ZarnViewWnd.h"
#include "widgets/ItemList.h"
#include "widgets/ItemTable.h"

namespace fs = std::filesystem;

namespace {

// Builds a page in memory and saves it through CZarnDoc, so the window later reads an ordinary
// page file. nShift moves only the ellipse: 80 puts its corners at x = 104 and 220.
void SavePage(const fs::path& path, COLORREF clrBack, int nShift) {
    CZarnDoc page;
    page.m_nWidth = 320;
    page.m_nHeight = 234;
    // The rectangle ends on the last pixel, one less than the width and height.
    page.m_rcPage = CRect(0, 0, 319, 233);
    page.m_clrBack = clrBack;
    CItemArray& items = page.GetCurrentList();
    // Colours are COLORREF values with red in the low byte: 0x00C0FF is red 255, green 192, blue
    // 0, an orange.
    items.Add(std::make_unique<CItemRectangle>(16, 16, 150, 90, 0x00C0FF, 0xFFFFFF, 1));
    items.Add(std::make_unique<CItemRectangle>(170, 16, 303, 90, 0xFFFFFF, 0xFFFFFF, 0));
    // As the canvas leaves them after a drag.
    auto ellipse = std::make_unique<CItemEllipse>(24 + nShift, 110, 0x40D040, 0, 0, 0xFFFFFF, 1);
    ellipse->m_ptBottomRight = CPoint(140 + nShift, 170);
    ellipse->m_bSelected = ellipse->m_bDragging = ellipse->m_bCreating = 0;
    items.Add(std::move(ellipse));
    auto circle = std::make_unique<CItemRound>(230, 150, 0xFF8030, 0, 0, 0xFFFFFF, 0);
    // Centre and a point on the circle.
    circle->m_iRadius = 30;
    circle->m_ptTopLeft = circle->m_ptCenter = CPoint(240, 150);
    // 240 + 30 = 270 on the centre's own row, so this point agrees with m_iRadius. Change the two
    // together.
    circle->m_ptBottomRight = CPoint(270, 150);
    circle->m_bSelected = circle->m_bDragging = circle->m_bCreating = 0;
    items.Add(std::move(circle));
    items.Add(std::make_unique<CItemLine>(16, 200, 303, 200, 0xFFFFFF, 0, 0, 1));
    items.Add(std::make_unique<CItemLine>(16, 210, 303, 220, 0x30C0FF, 0, 0, 1));
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(page.OnSaveDocument(Path(path)));
}

}  // namespace

TEST(Screenshot, DISABLED_MainWindowWithAProject) {
    const char* out = getenv("ZARN_SCREENSHOT");
    // Unset and empty both skip, so running the disabled tests without a target does not start the
    // window.
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT names the picture to write";
    // Needed before InitInstance, which is to run with this guard's data folder and first-page
    // state.
    const StartupScope startup;
    TempDir dir;
    CScriptedPrompt prompt;
    InstallDocumentServices();

    const fs::path folder = dir.path() / "demo";
    fs::create_directories(folder);
    PageList list;
    const char* names[] = {"MAIN.pgs", "settings.pgs", "alarm.pgs"};
    const COLORREF backs[] = {0x402010, 0x203040, 0x101050};
    for (int i = 0; i < 3; ++i) {
        SavePage(folder / names[i], backs[i], i * 40);
        // The list names the pages by bare file name; they lie in the same folder as the project
        // file.
        list.arr.Add(new CDocObj(CString(names[i]), i, 1));
    }
    // Puts an empty file in place first, and closes it so that no stream holds it while
    // WriteProjectFile works on the path.
    std::ofstream(folder / "demo.vproj").close();
    ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list.arr));

    // Has to be set before InitInstance, which opens the project named here. The code below relies
    // on that: it takes the front entry of m_arrOpenDocs without checking for an empty list.
    theApp.m_strStartupArg = Path(folder / "demo.vproj");
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.GetMainFrame());
    ASSERT_NE(pWindow, nullptr);
    pWindow->ActivatePageFrame(theApp.m_arrOpenDocs.front());
    // No event loop runs in the test, so layout and paint events are handled here. Several rounds,
    // because handling one event can post others.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Comes after the events and right before the grab, so that the picture shows the command
    // states of the page now active.
    pWindow->UpdateCommandStates();
    const QImage shot = pWindow->grab().toImage();
    // QImage takes the format from the file name's ending, so a name without a known one fails
    // here.
    ASSERT_TRUE(shot.save(QString::fromLocal8Bit(out)));
}

// The same project with a rectangle selected: its panel and the palette bar beside the page.
//
//   ZARN_SCREENSHOT=docs/shape-panel.png build-tests/tests/ui/window_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*ShapeSelected*'
TEST(Screenshot, DISABLED_ShapeSelectedWithItsPanelAndThePaletteBar) {
    const char* out = getenv("ZARN_SCREENSHOT");
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT names the picture to write";
    TempDir xdg;
    TempDir dir;
    // This test uses no StartupScope: it points the data folder at its own directory before
    // InitInstance and does the clean-up itself at the end.
    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    CScriptedPrompt prompt;
    InstallDocumentServices();

    const fs::path folder = dir.path() / "demo";
    fs::create_directories(folder);
    CObArray list;
    SavePage(folder / "MAIN.pgs", 0x402010, 0);
    list.Add(new CDocObj(CString("MAIN.pgs"), 0, 1));
    std::ofstream(folder / "demo.vproj").close();
    ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list));
    // The entries were made with new and are needed only for writing; the start-up reads the
    // project from the disk.
    project::FreePageList(list);

    theApp.m_strStartupArg = Path(folder / "demo.vproj");
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.GetMainFrame());
    ASSERT_NE(pWindow, nullptr);
    pWindow->m_nColorNum = 256;
    CZarnDoc* pDoc = theApp.m_arrOpenDocs.front();
    pWindow->ActivatePageFrame(pDoc);
    pWindow->ShowControlBar(IDD_PALETTE_BAR, TRUE);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Select the first rectangle as a click on it does.
    auto* pCanvas = dynamic_cast<CZarnViewWnd*>(pWindow->FrameOf(pDoc)->widget());
    ASSERT_NE(pCanvas, nullptr);
    // The first rectangle spans x 16 to 150 and y 16 to 90, so (80, 17) lies one row below its top
    // edge. Press and release share the point, which makes it a click and not a drag. The handlers
    // are called directly, without Qt mouse events.
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(80, 17));
    pCanvas->OnLButtonUp(0, CPoint(80, 17));
    // A second set of rounds lets the selection's panel appear and be laid out before the grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    pWindow->UpdateCommandStates();
    const QImage shot = pWindow->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromLocal8Bit(out)));

    // The same order as in StartupScope's destructor: the window first, then the document
    // services.
    delete theApp.m_pMainWnd;
    RemoveDocumentServices();
    unsetenv("XDG_DATA_HOME");
}

// A page with a list box (its rows below the edit box inside it) and a table (header row and
// first column), saved and reopened in the main window.
//
//   ZARN_SCREENSHOT=docs/list-table-page.png build-tests/tests/ui/window_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*ListAndTable*'
TEST(Screenshot, DISABLED_ListAndTablePage) {
    const char* out = getenv("ZARN_SCREENSHOT");
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT names the picture to write";
    const StartupScope startup;
    TempDir dir;
    CScriptedPrompt prompt;
    InstallDocumentServices();

    const fs::path folder = dir.path() / "demo";
    fs::create_directories(folder);
    // Writes a one-colour PNG into the project folder and returns its path for the item. Uses
    // EXPECT because ASSERT does not compile in a function that returns a value. The colour is a
    // QRgb, alpha first and blue last, unlike the COLORREF values below.
    auto picture = [&](const char* name, int w, int h, QRgb rgb) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(rgb);
        const fs::path path = folder / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
        return Path(path);
    };
    {
        CZarnDoc page;
        page.m_nWidth = 320;
        page.m_nHeight = 234;
        page.m_rcPage = CRect(0, 0, 319, 233);
        page.m_clrBack = 0x402010;
        CItemArray& items = page.GetCurrentList();
        auto list = std::make_unique<CItemList>(16, 16, picture("menu.png", 130, 200, 0xFF305070));
        list->m_clrFore = 0x00FFFF;
        items.Add(std::move(list));
        auto box = std::make_unique<CItemEdite>();
        box->m_ptTopLeft = CPoint(24, 24);
        // Inside the list's picture, which covers x 16 to 145 and y 16 to 215 when placed at (16,
        // 16).
        box->m_ptBottomRight = CPoint(138, 48);
        items.Add(std::move(box));
        auto table =
            std::make_unique<CItemTable>(160, 16, picture("grid.png", 150, 200, 0xFF506030));
        table->m_FontClr = 0xFFFFFF;
        table->paramsCount = 3;
        // 30 + 50 + 50 = 130, which fits the 150 pixel wide picture. The number of entries must
        // match paramsCount, as the loop below fills three parallel arrays.
        const short widths[] = {30, 50, 50};
        const char* names[] = {"id", "temp", "hum"};
        for (int i = 0; i < 3; ++i) {
            table->paramWs[i] = widths[i];
            table->paramNames[i] = names[i];
            table->paramAligns[i] = 1;
        }
        table->m_iRowCnt = 8;
        items.Add(std::move(table));
        // The page object ends with this block, so the window can show only what was saved and
        // read back.
        ASSERT_TRUE(page.OnSaveDocument(Path(folder / "MAIN.pgs")));
    }
    CObArray list;
    list.Add(new CDocObj(CString("MAIN.pgs"), 0, 1));
    std::ofstream(folder / "demo.vproj").close();
    ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list));
    project::FreePageList(list);

    theApp.m_strStartupArg = Path(folder / "demo.vproj");
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.GetMainFrame());
    ASSERT_NE(pWindow, nullptr);
    pWindow->ActivatePageFrame(theApp.m_arrOpenDocs.front());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    pWindow->UpdateCommandStates();
    const QImage shot = pWindow->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromLocal8Bit(out)));
}
