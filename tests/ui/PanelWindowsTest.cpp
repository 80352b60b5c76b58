// The panels' windows on the offscreen platform: a panel fills its widgets without firing a
// handler and reports each keystroke, click and choice; the palette picker maps clicks to
// codes; selecting a shape, an edit box, a bitmap, a button or an animation on a page canvas
// shows its panel with the item's values, and edits in the panel change the item on the canvas.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <QFile>
#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "document/ZarnDoc.h"
#include "items/ItemChar.h"
#include "items/ItemEdite.h"
#include "items/ItemFont.h"
#include "items/ItemMarquee.h"
#include "items/ItemRectangle.h"
#include "panels/ChangeClrDlg.h"
#include "panels/ColorCode.h"
#include "panels/GridSetDlg.h"
#include "panels/MvCartoonDlg.h"
#include "panels/PanelModel.h"
#include "panels/PropertyBarSetDlg.h"
#include "panels/PropertyBitmapSetDlg.h"
#include "panels/PropertyBmpSetDlg.h"
#include "panels/PropertyCamsSetDlg.h"
#include "panels/PropertyCartoonSetDlg.h"
#include "panels/PropertyCtrlLineSetDlg.h"
#include "panels/PropertyDialSetDlg.h"
#include "panels/PropertyEditeSetDlg.h"
#include "panels/PropertyFontSetDlg.h"
#include "panels/PropertyHDialSetDlg.h"
#include "panels/PropertyItemSetDlg.h"
#include "panels/PropertyListSetDlg.h"
#include "panels/PropertyMarqueeDlg.h"
#include "panels/PropertySliderSetDlg.h"
#include "panels/TableSetDlg.h"
#include "panels/VideoPropertyBar.h"
#include "pictures/GridObj.h"
#include "platform/core/Colour.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/JpegImage.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/QtPrompt.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/panels/ChangeClrWnd.h"
#include "ui/panels/PaletteCanvas.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelView.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

namespace {

// A panel of one control of each kind that records its handler calls.
class CRecordingPanel : public CPanelModel {
public:
    // The sixth value of the first entry makes the edit one for digits, which the first test
    // relies on when it types a letter. Control 5 is declared with a single empty row; its real
    // rows come from Load. The ids 1 to 5 are also what OnEdit tells the controls apart by.
    CRecordingPanel()
        : CPanelModel(999, {
                               {1, ControlKind::Edit, "组", "编辑:", {}, true},
                               {2, ControlKind::Check, "组", "选择"},
                               {3, ControlKind::DropList, "", "列表:", {"a", "b", "c"}},
                               {4, ControlKind::Button, "", "..."},
                               {5, ControlKind::DropCombo, "", "行:", {""}},
                           }) {}
    // UpdateControls brings the window in line with the control states, so it has to stay behind
    // the changes made directly through Ctl. nSel 2 is the row "c". bOwnRows makes control 5 use
    // arrRows, x and y, in place of its declared row, and nSel 1 then means "y".
    void Load() override {
        SetText(1, "12");
        Ctl(2).bCheck = TRUE;
        Ctl(3).nSel = 2;
        Enable(4, false);
        ControlState& rows = Ctl(5);
        rows.bOwnRows = true;
        rows.arrRows = {CString("x"), CString("y")};
        rows.nSel = 1;
        UpdateControls();
    }
    std::vector<std::pair<UINT, CString>> m_edits;

protected:
    // By the time the handler runs, the state already holds the new value, so it is read from
    // there. The check box is noted as "1" or "0" and the two lists as their row number, which
    // lets the tests compare all calls as pairs of id and text.
    void OnEdit(UINT nId) override {
        const ControlState& state = State(nId);
        CString value = state.strText;
        if (nId == 2)
            value = state.bCheck ? "1" : "0";
        if (nId == 3 || nId == 5)
            value.Format("%d", state.nSel);
        m_edits.push_back({nId, value});
    }
};

}  // namespace

// The view exists before Load runs, so Load has live widgets to fill. A fill that counted as user
// input would show up in m_edits at once, which is why the list is checked before the first key.
TEST(PanelView, FillingFiresNothingAndEditsReachTheModel) {
    CRecordingPanel model;
    CPanelView view(model);
    view.show();
    model.Load();
    EXPECT_TRUE(model.m_edits.empty());
    auto* pEdit = qobject_cast<QLineEdit*>(view.Control(1));
    auto* pCheck = qobject_cast<QCheckBox*>(view.Control(2));
    auto* pList = qobject_cast<QComboBox*>(view.Control(3));
    auto* pRows = qobject_cast<QComboBox*>(view.Control(5));
    ASSERT_TRUE(pEdit && pCheck && pList && pRows);
    EXPECT_EQ(pEdit->text(), QStringLiteral("12"));
    EXPECT_TRUE(pCheck->isChecked());
    EXPECT_EQ(pList->currentIndex(), 2);
    EXPECT_FALSE(view.Control(4)->isEnabled());
    ASSERT_EQ(pRows->count(), 2);
    EXPECT_EQ(pRows->currentText(), QStringLiteral("y"));

    // Every keystroke writes through; the digits-only box refuses letters.
    pEdit->setFocus();
    pEdit->selectAll();
    // With all text selected, 4 replaces "12", x is refused and reports nothing, and 5 makes "45".
    // That is why three keys give two handler calls.
    QTest::keyClicks(pEdit, "4x5");
    const std::vector<std::pair<UINT, CString>> expected = {{1, "4"}, {1, "45"}};
    EXPECT_EQ(model.m_edits, expected);
    model.m_edits.clear();
    pCheck->click();
    // Emitting activated by hand stands for a user's choice. The combo box itself still has row 2
    // as its current row, so the "1" that is recorded comes from the signal's argument.
    pList->activated(1);
    EXPECT_EQ(model.m_edits, (std::vector<std::pair<UINT, CString>>{{2, "0"}, {3, "1"}}));
    // Loading again puts the model's values back, silently.
    model.m_edits.clear();
    model.Load();
    EXPECT_EQ(pEdit->text(), QStringLiteral("12"));
    EXPECT_TRUE(model.m_edits.empty());
}

// Clicks and typed text go into the window, and the outcome is read from the model. SetColor with
// 1, 2, 3 fills the typed boxes, and a click on the palette empties them. accept then decides
// between the two: filled boxes give a typed colour, empty ones keep the pick.
TEST(PalettePicker, ClicksOnTheWindowPickTheSquaresCode) {
    CChangeClrDlg model;
    model.m_iColorCount = 64;
    model.SetColor(RGB(1, 2, 3), TRUE);
    CChangeClrWnd wnd(model);
    wnd.show();
    EXPECT_EQ(wnd.RgbBox(0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(wnd.RgbBox(0)->isEnabled());

    CPaletteCanvas* pCanvas = wnd.Canvas();
    // The palette starts 15 pixels in from the corner and its squares are 16 pixels wide. Eight
    // more pixels reach the middle of a square, so the point is (15 + 48 + 8, 15 + 96 + 8) = (71,
    // 119), away from the square's edges.
    const QPoint square(15 + 3 * 16 + 8, 15 + 6 * 16 + 8);  // row 6, column 3
    const QImage shown = pCanvas->Render();
    const QRgb pixel = shown.pixel(square);
    EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), colorcode::PaletteColor(64, 6, 3));

    QTest::mouseMove(pCanvas, square);
    // Row and column are the high and the low hex digit of the code: row 6, column 3 is 6 * 16 + 3
    // = 99, or 0X63. Moving the mouse over the square is enough to show it.
    EXPECT_EQ(wnd.CodeBox()->text(), QStringLiteral("0X63"));
    QTest::mouseClick(pCanvas, Qt::LeftButton, Qt::NoModifier, square);
    EXPECT_EQ(model.m_cRow, 6);
    EXPECT_EQ(model.m_cCol, 3);
    EXPECT_EQ(model.m_clrColor, colorcode::PaletteColor(64, 6, 3));
    // The click emptied the typed boxes, so OK keeps the pick.
    EXPECT_TRUE(wnd.RgbBox(0)->text().isEmpty());
    wnd.accept();
    EXPECT_EQ(model.m_cRow, 6);

    // A typed colour wins when the boxes hold one.
    CChangeClrDlg typed;
    typed.SetColor(0, TRUE);
    CChangeClrWnd typedWnd(typed);
    // A value above 255 keeps its low 8 bits, 300 - 256 = 44, and an empty box counts as 0 as long
    // as another one is filled. Row 127 then marks a colour that was typed and not picked from the
    // palette.
    typedWnd.RgbBox(0)->setText("300");
    typedWnd.RgbBox(1)->clear();
    typedWnd.RgbBox(2)->clear();
    typedWnd.accept();
    EXPECT_EQ(typed.m_clrColor, RGB(44, 0, 0));
    EXPECT_EQ(typed.m_cRow, 127);
}

namespace {

class ShapeSelectionTest : public ::testing::Test {
protected:
    // XDG_DATA_HOME has to point at the temporary folder before the services and the settings are
    // started, or they could read and write the user's own data folder. theApp gets its window
    // pointer once the window is created. The tests' click points lie inside the screen size of
    // 320 by 234, and the window is made active because the tests work with the keyboard focus.
    void SetUp() override {
        setenv("XDG_DATA_HOME", m_xdg.path().c_str(), 1);
        InstallDocumentServices();
        theApp.LoadStartupSettings();
        m_window = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
        theApp.m_iScreenWidth = 320;
        theApp.m_iScreenHeight = 234;
        m_window->resize(1200, 800);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
    }
    // theApp is shared by the tests of this program, so its window pointer and tool are put back.
    // The window is destroyed first, while theApp, the document services and the temporary folder
    // it may still use are there.
    void TearDown() override {
        m_window.reset();
        theApp.m_pMainWnd = nullptr;
        theApp.m_iToolKind = kind::ToolSelect;
        RemoveDocumentServices();
        unsetenv("XDG_DATA_HOME");
    }

    // A one-colour PNG file in the test's folder.
    CString SolidPng(const char* pszName, int w, int h, QRgb rgb);
    // Puts the item on a new page (m_pDoc, its canvas m_pCanvas), selects it with a click at pt
    // and returns the panel window the selection showed; null (with a failure) when that is
    // not the panel of nTemplate.
    CPanelView* SelectOnNewPage(std::unique_ptr<CItemBase> pItem, QPoint pt, UINT nTemplate);

    // Records the program's messages in m_asked instead of putting up boxes that would wait for a
    // user. The tests check it both ways, for silence and for the exact text.
    CScriptedPrompt m_prompt;
    TempDir m_xdg;
    std::unique_ptr<CMainWindow> m_window;
    // Set by SelectOnNewPage and not owned here. Closing the page's frame ends the life of both
    // objects, so a test that closes and reopens a page has to go on with the pointer it gets
    // back.
    CZarnDoc* m_pDoc = nullptr;
    CZarnViewWnd* m_pCanvas = nullptr;
};

}  // namespace

// Follows one selection in both directions: from canvas to panel through UpdateCommandStates, and
// from panel to canvas through the keystrokes. The order of the steps matters, because a refresh
// fills the box while the focus is elsewhere and leaves it alone once the box has the focus.
TEST_F(ShapeSelectionTest, SelectingAShapeShowsItsPanelWithItsValues) {
    CZarnDoc* pDoc = theApp.OpenDocumentFile(CString());
    ASSERT_NE(pDoc, nullptr);
    QApplication::processEvents();
    auto* pCanvas = dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pDoc)->widget());
    ASSERT_NE(pCanvas, nullptr);
    auto rect = std::make_unique<CItemRectangle>(40, 50, 120, 110, 0x00FF00, 0xFFFFFF, 0);
    // The item is built here and not drawn with a tool, so its link to the page is set by hand
    // before the page takes it over.
    rect->m_pDoc = pDoc;
    pDoc->GetCurrentList().Add(std::move(rect));
    pCanvas->viewport()->update();
    QApplication::processEvents();

    // The point (80, 51) lies one pixel below the top edge of the shape, which runs from (40, 50)
    // to (120, 110). Selecting the shape swaps the page panel for the shape's own, and the click
    // at the end, far from the shape, swaps them back.
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 51));
    QApplication::processEvents();
    ASSERT_EQ(pDoc->m_iSelIndex, 0);
    EXPECT_TRUE(m_window->IsBarVisible(CPropertyItemSetDlg::IDD));
    EXPECT_FALSE(m_window->IsBarVisible(IDD_PAGE_PROPERTY));
    auto* pView =
        dynamic_cast<CPanelView*>(m_window->Panels().Bar(CPropertyItemSetDlg::IDD)->widget());
    ASSERT_NE(pView, nullptr);
    auto* pStartX = qobject_cast<QLineEdit*>(pView->Control(CPropertyItemSetDlg::IDC_START_X));
    ASSERT_NE(pStartX, nullptr);
    EXPECT_EQ(pStartX->text(), QStringLiteral("40"));

    // Moved on the canvas: the panel shows it after the gesture.
    pDoc->GetCurrentList()[0]->m_ptTopLeft.x = 60;
    m_window->UpdateCommandStates();
    EXPECT_EQ(pStartX->text(), QStringLiteral("60"));

    // Typing into the panel moves the shape.
    pStartX->setFocus();
    pStartX->selectAll();
    QTest::keyClicks(pStartX, "25");
    EXPECT_EQ(pDoc->GetCurrentList()[0]->m_ptTopLeft.x, 25);
    EXPECT_TRUE(pDoc->IsModified());
    // While the panel is typed into, what is typed stays.
    pDoc->GetCurrentList()[0]->m_ptTopLeft.x = 70;
    m_window->UpdateCommandStates();
    EXPECT_EQ(pStartX->text(), QStringLiteral("25"));

    // A click on empty page shows the page panel again.
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    QApplication::processEvents();
    EXPECT_TRUE(m_window->IsBarVisible(IDD_PAGE_PROPERTY));
    EXPECT_FALSE(m_window->IsBarVisible(CPropertyItemSetDlg::IDD));
    // The typing left the page modified. Clearing the flag lets TearDown close the window with no
    // unsaved change pending; the tests of this fixture that edit a page end this way unless they
    // saved it.
    pDoc->SetModifiedFlag(FALSE);
}

namespace {

// The panel window of a template in the main window.
CPanelView* PanelViewOf(CMainWindow& window, UINT nTemplate) {
    QDockWidget* pDock = window.Panels().Bar(nTemplate);
    return pDock ? dynamic_cast<CPanelView*>(pDock->widget()) : nullptr;
}

// The data is PNG whatever ending the name has, since the format is given to save. The file goes
// into the test's folder, so a second call with the same name overwrites the first. A failed save
// is recorded and the path is returned all the same.
CString ShapeSelectionTest::SolidPng(const char* pszName, int w, int h, QRgb rgb) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(rgb);
    const std::string path = m_xdg.file(pszName);
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    return CString(path.c_str());
}

// The page owns the item afterwards, so callers that still need it keep a raw pointer taken before
// the move. The page is new for each call, and m_pDoc and m_pCanvas change with it. pt is in
// viewport coordinates and must hit the item.
CPanelView* ShapeSelectionTest::SelectOnNewPage(std::unique_ptr<CItemBase> pItem, QPoint pt,
                                                UINT nTemplate) {
    m_pDoc = theApp.OpenDocumentFile(CString());
    if (m_pDoc == nullptr) {
        ADD_FAILURE() << "no page";
        return nullptr;
    }
    QApplication::processEvents();
    m_pCanvas = dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(m_pDoc)->widget());
    if (m_pCanvas == nullptr) {
        ADD_FAILURE() << "no canvas";
        return nullptr;
    }
    pItem->m_pDoc = m_pDoc;
    m_pDoc->GetCurrentList().Add(std::move(pItem));
    QTest::mouseClick(m_pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    QApplication::processEvents();
    EXPECT_EQ(m_pDoc->m_iSelIndex, m_pDoc->GetCurrentList().GetSize() - 1);
    if (!m_window->IsBarVisible(nTemplate)) {
        ADD_FAILURE() << "panel " << nTemplate << " not shown";
        return nullptr;
    }
    return PanelViewOf(*m_window, nTemplate);
}

}  // namespace

// One panel serves two layouts, and the radio buttons for the background switch between them. The
// group box whose title changes with the layout is the parent of the frame style control, which is
// why it is found through that control. The click at (90, 65) is the middle of the box from (40,
// 50) to (140, 80).
TEST_F(ShapeSelectionTest, TheEditBoxPanelSwapsItsLayoutAndWritesEveryKeystroke) {
    CZarnDoc* pDoc = theApp.OpenDocumentFile(CString());
    ASSERT_NE(pDoc, nullptr);
    QApplication::processEvents();
    auto* pCanvas = dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pDoc)->widget());
    ASSERT_NE(pCanvas, nullptr);
    auto box = std::make_unique<CItemEdite>();
    box->m_nItemType = kind::EditBox;
    box->m_ptTopLeft = CPoint(40, 50);
    box->m_ptBottomRight = CPoint(140, 80);
    box->m_pDoc = pDoc;
    CItemEdite* pBox = box.get();
    pDoc->GetCurrentList().Add(std::move(box));
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 65));
    QApplication::processEvents();
    ASSERT_EQ(pDoc->m_iSelIndex, 0);
    ASSERT_TRUE(m_window->IsBarVisible(CPropertyEditeSetDlg::IDD));
    CPanelView* pView = PanelViewOf(*m_window, CPropertyEditeSetDlg::IDD);
    ASSERT_NE(pView, nullptr);

    // Page background: the frame style and the foreground colour row; pictures: the
    // animation list and the background mode instead, under the other group caption.
    QWidget* pFrameStyle = pView->Control(CPropertyEditeSetDlg::IDC_FRAME_STYLE);
    QWidget* pAnimation = pView->Control(CPropertyEditeSetDlg::IDC_ANIMATION);
    QWidget* pFgPick = pView->Control(CPropertyEditeSetDlg::IDC_FG_PICK);
    QWidget* pBgMode = pView->Control(CPropertyEditeSetDlg::IDC_BG_MODE);
    auto* pGroup = qobject_cast<QGroupBox*>(pFrameStyle->parentWidget());
    ASSERT_NE(pGroup, nullptr);
    // isVisibleTo asks whether a control would be seen if the panel were, so the answer depends on
    // the layout switch and not on how the dock or the window is shown.
    EXPECT_TRUE(pFrameStyle->isVisibleTo(pView));
    EXPECT_FALSE(pAnimation->isVisibleTo(pView));
    EXPECT_TRUE(pFgPick->isVisibleTo(pView));
    EXPECT_FALSE(pBgMode->isVisibleTo(pView));
    EXPECT_EQ(pGroup->title(), QStringLiteral("文本边框定义"));
    auto* pPictures =
        qobject_cast<QRadioButton*>(pView->Control(CPropertyEditeSetDlg::IDC_BG_PICTURES));
    ASSERT_NE(pPictures, nullptr);
    pPictures->click();
    EXPECT_EQ(pBox->m_cCtrlBgType, 2);
    EXPECT_TRUE(pPictures->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(pView->Control(CPropertyEditeSetDlg::IDC_BG_PAGE))
                     ->isChecked());
    EXPECT_FALSE(pFrameStyle->isVisibleTo(pView));
    EXPECT_TRUE(pAnimation->isVisibleTo(pView));
    EXPECT_FALSE(pFgPick->isVisibleTo(pView));
    EXPECT_TRUE(pBgMode->isVisibleTo(pView));
    EXPECT_EQ(pGroup->title(), QStringLiteral("图片数组定义"));
    // A second click on the chosen radio keeps it chosen.
    pPictures->click();
    EXPECT_TRUE(pPictures->isChecked());

    // Every keystroke writes through: the box moves through 1 and 12 to 125.
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CPropertyEditeSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    std::vector<LONG> seen;
    for (char c : std::string("125")) {
        // Reads the box's position after each key, so the list holds the values the item had on
        // the way. This shows that the write comes with the key and not when the field is left.
        QTest::keyClick(pLeft, c);
        seen.push_back(pBox->m_ptTopLeft.x);
    }
    EXPECT_EQ(seen, (std::vector<LONG>{1, 12, 125}));
    EXPECT_TRUE(pDoc->IsModified());
    // The zoom's arrows write at once.
    auto* pZoom = qobject_cast<QSpinBox*>(pView->Control(CPropertyEditeSetDlg::IDC_ZOOM_X));
    ASSERT_NE(pZoom, nullptr);
    // Two steps up from 1 give 3. stepUp changes the value as the arrow buttons do, with no change
    // of focus and no Enter.
    pZoom->stepUp();
    pZoom->stepUp();
    EXPECT_EQ(pBox->m_cScaleX, 3);
    pDoc->SetModifiedFlag(FALSE);
}

// The picture is 20 by 10, so the bitmap covers (30, 40) to (50, 50) at first. Typing 200 passes
// through 2 and 20 and ends at (200, 40). The right edge follows to 220, because a new left edge
// moves the bitmap and keeps its width.
TEST_F(ShapeSelectionTest, TheBitmapPanelMovesTheBitmapOnTheCanvas) {
    auto bmp = std::make_unique<CItemBmp>(30, 40, SolidPng("red.png", 20, 10, qRgb(255, 0, 0)));
    CItemBmp* pBmp = bmp.get();
    CPanelView* pView = SelectOnNewPage(std::move(bmp), QPoint(35, 45), CPropertyBitmapSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CPropertyBitmapSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->text(), QStringLiteral("30"));
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "200");
    EXPECT_EQ(pBmp->m_ptTopLeft, CPoint(200, 40));
    auto* pRight = qobject_cast<QLineEdit*>(pView->Control(CPropertyBitmapSetDlg::IDC_RIGHT));
    EXPECT_EQ(pRight->text(), QStringLiteral("220"));
    // repaint draws at once, so GetWindowImage holds the new picture when it is read next. (205,
    // 45) is inside the new place and (35, 45) inside the old one, so the pair shows that the
    // bitmap has moved and left nothing behind.
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(205, 45), qRgb(255, 0, 0));
    EXPECT_NE(pCanvas->GetWindowImage().pixel(35, 45), qRgb(255, 0, 0));
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(ShapeSelectionTest, TheButtonPanelMovesTheButtonAndShowsItsPressedPicture) {
    // Answers the program's file dialogs in this test. An answer has to be queued before the click
    // that opens the dialog, because the click runs the whole choice before it returns.
    CScriptedFileChooser files;
    auto button =
        std::make_unique<CItemButton>(30, 40, SolidPng("up.png", 20, 10, qRgb(255, 0, 0)));
    CItemButton* pButton = button.get();
    CPanelView* pView = SelectOnNewPage(std::move(button), QPoint(35, 45), PropertyBmpSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(PropertyBmpSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->text(), QStringLiteral("30"));
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "200");
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(200, 40));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(205, 45), qRgb(255, 0, 0));

    // The pressed picture: a companion off the page, shown in the preview box and, once the
    // button starts pressed, on the canvas in the button's place.
    files.Answer(SolidPng("down.png", 20, 10, qRgb(0, 0, 255)));
    auto* pChoose =
        qobject_cast<QPushButton*>(pView->Control(PropertyBmpSetDlg::IDC_CHOOSE_PRESSED));
    ASSERT_NE(pChoose, nullptr);
    QTest::mouseClick(pChoose, Qt::LeftButton);
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    // The selection moves to the companion; the panel goes on with the button.
    EXPECT_EQ(pDoc->m_iSelIndex, 1);
    auto* pPreview = dynamic_cast<CPanelPreview*>(pView->Control(PropertyBmpSetDlg::IDC_PREVIEW));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->Render().pixel(3, 3), qRgb(0, 0, 255));
    auto* pDown = qobject_cast<QRadioButton*>(pView->Control(PropertyBmpSetDlg::IDC_INIT_DOWN));
    ASSERT_NE(pDown, nullptr);
    // On its mark: a radio takes clicks on its mark and caption only.
    QTest::mouseClick(pDown, Qt::LeftButton, Qt::NoModifier, QPoint(6, pDown->height() / 2));
    // Fetched again from the page, so that the check is made on the item the page holds at index 0
    // now, whatever the panel did to the list in between.
    pButton = dynamic_cast<CItemButton*>(pDoc->GetCurrentList()[0]);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_cInitState, 1);
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(205, 45), qRgb(0, 0, 255));
    pDoc->SetModifiedFlag(FALSE);
}

// An animation is a head item with its further frames as items of their own behind it: one item
// and one list row at the start, three of each after two files are added. The head stays selected
// at index 0, and it is the item that the position fields move.
TEST_F(ShapeSelectionTest, TheAnimationPanelAddsFramesAndMovesTheAnimation) {
    CScriptedFileChooser files;
    auto cartoon =
        std::make_unique<CItemCartoon>(CPoint(30, 40), SolidPng("a.png", 20, 10, qRgb(255, 0, 0)));
    CPanelView* pView =
        SelectOnNewPage(std::move(cartoon), QPoint(35, 45), PropertyCartoonSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pFrames = qobject_cast<QListWidget*>(pView->Control(PropertyCartoonSetDlg::IDC_FRAMES));
    ASSERT_NE(pFrames, nullptr);
    ASSERT_EQ(pFrames->count(), 1);

    // Two frames behind the head, chosen in the list.
    pFrames->setCurrentRow(0);
    files.AnswerMany(
        {SolidPng("b.png", 20, 10, qRgb(0, 255, 0)), SolidPng("c.png", 20, 10, qRgb(0, 0, 255))});
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(PropertyCartoonSetDlg::IDC_ADD)),
                      Qt::LeftButton);
    EXPECT_EQ(pFrames->count(), 3);
    // A row's text begins with the file's name without its ending, so "c," in the last row shows
    // that the two files were added in the order chosen.
    EXPECT_TRUE(pFrames->item(2)->text().startsWith(QStringLiteral("c,")));
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(pDoc->m_iSelIndex, 0);
    pFrames->setCurrentRow(1);
    auto* pPreview =
        dynamic_cast<CPanelPreview*>(pView->Control(PropertyCartoonSetDlg::IDC_PREVIEW));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->Render().pixel(3, 3), qRgb(0, 255, 0));

    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(PropertyCartoonSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "150");
    EXPECT_EQ(pDoc->GetCurrentList()[0]->m_ptTopLeft, CPoint(150, 40));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(155, 45), qRgb(255, 0, 0));
    EXPECT_NE(pCanvas->GetWindowImage().pixel(35, 45), qRgb(255, 0, 0));
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(ShapeSelectionTest, TheGridPanelLaysAButtonIntoItsCellOnTheCanvas) {
    CScriptedFileChooser files;
    auto grid = std::make_unique<CItemGrid>(30, 40, RGB(0, 0, 0), 0, 0, 0, 0);
    // Setting the corner by hand replaces the mouse drag that would give a grid its size.
    // m_bDragging is cleared so that the grid counts as finished, and SyncDrawRect comes last
    // because it works from the corners.
    grid->m_ptBottomRight = CPoint(230, 140);
    grid->m_bDragging = 0;
    grid->SyncDrawRect();
    CPanelView* pView = SelectOnNewPage(std::move(grid), QPoint(31, 41), CGridSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    // A blue button beside the grid; choosing the grid again lists it.
    auto button =
        std::make_unique<CItemButton>(250, 150, SolidPng("blue.png", 20, 10, qRgb(0, 0, 255)));
    button->m_pDoc = pDoc;
    pDoc->GetCurrentList().Add(std::move(button));
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(31, 41));
    QApplication::processEvents();
    ASSERT_EQ(pDoc->m_iSelIndex, 0);
    auto* pButtons = qobject_cast<QComboBox*>(pView->Control(CGridSetDlg::IDC_BUTTONS));
    ASSERT_NE(pButtons, nullptr);
    ASSERT_EQ(pButtons->count(), 1);

    // The picture sets the cell size to 40 by 30, so it has to be chosen before the button is
    // added; the button's place is worked out from that size.
    files.Answer(SolidPng("cell.png", 40, 30, qRgb(0, 255, 0)));
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CGridSetDlg::IDC_PICTURE)),
                      Qt::LeftButton);
    auto* pPreview = dynamic_cast<CPanelPreview*>(pView->Control(CGridSetDlg::IDC_PREVIEW));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->Render().pixel(3, 3), qRgb(0, 255, 0));

    // setCurrentIndex alone does not emit activated, the signal that stands for a user's choice,
    // so both calls are needed to pick the button before it is added.
    pButtons->setCurrentIndex(0);
    pButtons->activated(0);
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CGridSetDlg::IDC_ADD)),
                      Qt::LeftButton);
    auto* pAdded = qobject_cast<QListWidget*>(pView->Control(CGridSetDlg::IDC_ADDED));
    ASSERT_NE(pAdded, nullptr);
    EXPECT_EQ(pAdded->count(), 1);
    // Centred in the first cell: (40 - 20) / 2 + 30, (30 - 10) / 2 + 40.
    EXPECT_EQ(pDoc->GetCurrentList()[1]->m_ptTopLeft, CPoint(40, 50));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(50, 55), qRgb(0, 0, 255));
    EXPECT_NE(pCanvas->GetWindowImage().pixel(255, 155), qRgb(0, 0, 255));
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->SetModifiedFlag(FALSE);
}

// A grid's cells come back from its buttons' places when its page opens again, without a word
// where a margin the places do not show is taken equal to its opposite; a grid whose buttons fit
// no layout any more is named.
TEST_F(ShapeSelectionTest, AGridIsNamedWhenItsPageOpensOnlyWhenItsButtonsFitNoLayout) {
    // Takes a page through two round trips to its file. After the first, the buttons still sit on
    // the grid's layout and the cells come back in silence. After the second, one button is a
    // pixel off, so a message names the page and the grid, and the cell list is empty.
    CScriptedFileChooser files;
    // One column: a 40 x 30 cell with margins of 5 fits once into the grid's width of 60.
    auto grid = std::make_unique<CItemGrid>(30, 40, RGB(0, 0, 0), 0, 0, 0, 0);
    grid->m_ptBottomRight = CPoint(90, 200);
    grid->m_bDragging = 0;
    grid->SyncDrawRect();
    CPanelView* pView = SelectOnNewPage(std::move(grid), QPoint(31, 41), CGridSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    // Two buttons beside the grid.
    for (auto [pszName, y, rgb] : {std::tuple("blue.png", 150, qRgb(0, 0, 255)),
                                   std::tuple("red.png", 180, qRgb(255, 0, 0))}) {
        auto button = std::make_unique<CItemButton>(250, y, SolidPng(pszName, 20, 10, rgb));
        button->m_pDoc = pDoc;
        pDoc->GetCurrentList().Add(std::move(button));
    }
    QTest::mouseClick(m_pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(31, 41));
    QApplication::processEvents();
    ASSERT_EQ(pDoc->m_iSelIndex, 0);

    files.Answer(SolidPng("cell.png", 40, 30, qRgb(0, 255, 0)));
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CGridSetDlg::IDC_PICTURE)),
                      Qt::LeftButton);
    for (UINT nId : {CGridSetDlg::IDC_MARGIN_LEFT, CGridSetDlg::IDC_MARGIN_TOP,
                     CGridSetDlg::IDC_MARGIN_RIGHT, CGridSetDlg::IDC_MARGIN_BOTTOM}) {
        auto* pMargin = qobject_cast<QLineEdit*>(pView->Control(nId));
        ASSERT_NE(pMargin, nullptr);
        // selectAll makes the 5 replace whatever the box holds. A cell with its margins then takes
        // 50 by 40 pixels. The first button lands at x 30 + 5 + (40 - 20) / 2 = 45 and y 40 + 5 +
        // (30 - 10) / 2 = 55, and the second 40 pixels lower, at (45, 95).
        pMargin->setFocus();
        pMargin->selectAll();
        QTest::keyClicks(pMargin, "5");
    }
    auto* pButtons = qobject_cast<QComboBox*>(pView->Control(CGridSetDlg::IDC_BUTTONS));
    ASSERT_NE(pButtons, nullptr);
    ASSERT_EQ(pButtons->count(), 2);
    for (int nRow : {0, 1}) {
        pButtons->setCurrentIndex(nRow);
        pButtons->activated(nRow);
        QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CGridSetDlg::IDC_ADD)),
                          Qt::LeftButton);
    }
    auto* pGrid = dynamic_cast<CItemGrid*>(pDoc->GetCurrentList()[0]);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->m_arrCells.GetSize(), 2);
    ASSERT_NE(pGrid->GetGridObj(), nullptr);
    // Copied now because the grid goes with its page when the page is closed; the name is needed
    // for the message at the end.
    const std::string name = pGrid->GetGridObj()->m_strGridName.str();
    ASSERT_FALSE(name.empty());

    // The project folder and the title decide where the save command writes, here cells.pgs in the
    // test's folder, which is the path that reopen reads back.
    m_window->m_strProjDir = CString(m_xdg.path().string().c_str());
    pDoc->SetTitle("cells");
    // Saved, closed and opened again.
    auto reopen = [this](CZarnDoc* pPage) -> CZarnDoc* {
        // pPage is gone after this call, so callers go on with the returned pointer. The deferred
        // deletes are sent by hand because processEvents does not deliver them here, and the old
        // page has to be gone before its file is opened again. The recorded messages are cleared
        // just before the open, which leaves only those of opening for the checks.
        m_window->ExecuteCommand(ID_FILE_SAVE);
        EXPECT_FALSE(pPage->IsModified());
        EXPECT_TRUE(m_window->FrameOf(pPage)->close());
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_prompt.m_asked.clear();
        return theApp.OpenDocumentFile(CString(m_xdg.file("cells.pgs").c_str()));
    };
    CZarnDoc* pReopened = reopen(pDoc);
    ASSERT_NE(pReopened, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    pGrid = dynamic_cast<CItemGrid*>(pReopened->GetCurrentList()[0]);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_arrCells.GetSize(), 2);

    // The second button, in the second row's cell at (45, 95), moved right by a pixel: out of
    // the column.
    auto* pCanvas = dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pReopened)->widget());
    ASSERT_NE(pCanvas, nullptr);
    // (50, 100) lies inside the second button, which covers (45, 95) to (65, 105). It was added
    // last and has index 2, behind the grid and the first button, so it is the item that the arrow
    // key moves.
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
    QApplication::processEvents();
    ASSERT_EQ(pReopened->m_iSelIndex, 2);
    QTest::keyClick(pCanvas, Qt::Key_Right);
    EXPECT_EQ(pReopened->GetCurrentList()[2]->m_ptTopLeft, CPoint(46, 95));
    CZarnDoc* pMoved = reopen(pReopened);
    ASSERT_NE(pMoved, nullptr);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_NE(m_prompt.m_asked[0].text.find("cells.pgs"), std::string::npos);
    EXPECT_NE(m_prompt.m_asked[0].text.find("表格 " + name + " 的单元格无法从按钮的位置确定"),
              std::string::npos)
        << m_prompt.m_asked[0].text;
    pGrid = dynamic_cast<CItemGrid*>(pMoved->GetCurrentList()[0]);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(pGrid->m_arrCells.IsEmpty());
}

// The track is 60 by 10, so it covers x 30 to 90 before the move and 150 to 210 after it, with 210
// in the right box. The knob becomes an item of its own on the page and a list row with its file
// name without the ending, while the slider stays the selected item.
TEST_F(ShapeSelectionTest, TheSliderPanelMovesTheSliderAndListsItsParts) {
    CScriptedFileChooser files;
    auto slider =
        std::make_unique<CItemSlider>(30, 40, SolidPng("track.png", 60, 10, qRgb(255, 0, 0)));
    CPanelView* pView =
        SelectOnNewPage(std::move(slider), QPoint(35, 45), PropertySliderSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pParts = qobject_cast<QListWidget*>(pView->Control(PropertySliderSetDlg::IDC_PARTS));
    ASSERT_NE(pParts, nullptr);
    EXPECT_EQ(pParts->count(), 0);
    files.Answer(SolidPng("knob.png", 6, 6, qRgb(0, 255, 0)));
    QTest::mouseClick(
        qobject_cast<QPushButton*>(pView->Control(PropertySliderSetDlg::IDC_ADD_BUTTON)),
        Qt::LeftButton);
    ASSERT_EQ(pParts->count(), 1);
    EXPECT_EQ(pParts->item(0)->text(), QStringLiteral("knob"));
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    EXPECT_EQ(pDoc->m_iSelIndex, 0);

    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(PropertySliderSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "150");
    EXPECT_EQ(pDoc->GetCurrentList()[0]->m_ptTopLeft, CPoint(150, 40));
    auto* pRight = qobject_cast<QLineEdit*>(pView->Control(PropertySliderSetDlg::IDC_RIGHT));
    EXPECT_EQ(pRight->text(), QStringLiteral("210"));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(200, 45), qRgb(255, 0, 0));
    EXPECT_NE(pCanvas->GetWindowImage().pixel(75, 45), qRgb(255, 0, 0));
    pDoc->SetModifiedFlag(FALSE);
}

// The pointer types differ in their vertices. Type 0 has five and keeps the add button off, type 1
// has four, and type 2 is the user's own list with seven, where adding is enabled and a delete
// leaves six. The later rows are numbered again after the delete.
TEST_F(ShapeSelectionTest, TheDialPanelsEditPointerRingAndPosition) {
    auto dial = std::make_unique<CItemDial>(30, 40, SolidPng("face.png", 40, 30, qRgb(255, 0, 0)));
    CItemDial* pDial = dial.get();
    CPanelView* pView = SelectOnNewPage(std::move(dial), QPoint(35, 45), CPropertyDialSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pType = qobject_cast<QComboBox*>(pView->Control(CPropertyDialSetDlg::IDC_NEEDLE_TYPE));
    auto* pVertices = qobject_cast<QListWidget*>(pView->Control(CPropertyDialSetDlg::IDC_VERTICES));
    auto* pAdd = qobject_cast<QPushButton*>(pView->Control(CPropertyDialSetDlg::IDC_ADD));
    ASSERT_TRUE(pType && pVertices && pAdd);
    EXPECT_EQ(pVertices->count(), 5);
    EXPECT_FALSE(pAdd->isEnabled());

    pType->activated(1);
    EXPECT_EQ(pDial->m_iNeedleType, 1);
    ASSERT_EQ(pVertices->count(), 4);
    EXPECT_EQ(pVertices->item(0)->text(), QStringLiteral("(x1,y1)=(0,-3)"));

    // The custom type: a vertex chosen in the list and deleted.
    pType->activated(2);
    EXPECT_TRUE(pAdd->isEnabled());
    pVertices->setCurrentRow(1);
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CPropertyDialSetDlg::IDC_DELETE)),
                      Qt::LeftButton);
    EXPECT_EQ(pDial->ceilCount, 6);
    EXPECT_EQ(pVertices->count(), 6);
    EXPECT_EQ(pVertices->item(1)->text(), QStringLiteral("(x2,y2)=(-2,10)"));

    pCanvas->repaint();
    // The face's colour is read from the canvas and not assumed. (32, 42) and later (152, 42) are
    // both two pixels in from the dial's corner, so the same colour has to appear there after the
    // move by 120.
    const QRgb face = pCanvas->GetWindowImage().pixel(32, 42);
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CPropertyDialSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "150");
    EXPECT_EQ(pDial->m_ptTopLeft, CPoint(150, 40));
    EXPECT_TRUE(pDoc->IsModified());
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(152, 42), face);
    EXPECT_NE(pCanvas->GetWindowImage().pixel(32, 42), face);

    // The ring panel opens on the dial and writes into it.
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CPropertyDialSetDlg::IDC_ADVANCED)),
                      Qt::LeftButton);
    ASSERT_TRUE(m_window->IsBarVisible(CPropertyHDialSetDlg::IDD));
    CPanelView* pRing = PanelViewOf(*m_window, CPropertyHDialSetDlg::IDD);
    ASSERT_NE(pRing, nullptr);
    auto* pRx = qobject_cast<QLineEdit*>(pRing->Control(CPropertyHDialSetDlg::IDC_RX));
    ASSERT_NE(pRx, nullptr);
    pRx->setFocus();
    pRx->selectAll();
    QTest::keyClicks(pRx, "88");
    EXPECT_EQ(pDial->cirRx, 88);
    QTest::mouseClick(qobject_cast<QPushButton*>(pRing->Control(CPropertyHDialSetDlg::IDC_HIDE)),
                      Qt::LeftButton);
    EXPECT_FALSE(m_window->IsBarVisible(CPropertyHDialSetDlg::IDD));
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(ShapeSelectionTest, TheCameraPanelAppendsSchemesAndMovesTheCamera) {
    auto cams = std::make_unique<CItemCams>(30, 40, 0, 0, 0, 0, 0);
    // The corners are set after construction, so the draw rectangle has to be synced to them; the
    // camera then covers (30, 40) to (90, 80). It starts unselected so that the click is what
    // selects it.
    cams->m_ptBottomRight = CPoint(90, 80);
    cams->m_bDragging = 0;
    cams->m_bSelected = 0;
    cams->SyncDrawRect();
    CItemCams* pCams = cams.get();
    CPanelView* pView = SelectOnNewPage(std::move(cams), QPoint(35, 45), CPropertyCamsSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pSchemes = qobject_cast<QListWidget*>(pView->Control(CPropertyCamsSetDlg::IDC_SCHEMES));
    auto* pStyle = qobject_cast<QComboBox*>(pView->Control(CPropertyCamsSetDlg::IDC_SHOW_STYLE));
    auto* pNote = qobject_cast<QLineEdit*>(pView->Control(CPropertyCamsSetDlg::IDC_CAM_NOTE));
    ASSERT_TRUE(pSchemes && pStyle && pNote);
    ASSERT_EQ(pSchemes->count(), 1);
    EXPECT_EQ(pSchemes->item(0)->text(), QStringLiteral("单路显示_1"));

    // Style and note have to be set before the add button is pressed, since the new row is made
    // from both: the style's caption, an underscore and the note give "两路同显_2". In the item the
    // schemes are kept as style numbers, each closed with a semicolon.
    pStyle->activated(1);
    pNote->setFocus();
    pNote->selectAll();
    QTest::keyClicks(pNote, "2");
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CPropertyCamsSetDlg::IDC_ADD)),
                      Qt::LeftButton);
    ASSERT_EQ(pSchemes->count(), 2);
    EXPECT_EQ(pSchemes->item(1)->text(), QStringLiteral("两路同显_2"));
    EXPECT_EQ(pCams->multiShowStyles, "0;1;");

    auto* pId = qobject_cast<QLineEdit*>(pView->Control(CPropertyCamsSetDlg::IDC_CAM_ID));
    ASSERT_NE(pId, nullptr);
    pId->setFocus();
    pId->selectAll();
    QTest::keyClicks(pId, "cam1");
    EXPECT_EQ(pCams->m_strCamId, "CAM1");
    EXPECT_EQ(pId->text(), QStringLiteral("CAM1"));

    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CPropertyCamsSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "150");
    EXPECT_EQ(pCams->m_ptTopLeft, CPoint(150, 40));
    EXPECT_EQ(pCams->m_ptBottomRight, CPoint(210, 80));
    EXPECT_TRUE(pDoc->IsModified());
    pCanvas->repaint();
    // Gray is what the canvas draws for the camera here. (160, 60) lies in the new place, x 150 to
    // 210, and (40, 60) in the old one.
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(160, 60), qRgb(128, 128, 128));
    EXPECT_NE(pCanvas->GetWindowImage().pixel(40, 60), qRgb(128, 128, 128));
    pDoc->SetModifiedFlag(FALSE);
}

// The list covers (30, 40) to (130, 120) and the edit box, added after the selection, lies inside
// it as a row. Two ways of changing the list are told apart: a move on the canvas takes the row
// along, while a new left edge typed into the panel changes the width and leaves the right edge
// alone.
TEST_F(ShapeSelectionTest, TheListPanelCarriesItsRowsAlongAMoveAndResizesTheList) {
    auto list = std::make_unique<CItemList>(30, 40, SolidPng("list.png", 100, 80, qRgb(255, 0, 0)));
    CItemList* pList = list.get();
    CPanelView* pView = SelectOnNewPage(std::move(list), QPoint(35, 45), CPropertyListSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto box = std::make_unique<CItemEdite>();
    box->m_nItemType = kind::EditBox;
    box->m_ptTopLeft = CPoint(40, 50);
    box->m_ptBottomRight = CPoint(120, 70);
    box->m_pDoc = pDoc;
    CItemEdite* pBox = box.get();
    pDoc->GetCurrentList().Add(std::move(box));

    // Moved on the canvas: the panel's refresh after the gesture brings the row along.
    pList->m_ptTopLeft.x += 50;
    pList->m_ptBottomRight.x += 50;
    pList->SyncDrawRect();
    // Both corners have shifted by 50, which is a move and not a change of size. The box still
    // stands at x 40 until this call refreshes the panel, and then follows by the same 50 to 90.
    m_window->UpdateCommandStates();
    ASSERT_EQ(pList->m_ptTopLeft, CPoint(80, 40));
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(90, 50));
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CPropertyListSetDlg::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->text(), QStringLiteral("80"));

    // A new left edge resizes the list on the canvas.
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "20");
    EXPECT_EQ(pList->m_ptTopLeft.x, 20);
    EXPECT_EQ(pList->m_ptBottomRight.x, 180);
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(25, 45), qRgb(255, 0, 0));

    // The row spacing keeps its low 8 bits.
    auto* pSpacing = qobject_cast<QLineEdit*>(pView->Control(CPropertyListSetDlg::IDC_SPACING));
    ASSERT_NE(pSpacing, nullptr);
    pSpacing->setFocus();
    pSpacing->selectAll();
    QTest::keyClicks(pSpacing, "300");
    // 300 is 0x12C; without its high byte 0x2C is left, which is 44.
    EXPECT_EQ(pList->inter, 44);
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->SetModifiedFlag(FALSE);
}

// A table without columns shows its picture at the header's edge, so the pixel there is red at
// first; once columns are added, the canvas draws the black line of the header cell over it. The
// edge lies at y 40 + 2 = 42.
TEST_F(ShapeSelectionTest, TheTablePanelAddsColumnsThatTheCanvasDraws) {
    auto table =
        std::make_unique<CItemTable>(30, 40, SolidPng("table.png", 100, 60, qRgb(255, 0, 0)));
    CItemTable* pTable = table.get();
    CPanelView* pView = SelectOnNewPage(std::move(table), QPoint(35, 45), CTableSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    pCanvas->repaint();
    // The header cell's top edge: the table's gap (2) in from its corner.
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(50, 42), qRgb(255, 0, 0));

    auto* pName = qobject_cast<QLineEdit*>(pView->Control(CTableSetDlg::IDC_COL_NAME));
    auto* pWidth = qobject_cast<QLineEdit*>(pView->Control(CTableSetDlg::IDC_COL_WIDTH));
    auto* pAdd = qobject_cast<QPushButton*>(pView->Control(CTableSetDlg::IDC_ADD));
    auto* pColumns = qobject_cast<QListWidget*>(pView->Control(CTableSetDlg::IDC_COLUMNS));
    ASSERT_TRUE(pName && pWidth && pAdd && pColumns);
    EXPECT_EQ(pWidth->text(), QStringLiteral("4"));
    for (const char* pszName : {"a", "b"}) {
        // Each round sets the name and the width anew and then adds the column. The row text gives
        // the column's number, its name and three values, the first of which is the width typed
        // here, as in "2、b(40,4,0)".
        pName->setFocus();
        pName->selectAll();
        QTest::keyClicks(pName, pszName);
        pWidth->setFocus();
        pWidth->selectAll();
        QTest::keyClicks(pWidth, "40");
        QTest::mouseClick(pAdd, Qt::LeftButton);
    }
    EXPECT_EQ(pTable->paramsCount, 2);
    ASSERT_EQ(pColumns->count(), 2);
    EXPECT_EQ(pColumns->item(1)->text(), QStringLiteral("2、b(40,4,0)"));
    EXPECT_TRUE(pDoc->IsModified());
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(50, 42), qRgb(0, 0, 0));

    // The first column chosen in the list, renamed and updated.
    pColumns->setCurrentRow(0);
    EXPECT_EQ(pName->text(), QStringLiteral("a"));
    pName->setFocus();
    pName->selectAll();
    QTest::keyClicks(pName, "id");
    // Choosing a row has brought its column back into the edit boxes. The update button writes the
    // boxes into the chosen column, here paramNames[0], and its list row changes with it.
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CTableSetDlg::IDC_UPDATE)),
                      Qt::LeftButton);
    EXPECT_EQ(pTable->paramNames[0], CString("id"));
    EXPECT_EQ(pColumns->item(0)->text(), QStringLiteral("1、id(40,4,0)"));
    pDoc->SetModifiedFlag(FALSE);
}

// A bar goes up from its foot: x 50, y 100, width 10 and height 30 cover (50, 70) to (60, 100),
// and the pixel (55, 90) is inside. It is looked at three times: green from the picture while the
// values are only typed, red with the bar added, and green again after the delete.
TEST_F(ShapeSelectionTest, TheBarChartPanelAddsABarThatTheCanvasDraws) {
    auto chart = std::make_unique<CItemBar>(30, 40, SolidPng("bars.png", 100, 80, qRgb(0, 255, 0)));
    CItemBar* pBar = chart.get();
    CPanelView* pView = SelectOnNewPage(std::move(chart), QPoint(35, 45), PropertyBarSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto type = [pView](UINT nId, const char* pszText) {
        auto* pEdit = qobject_cast<QLineEdit*>(pView->Control(nId));
        ASSERT_NE(pEdit, nullptr) << nId;
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, pszText);
    };
    type(PropertyBarSetDlg::IDC_BAR_X, "50");
    type(PropertyBarSetDlg::IDC_BAR_Y, "100");
    type(PropertyBarSetDlg::IDC_BAR_W, "10");
    type(PropertyBarSetDlg::IDC_BAR_H, "30");
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(55, 90), qRgb(0, 255, 0));

    // Typing the values may have marked the page as modified, so the flag is cleared to see that
    // the add button marks it by itself.
    pDoc->SetModifiedFlag(FALSE);
    auto* pAdd = qobject_cast<QPushButton*>(pView->Control(PropertyBarSetDlg::IDC_ADD));
    ASSERT_NE(pAdd, nullptr);
    EXPECT_EQ(pAdd->text(), QString::fromUtf8("添加"));
    QTest::mouseClick(pAdd, Qt::LeftButton);
    EXPECT_EQ(pBar->barCount, 1);
    EXPECT_TRUE(pDoc->IsModified());
    auto* pList = qobject_cast<QListWidget*>(pView->Control(PropertyBarSetDlg::IDC_BARS));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->count(), 1);
    EXPECT_EQ(pList->item(0)->text(), QStringLiteral("1-(50,100);[10,30];0XE0"));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(55, 90), qRgb(255, 0, 0));

    // Choosing the row and deleting it takes the bar off the canvas.
    pList->setCurrentRow(0);
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(PropertyBarSetDlg::IDC_DELETE)),
                      Qt::LeftButton);
    EXPECT_EQ(pBar->barCount, 0);
    EXPECT_EQ(pList->count(), 0);
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(55, 90), qRgb(0, 255, 0));
    pDoc->SetModifiedFlag(FALSE);
}

// The pixel (50, 53) lies on the key of the first curve. It is green from the picture while type
// and width are only set in the panel, and turns red, code 0XE0, when the curve is added. The row
// text has the type 33 as the first and the width 6 as the last of its five numbers.
TEST_F(ShapeSelectionTest, TheCurveChartPanelAddsACurveWhoseKeyTheCanvasDraws) {
    auto chart =
        std::make_unique<CItemCtrlLine>(30, 40, SolidPng("curves.png", 100, 80, qRgb(0, 255, 0)));
    CItemCtrlLine* pLine = chart.get();
    CPanelView* pView =
        SelectOnNewPage(std::move(chart), QPoint(35, 45), PropertyCtrlLineSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pType = qobject_cast<QComboBox*>(pView->Control(PropertyCtrlLineSetDlg::IDC_LINE_TYPE));
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->currentIndex(), 0);
    pType->setFocus();
    // The down key in a closed combo box moves to the next row and counts as a user's choice, so
    // the panel's handler runs as it does for the mouse.
    QTest::keyClick(pType, Qt::Key_Down);
    EXPECT_EQ(pLine->cLineType, 33);
    auto* pWidth = qobject_cast<QLineEdit*>(pView->Control(PropertyCtrlLineSetDlg::IDC_LINE_W));
    ASSERT_NE(pWidth, nullptr);
    pWidth->setFocus();
    pWidth->selectAll();
    QTest::keyClicks(pWidth, "6");
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(50, 53), qRgb(0, 255, 0));

    pDoc->SetModifiedFlag(FALSE);
    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(PropertyCtrlLineSetDlg::IDC_ADD)),
                      Qt::LeftButton);
    EXPECT_EQ(pLine->cLineCount, 1);
    EXPECT_TRUE(pDoc->IsModified());
    auto* pList = qobject_cast<QListWidget*>(pView->Control(PropertyCtrlLineSetDlg::IDC_LINES));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->count(), 1);
    EXPECT_EQ(pList->item(0)->text(), QStringLiteral("1-[33,0,1,1,6];0XE0"));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(50, 53), qRgb(255, 0, 0));
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(ShapeSelectionTest, TheVideoPanelMovesTheVideoAndChoosesItsList) {
    CScriptedFileChooser files;
    // The canvas shows the video's picture, so a real JPEG file is written, encoded with the
    // program's own class. JPEG does not keep colours exactly, which is why the pixel is tested
    // later with limits, blue above 200 and red below 60, and not for equality.
    QImage first(20, 10, QImage::Format_RGB32);
    first.fill(qRgb(0, 0, 255));
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(CJpegImage(first).Encode(&jpeg));
    const std::string path = m_xdg.file("first.jpg");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<qint64>(jpeg.size()));
    file.close();
    auto video = std::make_unique<CItemVideo>(30, 40, CString(path.c_str()));
    CItemVideo* pVideo = video.get();
    CPanelView* pView = SelectOnNewPage(std::move(video), QPoint(35, 45), CVideoPropertyBar::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    auto* pLeft = qobject_cast<QLineEdit*>(pView->Control(CVideoPropertyBar::IDC_LEFT));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->text(), QStringLiteral("30"));
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "200");
    EXPECT_EQ(pVideo->m_ptTopLeft, CPoint(200, 40));
    pCanvas->repaint();
    const QRgb moved = pCanvas->GetWindowImage().pixel(205, 45);
    EXPECT_GT(qBlue(moved), 200);
    EXPECT_LT(qRed(moved), 60);
    EXPECT_NE(pCanvas->GetWindowImage().pixel(35, 45), moved);

    // The list: two files chosen, shown in display order.
    files.AnswerMany({SolidPng("a.jpg", 2, 2, 0), SolidPng("b.jpg", 2, 2, 0)});
    auto* pAdd = qobject_cast<QPushButton*>(pView->Control(CVideoPropertyBar::IDC_ADD));
    ASSERT_NE(pAdd, nullptr);
    QTest::mouseClick(pAdd, Qt::LeftButton);
    // The two files hold PNG data under names ending in jpg; the list is checked by names alone.
    // The item keeps the names without the ending, while the panel's rows show it.
    EXPECT_EQ(pVideo->m_strPicList, "a;b;");
    auto* pList = qobject_cast<QListWidget*>(pView->Control(CVideoPropertyBar::IDC_LIST));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->item(1)->text(), QStringLiteral("b.jpg"));

    // The SD card takes the list's buttons away.
    auto* pSd = qobject_cast<QRadioButton*>(pView->Control(CVideoPropertyBar::IDC_SD_CARD));
    ASSERT_NE(pSd, nullptr);
    QTest::mouseClick(pSd, Qt::LeftButton, Qt::NoModifier, QPoint(6, pSd->height() / 2));
    EXPECT_EQ(pVideo->m_iResource, 1);
    EXPECT_FALSE(pAdd->isEnabled());
    EXPECT_TRUE(pView->Control(CVideoPropertyBar::IDC_SD_FILE)->isEnabled());
    pDoc->SetModifiedFlag(FALSE);
}

// The line is 40 pixels long in a picture of 40 by 50. With the item moved to (100, 40) it stands
// on the page at x 120 from y 45 to 84. The start point typed later, (120, 45), is therefore its
// upper end in page coordinates.
TEST_F(ShapeSelectionTest, TheMovingPicturePanelMovesTheItemAndTracesItsTrack) {
    // A white picture with a black vertical line at x 20 from y 5 to 44.
    QImage track(40, 50, QImage::Format_RGB32);
    track.fill(qRgb(255, 255, 255));
    for (int y = 5; y < 45; ++y)
        track.setPixel(20, y, qRgb(0, 0, 0));
    const std::string trackPath = m_xdg.file("track.png");
    ASSERT_TRUE(track.save(QString::fromStdString(trackPath), "PNG"));
    auto mover = std::make_unique<CItemBmp>(300, 150, SolidPng("m.png", 8, 8, qRgb(255, 0, 0)));
    mover->m_strName = "ID_MOVER";
    auto mv = std::make_unique<CItemMvCt>(CPoint(30, 40), CString(trackPath.c_str()));
    CItemMvCt* pMv = mv.get();
    // The track item refers to the picture it moves by name and not by pointer, so mover can be
    // added to the page after the track item. m_strRefName has to equal the other item's
    // m_strName.
    pMv->m_strRefName = "ID_MOVER";
    CPanelView* pView = SelectOnNewPage(std::move(mv), QPoint(35, 45), CMvCartoonDlg::IDD);
    ASSERT_NE(pView, nullptr);
    CZarnDoc* pDoc = m_pDoc;
    CZarnViewWnd* pCanvas = m_pCanvas;
    mover->m_pDoc = pDoc;
    pDoc->GetCurrentList().Add(std::move(mover));

    auto type = [pView](UINT nId, const char* pszText) {
        auto* pEdit = qobject_cast<QLineEdit*>(pView->Control(nId));
        ASSERT_NE(pEdit, nullptr);
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, pszText);
    };
    type(CMvCartoonDlg::IDC_LEFT, "100");
    EXPECT_EQ(pMv->m_ptTopLeft, CPoint(100, 40));
    EXPECT_EQ(pMv->m_ptBottomRight, CPoint(140, 90));
    pCanvas->repaint();
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(120, 60), qRgb(0, 0, 0));
    EXPECT_EQ(pCanvas->GetWindowImage().pixel(110, 60), qRgb(255, 255, 255));

    type(CMvCartoonDlg::IDC_START_X, "120");
    type(CMvCartoonDlg::IDC_START_Y, "45");
    auto* pCompute = qobject_cast<QPushButton*>(pView->Control(CMvCartoonDlg::IDC_COMPUTE));
    ASSERT_NE(pCompute, nullptr);
    EXPECT_EQ(pCompute->text(), QString::fromUtf8("算点"));
    QTest::mouseClick(pCompute, Qt::LeftButton);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // 39 is one less than the line's 40 pixels. With points there, the button offers to compute
    // again; pressing it drops the points and brings the first caption back, so a new trace takes
    // another click.
    EXPECT_EQ(pMv->pointsLen, 39);
    EXPECT_EQ(pCompute->text(), QString::fromUtf8("重算"));
    QTest::mouseClick(pCompute, Qt::LeftButton);
    EXPECT_EQ(pMv->pointsLen, 0);
    EXPECT_EQ(pCompute->text(), QString::fromUtf8("算点"));

    // The check boxes write the item's flags.
    auto* pRotate = qobject_cast<QCheckBox*>(pView->Control(CMvCartoonDlg::IDC_ROTATE));
    ASSERT_NE(pRotate, nullptr);
    QTest::mouseClick(pRotate, Qt::LeftButton, Qt::NoModifier, QPoint(6, pRotate->height() / 2));
    EXPECT_EQ(pMv->m_bAutoRotate, 1);
    pDoc->SetModifiedFlag(FALSE);
}

namespace {

// The pictures of the system folder that the panels show, and the boxes that show them.
struct SysPicture {
    const char* pszName;
    UINT nTemplate;  // the panel
    UINT nBox;       // its picture box
};
// The order matters: entries 1 to 3 are the pictures of pointer types 0 to 2, and the dial panel
// test picks them as kSysPictures[1 + nType]. A new entry belongs at the end.
const SysPicture kSysPictures[] = {
    {"but_pic.bmp", PropertyBmpSetDlg::IDD, PropertyBmpSetDlg::IDC_PREVIEW},
    {"needleType1.bmp", CPropertyDialSetDlg::IDD, CPropertyDialSetDlg::IDC_TYPE_PREVIEW},
    {"needleType2.bmp", CPropertyDialSetDlg::IDD, CPropertyDialSetDlg::IDC_TYPE_PREVIEW},
    {"defNeedle2.bmp", CPropertyDialSetDlg::IDD, CPropertyDialSetDlg::IDC_TYPE_PREVIEW},
    {"waiquan.bmp", CPropertyHDialSetDlg::IDD, CPropertyHDialSetDlg::IDC_RING_PICTURE},
};

// Pixels of the image that are not the colour of its top-left corner.
int InkPixels(const QImage& image) {
    // The corner stands for the background, so a drawing has to leave its top-left pixel free for
    // the count to mean anything; a blank image gives 0. The image must have at least one pixel.
    const QRgb background = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background ? 1 : 0;
    return n;
}

// A new data folder seeded from the build, as a first start makes it, and the application
// pointed at it.
class FreshDataFolder {
public:
    // The members are built in the order of their declaration: the folder first, because m_home
    // needs its path, and both variables before EnsureDataFolder uses them. On the way out they go
    // in reverse, the folder last. theApp's paths are set after the folder is filled, since
    // DataFolder depends on the variables.
    FreshDataFolder()
        : m_home("ZARN_HOME", m_dir.path().string()),
          m_seed("ZARN_SEED_DIR", std::string(ZARN_BUILD_SEED_DIR)) {
        std::string error;
        EXPECT_TRUE(paths::EnsureDataFolder(&error)) << error;
        theApp.m_strExeDir = paths::DataFolder();
        theApp.m_strSysFileDir = theApp.m_strExeDir + "/sys_file/";
    }
    std::filesystem::path SysFile(const char* pszName) const {
        return m_dir.path() / "sys_file" / pszName;
    }

private:
    TempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_seed;
};

// Puts four bytes together, low byte first; 36 00 00 00 in hex gives 54. The casts to uint8_t stop
// a char above 0x7F from spreading its sign over the higher bits, and the last byte is widened to
// unsigned before the shift by 24, which could overflow an int. The caller makes sure that i + 3
// is inside the vector.
uint32_t Le32(const std::vector<char>& b, size_t i) {
    return static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8 |
           static_cast<uint8_t>(b[i + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[i + 3])) << 24;
}

}  // namespace

// The build draws the panels' pictures and a first start puts them into the data folder's
// sys_file folder, under the names the panels read, as 24-bit BMP files that fit their boxes
// and show a drawing.
TEST(PanelPictures, ShippedPicturesReachANewDataFolder) {
    const FreshDataFolder folder;
    for (const SysPicture& picture : kSysPictures) {
        SCOPED_TRACE(picture.pszName);
        std::ifstream file(folder.SysFile(picture.pszName), std::ios::binary);
        ASSERT_TRUE(file.good());
        const std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
        // 54 bytes are the file header of 14 and the info header of 40, so this check has to come
        // before the Le32 reads, the last of which ends at byte 33.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(Le32(bytes, 2), bytes.size());  // the file size
        EXPECT_EQ(Le32(bytes, 10), 54u);          // pixels behind the two headers
        EXPECT_EQ(Le32(bytes, 14), 40u);          // the info header
        const int nWidth = static_cast<int>(Le32(bytes, 18));
        const int nHeight = static_cast<int>(Le32(bytes, 22));
        // Two 16-bit fields are read in one go: the planes at byte 26 in the low half and the bits
        // per pixel at byte 28 in the high half, together 0x00180001.
        EXPECT_EQ(Le32(bytes, 26), 1u | 24u << 16);  // one plane, 24 bits a pixel
        EXPECT_EQ(Le32(bytes, 30), 0u);              // not compressed
        // Bottom-up rows, narrow enough for a panel.
        EXPECT_GT(nHeight, 0);
        EXPECT_GT(nWidth, 0);
        EXPECT_LE(nWidth, 200);

        // The panels read it, and it is a drawing rather than a blank.
        const std::unique_ptr<CDibPicture> pPic = dialpanel::LoadSysPicture(picture.pszName);
        ASSERT_NE(pPic, nullptr);
        EXPECT_EQ(pPic->Width(), nWidth);
        EXPECT_EQ(pPic->Height(), nHeight);
        QImage image(nWidth, nHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        CDC dc(&image);
        dialpanel::DrawPicture(&dc, CRect(0, 0, nWidth, nHeight), pPic.get());
        EXPECT_GT(InkPixels(image), nWidth * nHeight / 20);
    }
}

// With the shipped pictures, the dial panel shows each pointer type's picture in a box of its
// size, and the ring panel its diagram.
TEST_F(ShapeSelectionTest, TheDialPanelsShowTheShippedPictures) {
    // Has to come before the panel is made, so that the pictures are in the folder theApp points
    // at when the panel looks for them.
    const FreshDataFolder folder;
    auto dial = std::make_unique<CItemDial>(30, 40, SolidPng("face.png", 40, 30, qRgb(255, 0, 0)));
    CPanelView* pView = SelectOnNewPage(std::move(dial), QPoint(35, 45), CPropertyDialSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    auto* pType = qobject_cast<QComboBox*>(pView->Control(CPropertyDialSetDlg::IDC_NEEDLE_TYPE));
    auto* pBox =
        dynamic_cast<CPanelPreview*>(pView->Control(CPropertyDialSetDlg::IDC_TYPE_PREVIEW));
    ASSERT_TRUE(pType && pBox);
    std::vector<QImage> shown;
    for (int nType = 0; nType < 3; ++nType) {
        SCOPED_TRACE(nType);
        pType->activated(nType);
        const std::unique_ptr<CDibPicture> pPic =
            dialpanel::LoadSysPicture(kSysPictures[1 + nType].pszName);
        ASSERT_NE(pPic, nullptr);
        // The box takes the picture's width and five pixels more than its height, so its size goes
        // with the picture of the chosen type.
        EXPECT_EQ(pBox->size(), QSize(pPic->Width(), pPic->Height() + 5));
        const QImage image = pBox->Render();
        EXPECT_GT(InkPixels(image), image.width() * image.height() / 50);
        for (const QImage& other : shown)
            EXPECT_NE(image, other);
        shown.push_back(image);
    }

    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CPropertyDialSetDlg::IDC_ADVANCED)),
                      Qt::LeftButton);
    CPanelView* pRing = PanelViewOf(*m_window, CPropertyHDialSetDlg::IDD);
    ASSERT_NE(pRing, nullptr);
    auto* pDiagram =
        dynamic_cast<CPanelPreview*>(pRing->Control(CPropertyHDialSetDlg::IDC_RING_PICTURE));
    ASSERT_NE(pDiagram, nullptr);
    const QImage diagram = pDiagram->Render();
    EXPECT_GT(diagram.height(), 100);
    EXPECT_GT(InkPixels(diagram), diagram.width() * diagram.height() / 20);
    m_pDoc->SetModifiedFlag(FALSE);
}

// A button without pressed picture shows the shipped "but_pic.bmp" in its preview box.
TEST_F(ShapeSelectionTest, TheButtonPanelShowsTheShippedPressedLook) {
    const FreshDataFolder folder;
    auto button =
        std::make_unique<CItemButton>(30, 40, SolidPng("up.png", 20, 10, qRgb(255, 0, 0)));
    CPanelView* pView = SelectOnNewPage(std::move(button), QPoint(35, 45), PropertyBmpSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    auto* pBox = dynamic_cast<CPanelPreview*>(pView->Control(PropertyBmpSetDlg::IDC_PREVIEW));
    ASSERT_NE(pBox, nullptr);
    const QImage image = pBox->Render();
    EXPECT_GT(InkPixels(image), image.width() * image.height() / 10);
    m_pDoc->SetModifiedFlag(FALSE);
}

// The long texts of the text, marquee and list panels are edits of several lines; a line
// break typed there is stored as "\r\n", and a stored one shows as a new line.
TEST_F(ShapeSelectionTest, LongTextsAreEditsOfSeveralLines) {
    // One row of the table below: make builds a new item for each run, nTemplate and nId name the
    // panel and the control, and field gives the item's stored text as a reference, so that the
    // test can both set and check it.
    struct Case {
        const char* pszWhat;
        std::function<std::unique_ptr<CItemBase>()> make;
        UINT nTemplate;
        UINT nId;
        std::function<CString&(CItemBase&)> field;
    };
    auto box = [](CItemBase& item) {
        item.m_ptTopLeft = CPoint(30, 40);
        item.m_ptBottomRight = CPoint(130, 70);
        item.SyncDrawRect();
    };
    auto text = [box] {
        auto pText = std::make_unique<CItemFont>();
        pText->m_nItemType = kind::Text;
        box(*pText);
        auto pCell = std::make_unique<CItemChar>();
        pCell->m_bLoaded = 1;
        pText->m_arrChars.push_back(std::move(pCell));
        return std::unique_ptr<CItemBase>(std::move(pText));
    };
    auto marquee = [box] {
        auto pMarquee = std::make_unique<CItemMarquee>();
        pMarquee->m_nItemType = kind::Marquee;
        box(*pMarquee);
        return std::unique_ptr<CItemBase>(std::move(pMarquee));
    };
    auto list = [this] {
        return std::unique_ptr<CItemBase>(
            std::make_unique<CItemList>(30, 40, SolidPng("rows.png", 100, 30, qRgb(0, 80, 0))));
    };
    const Case cases[] = {
        {"text", text, CPropertyFontSetDlg::IDD, CPropertyFontSetDlg::IDC_SWITCH_TEXT,
         [](CItemBase& item) -> CString& {
             return static_cast<CItemFont&>(item).m_strChangeWords;
         }},
        {"marquee", marquee, CPropertyMarqueeDlg::IDD, CPropertyMarqueeDlg::IDC_RECORDS,
         [](CItemBase& item) -> CString& {
             return static_cast<CItemMarquee&>(item).m_strItemWords;
         }},
        {"list pages", list, CPropertyListSetDlg::IDD, CPropertyListSetDlg::IDC_TO_PAGES,
         [](CItemBase& item) -> CString& { return static_cast<CItemList&>(item).m_strToPages; }},
        {"list rows", list, CPropertyListSetDlg::IDD, CPropertyListSetDlg::IDC_WORDS,
         [](CItemBase& item) -> CString& { return static_cast<CItemList&>(item).itemWords; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::unique_ptr<CItemBase> pMade = c.make();
        // The reference stays valid after the page takes the item over, as the move hands on the
        // pointer and not the object. The text is put in before the selection, since the panel is
        // filled at that moment.
        CItemBase& item = *pMade;
        c.field(item) = CString(u8"一,二\r\n三");
        CPanelView* pView = SelectOnNewPage(std::move(pMade), QPoint(35, 45), c.nTemplate);
        ASSERT_NE(pView, nullptr);
        auto* pEdit = qobject_cast<QPlainTextEdit*>(pView->Control(c.nId));
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->toPlainText(), QString::fromUtf8("一,二\n三"));

        pEdit->setFocus();
        pEdit->moveCursor(QTextCursor::End);
        QTest::keyClick(pEdit, Qt::Key_Return);
        QTest::keyClicks(pEdit, "4");
        EXPECT_EQ(c.field(item), CString(u8"一,二\r\n三\r\n4"));
        EXPECT_EQ(pEdit->toPlainText(), QString::fromUtf8("一,二\n三\n4"));
        // Each key is written to the item, where the line break becomes "\r\n", while the edit
        // shows "\n". Bringing the two in line must not move the caret, so it still has to stand
        // behind the 4, at position 7.
        EXPECT_EQ(pEdit->textCursor().position(), pEdit->toPlainText().size());
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

// Each field holds 中文 and is tried with three characters the fonts lack, then once more with
// typing after a refusal. The checks cover what a refusal could disturb: the number of messages,
// the shown text, the caret and the text stored in the item.
TEST_F(ShapeSelectionTest, TextsTheDisplayDrawsRefuseCharactersItsFontsLackKeepingTheCaret) {
    auto box = [](CItemBase& item) {
        item.m_ptTopLeft = CPoint(30, 40);
        item.m_ptBottomRight = CPoint(130, 70);
        item.SyncDrawRect();
    };
    auto editBox = [box] {
        auto pBox = std::make_unique<CItemEdite>();
        pBox->m_nItemType = kind::EditBox;
        box(*pBox);
        return std::unique_ptr<CItemBase>(std::move(pBox));
    };
    auto marquee = [box] {
        auto pMarquee = std::make_unique<CItemMarquee>();
        pMarquee->m_nItemType = kind::Marquee;
        box(*pMarquee);
        return std::unique_ptr<CItemBase>(std::move(pMarquee));
    };
    struct Case {
        const char* pszWhat;
        std::function<std::unique_ptr<CItemBase>()> make;
        UINT nTemplate;
        UINT nId;
        std::function<CString&(CItemBase&)> field;
    };
    const Case cases[] = {
        {"edit box value", editBox, CPropertyEditeSetDlg::IDD, CPropertyEditeSetDlg::IDC_INIT_VALUE,
         [](CItemBase& item) -> CString& { return static_cast<CItemEdite&>(item).m_strInitValue; }},
        {"edit box format", editBox, CPropertyEditeSetDlg::IDD, CPropertyEditeSetDlg::IDC_FORMAT,
         [](CItemBase& item) -> CString& { return static_cast<CItemEdite&>(item).m_strFormat; }},
        {"marquee records", marquee, CPropertyMarqueeDlg::IDD, CPropertyMarqueeDlg::IDC_RECORDS,
         [](CItemBase& item) -> CString& {
             return static_cast<CItemMarquee&>(item).m_strItemWords;
         }},
    };
    // The text a field shows, whether it is an edit of one line or of several.
    auto shown = [](QWidget* pWidget) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            return pLine->text();
        return qobject_cast<QPlainTextEdit*>(pWidget)->toPlainText();
    };
    // Typed through an input method, which commits the character.
    auto commit = [](QWidget* pWidget, const char* pszUtf8) {
        // keyClicks has no key for these characters. The event delivers the finished text straight
        // to the field, as an input method does.
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(pszUtf8));
        QApplication::sendEvent(pWidget, &event);
    };
    // The caret of a field, and a caret put there.
    auto caret = [](QWidget* pWidget) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            return pLine->cursorPosition();
        return qobject_cast<QPlainTextEdit*>(pWidget)->textCursor().position();
    };
    auto putCaret = [](QWidget* pWidget, int nPos) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget)) {
            pLine->setCursorPosition(nPos);
            return;
        }
        auto* pLines = qobject_cast<QPlainTextEdit*>(pWidget);
        // textCursor gives a copy, so a position set on it changes nothing in the edit until
        // setTextCursor puts the copy back. The edit of one line takes the position directly.
        QTextCursor cursor = pLines->textCursor();
        cursor.setPosition(nPos);
        pLines->setTextCursor(cursor);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::unique_ptr<CItemBase> pMade = c.make();
        CItemBase& item = *pMade;
        c.field(item) = CString(u8"中文");
        CPanelView* pView = SelectOnNewPage(std::move(pMade), QPoint(35, 45), c.nTemplate);
        ASSERT_NE(pView, nullptr);
        QWidget* pEdit = pView->Control(c.nId);
        ASSERT_NE(pEdit, nullptr);
        ASSERT_EQ(shown(pEdit), QString::fromUtf8("中文"));
        // GBK holds them (E9 46, AB 68, 86 B4), GB2312 and so the fonts do not. Typed between
        // the two characters, each is refused and the field is as before, its caret too.
        for (const char* pszLacking : {"镕", "玥", "喆"}) {
            SCOPED_TRACE(pszLacking);
            m_prompt.m_asked.clear();
            pEdit->setFocus();
            putCaret(pEdit, 1);
            commit(pEdit, pszLacking);
            ASSERT_EQ(m_prompt.m_asked.size(), 1u);
            EXPECT_EQ(m_prompt.m_asked[0].text, "输入的文字中有无法保存的字符");
            EXPECT_EQ(shown(pEdit), QString::fromUtf8("中文"));
            EXPECT_EQ(caret(pEdit), 1);
            // Leaving the field is when a text held back could still be written, so the item is
            // checked after the focus has gone to the canvas.
            m_pCanvas->setFocus();
            EXPECT_EQ(c.field(item), CString(u8"中文"));
        }
        // What is typed after a refusal goes in where the caret stood.
        m_prompt.m_asked.clear();
        pEdit->setFocus();
        putCaret(pEdit, 1);
        commit(pEdit, "喆");
        // The caret is still at 1 after the refusal, so the three keys go in one after the other
        // between 中 and 文; a caret thrown to the end would give 中文,AB.
        QTest::keyClicks(pEdit, ",AB");
        m_pCanvas->setFocus();
        EXPECT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(shown(pEdit), QString::fromUtf8("中,AB文"));
        EXPECT_EQ(c.field(item), CString(u8"中,AB文"));
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

// Typed through an input method with the caret inside the text, a character the fonts lack is
// refused with the program's real message box. The box takes the focus; closed with a key, it
// gives the focus back to the field, which keeps its text and its caret, and what is typed next
// lands at the caret.
TEST_F(ShapeSelectionTest, AFieldKeepsFocusTextAndCaretThroughTheRealRefusalBox) {
    CQtPrompt realBox(m_window.get());
    auto box = [](CItemBase& item) {
        item.m_ptTopLeft = CPoint(30, 40);
        item.m_ptBottomRight = CPoint(130, 70);
        item.SyncDrawRect();
    };
    struct Case {
        const char* pszWhat;
        std::function<std::unique_ptr<CItemBase>()> make;
        UINT nTemplate;
        UINT nId;
        std::function<CString&(CItemBase&)> field;
        const char* pszTypedNext;
    };
    const Case cases[] = {
        {"edit box value",
         [box] {
             auto pBox = std::make_unique<CItemEdite>();
             pBox->m_nItemType = kind::EditBox;
             box(*pBox);
             return std::unique_ptr<CItemBase>(std::move(pBox));
         },
         CPropertyEditeSetDlg::IDD, CPropertyEditeSetDlg::IDC_INIT_VALUE,
         [](CItemBase& item) -> CString& { return static_cast<CItemEdite&>(item).m_strInitValue; },
         "Y"},
        {"marquee records",
         [box] {
             auto pMarquee = std::make_unique<CItemMarquee>();
             pMarquee->m_nItemType = kind::Marquee;
             box(*pMarquee);
             return std::unique_ptr<CItemBase>(std::move(pMarquee));
         },
         CPropertyMarqueeDlg::IDD, CPropertyMarqueeDlg::IDC_RECORDS,
         [](CItemBase& item) -> CString& {
             return static_cast<CItemMarquee&>(item).m_strItemWords;
         },
         "中文"},
    };
    auto shown = [](QWidget* pWidget) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            return pLine->text().toStdString();
        return qobject_cast<QPlainTextEdit*>(pWidget)->toPlainText().toStdString();
    };
    auto caret = [](QWidget* pWidget) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            return pLine->cursorPosition();
        return qobject_cast<QPlainTextEdit*>(pWidget)->textCursor().position();
    };
    // What the input method commits goes to the widget with the focus.
    auto commit = [](const char* pszUtf8) {
        // The focused widget is looked up at the moment of sending, so if the message box had not
        // given the focus back, the next text would miss the field. Settle runs the events that
        // follow before the caller checks anything.
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(pszUtf8));
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        Settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::unique_ptr<CItemBase> pMade = c.make();
        CItemBase& item = *pMade;
        c.field(item) = CString("AXB");
        CPanelView* pView = SelectOnNewPage(std::move(pMade), QPoint(35, 45), c.nTemplate);
        ASSERT_NE(pView, nullptr);
        QWidget* pEdit = pView->Control(c.nId);
        ASSERT_NE(pEdit, nullptr);
        // Into the field, the caret after "AX".
        QTest::mouseClick(pEdit, Qt::LeftButton);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), pEdit);
        // Ctrl+End and one step left put the caret behind "AX" in both kinds of field, whatever
        // place the click gave it.
        QTest::keyClick(pEdit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(pEdit, Qt::Key_Left);
        ASSERT_EQ(caret(pEdit), 2);

        // The box comes up; the user reads it and presses Enter.
        QString seen;
        // The message box waits in an event loop of its own, and commit does not return before it
        // is closed. The answer is therefore set up beforehand with a timer, which fires inside
        // that loop. If no box comes up, it fires while commit settles the events, and reports the
        // failure.
        QTimer::singleShot(0, [&seen] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox == nullptr) {
                ADD_FAILURE() << "no message box";
                return;
            }
            seen = pBox->text();
            QWidget* pFocus = QApplication::focusWidget();
            // The key goes to the focused widget if that belongs to the box, else to the box
            // itself; sent elsewhere it would leave the box open and the test waiting.
            QTest::keyClick(pFocus && pFocus->window() == pBox ? pFocus : pBox, Qt::Key_Return);
        });
        // The real box is in charge for this one commit. Any later message has to go to the
        // scripted prompt again, because no timer is waiting to close a second box.
        SetPrompt(&realBox);
        commit("喆");
        SetPrompt(&m_prompt);
        EXPECT_EQ(seen, QString::fromUtf8("输入的文字中有无法保存的字符"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), pEdit);
        EXPECT_EQ(shown(pEdit), "AXB");
        EXPECT_EQ(caret(pEdit), 2);

        // With the caret at 2 the results are "AXYB" and "AX中文B". The item is compared as well,
        // which shows that the panel goes on writing after a refusal.
        commit(c.pszTypedNext);
        const std::string expected = std::string("AX") + c.pszTypedNext + "B";
        EXPECT_EQ(shown(pEdit), expected);
        EXPECT_EQ(c.field(item), CString::FromUtf8(expected));
        m_pCanvas->setFocus();
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

// The dial panel's pointer group and the ring panel with the shipped pictures, for docs/
// (dial-panel.png and ring-panel.png in the folder named):
//
//   ZARN_SCREENSHOT_DIR=docs build-tests/tests/ui/panel_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*ScreenshotsOfTheDialPanels'
TEST_F(ShapeSelectionTest, DISABLED_ScreenshotsOfTheDialPanels) {
    // The folder comes from outside, so without the variable the test is skipped and does not
    // fail. The DISABLED_ prefix keeps it out of normal runs.
    const char* dir = getenv("ZARN_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT_DIR names the folder to write to";
    const QString strDir = QString::fromLocal8Bit(dir);
    const FreshDataFolder folder;
    auto dial =
        std::make_unique<CItemDial>(30, 40, SolidPng("face.png", 120, 90, qRgb(40, 60, 90)));
    dial->cirStartA = 40;
    dial->cirEndA = 320;
    dial->cirRx = dial->cirRy = 56;
    dial->cirWidth = 4;
    dial->endLineW = 10;
    dial->endLineH = 3;
    CPanelView* pView = SelectOnNewPage(std::move(dial), QPoint(35, 45), CPropertyDialSetDlg::IDD);
    ASSERT_NE(pView, nullptr);
    auto* pType = qobject_cast<QComboBox*>(pView->Control(CPropertyDialSetDlg::IDC_NEEDLE_TYPE));
    ASSERT_NE(pType, nullptr);
    // The pointer group once for each pointer type, side by side.
    QWidget* pGroup = pView->Control(CPropertyDialSetDlg::IDC_TYPE_PREVIEW)->parentWidget();
    std::vector<QPixmap> shots;
    for (int nType = 0; nType < 3; ++nType) {
        pType->activated(nType);
        // The picture box changes its size with the type, so the events are run to lay the group
        // out again before it is captured.
        QApplication::processEvents();
        shots.push_back(pGroup->grab());
    }
    constexpr int kGap = 8;
    // Three shots and two gaps make the width; with shots 200 pixels wide it is 3 * 200 + 16 =
    // 616. All three are taken to be as wide and as high as the first. The fill gives the gaps the
    // panel's own background.
    QImage sheet(shots[0].width() * 3 + kGap * 2, shots[0].height(), QImage::Format_RGB32);
    sheet.fill(pView->palette().color(QPalette::Window));
    QPainter painter(&sheet);
    for (int i = 0; i < 3; ++i)
        painter.drawPixmap(i * (shots[0].width() + kGap), 0, shots[i]);
    painter.end();
    ASSERT_TRUE(sheet.save(strDir + QStringLiteral("/dial-panel.png")));

    QTest::mouseClick(qobject_cast<QPushButton*>(pView->Control(CPropertyDialSetDlg::IDC_ADVANCED)),
                      Qt::LeftButton);
    CPanelView* pRing = PanelViewOf(*m_window, CPropertyHDialSetDlg::IDD);
    ASSERT_NE(pRing, nullptr);
    // A new panel may need several rounds of events until its layout has settled, and the
    // positions read below count on that.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // From the ring's picture to its colour: the groups of the ring's measures.
    const QWidget* pTop = pRing->Control(CPropertyHDialSetDlg::IDC_RING_PICTURE)->parentWidget();
    const QWidget* pBottom = pRing->Control(CPropertyHDialSetDlg::IDC_RING_CODE)->parentWidget();
    // The rectangle spans both groups with 4 pixels around them. Each geometry is relative to the
    // group's parent, so this works as long as both groups are direct children of the widget that
    // is captured.
    const QRect area = pTop->geometry().united(pBottom->geometry()).adjusted(-4, -4, 4, 4);
    ASSERT_TRUE(pRing->widget()->grab(area).save(strDir + QStringLiteral("/ring-panel.png")));
    m_pDoc->SetModifiedFlag(FALSE);
}
