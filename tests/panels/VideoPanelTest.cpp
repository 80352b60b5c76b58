// The video panel on a page with a real video: loading the item, choosing its JPEG list with the
// list's size as the display counts it, clearing it, the list's lines, the jump page, the
// picture source, stored edits marking the page, and edits that never reach an item the panel
// no longer shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "panels/VideoPropertyBar.h"
#include "pictures/VideoObj.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

using Video = CVideoPropertyBar;

// Fixture for a panel that edits the selected video of the active page. Items go through Add into
// the page's list, and Load selects one and fills the panel from it. File dialogs are answered by
// m_files, so a test has to script the answer before the click that asks for it.
class VideoPanelTest : public PicturePanelTest {
protected:
    VideoPanelTest() { theApp.m_hasLogo = 0; }

    // The size matters to the tests that check the frame: the item takes its extent from the
    // picture, so the 40 by 30 first.jpg placed at (10, 20) ends at (50, 50).
    CString Jpeg(const char* pszName, int w, int h) {
        const std::string path = m_dir.file(pszName);
        EXPECT_TRUE(WriteJpegFile(path, w, h, 0xFF20C040u));
        return CString(path.c_str());
    }
    // A list file of n bytes in the folder "clips".
    CString ListFile(const char* pszName, size_t n) {
        // An existing folder is no error here, so a test can call this repeatedly. Writing the
        // same name again replaces the file, which is how a test changes a listed file's size
        // afterwards.
        std::filesystem::create_directories(m_dir.file("clips"));
        const std::string path = m_dir.file(std::string("clips/") + pszName);
        EXPECT_TRUE(WriteFileBytes(path, std::vector<BYTE>(n, 0x5A)));
        return CString(path.c_str());
    }
    // Add takes over the item; the pointer returned is only borrowed and stays useful as long as
    // the page's list keeps the item.
    CItemVideo* AddVideo(int x, int y) {
        return static_cast<CItemVideo*>(
            Add(std::make_unique<CItemVideo>(x, y, Jpeg("first.jpg", 40, 30))));
    }
    // The flag is cleared last because loading a video can itself mark the page as modified. A
    // later check of the flag then sees the test's own edit only.
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // Gives null when the pooled object is not a CVideoObj, so a test should check the result once
    // before it reads sizes through it.
    static CVideoObj* ObjectOf(const CItemBase& item) {
        return dynamic_cast<CVideoObj*>(pictureitem::PoolObject(item.m_iBmpIndex));
    }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }

    CScriptedFileChooser m_files;
    Video m_panel;
};

}  // namespace

TEST_F(VideoPanelTest, OpeningThePanelOnAVideoMarksItsPageAsAVideoPage) {
    AddVideo(10, 20);
    // Both values are reset after the item is added, so that whatever changes them below can only
    // be the load.
    m_doc.m_cVideoPage = 0;
    m_doc.SetModifiedFlag(FALSE);
    Select(0);
    m_panel.LoadFromItem();
    // The page then sends no clear-screen command, and the change is saved with it.
    EXPECT_EQ(m_doc.m_cVideoPage, 1);
    EXPECT_TRUE(m_doc.IsModified());
    // Opening it again changes nothing more.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.LoadFromItem();
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(VideoPanelTest, AddingChoosesTheWholeListAndMeasuresItsSize) {
    CItemVideo* pVideo = AddVideo(10, 20);
    // A list is already there, to show that adding replaces it: "old;" must not survive in front
    // of the new titles.
    pVideo->m_strPicList = "old;";
    pVideo->picsCnt = 1;
    Load(0);
    ASSERT_NE(ObjectOf(*pVideo), nullptr);

    // 32 + 1000, then 4 more up to 1056, + 2004 = 3060, 4 more up to 3072, + 52 = 3124; a file
    // that cannot be opened is left out of the list, the count and the size.
    m_files.AnswerMany({ListFile("a.jpg", 1000), CString(m_dir.file("clips/gone.jpg").c_str()),
                        ListFile("b.jpg", 2001), ListFile("c.jpg", 50)});
    m_panel.OnClicked(Video::IDC_ADD);
    ASSERT_EQ(m_files.m_asked.size(), 1u);
    EXPECT_TRUE(m_files.m_asked[0].bMultiple);
    EXPECT_EQ(m_files.m_asked[0].filterUtf8, "JPEG图像|*.jpg||");
    // Each title is stored without its extension and closed by a semicolon. The missing gone.jpg
    // leaves no gap between a and b, and the count agrees with the titles.
    EXPECT_EQ(pVideo->m_strPicList, "a;b;c;");
    EXPECT_EQ(pVideo->picsCnt, 3);
    // File lengths are rounded up to a multiple of 4 (2001 to 2004, 50 to 52), and the start of
    // each following file to a multiple of 32 (1036 to 1056, 3064 to 3072). Nothing is padded
    // after the last file.
    EXPECT_EQ(ObjectOf(*pVideo)->m_iVideoSize, 3124);
    EXPECT_EQ(pVideo->m_strPicDir, CString(m_dir.file("clips").c_str()));
    EXPECT_EQ(Rows(Video::IDC_LIST), (std::vector<CString>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(m_doc.IsModified());

    // The image build counts the files as they are then.
    ListFile("c.jpg", 60);
    // The stored size goes stale when a file changes on disk, and this call measures again from
    // the same list: c.jpg now has 60 bytes, so the total goes from 3124 to 3132.
    ObjectOf(*pVideo)->GetDataSizeForDoc();
    EXPECT_EQ(ObjectOf(*pVideo)->m_iVideoSize, 3072 + 60);

    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    m_files.Cancel();
    m_panel.OnClicked(Video::IDC_ADD);
    EXPECT_EQ(pVideo->m_strPicList, "a;b;c;");
    EXPECT_FALSE(m_doc.IsModified());

    // Delete takes the whole list, whatever is chosen.
    m_panel.OnSelected(Video::IDC_LIST, 1);
    m_panel.OnClicked(Video::IDC_DELETE);
    EXPECT_EQ(pVideo->m_strPicList, "");
    EXPECT_EQ(pVideo->picsCnt, 0);
    EXPECT_EQ(ObjectOf(*pVideo)->m_iVideoSize, 0);
    EXPECT_TRUE(Rows(Video::IDC_LIST).empty());
    EXPECT_TRUE(m_doc.IsModified());
}

// Only a semicolon completes a title, so "a;b;c" loses its c. An empty title ends the reading,
// which is why ";a;" gives no lines although a is closed.
TEST_F(VideoPanelTest, TheListShowsEachTitleThatASemicolonCloses) {
    struct Case {
        const char* pszList;
        std::vector<CString> lines;
    };
    const Case cases[] = {
        {"a;b;c", {"a.jpg", "b.jpg"}},
        {"a;b;c;", {"a.jpg", "b.jpg", "c.jpg"}},
        {";a;", {}},
        {"a", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const CStringArray lines = Video::ListLines(c.pszList);
        EXPECT_EQ(std::vector<CString>(lines.begin(), lines.end()), c.lines) << c.pszList;
    }
}

TEST_F(VideoPanelTest, LoadShowsTheItemAndTheJumpPageStoresLowerCaseNames) {
    CZarnDoc other;
    other.SetTitle("Second.PGS");
    theApp.AddDocument(&other);
    // Declared after the page, so it is destroyed first: the application forgets the pointer
    // before the page on the stack goes away.
    struct RemoveOther {
        CZarnDoc* p;
        ~RemoveOther() { theApp.RemoveDocument(p); }
    } guard{&other};

    CItemVideo* pVideo = AddVideo(10, 20);
    pVideo->m_strName = "ID_VIDEO_7";
    pVideo->iShowStyle = 2;
    pVideo->videoDelays = 9;
    pVideo->bRunStart = 0;
    pVideo->m_bShow = 1;
    // Written in another case than the title "Second.PGS", to show that the target page is found
    // regardless of case.
    pVideo->m_strToPage = "SECOND.pgs";
    pVideo->m_cKeyTrigger = 3;
    pVideo->m_strPicList = "x;y;";
    pVideo->m_iListSel = 1;
    Load(0);
    EXPECT_EQ(m_panel.State(Video::IDC_LEFT).strText, "10");
    // The right edge is derived: left 10 plus the picture's width of 40.
    EXPECT_EQ(m_panel.State(Video::IDC_RIGHT).strText, "50");
    EXPECT_EQ(m_panel.State(Video::IDC_NAME).strText, "ID_VIDEO_7");
    EXPECT_EQ(m_panel.State(Video::IDC_SHOW_STYLE).nSel, 2);
    EXPECT_EQ(m_panel.State(Video::IDC_DELAY).strText, "9");
    EXPECT_FALSE(m_panel.State(Video::IDC_RUN_START).bCheck);
    EXPECT_TRUE(m_panel.State(Video::IDC_SHOW).bCheck);
    EXPECT_EQ(m_panel.State(Video::IDC_KEY).nSel, 3);
    EXPECT_EQ(m_panel.State(Video::IDC_LIST).nSel, 1);
    EXPECT_EQ(Rows(Video::IDC_TO_PAGE),
              (std::vector<CString>{CString(u8"无"), "main.pgs", "Second.PGS"}));
    // Row 0 stands for no page, so the second document is row 2. Loading also writes that row back
    // into the item, as the next check shows.
    EXPECT_EQ(m_panel.State(Video::IDC_TO_PAGE).nSel, 2);
    EXPECT_EQ(pVideo->m_wToPageSel, 2);

    // The row shows the title as it is, but the item stores it in lower case. Row 0 has no title
    // to store and writes the fixed word TO_NO_PAGE instead.
    m_panel.OnSelected(Video::IDC_TO_PAGE, 2);
    EXPECT_EQ(pVideo->m_strToPage, "second.pgs");
    EXPECT_TRUE(m_doc.IsModified());
    m_panel.OnSelected(Video::IDC_TO_PAGE, 0);
    EXPECT_EQ(pVideo->m_strToPage, "TO_NO_PAGE");
    EXPECT_EQ(pVideo->m_wToPageSel, 0);
}

TEST_F(VideoPanelTest, TheSdCardSourceDisablesTheListButtons) {
    CItemVideo* pVideo = AddVideo(10, 20);
    pVideo->m_strPicList = "a;";
    Load(0);
    EXPECT_TRUE(m_panel.State(Video::IDC_FLASH).bCheck);
    EXPECT_FALSE(m_panel.State(Video::IDC_SD_FILE).bEnabled);

    // Choosing one source has to clear the other's check, switch the list controls off and switch
    // the file field on; choosing flash again further down reverses this.
    m_panel.OnChecked(Video::IDC_SD_CARD, TRUE);
    EXPECT_EQ(pVideo->m_iResource, 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_panel.m_iAddEnabled, 0);
    EXPECT_FALSE(m_panel.State(Video::IDC_FLASH).bCheck);
    for (UINT nId : {Video::IDC_ADD, Video::IDC_DELETE, Video::IDC_LIST})
        EXPECT_FALSE(m_panel.State(nId).bEnabled) << nId;
    EXPECT_TRUE(m_panel.State(Video::IDC_SD_FILE).bEnabled);
    // The list stays as it was, and the disabled buttons do nothing.
    m_panel.OnClicked(Video::IDC_DELETE);
    // No answer is scripted, and the empty m_asked below proves that the click did not even open
    // the dialog.
    m_panel.OnClicked(Video::IDC_ADD);
    EXPECT_EQ(pVideo->m_strPicList, "a;");
    EXPECT_TRUE(m_files.m_asked.empty());

    m_panel.OnChecked(Video::IDC_FLASH, TRUE);
    EXPECT_EQ(pVideo->m_iResource, 0);
    EXPECT_TRUE(m_panel.State(Video::IDC_ADD).bEnabled);
    EXPECT_FALSE(m_panel.State(Video::IDC_SD_FILE).bEnabled);
}

TEST_F(VideoPanelTest, StoredEditsMarkThePageAndWriteTheirFields) {
    CItemVideo* pVideo = AddVideo(10, 20);
    Load(0);
    // Each row holds a control, its input and whether the page must end up marked. "#1" and "#4"
    // choose a row by its index, and nullptr goes with controls that take no text. The rejected
    // "x" and "1a" come after valid input, so the checks below also show that the earlier 30 and
    // 12 were kept.
    ExpectEditsMarkPage(m_panel, {{Video::IDC_LEFT, "30", true},
                                  {Video::IDC_LEFT, "x", false},
                                  {Video::IDC_NAME, "ID_CLIP", true},
                                  {Video::IDC_DELAY, "12", true},
                                  {Video::IDC_DELAY, "1a", false},
                                  {Video::IDC_CLICK_FUNC, "clip_click()", true},
                                  {Video::IDC_ADDR_BYTES, "40", true},
                                  {Video::IDC_SEQ_BYTE, "2", true},
                                  {Video::IDC_SHOW_STYLE, "#1", true},
                                  {Video::IDC_KEY, "#4", true},
                                  {Video::IDC_SHOW, nullptr, true},
                                  {Video::IDC_RUN_START, nullptr, true},
                                  {Video::IDC_SD_FILE, "clip.avi", false},
                                  {Video::IDC_BROWSE, nullptr, false}});
    // A new left edge moves the frame and keeps its size: x goes from 10 to 30, so the right edge
    // goes from 50 to 70, while top and bottom stay.
    EXPECT_EQ(pVideo->m_ptTopLeft, CPoint(30, 20));
    EXPECT_EQ(pVideo->m_ptBottomRight, CPoint(70, 50));
    EXPECT_EQ(m_panel.State(Video::IDC_RIGHT).strText, "70");
    EXPECT_EQ(pVideo->m_strName, "ID_CLIP");
    EXPECT_EQ(pVideo->videoDelays, 12);
    EXPECT_EQ(pVideo->m_strClickFunc, "clip_click()");
    EXPECT_EQ(pVideo->m_iAddrBytes, 40);
    EXPECT_EQ(pVideo->m_iSeqByte, 2);
    EXPECT_EQ(pVideo->iShowStyle, 1);
    EXPECT_EQ(pVideo->m_cKeyTrigger, 4);
    EXPECT_EQ(pVideo->m_bShow, 1);
    EXPECT_EQ(pVideo->bRunStart, 1);
}

TEST_F(VideoPanelTest, NoEditReachesAnItemThePanelNoLongerShows) {
    CItemVideo* pVideo = AddVideo(10, 20);
    pVideo->m_strName = "ID_HERE";
    Load(0);

    // The page closes: another page with a selected video becomes active, and the panel stays.
    CZarnDoc other;
    other.SetTitle("other");
    auto pOther = std::make_unique<CItemVideo>(5, 5, Jpeg("o.jpg", 8, 8));
    // Taken before the move below, which leaves pOther empty.
    CItemVideo* pOtherVideo = pOther.get();
    pOtherVideo->m_strName = "ID_THERE";
    other.GetCurrentList().Add(std::move(pOther));
    other.m_iSelIndex = 0;
    m_frame.m_pActivePage = &other;
    // Destroyed before the other page, so the frame never keeps a pointer to a page that is gone,
    // even while the fixture is torn down.
    struct Restore {
        CCanvasTestFrame& frame;
        CZarnDoc* pDoc;
        ~Restore() { frame.m_pActivePage = pDoc; }
    } restore{m_frame, &m_doc};

    Type(m_panel, Video::IDC_NAME, "ID_NEW");
    m_panel.OnSelected(Video::IDC_SHOW_STYLE, 2);
    // A valid file is on offer, so an empty list afterwards means that the click was refused and
    // not that there was nothing to add.
    m_files.AnswerMany({ListFile("a.jpg", 10)});
    m_panel.OnClicked(Video::IDC_ADD);
    EXPECT_EQ(pOtherVideo->m_strName, "ID_THERE");
    EXPECT_EQ(pOtherVideo->iShowStyle, 0);
    EXPECT_EQ(pOtherVideo->m_strPicList, "");
    EXPECT_EQ(pVideo->m_strName, "ID_HERE");
    EXPECT_FALSE(other.IsModified());

    // No page at all.
    m_frame.m_pActivePage = nullptr;
    Type(m_panel, Video::IDC_NAME, "ID_NEW");
    EXPECT_EQ(pVideo->m_strName, "ID_HERE");

    // Loaded anew, the panel edits the item it shows.
    m_frame.m_pActivePage = &other;
    // Loading ties the panel to the selected item of the page now active, and from here the same
    // edit that was dropped above goes through.
    m_panel.LoadFromItem();
    Type(m_panel, Video::IDC_NAME, "ID_NEW");
    EXPECT_EQ(pOtherVideo->m_strName, "ID_NEW");
    other.SetModifiedFlag(FALSE);
}
