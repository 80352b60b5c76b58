// The canvas window on the offscreen platform, inside the main window: shapes drawn with
// simulated mouse events, the last one undone, the page saved and opened again in a second
// frame, whose canvas must show exactly what the first one showed; the page printed, and
// Chinese typed through an input method.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocumentServices.h"
#include "document/ZarnDoc.h"
#include "items/ItemFont.h"
#include "items/ItemMenu.h"
#include "items/ItemPolyBase.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "ui/QtClipboard.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/PagePrinter.h"
#include "ui/frame/TraceConsole.h"
#include "ui/frame/ZarnViewWnd.h"

namespace {

// Gives each test its own main window, folders and recorded prompts, while theApp is shared by all
// tests in the process. Tests open pages with Open, draw with Drag and run commands through the
// window, then check the document and the painted image.
class CanvasWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        // A static, so its value would otherwise carry over from the test before.
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.LoadStartupSettings();
        m_window = std::make_unique<CMainWindow>();
        // When this fails, GoogleTest skips the test body but still calls TearDown.
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
        // The page size most tests rely on: the printed picture is expected to be 320 x 234, and
        // the viewport four pixels larger each way.
        theApp.m_iScreenWidth = 320;
        theApp.m_iScreenHeight = 234;
        m_window->resize(1200, 800);
        m_window->show();
        // QApplication::focusWidget looks in the active window, and SendToFocus and the focus
        // checks depend on it.
        QApplication::setActiveWindow(m_window.get());
        // Qt drops a move to where the pointer is already, and a test before may have left it
        // where this one moves first: the pointer starts in the window's corner, off the pages.
        QTest::mouseMove(m_window.get(), QPoint(m_window->width() - 1, m_window->height() - 1));
    }
    void TearDown() override {
        // The window goes first, while the document services it was created with are still
        // installed.
        m_window.reset();
        RemoveDocumentServices();
    }

    // The canvas of a page opened in its frame (a new page for an empty path).
    CZarnViewWnd* Open(const CString& strPath, CZarnDoc** ppDoc) {
        CZarnDoc* pDoc = theApp.OpenDocumentFile(strPath);
        // On failure *ppDoc is left untouched, so the callers start it at nullptr.
        if (pDoc == nullptr)
            return nullptr;
        *ppDoc = pDoc;
        // Lets pending show and layout events run before the frame is looked up and the canvas is
        // used.
        QApplication::processEvents();
        CChildFrameWnd* pFrame = m_window->FrameOf(pDoc);
        return pFrame ? dynamic_cast<CZarnViewWnd*>(pFrame->widget()) : nullptr;
    }

    // Two moves come between press and release, the first to the midpoint: from (20, 20) to (80,
    // 60) it passes (50, 40). The handlers thus see a real drag, and the end point arrives as a
    // move before the release.
    static void Drag(QWidget* w, QPoint a, QPoint b) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(w, (a + b) / 2);
        QTest::mouseMove(w, b);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
    }

    // Messages the program would show are collected in m_asked, so a test can count them, read
    // them or check that there were none.
    CScriptedPrompt m_prompt;
    // Must be declared before m_xdgEnv, whose initialiser reads its path. On destruction the
    // variable is restored first and the folder removed after it.
    TempDir m_xdg;
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    TempDir m_dir;
    std::unique_ptr<CMainWindow> m_window;
};

// Whether a command is enabled after an update pass of the window.
bool IsEnabled(CMainWindow& window, UINT nID) {
    // An action keeps its state from the last pass, so without this call the answer could predate
    // the page just opened.
    window.UpdateCommandStates();
    return window.Commands().Action(nID)->isEnabled();
}

// Sends an input method's event to the focus widget, as the platform's input context does.
void SendToFocus(QEvent* event) {
    // sendEvent delivers at once, so the event can live on the stack and its effect be checked on
    // the next line. The focus widget must not be null; the tests assert the focus beforehand.
    QApplication::sendEvent(QApplication::focusWidget(), event);
}

// Covers both ways in, the input method and the clipboard. A refused text must leave the item
// unchanged and raise exactly one message; a storable one must still paste afterwards.
TEST_F(CanvasWindowTest, CharactersTheDisplaysFontsLackCannotBeTypedOrPastedIntoATextItem) {
    // Lives on the stack, so it is taken out again with SetClipboard(nullptr) at the end of the
    // test.
    CQtClipboard clipboard;
    SetClipboard(&clipboard);
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    m_window->ExecuteCommand(ID_TOOL_TEXT);
    // Drawing with the text tool creates the item and leaves it in editing, with the focus on the
    // canvas.
    Drag(view->viewport(), {20, 20}, {200, 60});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 1);
    auto* text = dynamic_cast<CItemFont*>(doc->GetCurrentList()[0]);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), view);
    QInputMethodEvent fits;
    fits.setCommitString(QString::fromUtf8("中"));
    SendToFocus(&fits);
    // D6 D0 is the GB2312 code of the character just committed.
    ASSERT_EQ(text->GetText().str(), "\xD6\xD0");

    // GBK holds them (E9 46, AB 68, 86 B4), GB2312 and so the fonts do not.
    for (const char* pszLacking : {"镕", "玥", "喆"}) {
        SCOPED_TRACE(pszLacking);
        // Emptied before each attempt, so a size of 1 means this attempt asked once.
        m_prompt.m_asked.clear();
        QInputMethodEvent commit;
        // The first character could be stored on its own. That the text stays D6 D0 shows that one
        // bad character refuses the whole commit, not just itself.
        commit.setCommitString(QString::fromUtf8("文") + QString::fromUtf8(pszLacking));
        SendToFocus(&commit);
        EXPECT_EQ(text->GetText().str(), "\xD6\xD0");
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(m_prompt.m_asked[0].text, "输入的文字中有无法保存的字符");

        // Pasted from the clipboard (the text item in editing is the menu target).
        m_prompt.m_asked.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pszLacking));
        text->SetMenuTarget();
        m_window->ExecuteCommand(ID_ITEM_PASTE);
        EXPECT_EQ(text->GetText().str(), "\xD6\xD0");
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(m_prompt.m_asked[0].text, "输入的文字中有无法保存的字符");
    }
    // The counterpart: a storable character goes through the same paste command and is added as CE
    // C4. The menu target is still the one set in the loop.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("文"));
    m_window->ExecuteCommand(ID_ITEM_PASTE);
    EXPECT_EQ(text->GetText().str(), "\xD6\xD0\xCE\xC4");
    doc->SetModifiedFlag(FALSE);
    SetClipboard(nullptr);
}

// The file name is Chinese, so the path must come through the UTF-8 conversion into CString and
// back into the console's text without damage.
TEST_F(CanvasWindowTest, TheTraceConsoleShowsPageNamesAsTheyAre) {
    const std::string page = m_dir.file("主页.pgs");
    // Three bytes that do not make a page, so that opening fails. The temporary stream closes at
    // the end of the statement, so they are on disk before Open reads them.
    std::ofstream(page) << "\xff\xff\x01";
    // The command is a switch: this trigger opens the console and the one at the end closes it.
    m_window->Commands().Action(ID_TRACE_CONSOLE)->trigger();
    ASSERT_NE(m_window->TraceConsole(), nullptr);
    ASSERT_TRUE(trace::IsConsoleOpen());
    // A damaged page traces its path with the reason.
    CZarnDoc* doc = nullptr;
    EXPECT_EQ(Open(CString::FromUtf8(page), &doc), nullptr);
    QApplication::processEvents();
    const QString shown = m_window->TraceConsole()->toPlainText();
    // Looks for the path and the separator only; the wording of the reason is left free.
    EXPECT_TRUE(shown.contains(QString::fromStdString(page + ": "))) << shown.toStdString();
    m_window->Commands().Action(ID_TRACE_CONSOLE)->trigger();
    EXPECT_FALSE(trace::IsConsoleOpen());
}

// The print dialogs are answered by the test while it runs.
struct ScopedDialogRunner {
    explicit ScopedDialogRunner(CPagePrinter::DialogRunner runner) {
        CPagePrinter::SetDialogRunner(std::move(runner));
    }
    // The runner is static and the test's lambda refers to local variables, so it must not outlive
    // them. As a destructor this also runs when an assertion or a skip leaves the test early.
    ~ScopedDialogRunner() { CPagePrinter::SetDialogRunner(nullptr); }
};

// Binary mode keeps every byte as it is in the file. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a PDF file says about itself without a renderer: its page objects, the media box of
// the first and the sizes of its pictures.
struct PdfFacts {
    // The zeros and the empty list stand when the file holds nothing that matches.
    int nPages = 0;
    double mediaWidth = 0;
    double mediaHeight = 0;
    std::vector<QSize> images;
};

PdfFacts ReadPdfFacts(const std::filesystem::path& path) {
    // Latin-1 turns each byte into one character, so the compressed streams in the file cannot
    // upset the decoding and the plain text around them can be searched.
    const QString text = QString::fromLatin1(ReadAll(path));
    PdfFacts facts;
    // The lookahead keeps the page tree out of the count: "/Type /Page" counts, "/Type /Pages"
    // does not, nor does a longer name beginning with Page.
    facts.nPages = static_cast<int>(
        text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    const QRegularExpressionMatch box =
        QRegularExpression(
            QStringLiteral(
                "/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"))
            .match(text);
    // The four numbers are two opposite corners, so the size is their difference: [0 0 842 595]
    // gives 842 by 595. Only the first box in the file is read.
    if (box.hasMatch()) {
        facts.mediaWidth = box.captured(3).toDouble() - box.captured(1).toDouble();
        facts.mediaHeight = box.captured(4).toDouble() - box.captured(2).toDouble();
    }
    // Image objects carry their width and height in their dictionary, in either order.
    auto it = QRegularExpression(QStringLiteral("<<([^<>]*/Subtype\\s*/Image[^<>]*)>>"))
                  .globalMatch(text);
    // The pattern admits no angle brackets inside, so a match is one dictionary without nested
    // ones. Those lacking a width or a height are passed over.
    while (it.hasNext()) {
        const QString dict = it.next().captured(1);
        const auto w = QRegularExpression(QStringLiteral("/Width\\s+(\\d+)")).match(dict);
        const auto h = QRegularExpression(QStringLiteral("/Height\\s+(\\d+)")).match(dict);
        if (w.hasMatch() && h.hasMatch())
            facts.images.emplace_back(w.captured(1).toInt(), h.captured(1).toInt());
    }
    return facts;
}

// The share of the printed picture's pixels that match the canvas image: the picture is found
// as the bounding box of everything that is not paper white, and each of its pixels is
// compared with the canvas pixel it was scaled from.
double MatchShare(const QImage& printed, const QImage& canvas, QRect* pBox) {
    // Starts as a null rectangle; uniting it with the first pixel gives just that pixel, and each
    // further one stretches it.
    QRect box;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            if (printed.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    *pBox = box;
    // An all-white sheet has no picture. Returning here also avoids dividing by a width of 0
    // below.
    if (box.isEmpty())
        return 0;
    int nSame = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Scales the offset in the box back to the canvas: with a box 640 wide and a canvas of
            // 320, offset 100 gives 50. The last offset, 639, gives 319, so the index stays inside
            // the canvas.
            const int cx = (x - box.left()) * canvas.width() / box.width();
            const int cy = (y - box.top()) * canvas.height() / box.height();
            const QRgb a = printed.pixel(x, y);
            const QRgb b = canvas.pixel(cx, cy);
            // Scaling smooths the edges, so each channel may be off by up to 39 and still count as
            // the same.
            if (std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
                std::abs(qBlue(a) - qBlue(b)) < 40)
                ++nSame;
        }
    }
    // From 0 to 1, over the area of the box and not of the whole sheet.
    return static_cast<double>(nSame) / (box.width() * box.height());
}

}  // namespace

// Follows a page from the first mouse event to the file and back. The undo in the middle makes
// sure that the saved state is the one after the undo, three shapes and not four.
TEST_F(CanvasWindowTest, DrawnShapesSurviveUndoSaveAndReopen) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    // Saving takes the file name from the title, hence canvas.pgs further down.
    doc->SetTitle("canvas");
    // A background other than black or white, so that the pixel checks can tell the bare page from
    // the white shapes.
    doc->m_clrBack = RGB(0, 0, 64);
    ASSERT_EQ(m_window->MdiArea()->activeSubWindow()->widget(), view);
    QWidget* vp = view->viewport();
    // The page's 320 x 234 and four more pixels each way.
    EXPECT_EQ(vp->size(), QSize(324, 238));

    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    EXPECT_EQ(view->m_nTooType, kind::RectFilled);
    Drag(vp, {20, 20}, {80, 60});
    m_window->ExecuteCommand(ID_TOOL_ELLIPSE_HOLLOW);
    Drag(vp, {100, 30}, {180, 100});
    m_window->ExecuteCommand(ID_TOOL_LINE);
    Drag(vp, {10, 150}, {200, 200});
    m_window->ExecuteCommand(ID_TOOL_POLYGON);
    // Each left click adds a corner, the move adds none and the right click ends the shape, which
    // is why three points are expected below.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {220, 20});
    QTest::mouseMove(vp, {280, 30});
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {300, 40});
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {260, 120});
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, {260, 120});

    const CItemArray& shapes = doc->GetCurrentList();
    ASSERT_EQ(shapes.GetSize(), 4);
    EXPECT_EQ(shapes[0]->m_ptBottomRight, CPoint(80, 60));
    EXPECT_EQ(shapes[1]->m_nItemType, kind::EllipseHollow);
    EXPECT_EQ(shapes[2]->m_ptTopLeft, CPoint(10, 150));
    const auto* poly = dynamic_cast<const CItemPolyBase*>(shapes[3]);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->m_arrPoints.size(), 3u);
    // Paints at once; without it the window image could still lack the last shape.
    view->repaint();
    // The polygon's first edge is on the canvas.
    EXPECT_EQ(view->GetWindowImage().pixel(260, 30), qRgb(255, 255, 255));

    m_window->ExecuteCommand(ID_EDIT_UNDO);
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 3);
    view->repaint();
    // A copy of its own, so later painting in this window cannot change what the reopened page is
    // compared with.
    const QImage before = view->GetWindowImage().copy();
    // The same pixel as before the undo, now background: the polygon is gone from the picture as
    // well as from the list.
    EXPECT_EQ(before.pixel(260, 30), qRgb(0, 0, 64));
    EXPECT_EQ(before.pixel(50, 40), qRgb(255, 255, 255));   // inside the filled rectangle
    EXPECT_EQ(before.pixel(140, 65), qRgb(0, 0, 64));       // inside the hollow ellipse
    EXPECT_EQ(before.pixel(100, 30), qRgb(0, 0, 64));       // outside it
    EXPECT_EQ(before.pixel(10, 150), qRgb(255, 255, 255));  // the line's start

    // With the project folder and the title known, the save goes to a file without asking for a
    // name.
    m_window->m_strProjDir = CString(m_dir.path().string().c_str());
    m_window->ExecuteCommand(ID_FILE_SAVE);
    const std::filesystem::path file = m_dir.path() / "canvas.pgs";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(doc->IsModified());

    CZarnDoc* reopened = nullptr;
    CZarnViewWnd* second = Open(CString(file.string().c_str()), &reopened);
    ASSERT_NE(second, nullptr);
    // Rules out that the page already open was merely brought forward, which would make the
    // comparison below prove nothing.
    ASSERT_NE(second, view);
    ASSERT_EQ(reopened->GetCurrentList().GetSize(), 3);
    second->repaint();
    EXPECT_EQ(second->GetWindowImage(), before);
    // What the window shows is the canvas image, pixel for pixel.
    EXPECT_EQ(second->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

// Starts from one selected rectangle, so that a click with this tool has a selection to clear and
// an item it might wrongly pick up.
TEST_F(CanvasWindowTest, TheUndefinedControlToolCreatesNothingAndSaysNothing) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    QWidget* vp = view->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {80, 60});
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {50, 40});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 1);
    ASSERT_EQ(doc->GetCurrentList()[0]->m_bSelected, 1);

    // The tool box's "未定义控件" button: chosen, its clicks only clear the selection.
    QAction* tool = m_window->Commands().Action(ID_TOOL_159);
    ASSERT_NE(tool, nullptr);
    tool->trigger();
    // The tool type is the bare number 159; it has no name in the kind namespace here.
    EXPECT_EQ(view->m_nTooType, 159);
    // The first click lands on the bare page and clears the selection. The second lands inside the
    // rectangle, which must stay unselected.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {200, 150});
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {50, 40});
    QApplication::processEvents();
    EXPECT_EQ(doc->GetCurrentList().GetSize(), 1);
    EXPECT_EQ(doc->GetCurrentList()[0]->m_bSelected, 0);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

// Takes a rectangle and a bitmap through copy and paste on page a, then carries the bitmap to page
// b by way of a file. Pictures are the point: a pasted or imported item must still show its own
// after the page is reopened.
TEST_F(CanvasWindowTest, CopiedPastedExportedAndImportedItemsSurviveSaveAndReopen) {
    CScriptedFileChooser chooser;
    const std::string picture = (m_dir.path() / "sun.bmp").string();
    // Gives each pixel a colour of its own: x * 8 stays at or below 232 and y << 12 begins above
    // it, so pixel (5, 2) is 0x2028. A shifted or mirrored picture would therefore differ.
    ASSERT_TRUE(WriteFileBytes(picture, Bmp24(30, 20, [](int x, int y) {
                                            return static_cast<DWORD>(x * 8 | y << 12);
                                        }).Bytes()));
    m_window->m_strProjDir = CString(m_dir.path().string().c_str());
    CZarnDoc* docA = nullptr;
    CZarnViewWnd* viewA = Open(CString(), &docA);
    ASSERT_NE(viewA, nullptr);
    docA->SetTitle("a");
    docA->m_clrBack = RGB(0, 0, 64);
    QWidget* vp = viewA->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {80, 60});
    m_window->ExecuteCommand(ID_TOOL_BITMAP);
    // Set before the click, because it is the click with the bitmap tool that asks for the file.
    chooser.Answer(picture.c_str());
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {150, 30});
    ASSERT_EQ(docA->GetCurrentList().GetSize(), 2);

    // Ctrl+C on the selected item, Ctrl+V at the last mouse point.
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    viewA->setFocus();
    // (50, 40) is the middle of the rectangle, so this selects what Ctrl+C then copies.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {50, 40});
    QTest::keyClick(viewA, Qt::Key_C, Qt::ControlModifier);
    // Set directly in place of a mouse move: the pasted item gets its top left corner here.
    viewA->m_ptLastMouse = CPoint(20, 120);
    QTest::keyClick(viewA, Qt::Key_V, Qt::ControlModifier);
    // Inside the bitmap placed at (150, 30), so the second copy takes the picture item.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {155, 35});
    QTest::keyClick(viewA, Qt::Key_C, Qt::ControlModifier);
    viewA->m_ptLastMouse = CPoint(200, 120);
    QTest::keyClick(viewA, Qt::Key_V, Qt::ControlModifier);
    // Two originals followed by two pastes, in the order they were made.
    ASSERT_EQ(docA->GetCurrentList().GetSize(), 4);
    EXPECT_EQ(docA->GetCurrentList()[2]->m_ptTopLeft, CPoint(20, 120));
    EXPECT_EQ(docA->GetCurrentList()[3]->m_ptTopLeft, CPoint(200, 120));

    // The bitmap (the menu target of the last Ctrl+C) into a file, and from it onto page b.
    chooser.Answer((m_dir.path() / "sun.ctrl").string().c_str());
    m_window->ExecuteCommand(ID_ITEM_EXPORT);
    // The chosen name was sun.ctrl; for a bitmap item the export puts _zbmp before the extension.
    ASSERT_TRUE(std::filesystem::exists(m_dir.path() / "sun_zbmp.ctrl"));
    CZarnDoc* docB = nullptr;
    CZarnViewWnd* viewB = Open(CString(), &docB);
    ASSERT_NE(viewB, nullptr);
    docB->SetTitle("b");
    viewB->m_ptLastMouse = CPoint(40, 50);
    chooser.Answer((m_dir.path() / "sun_zbmp.ctrl").string().c_str());
    m_window->ExecuteCommand(ID_ITEM_IMPORT);
    ASSERT_EQ(docB->GetCurrentList().GetSize(), 1);
    EXPECT_EQ(docB->GetCurrentList()[0]->m_ptTopLeft, CPoint(40, 50));
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // Both saved (without selection, which a page file does not keep) and opened again.
    std::vector<QImage> images;
    // Each page is saved through its own view, so it does not matter which frame is in front.
    for (auto [doc, view] : {std::pair{docA, viewA}, std::pair{docB, viewB}}) {
        // Selection marks are painted too, so they would show in the saved image but not on the
        // reopened page.
        for (CItemBase* pItem : doc->GetCurrentList())
            pItem->m_bSelected = 0;
        doc->m_iSelIndex = -1;
        view->OnFileSave();
        EXPECT_FALSE(doc->IsModified());
        // Painted now: the frame of page a lies under that of page b.
        view->PaintWindow();
        images.push_back(view->GetWindowImage().copy());
    }
    // The picture was pasted at (200, 120), so (210, 130) is its pixel (10, 10). On page b it lies
    // at (40, 50), where the same pixel is (50, 60).
    EXPECT_NE(images[0].pixel(210, 130), images[0].pixel(5, 5));    // the pasted picture
    EXPECT_EQ(images[0].pixel(210, 130), images[1].pixel(50, 60));  // the same picture
    int i = 0;
    for (const char* name : {"a.pgs", "b.pgs"}) {
        SCOPED_TRACE(name);
        CZarnDoc* reopened = nullptr;
        CZarnViewWnd* view = Open(CString((m_dir.path() / name).string().c_str()), &reopened);
        ASSERT_NE(view, nullptr);
        view->PaintWindow();
        // The names come in the order in which the images were stored, a then b.
        EXPECT_EQ(view->GetWindowImage(), images[i++]);
    }
}

// Places one item for each of three picture tools and checks chosen pixels first, so that the
// comparison after reopening is made against a picture known to be right.
TEST_F(CanvasWindowTest, PictureItemsLookTheSameAfterSaveAndReopen) {
    CScriptedFileChooser chooser;
    const std::string bmp = m_dir.file("tile.bmp");
    // Red on the left half, blue on the right: mirrored columns or swapped red and blue channels
    // would show in the pixel checks.
    ASSERT_TRUE(WriteFileBytes(bmp, Bmp24(30, 20, [](int x, int) {
                                        return x < 15 ? RGB(200, 0, 0) : RGB(0, 0, 200);
                                    }).Bytes()));
    // Half transparent: the button is blended over the page.
    QImage png(24, 16, QImage::Format_ARGB32);
    png.fill(qRgba(0, 255, 0, 128));
    const std::string btn = m_dir.file("btn.png");
    ASSERT_TRUE(png.save(QString::fromStdString(btn), "PNG"));
    // The animation tool is given a plain 12 x 12 bitmap of one colour.
    const std::string gif = m_dir.file("run.bmp");
    ASSERT_TRUE(
        WriteFileBytes(gif, Bmp24(12, 12, [](int, int) { return RGB(250, 250, 0); }).Bytes()));

    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    doc->SetTitle("pictures");
    doc->m_clrBack = RGB(0, 0, 64);
    QWidget* vp = view->viewport();
    // The path member is a reference to the strings above, which outlive the table.
    const struct {
        UINT nTool;
        const std::string& path;
        QPoint at;
    } placed[] = {{ID_TOOL_BITMAP, bmp, {20, 20}},
                  {ID_TOOL_BUTTON, btn, {100, 20}},
                  {ID_TOOL_ANIMATION, gif, {180, 20}}};
    for (const auto& p : placed) {
        m_window->ExecuteCommand(p.nTool);
        chooser.Answer(p.path.c_str());
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p.at);
    }
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(doc->GetCurrentList()[1]->m_nItemType, kind::Button);
    EXPECT_EQ(doc->GetCurrentList()[2]->m_nItemType, kind::Animation);
    // Nothing selected, as after opening.
    for (CItemBase* pItem : doc->GetCurrentList())
        pItem->m_bSelected = 0;
    doc->m_iSelIndex = -1;
    view->repaint();
    const QImage before = view->GetWindowImage().copy();
    // With the picture at x = 20 this is its column 2, still red; x = 48 is column 28, in the blue
    // half.
    EXPECT_EQ(before.pixel(22, 22), qRgb(200, 0, 0));
    EXPECT_EQ(before.pixel(48, 22), qRgb(0, 0, 200));
    // Alpha 128 of 255 gives green 255 * 128 / 255 = 128, and leaves 64 * 127 / 255, rounded to
    // 32, of the background's blue.
    EXPECT_EQ(before.pixel(110, 25), qRgb(0, 128, 32));  // green blended over the background
    EXPECT_EQ(before.pixel(185, 25), qRgb(250, 250, 0));
    // The animation covers x 180 to 191, so this is bare page to the right of it.
    EXPECT_EQ(before.pixel(210, 25), qRgb(0, 0, 64));

    m_window->m_strProjDir = CString(m_dir.path().string().c_str());
    m_window->ExecuteCommand(ID_FILE_SAVE);
    const std::filesystem::path file = m_dir.path() / "pictures.pgs";
    ASSERT_TRUE(std::filesystem::exists(file));

    CZarnDoc* reopened = nullptr;
    CZarnViewWnd* second = Open(CString(file.string().c_str()), &reopened);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, view);
    ASSERT_EQ(reopened->GetCurrentList().GetSize(), 3);
    second->repaint();
    EXPECT_EQ(second->GetWindowImage(), before);
}

// Runs moving, tabbing, selecting and deleting by key over one rectangle, each step relying on the
// state the one before left.
TEST_F(CanvasWindowTest, KeysAndTheStatusLineReachTheCanvas) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    QWidget* vp = view->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_HOLLOW);
    Drag(vp, {20, 20}, {60, 60});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down);
    // From (20, 20): Shift+Right moved the item by 6 pixels, the plain Down key by 1.
    EXPECT_EQ(doc->GetCurrentList()[0]->m_ptTopLeft, CPoint(26, 21));
    // Tab steps to the item and makes the select tool current.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(view->m_nTooType, kind::ToolSelect);
    // Tab is Qt's key for passing the focus on, so the canvas has to take it for itself.
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(doc->GetCurrentList()[0]->m_bSelected, 1);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {30, 30});
    EXPECT_EQ(doc->m_iSelIndex, 0);
    // The keypad's decimal key deletes the selected item, hence the click just before.
    QTest::keyClick(view, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(doc->GetCurrentList().GetSize(), 0);
    // Painted before the move, so the emptied page is on the canvas when the status line is
    // written. With nothing selected, both the selection and the type read -1.
    view->repaint();
    QTest::mouseMove(vp, {5, 7});
    EXPECT_EQ(m_window->Pane(1)->text().toStdString(),
              "uint:0,选中:-1,类型:-1 坐标X=5,Y=7 Color=(0|0,0,0)");
}

// Checks that mouse positions in the window are turned into page positions once the canvas is
// scrolled.
TEST_F(CanvasWindowTest, APageLargerThanItsWindowScrolls) {
    // Set before the page is opened, so that the new page takes this size.
    m_window->m_nLcdWidth = 800;
    m_window->m_nLcdHeight = 480;
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->setFixedSize(300, 200);
    // The scroll bars get their range from the layout after the resize, so the events must run
    // before the range is read.
    QApplication::processEvents();
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(50);
    // Window point plus scroll offset: (10 + 100, 10 + 50).
    EXPECT_EQ(view->ClientPoint({10, 10}), CPoint(110, 60));
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(view->viewport(), {10, 10}, {30, 40});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 1);
    EXPECT_EQ(doc->GetCurrentList()[0]->m_ptTopLeft, CPoint(110, 60));
    // The drag's end point is shifted in the same way: (30, 40) becomes (130, 90).
    EXPECT_EQ(doc->GetCurrentList()[0]->m_ptBottomRight, CPoint(130, 90));
}

// The handles belong to the selected item, so the rectangle is drawn and then picked with the
// select tool before the pointer moves over it.
TEST_F(CanvasWindowTest, TheCursorFollowsTheHandleUnderThePointer) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    QWidget* vp = view->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {40, 40}, {100, 90});
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {70, 60});
    ASSERT_EQ(doc->m_iSelIndex, 0);
    // For the rectangle from (40, 40) to (100, 90) the points are its bottom right corner, the
    // middle of its top edge, its top right corner, the middle of its left edge, its inside and
    // the bare page.
    const struct {
        QPoint at;
        int nCursor;
    } cases[] = {
        {{100, 90}, cursor::DiagonalNwSe}, {{70, 40}, cursor::Vertical},
        {{100, 40}, cursor::DiagonalNeSw}, {{40, 65}, cursor::Horizontal},
        {{70, 65}, cursor::Move},          {{200, 200}, cursor::Cross},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(vp, c.at);
        EXPECT_EQ(view->GetClassCursor(), c.nCursor) << c.at.x() << "," << c.at.y();
        const QCursor shown = vp->cursor();
        if (c.nCursor == cursor::Cross) {
            // Off the item Qt's own standard cross is used, so there is no picture or hot spot to
            // check.
            EXPECT_EQ(shown.shape(), Qt::CrossCursor);
        } else {
            // Our own 32 x 32 pictures, hot spot in the middle.
            EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
            EXPECT_EQ(shown.hotSpot(), QPoint(16, 16));
            EXPECT_EQ(shown.bitmap().size(), QSize(32, 32));
        }
    }
}

// Aligning moves two items at once; one undo must bring both back and one redo must move both
// again.
TEST_F(CanvasWindowTest, AlignmentIsUndoneLikeEveryOtherEdit) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    QWidget* vp = view->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {60, 40});
    Drag(vp, {120, 90}, {150, 130});
    Drag(vp, {200, 60}, {230, 80});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 3);
    const int nUndoBefore = doc->m_nUndoCount;

    // All three in the band, lined up on the first one's top (it lies farther across than
    // down from the second), then undone and redone.
    m_window->ExecuteCommand(ID_TOOL_MULTI_SELECT);
    // The band from (5, 5) to (300, 200) encloses all three rectangles.
    Drag(vp, {5, 5}, {300, 200});
    m_window->ExecuteCommand(ID_ALIGN_LEFT_TOP);
    const CItemArray& after = doc->GetCurrentList();
    // Only y changes: the second goes from 90 to 20, the third from 60 to 20, while their x stays.
    EXPECT_EQ(after[1]->m_ptTopLeft, CPoint(120, 20));
    EXPECT_EQ(after[2]->m_ptTopLeft, CPoint(200, 20));
    // The count is expected to stop at 4, so with that many steps already held a new one does not
    // raise it.
    EXPECT_EQ(doc->m_nUndoCount, std::min(nUndoBefore + 1, 4));

    m_window->ExecuteCommand(ID_EDIT_UNDO);
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(doc->GetCurrentList()[1]->m_ptTopLeft, CPoint(120, 90));
    EXPECT_EQ(doc->GetCurrentList()[2]->m_ptTopLeft, CPoint(200, 60));
    EXPECT_EQ(doc->GetCurrentList()[2]->m_ptBottomRight, CPoint(230, 80));
    m_window->ExecuteCommand(ID_EDIT_REDO);
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(doc->GetCurrentList()[2]->m_ptTopLeft, CPoint(200, 20));
    // Redo moves the whole item, not just its top: the bottom goes from 80 to 40 and the height
    // stays 20.
    EXPECT_EQ(doc->GetCurrentList()[2]->m_ptBottomRight, CPoint(230, 40));
}

// Imports one file twice, at a point where it cannot fit and at one where it can. The refusal is
// checked for side effects on the item list, the undo steps, the picture pool and the modified
// flag.
TEST_F(CanvasWindowTest, AnImportThatWouldLeaveThePagesCoordinatesIsRefusedAndLeavesNoUndoStep) {
    CScriptedFileChooser chooser;
    const std::string picture = (m_dir.path() / "sun.bmp").string();
    ASSERT_TRUE(WriteFileBytes(picture, Bmp24(30, 20, [](int x, int) {
                                            return x < 15 ? RGB(200, 0, 0) : RGB(0, 0, 200);
                                        }).Bytes()));
    m_window->m_strProjDir = CString(m_dir.path().string().c_str());
    CZarnDoc* docA = nullptr;
    CZarnViewWnd* viewA = Open(CString(), &docA);
    ASSERT_NE(viewA, nullptr);
    docA->SetTitle("a");
    QWidget* vp = viewA->viewport();
    m_window->ExecuteCommand(ID_TOOL_BITMAP);
    chooser.Answer(picture.c_str());
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {150, 30});
    ASSERT_EQ(docA->GetCurrentList().GetSize(), 1);
    // The item of a file made elsewhere: its left far right of its right.
    CItemBase* pBitmap = docA->GetCurrentList()[0];
    // The width is 400 - 65324 = -64924. Import keeps this difference, so the right edge depends
    // on where the item is dropped.
    pBitmap->m_ptTopLeft = CPoint(65324, 0);
    pBitmap->m_ptBottomRight = CPoint(400, 20);
    // Export works on the menu target, so the altered bitmap is made that first.
    pBitmap->SetMenuTarget();
    chooser.Answer((m_dir.path() / "far.ctrl").string().c_str());
    m_window->ExecuteCommand(ID_ITEM_EXPORT);
    const std::filesystem::path file = m_dir.path() / "far_zbmp.ctrl";
    ASSERT_TRUE(std::filesystem::exists(file));

    // Imported at (0, 40) its right would be -64924: refused, with the file named.
    CZarnDoc* docB = nullptr;
    CZarnViewWnd* viewB = Open(CString(), &docB);
    ASSERT_NE(viewB, nullptr);
    docB->SetTitle("b");
    // Gives page b one undo step of its own; the undo after the refusal then shows whether the
    // import slipped another on top.
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(viewB->viewport(), {20, 20}, {60, 40});
    ASSERT_EQ(docB->GetCurrentList().GetSize(), 1);
    // The state before the import, held against the state after the refusal. The modified flag and
    // the recorded messages are cleared for the same reason.
    const int nUndo = docB->m_nUndoCount;
    const int nPool = theApp.m_bmpObjArray.GetSize();
    docB->SetModifiedFlag(FALSE);
    m_prompt.m_asked.clear();
    viewB->m_ptLastMouse = CPoint(0, 40);
    chooser.Answer(file.string().c_str());
    m_window->ExecuteCommand(ID_ITEM_IMPORT);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // Two parts of the message are checked, the file name and the word for exceeding; the rest may
    // change.
    EXPECT_NE(m_prompt.m_asked[0].text.find("far_zbmp.ctrl"), std::string::npos);
    EXPECT_NE(m_prompt.m_asked[0].text.find("超出"), std::string::npos);
    EXPECT_EQ(docB->GetCurrentList().GetSize(), 1);
    EXPECT_EQ(docB->m_nUndoCount, nUndo);
    // The file's picture must not stay behind in the shared pool when its item is turned away.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    EXPECT_FALSE(docB->IsModified());
    m_window->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(docB->GetCurrentList().GetSize(), 0);  // the rectangle's step, not the import's

    // Where it fits it is imported, under one undo step, and the page reopens with it.
    m_window->ExecuteCommand(ID_EDIT_REDO);
    // The redo has brought the rectangle back, so the import below makes the second item.
    m_prompt.m_asked.clear();
    viewB->m_ptLastMouse = CPoint(65000, 40);
    chooser.Answer(file.string().c_str());
    m_window->ExecuteCommand(ID_ITEM_IMPORT);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    ASSERT_EQ(docB->GetCurrentList().GetSize(), 2);
    EXPECT_EQ(docB->GetCurrentList()[1]->m_ptTopLeft, CPoint(65000, 40));
    // 65000 - 64924 = 76 on the right and 40 + 20 = 60 at the bottom.
    EXPECT_EQ(docB->GetCurrentList()[1]->m_ptBottomRight, CPoint(76, 60));
    EXPECT_EQ(docB->m_iSelIndex, 1);
    EXPECT_EQ(docB->m_nUndoCount, std::min(nUndo + 1, 4));
    m_window->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(docB->GetCurrentList().GetSize(), 1);
    m_window->ExecuteCommand(ID_EDIT_REDO);
    ASSERT_EQ(docB->GetCurrentList().GetSize(), 2);
    // The import left the new item selected, and that state does not belong in the saved page.
    docB->GetCurrentList()[1]->m_bSelected = 0;
    viewB->OnFileSave();
    CZarnDoc* reopened = nullptr;
    ASSERT_NE(Open(CString((m_dir.path() / "b.pgs").string().c_str()), &reopened), nullptr);
    ASSERT_NE(reopened, docB);
    ASSERT_EQ(reopened->GetCurrentList().GetSize(), 2);
    // 65000 is beyond the signed 16-bit range, so this also shows that the file keeps such a
    // coordinate.
    EXPECT_EQ(reopened->GetCurrentList()[1]->m_ptTopLeft, CPoint(65000, 40));
}

// Goes from the menu state through the dialogs to the PDF, first reading its text and then, where
// a renderer is found, comparing pixels.
TEST_F(CanvasWindowTest, ThePagePrintsAsDrawnOnOneSheetWithTheSetUpPaper) {
    // Print and preview belong to a page; print setup is there without one.
    EXPECT_FALSE(IsEnabled(*m_window, ID_FILE_PRINT));
    EXPECT_FALSE(IsEnabled(*m_window, ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(IsEnabled(*m_window, ID_FILE_PRINT_SETUP));

    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    // MatchShare finds the picture as everything that is not white, so the background must not be
    // white or the box would shrink to the shapes.
    doc->m_clrBack = RGB(0, 0, 128);
    QWidget* vp = view->viewport();
    m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {120, 90});
    m_window->ExecuteCommand(ID_TOOL_ELLIPSE_FILLED);
    Drag(vp, {180, 100}, {300, 220});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 2);
    EXPECT_TRUE(IsEnabled(*m_window, ID_FILE_PRINT));
    EXPECT_TRUE(IsEnabled(*m_window, ID_FILE_PRINT_PREVIEW));
    QImage canvas;
    ASSERT_TRUE(view->CopyPageImage(&canvas));
    // The page alone, without the four extra pixels the viewport has each way.
    EXPECT_EQ(canvas.size(), QSize(320, 234));

    // The page menu lists the three print entries in the file menu.
    std::vector<UINT> fileMenu;
    // The actions carry their command numbers as data. Hidden entries and separators are left out,
    // since the user cannot choose them.
    for (QAction* action : m_window->Menu(0)->actions())
        if (action->isVisible() && !action->isSeparator())
            fileMenu.push_back(action->data().toUInt());
    for (UINT nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        EXPECT_NE(std::find(fileMenu.begin(), fileMenu.end(), nID), fileMenu.end()) << nID;

    const std::filesystem::path pdf = m_dir.path() / "page.pdf";
    std::vector<std::string> dialogs;
    int nPreviewPages = -1;
    bool bAcceptPrint = true;
    // One printer serves all the dialogs; that is how the paper chosen in the print setup reaches
    // the print. The runner checks that setup and print are given this same object.
    QPrinter* pShared = &m_window->PagePrinter().Printer();
    // Declared after the variables it captures by reference, so it is gone before they are.
    ScopedDialogRunner runner([&](QDialog* dlg) {
        if (auto* setup = qobject_cast<QPageSetupDialog*>(dlg)) {
            dialogs.push_back("setup");
            EXPECT_EQ(setup->printer(), pShared);
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
            return static_cast<int>(QDialog::Accepted);
        }
        if (auto* print = qobject_cast<QPrintDialog*>(dlg)) {
            dialogs.push_back("print");
            EXPECT_EQ(print->printer(), pShared);
            // Output is turned to a PDF file here, so the test needs no real printer.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            // The file name is set even when the dialog is then cancelled, so a print that ignored
            // the cancel would leave the file behind.
            return static_cast<int>(bAcceptPrint ? QDialog::Accepted : QDialog::Rejected);
        }
        if (qobject_cast<QPrintPreviewDialog*>(dlg)) {
            dialogs.push_back("preview");
            auto* preview = dlg->findChild<QPrintPreviewWidget*>();
            EXPECT_NE(preview, nullptr);
            if (preview) {
                // The preview draws its pages when updated, so the count is read after this call.
                preview->updatePreview();
                nPreviewPages = preview->pageCount();
            }
            return static_cast<int>(QDialog::Rejected);
        }
        // An unexpected dialog ends up in the list and so fails the comparison below.
        dialogs.push_back("other");
        return static_cast<int>(QDialog::Rejected);
    });

    // Landscape paper from the print setup; a cancelled print dialog prints nothing; then the
    // page printed to a PDF file through Ctrl+P, and the preview.
    m_window->ExecuteCommand(ID_FILE_PRINT_SETUP);
    bAcceptPrint = false;
    m_window->ExecuteCommand(ID_FILE_PRINT);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    bAcceptPrint = true;
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    m_window->ExecuteCommand(ID_FILE_PRINT_PREVIEW);
    // "print" appears twice: once for the cancelled dialog and once for the one Ctrl+P opened.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"setup", "print", "print", "preview"}));
    EXPECT_EQ(nPreviewPages, 1);
    EXPECT_TRUE(m_prompt.m_asked.empty());

    ASSERT_TRUE(std::filesystem::exists(pdf));
    const PdfFacts facts = ReadPdfFacts(pdf);
    EXPECT_EQ(facts.nPages, 1);
    // The landscape orientation set in the setup dialog has reached the printed sheet.
    EXPECT_GT(facts.mediaWidth, facts.mediaHeight);
    // The page goes onto the paper as one picture at its own size.
    ASSERT_EQ(facts.images.size(), 1u);
    EXPECT_EQ(facts.images[0], QSize(320, 234));

    // Rendered back, the sheet shows the canvas, scaled.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The checks above have run by now; without the tool only the comparison of the rendered sheet
    // is skipped.
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the sheet is not rendered";
    const QString out = QString::fromStdString((m_dir.path() / "sheet").string());
    QProcess render;
    // Renders at 60 dots per inch. With -singlefile no page number is added to the name, so the
    // result is exactly sheet.png.
    render.start(pdftoppm,
                 {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()), out});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage sheet = QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), sheet.height());
    QRect box;
    // Leaves 5 percent for pixels along the shapes' edges, which scaling blends.
    EXPECT_GT(MatchShare(sheet, canvas, &box), 0.95);
    // Scaled up with its proportions kept, and across most of the sheet's width.
    EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), 320.0 / 234.0, 0.03);
    EXPECT_GT(box.width(), sheet.width() / 2);
}

// Takes text from the input method's events to the bytes in the saved file, with the composition,
// a plain key press and a refused character on the way.
TEST_F(CanvasWindowTest, AnInputMethodCommitTypesChineseIntoTheTextItem) {
    CZarnDoc* doc = nullptr;
    CZarnViewWnd* view = Open(CString(), &doc);
    ASSERT_NE(view, nullptr);
    m_window->m_strProjDir = CString(m_dir.path().string().c_str());
    doc->SetTitle("typed");

    // Without a text item the input method is off.
    view->setFocus();
    // Makes sure the query goes to the canvas and not to some other widget.
    ASSERT_EQ(QApplication::focusWidget(), view);
    QInputMethodQueryEvent off(Qt::ImEnabled);
    SendToFocus(&off);
    EXPECT_FALSE(off.value(Qt::ImEnabled).toBool());

    m_window->ExecuteCommand(ID_TOOL_TEXT);
    Drag(view->viewport(), {20, 20}, {200, 60});
    ASSERT_EQ(doc->GetCurrentList().GetSize(), 1);
    auto* text = dynamic_cast<CItemFont*>(doc->GetCurrentList()[0]);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), view);
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));
    // Asks for both values in one event; the canvas fills them in and they are read from the same
    // object.
    QInputMethodQueryEvent on(Qt::ImEnabled | Qt::ImCursorRectangle);
    SendToFocus(&on);
    EXPECT_TRUE(on.value(Qt::ImEnabled).toBool());
    // The candidate window goes to the caret, inside the new text's frame.
    const QRect caret = on.value(Qt::ImCursorRectangle).toRect();
    // The caret stands one pixel inside the frame drawn from (20, 20). The canvas widget answers
    // the query, so the viewport's point is mapped into its coordinates.
    EXPECT_EQ(caret.topLeft(), view->viewport()->mapTo(view, QPoint(21, 21)));
    EXPECT_GT(caret.height(), 1);

    // The composition is only shown by the input method; nothing is typed yet.
    QInputMethodEvent compose(QStringLiteral("zhongwen"), {});
    SendToFocus(&compose);
    // The event carried only composition text and no commit string, so the item must still be
    // empty.
    EXPECT_TRUE(text->m_arrChars.empty());

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("中文"));
    SendToFocus(&commit);
    // One entry per character, not per byte: each of the two holds its pair of GB2312 bytes.
    ASSERT_EQ(text->m_arrChars.size(), 2u);
    const BYTE expected[2][2] = {{0xD6, 0xD0}, {0xCE, 0xC4}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text->m_arrChars[i]->m_bDoubleByte, 1);
        EXPECT_EQ(text->m_arrChars[i]->m_code[0], expected[i][0]);
        EXPECT_EQ(text->m_arrChars[i]->m_code[1], expected[i][1]);
    }
    // The caret counts characters, so it is 2 after four bytes.
    EXPECT_EQ(text->m_iCaretIndex, 2);
    EXPECT_TRUE(doc->IsModified());
    // A key press types its character the same way.
    QTest::keyClick(view, 'a');
    ASSERT_EQ(text->m_arrChars.size(), 3u);
    EXPECT_EQ(text->m_arrChars[2]->m_code[0], 'a');

    // A character the page's code page cannot hold is refused, with a message.
    QInputMethodEvent emoji;
    emoji.setCommitString(QString::fromUtf8("文😀"));
    SendToFocus(&emoji);
    // The first character of this commit could be stored, but it is refused along with the second,
    // so the count stays at 3.
    EXPECT_EQ(text->m_arrChars.size(), 3u);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "输入的文字中有无法保存的字符");

    // Saved, the page holds the two characters in GB2312.
    m_window->ExecuteCommand(ID_FILE_SAVE);
    const std::filesystem::path file = m_dir.path() / "typed.pgs";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = ReadAll(file);
    // Searched for one at a time, so the test does not require the two codes to lie side by side
    // in the file.
    EXPECT_NE(bytes.find("\xD6\xD0"), std::string::npos);
    EXPECT_NE(bytes.find("\xCE\xC4"), std::string::npos);
    CZarnDoc* reopened = nullptr;
    ASSERT_NE(Open(CString(file.string().c_str()), &reopened), nullptr);
    ASSERT_NE(reopened, doc);
    ASSERT_EQ(reopened->GetCurrentList().GetSize(), 1);
    auto* loaded = dynamic_cast<CItemFont*>(reopened->GetCurrentList()[0]);
    ASSERT_NE(loaded, nullptr);
    // The expected text is split in two because a hex escape takes in every hex digit that follows
    // it: the "a" would otherwise be read as part of \xC4.
    EXPECT_EQ(loaded->GetText().str(),
              "\xD6\xD0\xCE\xC4"
              "a");
}
