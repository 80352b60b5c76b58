// The configuration text and its download frames for fixture projects: page and global
// records at boot versions below and from 20 on, the logo block, the frame forms and fills.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

// The global record of the two-page fixture (tags 2 to 58).
const char* const kGlobal =
    "<INIT_VALUE><-1 cIndex=\"-1\"><CTOTAL_PAGE>2</><CLIST_MAX>0</><CLIST_EDITS_CNT>0</>"
    "<CLIST_ROWS_CNT>0</><CBMP_MAX>2</><CBUTTON_MAX>0</><CEDITE_MAX>0</><CFONT_MAX>0</>"
    "<CDIAL_MAX>0</><CTABLE_MAX>0</><CMV_CT_MAX>0</><CBAR_MAX>0</><CCTRL_LINE_MAX>0</>"
    "<CCARTOON_MAX>0</><CGRP_CARTOON_MAX>0</><CVIDEO_MAX>0</><CMARQUEE_MAX>0</>"
    "<CCAMS_MAX>0</><CSLIDER_MAX>0</><CGRID_MAX>0</><pageMaxBmpCount>2</>"
    "<pageMaxBtnCount>0</><pageMaxEditCount>0</><pageMaxFontCount>0</><pageMaxDialCount>0</>"
    "<pageMaxTableCount>0</><pageMaxMvCtCount>0</><pageMaxBarCount>0</>"
    "<pageMaxCtrlLineCount>0</><pageMaxCartoonCount>0</><pageMaxGrpCtCount>0</>"
    "<pageMaxVideoCount>0</><pageMaxSliderCount>0</><pageMaxListCount>0</>"
    "<pageMaxMarqueeCount>0</><pageMaxCamsCount>0</><maxCtrlBytesLen>0</>"
    "<CTBMP_SIZE>1100</><CTPARTBMP_SIZE>1000</><CTFULLBMP_SIZE>0</><CINIT_PAGE>0</>"
    "<CHAS_LOGO>0</><FontUsedLogo>0</><FontUsedMain>0</><LCDBytesCnt>3</><iTimeOutSec>0</>"
    "<iRateStart>115200</><iTimeOutPage>1</><strVideoSdPath></><m_485BaudRate>9600</>"
    "<SUPER_USER>0</><m_keySFunc>0,0,0,0,0,0,</><m_i485DelayS></><m_str485CmdS></>"
    "<m_strPageRela></></-1></INIT_VALUE>";

// Each test builds the same two pages with MakeProject, changes single settings, and compares the
// text that Run returns or the bytes that ConfigData returns. The page pointers stay available so
// that a test can change a page between two runs.
class ConfigTextTest : public GeneratorTest {
protected:
    // "main": a palette background at column 3, row 2 and two bitmaps; "pop": a popup with a
    // background typed as red, green and blue (pure red), no items.
    void MakeProject() {
        // The page order fixes the ordinals in the expected text: "main" is 0 and "pop" is 1, so
        // the time-out page set below appears as iTimeOutPage 1.
        theApp.m_strFirstPage = "main.pgs";
        theApp.m_strTimeOutPage = "pop";
        m_pMain = AddPage("main");
        m_pMain->m_nPageNo = 3;
        // The palette code is row * 16 + column: 2 * 16 + 3 = 35, the bgColor of this page.
        m_pMain->m_cBackCol = 3;
        m_pMain->m_cBackRow = 2;
        AddItem(m_pMain, kind::Bitmap, 10, 20, 30, 40, "ID_BMP_1");
        // It adds nothing to the counts: the page still has bmpCounts 2 and effectLayerCnt 2, and
        // the second bitmap gets bmpIndex 1.
        AddItem(m_pMain, kind::Line, 0, 0, 5, 5);  // a kind without record
        AddItem(m_pMain, kind::Bitmap, 0, 0, 8, 8, "ID_BMP_2");
        m_pPop = AddPage("pop", 1);
        m_pPop->m_rcPage = CRect(100, 50, 299, 199);
        // This column value selects the typed colour instead of the palette. It is written as the
        // six hex digits of the stored number, 0000FF, with red in the low byte.
        m_pPop->m_cBackCol = 0x7F;
        m_pPop->m_clrBack = 0x0000FF;
        // The byte is written as a signed number, so 0xFE appears as iLoadStyle -2.
        m_pPop->m_cLoadMode = 0xFE;
        m_pPop->m_nShowDelay = 0;
    }

    CZarnDoc* m_pMain = nullptr;
    CZarnDoc* m_pPop = nullptr;
};

// Below version 20 every tag stands in the page and bitmap records, even with the value 0. The
// next test runs the same project at 20, so the two expected texts differ just by the tags left
// out.
TEST_F(ConfigTextTest, PageAndGlobalRecordsBelowBootVersion20) {
    MakeProject();
    theApp.m_iBootVer = 19;
    const std::string text = Run(0, 1000, 0, 0);
    // The comparison covers the whole text, so a changed tag order fails as well as a changed
    // value.
    const std::string expected =
        std::string(kGlobal) +
        "<PAGE_INFO><0 controlIndex=\"-1\"><page_sx>0</><page_sy>0</><page_ex>799</>"
        "<page_ey>479</><pagePropIndex>0</><iLoadStyle>0</><iPSwitchStyle>0</>"
        "<iPageKey>-1</><bWinBkAuto>0</><bBgTran>0</><iBgTranVal>0</><flashPage>3</>"
        "<m_fullBmpBlock>255</><bgColor>35</><bmpCounts>2</><btnCounts>0</><editeCounts>0</>"
        "<fontCounts>0</><dialCounts>0</><tableCounts>0</><mvCtCounts>0</><barCounts>0</>"
        "<ctrlLineCounts>0</><cartoonCounts>0</><videoCounts>0</><grpCartoonCounts>0</>"
        "<sliderCounts>0</><listCounts>0</><marqueeCounts>0</><camsCounts>0</><gridCounts>0</>"
        "<effectLayerCnt>2</><parentPageIndex>255</><m_iTimeDelay>10</></0>"
        "<1 controlIndex=\"-1\"><page_sx>100</><page_sy>50</><page_ex>299</><page_ey>199</>"
        "<pagePropIndex>1</><iLoadStyle>-2</><iPSwitchStyle>0</><iPageKey>-1</>"
        "<bWinBkAuto>0</><bBgTran>0</><iBgTranVal>0</><flashPage>0</><m_fullBmpBlock>255</>"
        "<bgColor>0000FF</><bmpCounts>0</><btnCounts>0</><editeCounts>0</><fontCounts>0</>"
        "<dialCounts>0</><tableCounts>0</><mvCtCounts>0</><barCounts>0</><ctrlLineCounts>0</>"
        "<cartoonCounts>0</><videoCounts>0</><grpCartoonCounts>0</><sliderCounts>0</>"
        "<listCounts>0</><marqueeCounts>0</><camsCounts>0</><gridCounts>0</>"
        "<effectLayerCnt>0</><parentPageIndex>255</><m_iTimeDelay>0</></1></PAGE_INFO>"
        "<BMP><0 bmpIndex=\"0\"><sx>10</><name>ID_BMP_1</></0>"
        "<0 bmpIndex=\"1\"><sx>0</><name>ID_BMP_2</></0></BMP>";
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(m_gen->WasStopped());
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // The pages learn their ordinal.
    EXPECT_EQ(m_pMain->m_cPageSerial, 0);
    // Run writes the ordinals back into the pages, so they can be checked only after it.
    EXPECT_EQ(m_pPop->m_cPageSerial, 1);
}

// Version 20 is the first one that shortens the records. The global record is the same constant as
// before, which shows that its zeros stay whatever the version. In the second bitmap record sx
// disappears because it is 0, while the bmpIndex attribute remains.
TEST_F(ConfigTextTest, ZeroValueTagsLeftOutFromBootVersion20) {
    MakeProject();
    theApp.m_iBootVer = 20;
    const std::string text = Run(0, 1000, 0, 0);
    const std::string expected =
        std::string(kGlobal) +
        "<PAGE_INFO><0 controlIndex=\"-1\"><page_ex>799</><page_ey>479</><iPageKey>-1</>"
        "<flashPage>3</><m_fullBmpBlock>255</><bgColor>35</><bmpCounts>2</>"
        "<effectLayerCnt>2</><parentPageIndex>255</><m_iTimeDelay>10</></0>"
        "<1 controlIndex=\"-1\"><page_sx>100</><page_sy>50</><page_ex>299</><page_ey>199</>"
        "<pagePropIndex>1</><iLoadStyle>-2</><iPageKey>-1</><m_fullBmpBlock>255</>"
        "<bgColor>0000FF</><parentPageIndex>255</></1></PAGE_INFO>"
        "<BMP><0 bmpIndex=\"0\"><sx>10</><name>ID_BMP_1</></0>"
        "<0 bmpIndex=\"1\"><name>ID_BMP_2</></0></BMP>";
    EXPECT_EQ(text, expected);
}

// The cases run on one project in turn, and each sets all three fields again, so nothing carries
// over from the case before.
TEST_F(ConfigTextTest, GlobalRecordOptions) {
    MakeProject();
    struct Case {
        int nRateStart;
        BYTE bSuperUser;
        const char* note;
        const char* expect;   // must occur
        const char* mustNot;  // must not occur
    };
    // The start rate is written only between 101 and 999999999; the values 100 and 1000000000 sit
    // just outside. The super-user flag adds the block of type tags before m_keySFunc. The note
    // needs at least two characters and is cut to two, so "A" gives no tag and "XYZ" gives XY.
    // Some expected strings span neighbouring tags, which also proves that nothing stands between
    // them.
    const Case cases[] = {
        {100, 0, "", "<iTimeOutSec>0</><iTimeOutPage>", "iRateStart"},
        {1000000000, 0, "", "<iTimeOutPage>", "iRateStart"},
        {101, 0, "", "<iRateStart>101</>", "m_projNote"},
        {999999999, 1, "A",
         "<FONT_TYPE>0</><KEY_TYPE>0</><TOUCH_TYPE>0</><COMM_TYPE>0</><RTC_DI>0</>"
         "<m_keySFunc>",
         "m_projNote"},
        {115200, 0, "XYZ", "<m_strPageRela></><m_projNote>XY</></-1>", "FONT_TYPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        theApp.m_iRateStart = c.nRateStart;
        theApp.m_bSuperUser = c.bSuperUser;
        m_pMain->m_strProjDesc = c.note;
        const std::string text = Run(0, 1000, 0, 0);
        EXPECT_NE(text.find(c.expect), std::string::npos);
        EXPECT_EQ(text.find(c.mustNot), std::string::npos);
    }
    // A first page and a time-out page that are not found.
    theApp.m_strFirstPage = "gone";
    // A missing first page falls back to ordinal 0, but a missing time-out page is written as
    // 39321, which is 0x9999.
    theApp.m_strTimeOutPage = "gone";
    const std::string text = Run(0, 1000, 0, 0);
    EXPECT_NE(text.find("<CINIT_PAGE>0</>"), std::string::npos);
    EXPECT_NE(text.find("<iTimeOutPage>39321</>"), std::string::npos);
}

// Three runs cover a partly filled last page, a text of exactly whole pages and the shorter
// header. Each builds on the settings of the run before, so their order matters.
TEST_F(ConfigTextTest, DownloadFramesAndFill) {
    MakeProject();
    theApp.m_hasLogo = 1;
    // preloadFullBytes 0 switches the logo off for good.
    std::string text = Run(0, 1000, 0, 0);
    EXPECT_EQ(theApp.m_hasLogo, 0);
    EXPECT_EQ(theApp.m_iPageBytes, 512);
    const int T = static_cast<int>(text.size());
    // N rounds up to whole flash pages and R is the length used in the last one. A text of 1300
    // bytes would give N = 3 and R = 276, with 1536 - 1300 = 236 bytes of fill.
    const int N = (T + 511) / 512;
    const int R = T % 512;
    // With R = 0 there would be no fill, and the check below would not cover it.
    ASSERT_GT(R, 0);
    // The third byte counts the six bytes that follow it. The two after it hold the logo length, 0
    // here, then come N and R, each with the low byte first.
    Bytes header = {0x1B,
                    0x2E,
                    0x06,
                    0x00,
                    0x00,
                    static_cast<BYTE>(N),
                    0x00,
                    static_cast<BYTE>(R & 0xFF),
                    static_cast<BYTE>(R >> 8)};
    // The sum runs over the nine bytes so far and must be finished before its own two bytes are
    // appended.
    int sum = 0;
    for (BYTE b : header)
        sum += b;
    // Unlike N and R, the sum goes out with its high byte first.
    header.push_back(static_cast<BYTE>(sum >> 8));
    header.push_back(static_cast<BYTE>(sum));
    // The last two bytes are the sum of the first four: 0x1B + 0x5C + 0x01 + 0x0A = 0x82. The 0x0A
    // belongs to a third Run argument of 0; with 5 the byte is 0x05 and the sum 0x7D.
    Bytes expected = {0x1B, 0x5C, 0x01, 0x0A, 0x00, 0x82};
    expected.insert(expected.end(), header.begin(), header.end());
    expected.insert(expected.end(), text.begin(), text.end());
    expected.insert(expected.end(), N * 512 - T, 0xFF);
    EXPECT_EQ(ConfigData(), expected);

    // With a logo, big flash pages and a text of exactly whole pages: no fill.
    theApp.m_hasLogo = 1;
    theApp.m_bBigPage = 1;
    // The path is printed once in the global record, so each added character makes the text one
    // byte longer. If T were already a multiple of 2048, nPad would be a full 2048, which still
    // ends on a page boundary.
    const int nPad = 2048 - T % 2048;
    theApp.m_strVideoSdPath = CString(std::string(nPad, 'v'));
    text = Run(0, 1000, 5, 0);
    // This confirms that the other changed settings did not alter the length. Without it the size
    // check below could fail for the wrong reason.
    ASSERT_EQ(text.size() % 2048, 0u);
    EXPECT_EQ(theApp.m_iPageBytes, 2048);
    const Bytes data = ConfigData();
    // 6 bytes of the first frame and 11 of the header, then the text with nothing behind it.
    ASSERT_EQ(data.size(), 6u + 11u + text.size());
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 6), (Bytes{0x1B, 0x5C, 0x01, 0x05, 0x00, 0x7D}));
    const int N2 = static_cast<int>(text.size() / 2048);
    EXPECT_EQ(Bytes(data.begin() + 6, data.begin() + 13),
              (Bytes{0x1B, 0x2E, 0x06, 0x00, 0x00, static_cast<BYTE>(N2), 0x00}));
    // A remainder of 0 means that the last page is full, not that it is empty; N2 already counts
    // it.
    EXPECT_EQ(data[13], 0x00);  // R = 0
    EXPECT_EQ(data[14], 0x00);
    EXPECT_EQ(data.back(), static_cast<BYTE>(text.back()));

    // The old instruction set: the header without the logo length.
    theApp.m_bSeriCmdO = 1;
    // Without the two logo length bytes the count byte drops from 6 to 4 and the header from 11
    // bytes to 9.
    text = Run(0, 1000, 5, 0);
    const Bytes old = ConfigData();
    EXPECT_EQ(Bytes(old.begin() + 6, old.begin() + 9), (Bytes{0x1B, 0x2E, 0x04}));
    // The text length is rounded up to whole pages of 2048, so the check holds whether or not this
    // run needs fill.
    EXPECT_EQ(old.size(), 6u + 9u + (text.size() + 2047) / 2048 * 2048);
}

// A project without pages still yields a complete download: the page section is present but empty,
// and the bitmap section is left out.
TEST_F(ConfigTextTest, NoOpenPage) {
    const std::string text = Run(0, 0, 0, 0);
    EXPECT_NE(text.find("<CTOTAL_PAGE>0</>"), std::string::npos);
    EXPECT_NE(text.find("</INIT_VALUE><PAGE_INFO></PAGE_INFO>"), std::string::npos);
    EXPECT_EQ(text.find("<BMP>"), std::string::npos);
    const Bytes data = ConfigData();
    // Fill may follow the text, hence a lower bound and not an exact size. It also guards the
    // iterator ranges below.
    ASSERT_GE(data.size(), 6u + 11u + text.size());
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 6), (Bytes{0x1B, 0x5C, 0x01, 0x0A, 0x00, 0x82}));
    EXPECT_EQ(std::string(data.begin() + 17, data.begin() + 17 + text.size()), text);
}

// Adds the logo page first, so it has ordinal 0 and "main" has 1, wherever their records end up in
// the text.
class LogoTest : public GeneratorTest {
protected:
    // With bMainBitmap false, "main" has no item and the logo page is the only one with bitmap
    // records.
    void MakeProject(bool bMainBitmap) {
        CZarnDoc* pLogo = AddPage("logo", 2);
        AddItem(pLogo, kind::Bitmap, 1, 1, 5, 5, "ID_LOGO_1");
        AddItem(pLogo, kind::Bitmap, 2, 2, 5, 5, "ID_LOGO_2");
        CZarnDoc* pMain = AddPage("main");
        if (bMainBitmap)
            AddItem(pMain, kind::Bitmap, 3, 3, 5, 5, "ID_MAIN_1");
    }
};

// The text has three parts: the logo page's own sections, the global record, then the sections of
// the remaining pages. A reader can take the logo part alone because the header gives its length.
TEST_F(LogoTest, LogoPageRecordsComeFirstAndTheHeaderCarriesTheirLength) {
    MakeProject(true);
    theApp.m_iBootVer = 20;
    theApp.m_hasLogo = 1;
    const std::string text = Run(0, 0, 7, 0);
    // bgColor stands here with the value 0 although the boot version is 20, so it is not among the
    // tags that are dropped when zero.
    const std::string logo =
        "<PAGE_INFO><0 controlIndex=\"-1\"><page_ex>799</><page_ey>479</><pagePropIndex>2</>"
        "<iPageKey>-1</><m_fullBmpBlock>255</><bgColor>0</><bmpCounts>2</>"
        "<effectLayerCnt>2</><parentPageIndex>255</><m_iTimeDelay>10</></0></PAGE_INFO>"
        "<BMP><0 bmpIndex=\"0\"><sx>1</><name>ID_LOGO_1</></0>"
        "<0 bmpIndex=\"1\"><sx>2</><name>ID_LOGO_2</></0></BMP>";
    ASSERT_EQ(text.substr(0, logo.size()), logo);
    EXPECT_EQ(text.substr(logo.size(), 12), "<INIT_VALUE>");
    // The second page section starts with ordinal 1, since the logo page keeps 0 even though it
    // was written earlier.
    const std::string tail =
        "<PAGE_INFO><1 controlIndex=\"-1\"><page_ex>799</><page_ey>479</><iPageKey>-1</>"
        "<m_fullBmpBlock>255</><bgColor>0</><bmpCounts>1</><effectLayerCnt>1</>"
        "<parentPageIndex>255</><m_iTimeDelay>10</></1></PAGE_INFO>"
        "<BMP><1 bmpIndex=\"0\"><sx>3</><name>ID_MAIN_1</></1></BMP>";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The total counts the bitmaps of both pages, 2 + 1 = 3, while the per-page maximum is the 2
    // of the logo page.
    EXPECT_NE(text.find("<CBMP_MAX>3</>"), std::string::npos);
    EXPECT_NE(text.find("<pageMaxBmpCount>2</>"), std::string::npos);
    EXPECT_NE(text.find("<CHAS_LOGO>1</>"), std::string::npos);
    const Bytes data = ConfigData();
    // Offset 9 is the 6 bytes of the first frame plus 3 into the header. The length goes low byte
    // first.
    EXPECT_EQ(data[9], static_cast<BYTE>(logo.size() & 0xFF));
    EXPECT_EQ(data[10], static_cast<BYTE>(logo.size() >> 8));
}

// The only bitmap section is the one in the logo part, so the first and the last match are the
// same place.
TEST_F(LogoTest, NoSecondSectionWhenOnlyTheLogoPageHasRecords) {
    MakeProject(false);
    const std::string text = Run(0, 0, 7, 0);
    EXPECT_EQ(text.find("<BMP>"), text.rfind("<BMP>"));
    // The 12 is the length of the closing tag: the text must end right after the page section.
    EXPECT_EQ(text.rfind("</PAGE_INFO>") + 12, text.size());
}

// Here the global record opens the text, and the bitmaps of both pages share one section in page
// order.
TEST_F(LogoTest, OldInstructionSetKeepsTheLogoPageInTheOrdinarySections) {
    MakeProject(true);
    theApp.m_bSeriCmdO = 1;
    const std::string text = Run(0, 0, 7, 0);
    EXPECT_EQ(text.substr(0, 12), "<INIT_VALUE>");
    EXPECT_NE(text.find("<BMP><0 bmpIndex=\"0\"><sx>1</><name>ID_LOGO_1</></0>"
                        "<0 bmpIndex=\"1\"><sx>2</><name>ID_LOGO_2</></0>"
                        "<1 bmpIndex=\"0\"><sx>3</><name>ID_MAIN_1</></1></BMP>"),
              std::string::npos);
}

// Calls AppendPathFrame directly on a generator of its own, without a Run. The frames are appended
// to the application's array, so it is emptied first.
TEST_F(GeneratorTest, TrackFramesAndControlDataRegister) {
    CGenerateSourceFile gen(m_writers);
    theApp.m_arrConfigData.RemoveAll();
    std::vector<CPoint> points;
    for (int i = 1; i <= 7; ++i)
        points.emplace_back(i * 10, 300 + i);
    // A distance of 3 takes points 1, 4 and 7, that is (10, 301), (40, 304) and (70, 307).
    gen.AppendPathFrame(points, 3, 2, 1);
    // Each coordinate takes two bytes, low byte first: 301 is 0x012D and so 0x2D, 1. The sixth
    // byte is the low byte of the sum of the first four, 0x1B + 0x83 + 0x01 + 0x03 = 0xA2.
    const Bytes frame = {0x1B, 0x83, 0x01, 0x03, 0x00, 0xA2, 2,    1, 3,  0, 0xAA, 0xBB, 0xCC,
                         10,   0,    0x2D, 1,    40,   0,    0x30, 1, 70, 0, 0x33, 1};
    EXPECT_EQ(ConfigData(), frame);
    // A distance of 0 takes every point; no points, no frame.
    theApp.m_arrConfigData.RemoveAll();
    // 13 bytes stand before the points, and two points of 4 bytes each add 8.
    gen.AppendPathFrame({CPoint(1, 2), CPoint(3, 4)}, 0, 0, 0);
    EXPECT_EQ(ConfigData().size(), 13u + 8u);
    // The size stays as it was, so an empty list does not even append the leading bytes.
    gen.AppendPathFrame({}, 3, 0, 0);
    EXPECT_EQ(ConfigData().size(), 13u + 8u);
}

}  // namespace
