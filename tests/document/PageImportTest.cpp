// The page import into a project with real page files in a temporary project folder: names,
// page numbers, flash places, sequence tags, the new project it can make, the batch import;
// and a page showing another page's background saved and read back unchanged.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "pictures/BmpObj.h"
#include "tests/document/PageList.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/AppReset.h"
#include "widgets/ItemButton.h"

namespace {

// A main frame that keeps the page frames it makes, lists the navigation bar's pages and
// answers the new-project window from m_newProject (cancelled while its name is empty).
class CImportFrame : public CMainFrame {
public:
    CChildFrame* CreatePageFrame(CZarnDoc* pDoc) override {
        m_held.push_back({std::make_unique<CChildFrame>(*this), std::unique_ptr<CZarnDoc>(pDoc)});
        return m_held.back().frame.get();
    }
    void DestroyPageFrame(CZarnDoc* pDoc, BOOL) override {
        std::erase_if(m_held, [pDoc](const Held& h) { return h.doc.get() == pDoc; });
    }
    void AddPageToList(const CString& strName) override { m_list.push_back(strName); }
    int DoModalWindow(Window window, NewProjectValues* pValues) override {
        if (window != Window::NewProject || m_newProject.strName.IsEmpty())
            return IDCANCEL;
        *pValues = m_newProject;
        return IDOK;
    }

    struct Held {
        std::unique_ptr<CChildFrame> frame;
        std::unique_ptr<CZarnDoc> doc;
    };
    std::vector<Held> m_held;
    std::vector<CString> m_list;
    NewProjectValues m_newProject;
};

class PageImportTest : public PagesTest {
protected:
    PageImportTest() {
        theApp.m_pMainWnd = &m_import;
        m_import.m_nLcdWidth = 8;
        m_import.m_nLcdHeight = 6;
        m_import.m_nColorNum = 65536;
        std::filesystem::create_directories(m_dir.file("proj"));
        m_import.m_strProjDir = m_dir.file("proj").c_str();
        m_import.m_strProjFile = "p.vproj";
        m_import.m_bProjOpen = 1;
        EXPECT_TRUE(WriteFileBytes(m_dir.file("proj/p.vproj"), {}));
    }
    ~PageImportTest() override {
        m_import.m_held.clear();
        project::FreePageList(m_import.m_arrPages);
    }

    void AddEntry(const char* name, int nPageNo, int nBlocks) {
        m_import.m_arrPages.Add(new CDocObj(name, nPageNo, nBlocks));
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> v;
        for (CObject* p : m_import.m_arrPages) {
            const auto* e = static_cast<CDocObj*>(p);
            v.push_back(std::string(e->m_strFileName.GetString()) + ":" +
                        std::to_string(e->m_nPageNo));
        }
        return v;
    }
    // A page file outside the project, opened as the designer opens one.
    CZarnDoc* OpenOutside(const std::string& file) {
        CZarnDoc page;
        page.OnNewDocument();
        EXPECT_TRUE(page.OnSaveDocument(m_dir.file(file).c_str()));
        return theApp.OpenDocumentFile(m_dir.file(file).c_str());
    }
    bool InProjectFolder(const std::string& name) const {
        return std::filesystem::exists(m_dir.file("proj/" + name));
    }

    CImportFrame m_import;
};

TEST_F(PageImportTest, APageJoinsTheProjectBehindItsLastPage) {
    AddEntry("MAIN.pgs", 0, 3);
    CZarnDoc* pDoc = OpenOutside("logo.pgs");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_bInProject, 0);
    pDoc->OnImportPage();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.pgs:0", "logo.pgs:3"}));
    EXPECT_TRUE(InProjectFolder("logo.pgs"));
    EXPECT_EQ(pDoc->m_bInProject, 1);
    EXPECT_STREQ(pDoc->GetPageFileName().GetString(), "logo.pgs");
    EXPECT_EQ(pDoc->GetPathName(), CString(m_dir.file("proj/logo.pgs").c_str()));
    EXPECT_FALSE(pDoc->IsModified());  // saved with the project
    ASSERT_EQ(m_import.m_list.size(), 1u);
    EXPECT_STREQ(m_import.m_list[0].GetString(), "logo.pgs");
    // The project file lists it.
    PageList read;
    ASSERT_TRUE(project::ReadProjectFile(m_dir.file("proj/p.vproj").c_str(), read.arr));
    EXPECT_EQ(read.arr.GetSize(), 2);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(PageImportTest, ANameTheProjectHasAlreadyTakesOneBeforeItsEnding) {
    AddEntry("MAIN.pgs", 0, 1);
    ASSERT_TRUE(WriteFileBytes(m_dir.file("proj/MAIN.pgs"), {1, 2, 3}));
    CZarnDoc* pDoc = OpenOutside("main.pgs");
    ASSERT_NE(pDoc, nullptr);
    // Declined: nothing joins.
    m_prompt.Answer(IDNO);
    pDoc->OnImportPage();
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "工程中已经存在MAIN.pgs 页面导入后将修改为main1.pgs");
    EXPECT_EQ(Entries(), std::vector<std::string>{"MAIN.pgs:0"});
    EXPECT_FALSE(InProjectFolder("main1.pgs"));
    EXPECT_EQ(pDoc->m_bInProject, 0);
    // Accepted.
    m_prompt.Answer(IDYES);
    pDoc->OnImportPage();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.pgs:0", "main1.pgs:1"}));
    EXPECT_TRUE(InProjectFolder("main1.pgs"));
    EXPECT_EQ(ReadBytes(m_dir.file("proj/MAIN.pgs")), (std::vector<BYTE>{1, 2, 3}));
    // The entry's name is the page's own file name, so later saves go to the same file.
    EXPECT_STREQ(pDoc->GetPageFileName().GetString(), "main1.pgs");
    // The same page imported once more is renamed again until the name is free.
    CZarnDoc* pAgain = OpenOutside("Main.pgs");
    m_prompt.Answer(IDYES);
    pAgain->OnImportPage();
    EXPECT_EQ(m_prompt.m_asked.back().text, "工程中已经存在MAIN.pgs 页面导入后将修改为Main11.pgs");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"MAIN.pgs:0", "main1.pgs:1", "Main11.pgs:2"}));
}

TEST_F(PageImportTest, BatchNamesLoseLeadingDigitsAndAreRenamedWithoutAsking) {
    struct Case {
        const char* file;
        const char* entry;
    };
    const Case cases[] = {
        {"01main.pgs", "main.pgs"}, {"012.pgs", "2.pgs"},         {"7x.pgs", "x.pgs"},
        {"main.pgs", "main1.pgs"},  {"02main.pgs", "main11.pgs"},
    };
    std::vector<CString> paths;
    for (const Case& c : cases) {
        CZarnDoc page;
        page.OnNewDocument();
        ASSERT_TRUE(page.OnSaveDocument(m_dir.file(c.file).c_str()));
        paths.push_back(m_dir.file(c.file).c_str());
    }
    CScriptedFileChooser chooser;
    chooser.AnswerMany(paths);
    theApp.m_strLastDir = "/last/";
    EXPECT_TRUE(theApp.OnBatchImportPages());
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_TRUE(chooser.m_asked[0].bMultiple);
    EXPECT_EQ(chooser.m_asked[0].filterUtf8, "页面|*.pgs|老页面|*.pg|All Files (*.*)|*.*||");
    EXPECT_STREQ(chooser.m_asked[0].strInitialDir.GetString(), "/last/");
    std::vector<std::string> expected;
    int n = 0;
    for (const Case& c : cases) {
        expected.push_back(std::string(c.entry) + ":" + std::to_string(n++));
        EXPECT_TRUE(InProjectFolder(c.entry)) << c.entry;
    }
    EXPECT_EQ(Entries(), expected);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(theApp.m_bBatchImport, 0);
}

TEST_F(PageImportTest, ABatchStopsAtAFileThatCannotBeOpened) {
    CZarnDoc page;
    page.OnNewDocument();
    ASSERT_TRUE(page.OnSaveDocument(m_dir.file("a.pgs").c_str()));
    CScriptedFileChooser chooser;
    chooser.AnswerMany(
        {m_dir.file("a.pgs").c_str(), m_dir.file("gone.pgs").c_str(), m_dir.file("a.pgs").c_str()});
    EXPECT_FALSE(theApp.OnBatchImportPages());
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.pgs:0"});
    EXPECT_EQ(theApp.m_bBatchImport, 0);
    // A single import afterwards asks again.
    CZarnDoc* pDoc = OpenOutside("a2.pgs");
    pDoc->SetTitle("a.pgs");
    m_prompt.m_asked.clear();
    m_prompt.Answer(IDCANCEL);
    pDoc->OnImportPage();
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.pgs:0"});
}

TEST_F(PageImportTest, WithoutAProjectTheImportMakesOneThroughTheNewProjectWindow) {
    m_import.m_bProjOpen = 0;
    m_import.m_strProjDir.Empty();
    CZarnDoc* pDoc = OpenOutside("one.pgs");
    // Declined, then the window cancelled (as it is while it does not exist): nothing.
    m_prompt.Answer(IDNO);
    pDoc->OnImportPage();
    m_prompt.Answer(IDYES);
    pDoc->OnImportPage();
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "工程没有创建或者已经关闭，是否创建新工程");
    EXPECT_EQ(m_import.m_bProjOpen, 0);
    EXPECT_EQ(pDoc->m_bInProject, 0);
    // The window answers.
    m_import.m_newProject.strName = "np";
    m_import.m_newProject.strFolder = m_dir.file("").c_str();
    m_import.m_newProject.strDeviceName = "dev";
    m_import.m_newProject.strBmpSupport = u8"支持";
    m_import.m_newProject.nColorNum = 65536;
    m_import.m_newProject.nWidth = 8;
    m_import.m_newProject.nHeight = 6;
    m_prompt.Answer(IDYES);
    pDoc->OnImportPage();
    EXPECT_EQ(m_import.m_bProjOpen, 1);
    EXPECT_STREQ(pDoc->m_strDeviceName.GetString(), "dev");
    EXPECT_EQ(pDoc->m_bBmpSupport, 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("np/one.pgs")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"one.pgs:0"});
    EXPECT_GT(std::filesystem::file_size(m_dir.file("np/np.vproj")), 0u);
}

TEST_F(PageImportTest, APageThatCannotBeWrittenJoinsNothing) {
    m_import.m_strProjDir = m_dir.file("missing").c_str();
    CZarnDoc* pDoc = OpenOutside("x.pgs");
    pDoc->OnImportPage();
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(pDoc->m_bInProject, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "保存文件失败：" + m_dir.file("missing/x.pgs") +
                                            "\n文件夹 " + m_dir.file("missing") + " 不存在");
}

// ---- Pictures and sequence tags ----

// An item of any kind that owns a picture of the pool.
class CPictureTestItem : public CItemBase {
public:
    CPictureTestItem(int nKind, int x, int y, const std::string& picture) {
        m_nItemType = nKind;
        m_ptTopLeft = CPoint(x, y);
        auto* pObj = new CBmpObj(picture.c_str(), this);
        m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    }
    CBaseObj* Obj() const { return static_cast<CBaseObj*>(theApp.m_bmpObjArray[m_iBmpIndex]); }
};

class ImportPicturesTest : public PageImportTest {
protected:
    ImportPicturesTest() {
        theApp.m_iColorDepth = 1;
        theApp.m_b16Bit = 1;
        theApp.m_iPageBytes = 512;
        m_pDoc = OpenOutside("pic.pgs");
        m_pDoc->m_nColorNum = 65536;
    }
    CPictureTestItem* Add(int nKind, int x, int y, int w, int h) {
        const std::string path = MakeBmp("b" + std::to_string(m_nBmp++) + ".bmp", w, h);
        auto pItem = std::make_unique<CPictureTestItem>(nKind, x, y, path);
        pItem->m_pDoc = m_pDoc;
        CPictureTestItem* p = pItem.get();
        m_pDoc->GetCurrentList().Add(std::move(pItem));
        return p;
    }
    CZarnDoc* m_pDoc = nullptr;
    int m_nBmp = 0;
};

TEST_F(ImportPicturesTest, PicturesTakeTheNextFreePlaces) {
    CPictureTestItem* pBig = Add(kind::Bitmap, 0, 0, 320, 240);
    CPictureTestItem* pSmall = Add(kind::Bitmap, 0, 0, 64, 40);
    ASSERT_EQ(pBig->Obj()->GetPageCount(), 300);
    ASSERT_EQ(pSmall->Obj()->GetPageCount(), 10);
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 200;
    m_pDoc->OnImportPage();
    EXPECT_EQ(pBig->Obj()->m_iBlock, 0);
    EXPECT_EQ(pBig->Obj()->m_iPage, 200);
    EXPECT_EQ(pSmall->Obj()->m_iBlock, 1);
    EXPECT_EQ(pSmall->Obj()->m_iPage, 244);
    EXPECT_EQ(theApp.m_iNextBlock, 1);
    EXPECT_EQ(theApp.m_iNextPage, 254);
}

TEST_F(ImportPicturesTest, KeptPlacesMoveTheNextFreePlaceBehindTheHighestPicture) {
    CPictureTestItem* pBig = Add(kind::Bitmap, 0, 0, 320, 240);
    CPictureTestItem* pSmall = Add(kind::Bitmap, 0, 0, 64, 40);
    pBig->Obj()->m_iBlock = 0;
    pBig->Obj()->m_iPage = 5;     // ends at 305 = block 1, page 49
    pSmall->Obj()->m_iBlock = 3;  // ends at block 3, page 20
    pSmall->Obj()->m_iPage = 10;
    theApp.m_bKeepImportFlashPos = 1;
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 0;
    m_pDoc->OnImportPage();
    EXPECT_EQ(pBig->Obj()->m_iPage, 5);
    EXPECT_EQ(pSmall->Obj()->m_iBlock, 3);
    EXPECT_EQ(pSmall->Obj()->m_iPage, 10);
    EXPECT_EQ(theApp.m_iNextBlock, 3);
    EXPECT_EQ(theApp.m_iNextPage, 20);
    // A next free place already behind them stays.
    CZarnDoc* pOther = OpenOutside("other.pgs");
    auto pItem = std::make_unique<CPictureTestItem>(kind::Bitmap, 0, 0, MakeBmp("o.bmp", 64, 40));
    CPictureTestItem* pKept = pItem.get();
    pOther->GetCurrentList().Add(std::move(pItem));
    pKept->Obj()->m_iBlock = 2;
    pKept->Obj()->m_iPage = 0;
    theApp.m_iNextBlock = 9;
    theApp.m_iNextPage = 1;
    pOther->OnImportPage();
    EXPECT_EQ(theApp.m_iNextBlock, 9);
    EXPECT_EQ(theApp.m_iNextPage, 1);
}

TEST_F(ImportPicturesTest, GroupsTakeFreshSequenceNumbersHeadsFirst) {
    // A partner listed before its head, a head with its flag and one without, a kind that
    // forms no groups, a sharing copy of a head.
    CPictureTestItem* pPartner = Add(kind::Button, 2000, 2000, 2, 2);
    CPictureTestItem* pHead = Add(kind::Button, 10, 10, 2, 2);
    CPictureTestItem* pHead2 = Add(kind::Slider, 10, 100, 2, 2);
    CPictureTestItem* pPartner2 = Add(kind::Slider, 2000, 2000, 2, 2);
    CPictureTestItem* pBitmap = Add(kind::Bitmap, 30, 30, 2, 2);
    CPictureTestItem* pLost = Add(kind::Animation, 2000, 2000, 2, 2);
    pPartner->m_SeqTag = 5;
    pHead->m_SeqTag = 0x2005;
    pHead2->m_SeqTag = 9;
    pPartner2->m_SeqTag = 9;
    pBitmap->m_SeqTag = 5;
    pLost->m_SeqTag = 12;
    auto pCopy = std::make_unique<CItemBase>();
    pCopy->m_nItemType = kind::Button;
    pCopy->m_ptTopLeft = CPoint(50, 50);
    pCopy->m_iBmpIndex = pHead->m_iBmpIndex;
    pCopy->iRefBmpIndex = 0x2FFF;
    pCopy->m_SeqTag = 0x2005;
    CItemBase* pSharing = pCopy.get();
    m_pDoc->GetCurrentList().Add(std::move(pCopy));
    theApp.m_wItemSeq = 40;
    m_pDoc->OnImportPage();
    EXPECT_EQ(pHead->m_SeqTag, 0x2000 | 41);
    EXPECT_EQ(pPartner->m_SeqTag, 41);
    EXPECT_EQ(pSharing->m_SeqTag, 0x2000 | 41);
    EXPECT_EQ(pHead2->m_SeqTag, 0x2000 | 42);
    EXPECT_EQ(pPartner2->m_SeqTag, 42);
    EXPECT_EQ(pBitmap->m_SeqTag, 5);
    EXPECT_EQ(pLost->m_SeqTag, 0xFFFF);  // no head of its own
    EXPECT_EQ(theApp.m_wItemSeq, 42);
}

// Two pages of another project: s.pgs with a button S, i.pgs with a copy C of S and a button U
// of its own. In the run that imports them i.pgs is read first, so U takes the pool index C was
// stored with. s.pgs is imported, then i.pgs: C shows S's picture and takes S's new tag, not
// U's, and the project's files name S for C.
TEST_F(ImportPicturesTest, ACopyOfAnotherPagesButtonTakesItsOwnSourcesTag) {
    std::filesystem::create_directories(m_dir.file("other"));
    {
        CZarnDoc s;
        s.OnNewDocument();
        auto pS = std::make_unique<CItemButton>(10, 10, CString(MakeBmp("s.bmp", 4, 3).c_str()));
        auto pC = pS->MakePasteCopy();
        s.GetCurrentList().Add(std::move(pS));
        CZarnDoc i;
        i.OnNewDocument();
        i.GetCurrentList().Add(std::move(pC));
        i.GetCurrentList().Add(
            std::make_unique<CItemButton>(40, 10, CString(MakeBmp("u.bmp", 5, 3).c_str())));
        ASSERT_TRUE(s.OnSaveDocument(m_dir.file("other/s.pgs").c_str()));
        ASSERT_TRUE(i.OnSaveDocument(m_dir.file("other/i.pgs").c_str()));
    }
    FreePicturePool();  // as in the next run
    CZarnDoc* pI = theApp.OpenDocumentFile(m_dir.file("other/i.pgs").c_str());
    ASSERT_NE(pI, nullptr);
    CItemBase* pC = pI->GetCurrentList()[0];
    CItemBase* pU = pI->GetCurrentList()[1];
    ASSERT_GE(pC->iRefBmpIndex, 0x2FFF);
    ASSERT_EQ(pU->m_iBmpIndex, pC->m_iSharedKey);
    CZarnDoc* pS = theApp.OpenDocumentFile(m_dir.file("other/s.pgs").c_str());
    ASSERT_NE(pS, nullptr);
    CItemBase* pSource = pS->GetCurrentList()[0];

    pS->OnImportPage();
    pI->OnImportPage();
    EXPECT_EQ(pC->m_iBmpIndex, pSource->m_iBmpIndex);
    EXPECT_EQ(pC->m_SeqTag, pSource->m_SeqTag);
    EXPECT_NE(pC->m_SeqTag, pU->m_SeqTag);

    // The files written into the project: the copy names the key its source is stored under.
    CZarnDoc readS;
    CZarnDoc readI;
    ASSERT_TRUE(readS.OnOpenDocument(m_dir.file("proj/s.pgs").c_str()));
    ASSERT_TRUE(readI.OnOpenDocument(m_dir.file("proj/i.pgs").c_str()));
    EXPECT_EQ(readI.GetCurrentList()[0]->m_iSharedKey, readS.GetCurrentList()[0]->iRefBmpIndex);
    EXPECT_NE(readI.GetCurrentList()[0]->m_iSharedKey, readI.GetCurrentList()[1]->iRefBmpIndex);
}

// ---- A page that shows another page's background ----

TEST_F(PagesTest, APageShowingAnotherPagesBackgroundIsSavedAndReadBackUnchanged) {
    CZarnDoc* pDoc = NewPage("ref");
    pDoc->m_iPageType = 3;
    pDoc->m_strBgBmpName = "sky";
    pDoc->m_clrBack = RGB(1, 2, 3);
    const std::string first = m_dir.file("ref.pgs");
    ASSERT_TRUE(pDoc->OnSaveDocument(first.c_str()));
    CZarnDoc read;
    ASSERT_TRUE(read.OnOpenDocument(first.c_str()));
    EXPECT_EQ(read.m_iPageType, 3);
    EXPECT_STREQ(read.m_strBgBmpName.GetString(), "sky");
    EXPECT_EQ(read.m_arrBgBmp.GetSize(), 0);
    const std::string second = m_dir.file("ref2.pgs");
    ASSERT_TRUE(read.OnSaveDocument(second.c_str()));
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

}  // namespace
