// The project's pages with real page files in a temporary project folder: opening (with the
// old ".pg" names), the open and save project commands, moving entries, the colour count of
// all pages, the download order and the logo mode.

#include <cstdio>
#include <map>
#include <memory>

#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "tests/document/PageList.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/pictures/BmpFixture.h"

namespace {

// A main frame whose windows are page documents kept by the frame.
class CPageWindows : public CMainFrame {
public:
    // The path is recorded before the file is tried, so m_opened counts failed attempts too. A
    // page that cannot be read is destroyed on return and never reaches the application's open
    // list. The pointer handed out is borrowed from m_docs.
    CZarnDoc* OpenPageDocument(const CString& strPath) override {
        m_opened.push_back(strPath);
        auto pDoc = std::make_unique<CZarnDoc>();
        if (!pDoc->OnOpenDocument(strPath))
            return nullptr;
        pDoc->SetPathName(strPath);
        theApp.TakeProjectEntry(pDoc.get());  // as every read in the designer
        theApp.AddDocument(pDoc.get());
        m_docs.push_back(std::move(pDoc));
        return m_docs.back().get();
    }
    // OnCloseDocument has to run while the document still exists; the erase then destroys it, and
    // pointers to it are invalid afterwards.
    void ClosePageDocument(CZarnDoc* pDoc) override {
        pDoc->OnCloseDocument();
        std::erase_if(m_docs, [pDoc](const auto& p) { return p.get() == pDoc; });
    }
    // An empty m_strChosen plays the cancelled dialog and leaves *pPath as it was.
    BOOL ChooseProjectFile(const CString&, CString* pPath) override {
        if (m_strChosen.IsEmpty())
            return FALSE;
        *pPath = m_strChosen;
        return TRUE;
    }
    void ClearPageList() override { m_list.clear(); }
    void AddPageToList(const CString& strName) override { m_list.push_back(strName); }

    // Owns the documents, while the application's open list holds plain pointers to them.
    std::vector<std::unique_ptr<CZarnDoc>> m_docs;
    std::vector<CString> m_opened;
    std::vector<CString> m_list;
    CString m_strChosen;
};

class ProjectPagesTest : public PagesTest {
protected:
    // The base constructor has already made m_frame the main window. This one takes its place,
    // with the same folder and panel size, so that opening and closing pages goes through the
    // overrides above.
    ProjectPagesTest() {
        m_windows.m_strProjDir = m_frame.m_strProjDir;
        m_windows.m_nLcdWidth = 8;
        m_windows.m_nLcdHeight = 6;
        theApp.m_pMainWnd = &m_windows;
    }
    // Runs before the base destructor, so the documents go while the document services are still
    // installed. The page entries are plain pointers made with new and are freed separately.
    ~ProjectPagesTest() override {
        m_windows.m_docs.clear();
        project::FreePageList(m_windows.m_arrPages);
    }

    // A page file name in the project folder, of type nType, with a number of items.
    void WritePage(const std::string& file, int nType = 0) {
        // The document lives only for this call; the tests want its file, not an open page. A
        // failed assertion here leaves just this helper, and the test goes on.
        CZarnDoc doc;
        doc.OnNewDocument();
        doc.m_iPageType = nType;
        ASSERT_TRUE(doc.OnSaveDocument(m_dir.file(file).c_str()));
    }
    void WriteProject(const std::string& file, const std::vector<std::string>& pages) {
        // WriteProjectFile needs an existing file, so an empty one is made first.
        WriteFileBytes(m_dir.file(file), {});
        PageList list;
        int n = 0;
        for (const std::string& p : pages)
            list.arr.Add(new CDocObj(p.c_str(), n++, 1));
        ASSERT_TRUE(project::WriteProjectFile(m_dir.file(file).c_str(), list.arr));
    }
    // The names in the project's list, which also include pages whose file could not be opened;
    // OpenNames gives the documents that really are open.
    std::vector<CString> Entries() const {
        std::vector<CString> names;
        for (CObject* p : m_windows.m_arrPages)
            names.push_back(static_cast<CDocObj*>(p)->m_strFileName);
        return names;
    }
    std::vector<CString> OpenNames() const {
        std::vector<CString> names;
        for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
            names.push_back(pDoc->GetPageFileName());
        return names;
    }

    CPageWindows m_windows;
};

bool WriteEmpty(const std::string& path) {
    return WriteFileBytes(path, {});
}

// An "s" is appended to the old name after its outer blanks are trimmed, so " LOGO.PG " becomes
// "LOGO.PGs" with mixed case. The pass that renames returns FALSE and opens nothing, so the caller
// has to call again.
TEST_F(ProjectPagesTest, OldPageNamesAreRenamedInTwoPasses) {
    WritePage("main.pgs");
    WritePage("LOGO.PGS", 2);
    m_windows.m_arrPages.Add(new CDocObj("main.pg", 3, 1));
    m_windows.m_arrPages.Add(new CDocObj(" LOGO.PG ", 4, 1));

    EXPECT_FALSE(theApp.OpenProjectPages());
    EXPECT_EQ(Entries(), (std::vector<CString>{"main.pgs", "LOGO.PGs"}));
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    // The second pass opens both; "LOGO.PGs" is the file "LOGO.PGS".
    EXPECT_TRUE(theApp.OpenProjectPages());
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 2u);
}

TEST_F(ProjectPagesTest, OpensPagesInOrderAndSkipsOnesThatFail) {
    WritePage("main.pgs");
    WritePage("LOGO.PGS", 2);
    m_windows.m_arrPages.Add(new CDocObj("main.pg", 3, 1));
    m_windows.m_arrPages.Add(new CDocObj("gone.pgs", 9, 1));
    m_windows.m_arrPages.Add(new CDocObj("LOGO.PG", 4, 1));

    // The renaming pass leaves "gone.pgs" alone, as it already has the new ending.
    EXPECT_FALSE(theApp.OpenProjectPages());
    EXPECT_EQ(Entries(), (std::vector<CString>{"main.pgs", "gone.pgs", "LOGO.PGs"}));
    // Drops messages from the first pass, so the count below covers the second one alone.
    m_prompt.m_asked.clear();
    EXPECT_TRUE(theApp.OpenProjectPages());
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    EXPECT_EQ(m_windows.m_list, (std::vector<CString>{"main.pgs", "gone.pgs", "LOGO.PGs"}));
    CZarnDoc* pMain = theApp.m_arrOpenDocs[0];
    CZarnDoc* pLogo = theApp.m_arrOpenDocs[1];
    // The page number comes from the entry, which was made with 3.
    EXPECT_EQ(pMain->m_nPageNo, 3);
    EXPECT_EQ(pMain->m_nPageIndex, 0);
    EXPECT_EQ(pMain->m_bInProject, 1);
    EXPECT_EQ(pLogo->m_nPageNo, 4);
    // The page index is the position in the project's list, not among the open pages: the logo is
    // the second open document but the third entry.
    EXPECT_EQ(pLogo->m_nPageIndex, 2);
    EXPECT_EQ(pLogo->m_bInProject, 1);       // every page of the list is the project's
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);  // the page that failed reported itself

    // A second call finds the open pages open.
    const size_t nOpened = m_windows.m_opened.size();
    EXPECT_TRUE(theApp.OpenProjectPages());
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    EXPECT_EQ(m_windows.m_opened.size(), nOpened + 1);  // only the missing one is tried again
}

TEST_F(ProjectPagesTest, LogoModeAndPageOrder) {
    WritePage("logo.pgs", 2);
    WritePage("main.pgs");
    m_windows.m_arrPages.Add(new CDocObj("logo.pgs", 0, 1));
    m_windows.m_arrPages.Add(new CDocObj("main.pgs", 1, 1));
    // Nothing is open yet and the page order is empty, which gives mode 0.
    EXPECT_EQ(theApp.GetLogoMode(), 0);
    ASSERT_TRUE(theApp.OpenProjectPages());
    theApp.m_arrOpenDocs.front()->m_iPageType = 2;
    // Opening the pages filled the order from the project's list, in the same sequence.
    ASSERT_EQ(theApp.m_arrPageOrder.GetSize(), 2);
    EXPECT_EQ(theApp.m_arrPageOrder[0], "logo.pgs");
    // The logo comes first and another page follows it.
    EXPECT_EQ(theApp.GetLogoMode(), 1);
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Add("logo.pgs");
    // With the logo as the only page in the order the mode is 17 instead of 1.
    EXPECT_EQ(theApp.GetLogoMode(), 17);
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Add("main.pgs");
    // The order decides here: the logo page is still open, but the order no longer names it.
    EXPECT_EQ(theApp.GetLogoMode(), 0);
    // Filled only while empty.
    theApp.InitPageOrder();
    EXPECT_EQ(theApp.m_arrPageOrder.GetSize(), 1);
    theApp.m_arrOpenDocs.front()->m_iPageType = 1;
    theApp.m_arrPageOrder[0] = "LOGO";
    // While the first open page is of type 1, an order entry "LOGO" does not bring the logo mode
    // back.
    EXPECT_EQ(theApp.GetLogoMode(), 0);
}

// The first argument chooses the direction, TRUE towards the start; the second sends the entry all
// the way instead of one step; the third is its position. A move closes and reopens pages, so
// unsaved changes and loaded settings have to survive it.
TEST_F(ProjectPagesTest, MovePageEntry) {
    for (const char* name : {"a.pgs", "b.pgs", "c.pgs"}) {
        WritePage(name);
        m_windows.m_arrPages.Add(new CDocObj(name, 0, 1));
    }
    m_windows.m_strProjFile = "p.vproj";
    ASSERT_TRUE(WriteEmpty(m_dir.file("config.properties")));
    theApp.LoadConfigProperties();
    theApp.SetConfigValue("baud", "9600");
    ASSERT_TRUE(theApp.OpenProjectPages());

    // A single step past either end is refused: the last entry cannot go down, nor the first one
    // up.
    EXPECT_FALSE(theApp.MovePageEntry(FALSE, FALSE, 2));
    EXPECT_FALSE(theApp.MovePageEntry(TRUE, FALSE, 0));
    EXPECT_EQ(Entries(), (std::vector<CString>{"a.pgs", "b.pgs", "c.pgs"}));

    theApp.m_arrOpenDocs[1]->SetModifiedFlag();
    // Changed in memory only, so the value can be found after the move only if the page was saved
    // before it was closed.
    theApp.m_arrOpenDocs[1]->m_nShowDelay = 33;
    EXPECT_TRUE(theApp.MovePageEntry(FALSE, FALSE, 1));
    EXPECT_EQ(Entries(), (std::vector<CString>{"a.pgs", "c.pgs", "b.pgs"}));
    // The open documents have to follow the new order of the entries, not just the list.
    EXPECT_EQ(OpenNames(), (std::vector<CString>{"a.pgs", "c.pgs", "b.pgs"}));
    EXPECT_EQ(theApp.m_arrOpenDocs[2]->m_nShowDelay, 33);  // saved before closing
    // Entry 2 goes straight to the front and the others move back by one: a, c, b becomes b, a, c.
    EXPECT_TRUE(theApp.MovePageEntry(TRUE, TRUE, 2));
    EXPECT_EQ(Entries(), (std::vector<CString>{"b.pgs", "a.pgs", "c.pgs"}));
    // Moving the first entry to the front changes nothing but still returns TRUE, unlike the
    // refused single step.
    EXPECT_TRUE(theApp.MovePageEntry(TRUE, TRUE, 0));
    EXPECT_EQ(Entries(), (std::vector<CString>{"b.pgs", "a.pgs", "c.pgs"}));
    // The project's settings stay loaded.
    EXPECT_EQ(theApp.GetConfigValue("baud"), "9600");
}

TEST_F(ProjectPagesTest, OpenProjectAsksAndCancelLeavesTheOldProject) {
    WritePage("a.pgs");
    WriteProject("old.vproj", {"a.pgs"});
    ASSERT_TRUE(theApp.OpenProjectFile(m_dir.file("old.vproj").c_str()));
    ASSERT_EQ(OpenNames(), std::vector<CString>{"a.pgs"});
    EXPECT_EQ(m_windows.m_strProjFile, "old.vproj");
    EXPECT_EQ(m_windows.m_bProjOpen, 1);

    WritePage("b.pgs");
    WriteProject("new.vproj", {"b.pgs"});
    CZarnDoc* pA = theApp.m_arrOpenDocs[0];
    // Without the modified flag there would be no save question for the Cancel answer further
    // down.
    pA->SetModifiedFlag();
    pA->m_nShowDelay = 44;

    // No to the close question, a cancelled dialog, Cancel to the save question: nothing moves.
    m_prompt.Answer(IDNO);
    EXPECT_FALSE(theApp.OnOpenProject());
    // Yes this time, but m_strChosen is still empty, so the file dialog counts as cancelled.
    m_prompt.Answer(IDYES);
    EXPECT_FALSE(theApp.OnOpenProject());
    m_windows.m_strChosen = m_dir.file("new.vproj").c_str();
    // The answers are used up in order: Yes to closing, then Cancel to saving the changed page.
    m_prompt.Answer(IDYES);
    m_prompt.Answer(IDCANCEL);
    EXPECT_FALSE(theApp.OnOpenProject());
    EXPECT_EQ(OpenNames(), std::vector<CString>{"a.pgs"});
    EXPECT_EQ(Entries(), std::vector<CString>{"a.pgs"});
    EXPECT_EQ(m_windows.m_strProjFile, "old.vproj");
    // The page must keep its unsaved change after the cancelled attempt.
    EXPECT_TRUE(pA->IsModified());

    // Yes: the page is saved, the old project file written, the new project opened.
    m_windows.m_arrPages.Add(new CDocObj("extra.pgs", 5, 1));
    m_prompt.Answer(IDYES);
    m_prompt.Answer(IDYES);
    EXPECT_TRUE(theApp.OnOpenProject());
    // The old page has been closed by now, so pA must not be used from here on.
    EXPECT_EQ(OpenNames(), std::vector<CString>{"b.pgs"});
    EXPECT_EQ(m_windows.m_strProjFile, "new.vproj");
    EXPECT_EQ(Entries(), std::vector<CString>{"b.pgs"});
    PageList old;
    ASSERT_TRUE(project::ReadProjectFile(m_dir.file("old.vproj").c_str(), old.arr));
    EXPECT_EQ(old.arr.GetSize(), 2);
    // Reads the page back from disk, which shows that Yes to the save question stored the new
    // delay.
    CZarnDoc check;
    ASSERT_TRUE(check.OnOpenDocument(m_dir.file("a.pgs").c_str()));
    EXPECT_EQ(check.m_nShowDelay, 44);
}

TEST_F(ProjectPagesTest, UnreadableProjectFileIsReported) {
    WritePage("a.pgs");
    WriteProject("old.vproj", {"a.pgs"});
    ASSERT_TRUE(theApp.OpenProjectFile(m_dir.file("old.vproj").c_str()));
    // The bytes announce five entries and then break off in the middle of the first one.
    ASSERT_TRUE(WriteFileBytes(m_dir.file("bad.vproj"), {0x05, 0x00, 0xFF}));
    m_prompt.m_asked.clear();
    EXPECT_FALSE(theApp.OpenProjectFile(m_dir.file("bad.vproj").c_str()));
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    // The file is read before the current project is given up, so a failure leaves the old pages
    // open and the old file name in place.
    EXPECT_EQ(OpenNames(), std::vector<CString>{"a.pgs"});
    EXPECT_EQ(m_windows.m_strProjFile, "old.vproj");
}

TEST_F(ProjectPagesTest, SaveProjectAndColourCount) {
    WritePage("a.pgs");
    WriteProject("p.vproj", {"a.pgs"});
    ASSERT_TRUE(theApp.OpenProjectFile(m_dir.file("p.vproj").c_str()));
    theApp.m_arrOpenDocs[0]->m_nShowDelay = 55;
    theApp.m_arrOpenDocs[0]->SetModifiedFlag();
    EXPECT_TRUE(theApp.OnSaveProject());
    // A separate document reads the file, so the value must have reached the disk and not just the
    // open page.
    CZarnDoc check;
    ASSERT_TRUE(check.OnOpenDocument(m_dir.file("a.pgs").c_str()));
    EXPECT_EQ(check.m_nShowDelay, 55);

    theApp.ApplyColourCountToAllPages(256);
    EXPECT_EQ(theApp.m_arrOpenDocs[0]->m_nColorNum, 256);
    CZarnDoc again;
    // No save is requested in between: applying the colour count has to write the pages to disk
    // itself.
    ASSERT_TRUE(again.OnOpenDocument(m_dir.file("a.pgs").c_str()));
    // Only the low 24 bits of the stored value are compared with the colour count.
    EXPECT_EQ(again.m_nColorNum & 0xFFFFFF, 256);

    // A project file that is gone is not made again.
    std::remove(m_dir.file("p.vproj").c_str());
    m_prompt.m_asked.clear();
    // Saving fails with a single message, since the project writer does not create a missing file.
    EXPECT_FALSE(theApp.OnSaveProject());
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
}

}  // namespace
