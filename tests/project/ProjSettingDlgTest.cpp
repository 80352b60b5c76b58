// The project dialog's downloads, image export and picture-location exports, on open pages and
// pool pictures, with the progress window replaced by a recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/DownloadImageBuilder.h"
#include "download/DownloadSession.h"
#include "link/ProjSettingDlg.h"
#include "project/ProjectCommands.h"
#include "tests/project/ProjectDialogTestSupport.h"
#include "tests/support/ScopedEnv.h"

namespace {

// The navigation bar's page list as the frame gives it.
class ListFrame : public CMainFrame {
public:
    // Rows are added to the end of the caller's array in the order the test put them in m_rows,
    // with no sorting on the way.
    void GetPageListEntries(CStringArray& arrRows) const override { arrRows.Append(m_rows); }
    CStringArray m_rows;
};

// The tabs and the buttons of a window.
class FakeView : public IProjSettingView {
public:
    BOOL PageAreaOverlaps() override { return m_bPageOverlap; }
    // A block number reports an overlap in that block and -1 reports none, so 3 here must come
    // back as 第3块 in the refusal text.
    int PartBmpOverlapBlock() override { return m_bPartOverlap ? 3 : -1; }
    void GetOrderPageNames(CStringArray& arrNames) const override { arrNames.Append(m_names); }
    // Each call is kept, so a test can see both that the buttons went off for the download and
    // that they came on again: FALSE, then TRUE.
    void EnableDownloadButtons(BOOL bEnable) override { m_enables.push_back(bEnable); }
    void RefreshControls() override {}

    BOOL m_bPageOverlap = FALSE;
    BOOL m_bPartOverlap = FALSE;
    CStringArray m_names;
    std::vector<BOOL> m_enables;
};

// One run of the progress window: the job it was given.
struct ProgressRun {
    // Kind and mode are copied while the window would be running, because m_iDownMode is back to
    // normal by the time a test looks.
    int nKind, nMode;
    std::vector<std::string> order;
    int nFonts;
};

// Runs the dialog against the global application object, with recorders for the frame, the view
// and the progress window. A download counts as started when m_runs grows; a refusal shows in
// Texts() instead.
class ProjSettingDlgTest : public ProjectDialogTest {
protected:
    ProjSettingDlgTest() {
        theApp.m_pMainWnd = &m_list;
        // m_list takes the place of the base fixture's frame as main window, so it needs the same
        // project folder.
        m_list.m_strProjDir = m_frame.m_strProjDir;
        theApp.m_iLinkType = 4;  // nothing to open
        theApp.m_bPortOpened = 1;
        // The runner captures this, so it must be cleared before the fixture goes; the destructor
        // does that.
        SetProgressWindowRunner([this] {
            ProgressRun run{
                theApp.m_iDownKind, theApp.m_iDownMode, {}, theApp.m_arrSendParams.GetSize()};
            // The names are copied out as plain strings, since a later download fills the
            // application's page order anew.
            for (const CString& s : theApp.m_arrPageOrder)
                run.order.emplace_back(s.GetString());
            m_runs.push_back(run);
        });
        m_dlg.m_pView = &m_view;
    }
    // The runner and the main window pointer both refer to members of this fixture. They are reset
    // here, in the destructor's body, while those members and the base's m_frame still exist.
    ~ProjSettingDlgTest() override {
        SetProgressWindowRunner({});
        theApp.m_pMainWnd = &m_frame;
    }

    // Joins text and caption with a bar, so one comparison covers the wording, the caption and the
    // order of all messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& a : m_prompt.m_asked)
            out.push_back(a.text + "|" + a.caption);
        return out;
    }

    ListFrame m_list;
    FakeView m_view;
    CProjSettingDlg m_dlg;
    CScriptedFileChooser m_chooser;
    std::vector<ProgressRun> m_runs;
};

TEST_F(ProjSettingDlgTest, ProjectDownloadTakesTheNavigationBarsOrder) {
    // The names go in against the alphabet, so a download that sorted its pages would fail the
    // order check.
    m_list.m_rows.Add("b.pgs");
    m_list.m_rows.Add("a.pgs");
    m_dlg.DownloadProject(TRUE);
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].nKind, DOWN_PROJECT);
    EXPECT_EQ(m_runs[0].nMode, DOWN_MODE_NORMAL);
    EXPECT_EQ(m_runs[0].order, (std::vector<std::string>{"b.pgs", "a.pgs"}));
    // One FALSE, TRUE pair: the buttons are disabled once for the run and enabled again after it.
    EXPECT_EQ(m_view.m_enables, (std::vector<BOOL>{FALSE, TRUE}));

    // Refusals: overlaps (in this order), then an empty list.
    m_view.m_bPartOverlap = TRUE;
    m_dlg.DownloadProject(TRUE);
    // Both overlaps are now reported, yet only the page area's message is expected: that check
    // comes first and ends the attempt.
    m_view.m_bPageOverlap = TRUE;
    m_dlg.DownloadProject(TRUE);
    m_view.m_bPageOverlap = m_view.m_bPartOverlap = FALSE;
    m_list.m_rows.RemoveAll();
    m_dlg.DownloadProject(TRUE);
    // Still the single run from the start of the test, so none of the three refusals reached the
    // progress window.
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"局部位图区 第3块有地址重叠或越界，请重新设置|不能写Flash",
                                        "页面区有地址重叠或越界，请重新设置|不能写Flash",
                                        "请您先排好画面的顺序|提示"}));
}

TEST_F(ProjSettingDlgTest, WithoutAWindowThereIsNoOverlapRefusalAndNoButtons) {
    m_list.m_rows.Add("a.pgs");
    // This temporary dialog is never given a view, so the download has to go through without one
    // to ask or to update.
    CProjSettingDlg().DownloadProject(FALSE);
    EXPECT_EQ(m_runs.size(), 1u);
}

TEST_F(ProjSettingDlgTest, FailedSerialOpeningCanBeRetried) {
    m_list.m_rows.Add("a.pgs");
    theApp.m_iLinkType = 0;  // the serial link on a port that is not there
    // Undoes the fixture's opened port, so that the download really has to open one.
    theApp.m_bPortOpened = 0;
    theApp.m_iComPort = 19;
    // The path lies in the test's own folder, where nothing creates it, so opening port 19 fails
    // on any machine.
    ScopedEnv com("ZARN_COM19", m_dir.file("no-such-port"));
    m_dlg.DownloadProject(TRUE);
    EXPECT_TRUE(m_runs.empty());
    // The flag must stay 0 after a failure; otherwise the next attempt would take the port for
    // open and skip opening it.
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    EXPECT_EQ(Texts().back(), std::string("设备连接错误|") + kAppTitleUtf8);

    // The printer port sends without the serial port, which stays untried.
    theApp.m_iLinkType = 1;
    m_dlg.DownloadProject(TRUE);
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    // A single pair for two attempts: the failed opening ended before the buttons were touched.
    EXPECT_EQ(m_view.m_enables, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST_F(ProjSettingDlgTest, ToolbarDownloadChecksTheFlashPlacesAsTheDialogDoes) {
    m_list.m_rows.Add("a.pgs");
    m_list.m_rows.Add("b.pgs");
    CZarnDoc* pA = NewPage("a");
    CZarnDoc* pB = NewPage("b");
    // Equal page numbers make the two pages collide in the page area, which gives the first of the
    // two expected messages.
    pA->m_nPageNo = pB->m_nPageNo = 0;
    CProjectCommands commands;
    // The command counts as handled even when the download is refused, so only m_runs and the
    // messages tell the outcomes apart.
    EXPECT_TRUE(commands.OnCommand(ID_DOWNLOAD_PROJECT));
    // Moves the second page well clear of the first, leaving the pictures as the only possible
    // conflict.
    pB->m_nPageNo = 100;
    // Two pictures on the same flash pages of block 5, which no tab shows first.
    AddPicture(pA, 0, 0, 4);
    // Takes flash pages 0 to 3 of block 5; the next picture takes 2 to 5, so pages 2 and 3 are
    // claimed twice.
    SizedPicture* pMoved = AddPicture(pA, 5, 0, 4);
    AddPicture(pB, 5, 2, 4);
    EXPECT_TRUE(commands.OnCommand(ID_DOWNLOAD_PROJECT));
    EXPECT_TRUE(m_runs.empty());
    // Now on pages 10 to 13, clear of the other picture's 2 to 5, so the same command goes
    // through.
    pMoved->m_iPage = 10;
    EXPECT_TRUE(commands.OnCommand(ID_DOWNLOAD_PROJECT));
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].nKind, DOWN_PROJECT);
    EXPECT_EQ(m_runs[0].order, (std::vector<std::string>{"a.pgs", "b.pgs"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "页面区有地址重叠或越界，请重新设置|不能写Flash",
                           "局部位图区 第5块有地址重叠或越界，请重新设置|不能写Flash"}));
}

TEST_F(ProjSettingDlgTest, FixtureDownloadChecksPictureSizesAndAlwaysEndsNormal) {
    CZarnDoc* pPage = NewPage("main");
    // 256 flash pages are still accepted: the message below names only the picture with 257.
    AddPicture(pPage, 1, 2, 256);
    SizedPicture* pBig = AddPicture(pPage, 3, 4, 257, "big.bmp");
    m_view.m_names.Add("main.pgs");
    m_dlg.m_iCmdMode = 2;
    m_dlg.DownloadToFixture();
    EXPECT_TRUE(m_runs.empty());
    // The dialog's command mode is stored in the application even though the size check then
    // refuses the download.
    EXPECT_EQ(theApp.m_bLongCmd, 2);
    EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "出错位图信息：\r\n\r\n起始块：3 块，\r\n起始页：4 页,\r\n位图名称：big.bmp");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "局部位图大小越限，请检查     ");

    // Shrinks the refused picture in place; the pool holds this same object, so the next check
    // sees 10 pages.
    pBig->m_nPages = 10;
    m_dlg.DownloadToFixture();
    // One call gives two runs, the project first and the fonts after it.
    ASSERT_EQ(m_runs.size(), 2u);
    EXPECT_EQ(m_runs[0].nKind, DOWN_PROJECT);
    EXPECT_EQ(m_runs[0].nMode, DOWN_MODE_FIXTURE);
    EXPECT_EQ(m_runs[0].order, (std::vector<std::string>{"main.pgs"}));
    EXPECT_EQ(m_runs[1].nKind, DOWN_FONT_LIST);
    // The size of m_arrSendParams at the moment of the run, so the font list must be filled before
    // the window starts.
    EXPECT_EQ(m_runs[1].nFonts, 3);
    EXPECT_EQ(theApp.m_arrSendParams[2].m_strFile, CString("HZK-32.BIN"));
    EXPECT_EQ(theApp.m_arrSendParams[2].m_byParam, 144);
    EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);

    // Refused by an overlap: the next export is in the normal mode again.
    m_view.m_bPageOverlap = TRUE;
    // The refusal comes after the buttons were disabled, so this path too must enable them and
    // restore the mode.
    m_dlg.DownloadToFixture();
    EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);
    EXPECT_EQ(m_view.m_enables.back(), TRUE);
}

TEST_F(ProjSettingDlgTest, FontAndFirmwareToTheFixtureBoard) {
    m_dlg.DownloadFontsToFixture();
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].nKind, DOWN_FONT_LIST);
    EXPECT_EQ(m_runs[0].nMode, DOWN_MODE_FIXTURE);
    EXPECT_EQ(m_runs[0].nFonts, 3);
    EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);

    // A cancelled file choice must start nothing: the count stays at the one font run.
    m_chooser.Cancel();
    m_dlg.DownloadCpuToFixture();
    EXPECT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, "打开升级程序");
    m_chooser.Answer("/fw/app.hex");
    m_dlg.DownloadCpuToFixture();
    ASSERT_EQ(m_runs.size(), 2u);
    EXPECT_EQ(m_runs[1].nKind, DOWN_CPU);
    EXPECT_EQ(m_runs[1].nMode, DOWN_MODE_FIXTURE);
    // The font download before it left three entries in the send list; a firmware run has to start
    // with an empty one.
    EXPECT_EQ(m_runs[1].nFonts, 0);
    EXPECT_EQ(theApp.m_strDownFile, CString("/fw/app.hex"));
    EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);
    // Three pairs for fonts, cancelled firmware and sent firmware: the buttons return even when no
    // file was chosen.
    EXPECT_EQ(m_view.m_enables, (std::vector<BOOL>{FALSE, TRUE, FALSE, TRUE, FALSE, TRUE}));
}

// The image builder stands in for the progress window's: it writes the page order.
class OrderImage : public IDownloadImageBuilder {
public:
    // Names are written one after another without separator or terminator, so b.pgs and a.pgs give
    // exactly ten predictable bytes.
    int BuildDownloadData(CByteArray* pImage) override {
        for (const CString& s : theApp.m_arrPageOrder)
            for (int i = 0; i < s.GetLength(); ++i)
                pImage->Add(static_cast<BYTE>(s[i]));
        return 1;
    }
};

TEST_F(ProjSettingDlgTest, ExportBinWritesTheTabsOrderAndItsVerifyFrame) {
    OrderImage builder;
    // The builder is a local object behind a global pointer, so it has to be unregistered before
    // the test returns.
    SetDownloadImageBuilder(&builder);
    m_dlg.ExportBin();
    EXPECT_EQ(Texts().back(), "请您先排好画面的顺序|提示");
    m_view.m_names.Add("b.pgs");
    m_view.m_names.Add("a.pgs");
    // The mixed-case ending .Bin is not taken as the file's ending, so .bin is added and the
    // result is out.Bin.bin. The all-capitals v.BIN further down is kept as it is.
    m_chooser.Answer(m_dir.file("out.Bin").c_str());
    m_dlg.ExportBin();
    EXPECT_EQ(ReadBytes(m_dir.file("out.Bin.bin")),
              (std::vector<BYTE>{'b', '.', 'p', 'g', 's', 'a', '.', 'p', 'g', 's'}));
    EXPECT_EQ(Texts().back(), "导出bin完成|液晶屏");
    m_dlg.m_bVerifyFrame = 1;
    m_chooser.Answer(m_dir.file("v.BIN").c_str());
    m_dlg.ExportBin();
    // Only a lower bound is checked: the two names alone are ten bytes, and the verify frame may
    // add to them.
    EXPECT_GE(ReadBytes(m_dir.file("v.BIN")).size(), 10u);
    EXPECT_EQ(Texts().back(), "导出bin完成|液晶屏");
    SetDownloadImageBuilder(nullptr);
}

TEST_F(ProjSettingDlgTest, PartBmpExportGoldenText) {
    CZarnDoc* pPage = NewPage("main");
    AddPicture(pPage, 0, 5, 1, "a.bmp", 10, 20, 100, 50);
    SizedPicture* pGone = AddPicture(pPage, 1, 1, 1, "gone.bmp");
    // A picture without an item has no place on a page to report, so gone.bmp must be missing from
    // the expected text.
    pGone->m_pItem = nullptr;
    // The ending .TXT is not accepted here, so the file becomes p.TXT.txt.
    ASSERT_TRUE(CProjSettingDlg::WritePartBmpInfo(m_dir.file("p.TXT").c_str()));
    const std::vector<BYTE> bytes = ReadBytes(m_dir.file("p.TXT.txt"));
    const std::string text(bytes.begin(), bytes.end());
    // Each line in the file is followed by a zero byte, added here as a single char because a C
    // string would end at it. The u8 literals pass through CString so that the comparison uses the
    // bytes CString holds.
    const std::string expected =
        std::string(CString(u8"            局部位图信息\r\n").GetString()) + '\0' +
        CString(u8"BLOCK   PAGE    X    Y     W     H     名称\r\n").GetString() + '\0' +
        " 0,     5,      10,  20,   100,  50,   a.bmp\r\n" + '\0';
    // Both strings carry their length, so the zero bytes inside are compared as well.
    EXPECT_EQ(text, expected);
}

TEST_F(ProjSettingDlgTest, FullBmpExportListsPagesWithABackground) {
    NewPage("main");
    // The page is given no background, so the file holds only the heading and its zero byte. The
    // name has no ending, and .txt is added.
    ASSERT_TRUE(CProjSettingDlg::WriteFullBmpInfo(m_dir.file("f").c_str()));
    const std::vector<BYTE> bytes = ReadBytes(m_dir.file("f.txt"));
    const std::string header = CString(u8" 名称              所在块    调用页面\r\n").GetString();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), header + '\0');
}

TEST_F(ProjSettingDlgTest, ExportFileThatCannotBeMadeIsReported) {
    // Missing folders are not created. The message names the path with .txt already added, then
    // the folder that does not exist.
    EXPECT_FALSE(CProjSettingDlg::WritePartBmpInfo(m_dir.file("missing/dir/p").c_str()));
    EXPECT_EQ(Texts().back(), "创建文件失败：" + m_dir.file("missing/dir/p.txt") + "\n文件夹 " +
                                  m_dir.file("missing/dir") + " 不存在|液晶屏");
}

TEST_F(ProjSettingDlgTest, OpeningAppliesAChosenColourModeOnly) {
    NewPage("main");
    const int nColors = m_pages[0]->m_nColorNum;
    // With 255 stored no colour mode has been chosen, so opening the dialog must leave the pages'
    // colour count alone.
    theApp.m_iColorDepth = 255;
    m_dlg.InitSettings();
    EXPECT_EQ(m_pages[0]->m_nColorNum, nColors);
    // Mode 1 is a real choice: opening the dialog sets the page to 65535 colours and turns on
    // m_b16Bit.
    theApp.m_iColorDepth = 1;
    theApp.m_bFullBmp = 0;
    m_dlg.InitSettings();
    EXPECT_EQ(m_pages[0]->m_nColorNum, 65535);
    EXPECT_EQ(theApp.m_b16Bit, 1);
    // The include checks show what is stored.
    EXPECT_EQ(m_dlg.m_bIncludeFullBmp, 0);
    EXPECT_EQ(m_dlg.m_bIncludePartBmp, 1);
    // The tables hold no custom rate: eight rows.
    EXPECT_EQ(m_dlg.m_arrBaudRows.GetSize(), 8);
}

}  // namespace
