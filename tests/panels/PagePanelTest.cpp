// The page panel: what it shows, the fields it writes with their limits, renaming, the page
// type and background picture, the popup's area, and the page's two colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "panels/PagePropertySetDlg.h"
#include "pictures/BmpObj.h"
#include "platform/core/Colour.h"
#include "platform/core/File.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Page = CPagePropertySetDlg;

class PagePanelTest : public PanelTest {
protected:
    PagePanelTest() {
        // The application's screen size and the frame's panel size are separate values. They start
        // out equal here, and the page area test changes the frame's size alone.
        theApp.m_iScreenWidth = 320;
        theApp.m_iScreenHeight = 240;
        m_frame.m_nLcdWidth = 320;
        m_frame.m_nLcdHeight = 240;
        m_doc.SetTitle("page1");
        m_doc.SetModifiedFlag(FALSE);
    }
    // The page list holds raw pointers made with new by the rename test, so the fixture frees them
    // when the test ends.
    ~PagePanelTest() override { project::FreePageList(m_frame.m_arrPages); }

    // This two-argument form hides the base class's Type, which takes the panel as its first
    // argument.
    void Type(UINT nId, const char* pszText) { m_panel.OnTextChanged(nId, CString(pszText)); }
    // Empty text reads as 0 here, so a blank box and a box showing 0 cannot be told apart with
    // this helper.
    int Shown(UINT nId) const { return atoi(m_panel.State(nId).strText.GetString()); }
    CString Path(const fs::path& p) const { return CString::FromUtf8(p.string()); }

    Page m_panel;
    CScriptedFileChooser m_chooser;
};

}  // namespace

TEST_F(PagePanelTest, NameIsShownInCapitalsAndFixedForTheLogoAndMainPages) {
    // The rows show that the fixed names are recognised with or without the extension and in
    // either case: "main" and "MAIN.pgs" are both locked.
    const std::pair<const char*, bool> cases[] = {
        {"main", false},
        {"MAIN.pgs", false},
        {"logo.pgs", false},
        {"page1", true},
    };
    for (const auto& [pszTitle, bEditable] : cases) {
        m_doc.SetTitle(pszTitle);
        m_panel.LoadFromPage();
        // The expected text is built from the page's own file name, so the loop checks the
        // capitals. The literal after the loop pins the extension too, since "page1" must show as
        // PAGE1.PGS.
        CString strUpper = m_doc.GetPageFileName();
        strUpper.MakeUpper();
        EXPECT_EQ(m_panel.State(Page::IDC_NAME).strText, strUpper) << pszTitle;
        EXPECT_EQ(m_panel.State(Page::IDC_NAME).bEnabled, bEditable) << pszTitle;
    }
    EXPECT_EQ(m_panel.State(Page::IDC_NAME).strText, CString("PAGE1.PGS"));
}

TEST_F(PagePanelTest, PlainFieldsWriteWhatThePageCanKeep) {
    struct Case {
        UINT nId;
        const char* pszTyped;  // an edit's text, or null for a list row or a box
        int nSel;
        // Tells whether the edit is taken, which is seen from the page's modified flag.
        bool bWritten;
        // The value the page holds after the edit. For a refused edit this is the value left by an
        // earlier row.
        int nStored;
    };
    // The order of the rows matters because they all act on one page: 256 is refused right after
    // 255 was stored, so 255 is still expected, and row -1 leaves the 16 chosen just before.
    const Case cases[] = {
        {Page::IDC_DELAY, "2", 0, true, 2},
        {Page::IDC_DELAY, "25", 0, true, 25},
        {Page::IDC_DELAY, "255", 0, true, 255},
        {Page::IDC_DELAY, "256", 0, false, 255},
        {Page::IDC_DELAY, "", 0, false, 255},
        {Page::IDC_TRANSPARENCY, "200", 0, true, 200},
        {Page::IDC_TRANSPARENCY, "300", 0, false, 200},
        {Page::IDC_LOAD_MODE, nullptr, 2, true, 2},
        {Page::IDC_SWITCH_EFFECT, nullptr, 7, true, 7},
        {Page::IDC_SWITCH_KEY, nullptr, 16, true, 16},
        {Page::IDC_SWITCH_KEY, nullptr, -1, false, 16},
        {Page::IDC_DYNAMIC_DATA, nullptr, 1, true, 1},
    };
    m_panel.LoadFromPage();
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        // The kind of control decides the call: typed text goes to OnTextChanged, the one check
        // box to OnChecked and list rows to OnSelected.
        if (c.pszTyped)
            Type(c.nId, c.pszTyped);
        else if (c.nId == Page::IDC_DYNAMIC_DATA)
            m_panel.OnChecked(c.nId, c.nSel);
        else
            m_panel.OnSelected(c.nId, c.nSel);
        // The stored value is read through the panel's own field table, looked up by control
        // number. A control missing from the table stops the test at the assertion before the null
        // pointer is used.
        const Page::PlainField* pField = nullptr;
        for (const Page::PlainField& field : Page::PlainFields())
            if (field.nId == c.nId)
                pField = &field;
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->get(m_doc), c.nStored) << c.nId << " " << (c.pszTyped ? c.pszTyped : "");
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bWritten) << c.nId;
    }
}

TEST_F(PagePanelTest, PageAreaOfPopupsAndOtherPages) {
    // Any page but a popup shows the whole panel, without a change to save.
    m_frame.m_nLcdWidth = 480;
    m_frame.m_nLcdHeight = 272;
    // A wrong area is set on purpose, so that loading has something to correct.
    m_doc.m_rcPage = CRect(5, 5, 10, 10);
    m_panel.LoadFromPage();
    // The right and bottom edges are the last pixels inside the panel: 480 - 1 and 272 - 1.
    EXPECT_EQ(m_doc.m_rcPage, CRect(0, 0, 479, 271));
    EXPECT_EQ(Shown(Page::IDC_RIGHT), 479);
    // The correction is not treated as an edit, so merely looking at such a page does not ask the
    // user to save it.
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_panel.State(Page::IDC_LEFT).bEnabled);

    // A popup with the automatic area: the box of the items wholly on the screen.
    m_doc.m_iPageType = 1;
    m_doc.m_cAutoRange = 1;
    // The right edge of 400 would fit the frame's 480 pixels but not the application's 320. The
    // automatic area therefore goes by the application's screen size.
    Add(std::make_unique<CBoxItem>(16, 300, 10, 400, 50));  // partly off the screen
    m_panel.LoadFromPage();
    // With no item wholly on the screen there is nothing to enclose, and all four edges become -1.
    EXPECT_EQ(m_doc.m_rcPage, CRect(-1, -1, -1, -1));
    // The corners of this item are given in reverse order. The expected box still starts at (10,
    // 20), so corners are sorted before they are joined.
    Add(std::make_unique<CBoxItem>(16, 40, 60, 10, 20));
    Add(std::make_unique<CBoxItem>(16, 100, 30, 120, 200));
    m_doc.SetModifiedFlag(FALSE);
    m_panel.LoadFromPage();
    // The box joins (10, 20)-(40, 60) with (100, 30)-(120, 200). The item reaching to 400 adds
    // nothing to it.
    EXPECT_EQ(m_doc.m_rcPage, CRect(10, 20, 120, 200));
    // Unlike the correction for other pages, a newly computed popup area counts as a change to
    // save.
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_panel.State(Page::IDC_LEFT).bEnabled);
    EXPECT_EQ(Shown(Page::IDC_BOTTOM), 200);

    // Typed corners, with the end checks when the end boxes lose the focus.
    m_doc.m_cAutoRange = 0;
    // With the automatic area off, loading keeps the box computed above. Its top of 20 is what the
    // typed bottom of 10 is later compared with.
    m_panel.LoadFromPage();
    Type(Page::IDC_LEFT, "50");
    // The end lies left of the start just typed, 40 against 50. The check waits until the box
    // loses the focus, so half-typed numbers raise no message.
    Type(Page::IDC_RIGHT, "40");
    m_panel.OnFocus(Page::IDC_RIGHT, false);
    Type(Page::IDC_RIGHT, "400");
    m_panel.OnFocus(Page::IDC_RIGHT, false);
    Type(Page::IDC_BOTTOM, "10");
    m_panel.OnFocus(Page::IDC_BOTTOM, false);
    // This is one more than the application's screen height of 240.
    Type(Page::IDC_BOTTOM, "241");
    m_panel.OnFocus(Page::IDC_BOTTOM, false);
    ASSERT_EQ(m_prompt.m_asked.size(), 4u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "页面的终点横坐标小于起点横坐标");
    EXPECT_EQ(m_prompt.m_asked[1].text, "页面的终点坐标超出屏宽度范围");
    EXPECT_EQ(m_prompt.m_asked[2].text, "页面的终点纵坐标小于起点纵坐标");
    EXPECT_EQ(m_prompt.m_asked[3].text, "页面的终点坐标超出屏高度范围");
    EXPECT_EQ(m_doc.m_rcPage, CRect(50, 20, 400, 241));  // the values stay as typed
}

TEST_F(PagePanelTest, FocusArmsTheAreaPicks) {
    m_panel.LoadFromPage();
    // The corner boxes arm a pick on the canvas: left and top arm the start corner, right the end
    // corner. Arming one disarms the other, so a click can't set both.
    m_panel.OnFocus(Page::IDC_LEFT, true);
    EXPECT_EQ(theApp.m_bPickRangeStart, 1);
    EXPECT_EQ(theApp.m_bPickRangeEnd, 0);
    m_panel.OnFocus(Page::IDC_RIGHT, true);
    EXPECT_EQ(theApp.m_bPickRangeStart, 0);
    EXPECT_EQ(theApp.m_bPickRangeEnd, 1);
    m_panel.OnFocus(Page::IDC_TOP, true);
    EXPECT_EQ(theApp.m_bPickRangeEnd, 0);
    // This switch lives in the application object and would outlast the test, which is why the
    // base fixture saves and restores it.
    m_panel.OnChecked(Page::IDC_PICK_AREA, FALSE);
    EXPECT_EQ(theApp.m_bPickPageRange, 0);
    EXPECT_FALSE(m_doc.IsModified());  // not part of the page
}

TEST_F(PagePanelTest, CancellingTheBackgroundPictureChangesNothing) {
    // The page starts as type 1, so that a type put back after the cancel can be told from the
    // default of 0.
    m_doc.m_iPageType = 1;
    m_panel.LoadFromPage();
    // The answer has to be scripted before type 2 is picked, because picking it opens the file
    // chooser at once.
    m_chooser.Cancel();
    m_panel.OnSelected(Page::IDC_PAGE_TYPE, 2);
    EXPECT_EQ(m_doc.m_iPageType, 1);
    // The user's pick has already moved the list, so the panel must set the row back to match the
    // page.
    EXPECT_EQ(m_panel.State(Page::IDC_PAGE_TYPE).nSel, 1);
    EXPECT_FALSE(m_doc.IsModified());
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
}

TEST_F(PagePanelTest, ABackgroundPictureOfTheScreensSizeMakesAPicturePage) {
    TempDir dir;
    const std::string wrong = dir.file("small.bmp");
    const std::string right = dir.file("back.bmp");
    // The two pictures share one colour and differ in size alone: 30 x 20 against the screen's 320
    // x 240. The size is thus what decides.
    ASSERT_TRUE(WriteFileBytes(wrong, Bmp24(30, 20, [](int, int) { return 0x123456u; }).Bytes()));
    ASSERT_TRUE(WriteFileBytes(right, Bmp24(320, 240, [](int, int) { return 0x123456u; }).Bytes()));
    m_panel.LoadFromPage();

    m_chooser.Answer(CString::FromUtf8(wrong));
    m_panel.OnSelected(Page::IDC_PAGE_TYPE, 2);
    EXPECT_EQ(m_doc.m_iPageType, 0);
    // A refused picture must leave nothing behind: no type, no loaded bitmap and no modified mark.
    EXPECT_TRUE(m_doc.m_arrBgBmp.IsEmpty());
    EXPECT_FALSE(m_doc.IsModified());

    m_chooser.Answer(CString::FromUtf8(right));
    m_panel.OnSelected(Page::IDC_PAGE_TYPE, 2);
    EXPECT_EQ(m_doc.m_iPageType, 2);
    ASSERT_EQ(m_doc.m_arrBgBmp.GetSize(), 1);
    EXPECT_FALSE(m_doc.m_strBgBmpName.IsEmpty());
    EXPECT_EQ(m_panel.State(Page::IDC_BG_PICTURE).arrRows.at(0), m_doc.m_strBgBmpName);
    EXPECT_TRUE(m_doc.IsModified());
    // A picture page opens the load mode and locks the picture list, as its picture comes from the
    // file chooser.
    EXPECT_TRUE(m_panel.State(Page::IDC_LOAD_MODE).bEnabled);
    EXPECT_FALSE(m_panel.State(Page::IDC_BG_PICTURE).bEnabled);

    // Another type.
    m_panel.OnSelected(Page::IDC_PAGE_TYPE, 3);
    EXPECT_EQ(m_doc.m_iPageType, 3);
}

TEST_F(PagePanelTest, ThePlaceholderRowIsNeverStoredAsAPictureName) {
    m_doc.m_iPageType = 3;
    // A name is stored first, so that choosing the placeholder row visibly clears it.
    m_doc.m_strBgBmpName = "old.bmp";
    m_panel.LoadFromPage();
    const ControlState& list = m_panel.State(Page::IDC_BG_PICTURE);
    ASSERT_FALSE(list.arrRows.empty());
    EXPECT_EQ(list.arrRows[0], CString(u8"请选择背景"));
    // Row 0 is a request to choose, not a picture. Selecting it empties the stored name, and that
    // counts as an edit.
    m_panel.OnSelected(Page::IDC_BG_PICTURE, 0);
    EXPECT_TRUE(m_doc.m_strBgBmpName.IsEmpty());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PagePanelTest, StoredTypesBeyondTheListKeepAPictureOrBecomeMainPages) {
    m_doc.m_iPageType = 5;
    m_panel.LoadFromPage();
    EXPECT_EQ(m_doc.m_iPageType, 0);
    EXPECT_EQ(m_panel.State(Page::IDC_PAGE_TYPE).nSel, 0);
    // The first load has rewritten the type to 0, so 5 must be set again for the case with a
    // picture.
    m_doc.m_iPageType = 5;
    m_doc.m_strBgBmpName = "pic.bmp";
    m_panel.LoadFromPage();
    EXPECT_EQ(m_doc.m_iPageType, 5);
    // The list shows row 3 while the page keeps type 5, so the row shown must not be written back
    // as the type on loading.
    EXPECT_EQ(m_panel.State(Page::IDC_PAGE_TYPE).nSel, 3);
}

TEST_F(PagePanelTest, RenameRules) {
    TempDir dir;
    const fs::path pagePath = dir.path() / "page1.pgs";
    // A rename moves the page's file, so the page has to exist on disk under the path it carries.
    ASSERT_TRUE(m_doc.OnSaveDocument(Path(pagePath)));
    m_doc.SetPathName(Path(pagePath));
    // The array takes over these objects, and the fixture's destructor frees them. The second
    // entry is there for the duplicate name case.
    m_frame.m_arrPages.Add(new CDocObj("page1.pgs", 0, 1));
    m_frame.m_arrPages.Add(new CDocObj("page3.pgs", 1, 1));
    // The project file is only ever rewritten, never made, by a rename.
    ASSERT_TRUE(WriteFileBytes((dir.path() / "demo.vproj").string(), {}));
    ASSERT_TRUE(project::WriteProjectFile(Path(dir.path() / "demo.vproj"), m_frame.m_arrPages));
    m_frame.m_strProjDir = Path(dir.path());
    m_frame.m_strProjFile = "demo.vproj";
    m_frame.m_bProjOpen = 1;
    m_panel.LoadFromPage();

    struct Refused {
        const char* pszName;
        const char* pszMessage;  // null: refused silently (the same name)
    };
    // The format message says what a page name must look like.
    const char* kFormat =
        "页面名称格式有误：页面名称要以“.pgs”结尾（例如 page2.pgs），不能含有“/”、“\\”或“..”。";
    // "PAGE1" counts as the current name because case is ignored and the extension may be left
    // out, so it is dropped without a message. "page2.Pgs" is refused for its mixed-case ending,
    // although "page2.PGS" is accepted further down.
    const Refused refused[] = {
        {"PAGE1", nullptr},
        {"page1.PGS", nullptr},
        {"page2.txt", kFormat},
        {"page2.Pgs", kFormat},
        {"../page2.pgs", kFormat},
        {"sub/page2.pgs", kFormat},
        {"page3.pgs", "页面名称已存在"},
    };
    for (const Refused& r : refused) {
        // The log is emptied for each name, so the size checked below counts the messages of this
        // name alone.
        m_prompt.m_asked.clear();
        Type(Page::IDC_NAME, r.pszName);
        m_panel.OnFocus(Page::IDC_NAME, false);
        EXPECT_EQ(m_doc.GetTitle(), CString("page1.pgs")) << r.pszName;
        if (r.pszMessage) {
            ASSERT_EQ(m_prompt.m_asked.size(), 1u) << r.pszName;
            EXPECT_EQ(m_prompt.m_asked[0].text, r.pszMessage);
        } else {
            EXPECT_TRUE(m_prompt.m_asked.empty()) << r.pszName;
        }
    }
    EXPECT_TRUE(fs::exists(pagePath));
    EXPECT_FALSE(m_doc.IsModified());

    // Typing alone renames nothing; leaving the box does.
    Type(Page::IDC_NAME, "page2.PGS");
    EXPECT_EQ(m_doc.GetTitle(), CString("page1.pgs"));
    // Losing the focus commits the name. The title, the file on disk, the document's path and the
    // project's list must all follow together, which the checks below go through one by one.
    m_panel.OnFocus(Page::IDC_NAME, false);
    EXPECT_EQ(m_doc.GetTitle(), CString("page2.PGS"));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_FALSE(fs::exists(pagePath));
    EXPECT_TRUE(fs::exists(dir.path() / "page2.PGS"));
    EXPECT_EQ(m_doc.GetPathName(), Path(dir.path() / "page2.PGS"));
    // The list is read back from disk into a separate array, which proves that the rename reached
    // the project file and not just the list in memory.
    CObArray stored;
    ASSERT_TRUE(project::ReadProjectFile(Path(dir.path() / "demo.vproj"), stored));
    ASSERT_EQ(stored.GetSize(), 2);
    EXPECT_EQ(dynamic_cast<CDocObj*>(stored[0])->m_strFileName, CString("page2.PGS"));
    EXPECT_EQ(dynamic_cast<CDocObj*>(stored[1])->m_strFileName, CString("page3.pgs"));
    // Reading made new objects that belong to this array, so they are freed apart from the frame's
    // list.
    project::FreePageList(stored);
}

TEST_F(PagePanelTest, BackgroundAndPenColours) {
    m_doc.m_clrBack = RGB(10, 20, 30);
    m_doc.m_cBackRow = 1;
    m_doc.m_cBackCol = 2;
    m_panel.LoadFromPage();
    // The code is the row and the column in hexadecimal: row 1 and column 2 give 0X12, and 127
    // twice gives 0X7F7F.
    EXPECT_EQ(m_panel.State(Page::IDC_BACK_CODE).strText, CString("0X12"));

    // OK without a palette click: the preset becomes a typed colour.
    BYTE cPresetRow = 0;
    // The step runs inside OnClicked further down, so the local variables it captures by reference
    // are still alive then.
    m_dialogs.m_changeClr.push_back([&](CChangeClrDlg& dlg) {
        cPresetRow = dlg.m_cRow;
        dlg.OnOK();
        return IDOK;
    });
    m_panel.OnClicked(Page::IDC_BACK_PICK);
    EXPECT_EQ(cPresetRow, 1);
    // The colour itself stays the same. What changes is the palette position, which becomes 127
    // and 127, the pair that marks a typed colour.
    EXPECT_EQ(m_doc.m_clrBack, RGB(10, 20, 30));
    EXPECT_EQ(m_doc.m_cBackRow, 127);
    EXPECT_EQ(m_doc.m_cBackCol, 127);
    EXPECT_EQ(m_panel.State(Page::IDC_BACK_CODE).strText, CString("0X7F7F"));
    EXPECT_TRUE(m_doc.IsModified());

    // The pen colour: a palette pick, no typing offered.
    bool bTypingOffered = true;
    m_dialogs.m_changeClr.push_back([&](CChangeClrDlg& dlg) {
        bTypingOffered = dlg.m_bRgbEntry != 0;
        dlg.OnLButtonDown(SquareCentre(256, 0, 3));
        dlg.OnOK();
        return IDOK;
    });
    m_panel.OnClicked(Page::IDC_PEN_PICK);
    EXPECT_FALSE(bTypingOffered);
    EXPECT_EQ(m_doc.m_clrPen, RGB(0, 0, 255));
    EXPECT_EQ(m_panel.State(Page::IDC_PEN_CODE).strText, CString("0X03"));
    EXPECT_EQ(m_panel.State(Page::IDC_PEN_SWATCH).clr, RGB(0, 0, 255));

    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    // Both scripted steps are used up by now, and an empty script answers with Cancel.
    m_panel.OnClicked(Page::IDC_BACK_PICK);
    EXPECT_EQ(m_doc.m_cBackRow, 127);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PagePanelTest, EveryPageEditMarksThePageModified) {
    // One edit of each kind; each must leave the page modified.
    const std::function<void(Page&)> edits[] = {
        [](Page& p) { p.OnSelected(Page::IDC_PAGE_TYPE, 1); },
        [](Page& p) { p.OnChecked(Page::IDC_AUTO_AREA, TRUE); },
        [](Page& p) { p.OnChecked(Page::IDC_BG_TRANSPARENT, TRUE); },
        [](Page& p) { p.OnTextChanged(Page::IDC_TOP, CString("3")); },
        [](Page& p) { p.OnTextChanged(Page::IDC_DELAY, CString("3")); },
        [](Page& p) { p.OnSelected(Page::IDC_SWITCH_EFFECT, 1); },
    };
    m_panel.LoadFromPage();
    // The edits pile up on one page: the first makes it a popup, and the area edits after it act
    // on that popup. The flag is cleared each round, as one mark would otherwise hide a later edit
    // that sets none.
    for (size_t i = 0; i < std::size(edits); ++i) {
        m_doc.SetModifiedFlag(FALSE);
        edits[i](m_panel);
        EXPECT_TRUE(m_doc.IsModified()) << i;
    }
    EXPECT_EQ(m_doc.m_bBgTransparent, 1);
    EXPECT_EQ(m_doc.m_cAutoRange, 1);
}

TEST_F(PagePanelTest, WithoutAPageNothingIsWrittenAndThePanelHides) {
    // The bar is shown first, so that the check at the end sees it being hidden and not merely
    // never shown.
    m_frame.ShowControlBar(Page::IDD, TRUE);
    m_frame.m_pActivePage = nullptr;
    m_panel.OnTextChanged(Page::IDC_DELAY, CString("7"));
    // 10 is the delay the page had from the start, so the typed 7 was dropped.
    EXPECT_EQ(m_doc.m_nShowDelay, 10);
    m_panel.LoadFromPage();
    EXPECT_FALSE(m_frame.IsBarVisible(Page::IDD));
}
