// The marquee record: a golden record with the fixed run and show flags, the defines, the click
// function list with its digit repair, and the background slice sum.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemMarquee.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

// Runs the standard marquee writer over marquees of equal size and looks in the configuration
// text, the header text and the function file for what each one adds. AddMarquee() appends to the
// page m_pPage points to at that moment, so a test that wants another page changes the pointer
// first. The items keep the values they were created with except for what a test sets before
// Run().
class MarqueeRecordTest : public GeneratorTest {
protected:
    MarqueeRecordTest() {
        m_writers.Set(kind::Marquee, *CRecordWriters::Standard().Find(kind::Marquee));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
        m_pPage = AddPage("main");
    }

    // A 100 x 20 box at (10, 20) with the fields as created.
    CItemMarquee* AddMarquee(const std::string& name, const std::string& func) {
        auto pItem = std::make_unique<CItemMarquee>();
        pItem->m_nItemType = kind::Marquee;
        // The box is 100 wide and 20 high, which gives the w and h of the record and the size of
        // the background slice.
        pItem->m_ptTopLeft = CPoint(10, 20);
        pItem->m_ptBottomRight = CPoint(110, 40);
        pItem->m_strMarqueeId = CString(name.c_str());
        pItem->m_strEventFunc = CString(func.c_str());
        pItem->m_strItemWords = "one,two";
        pItem->m_pDoc = m_pPage;
        CItemMarquee* pRaw = pItem.get();
        m_pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }

    // The event functions the function file defines.
    CZarnDoc* m_pPage = nullptr;
};

TEST_F(MarqueeRecordTest, GoldenRecordAsCreated) {
    // The line pushes the marquee to layer 1 but takes no marquee number, so layerIndex is 1 while
    // marqueeIndex is still 0.
    AddItem(m_pPage, kind::Line, 0, 0, 5, 5);
    CItemMarquee* pMarquee = AddMarquee("ID_MARQUEE_1", "Marquee_click(void)");
    pMarquee->m_cShowType = 3;
    const std::string text = Run();
    EXPECT_NE(text.find("<MARQUEE><0 marqueeIndex=\"0\"><iFontSize>0</><sx>10</><sy>20</><ex>110</>"
                        "<ey>40</><layerIndex>1</><w>100</><h>20</><page_offsetx>0</>"
                        "<page_offsety>0</><fgColor>4335</><focusColor>255</><downColor>150</>"
                        "<xScale>1</><yScale>1</><alignType>0</><keyNum>0</><stayTime>20</>"
                        "<ctrlBgType>1</><iInterTime>2</><iMoveV>1</><iShowType>3</>"
                        "<iMoveType>0</><iFirstRec>0</><bRunStart>1</><iShowStyle>1</>"
                        "<itemWords>one,two</><iLToLLen>5</></0></MARQUEE>"),
              std::string::npos)
        << text;
    // 100 * 20 pixels at two bytes each, counted because ctrlBgType is 1 here.
    EXPECT_EQ(m_gen->marqueeBgBmpSize, 4000);
    EXPECT_EQ(DefinedFunctions(), std::vector<std::string>{"Marquee_click(void)"});
    EXPECT_NE(text.find("<CMARQUEE_MAX>1</>"), std::string::npos);
}

TEST_F(MarqueeRecordTest, SecondMarqueeDefinesAndFunctions) {
    // The name starts with a digit, which C does not allow, so it is defined as "A1go(void)"; the
    // second marquee has no function and adds none.
    CItemMarquee* pFirst = AddMarquee("ID_MARQUEE_1", "1go(void)");
    CItemMarquee* pSecond = AddMarquee("ID_MARQUEE_2", "");
    // With background type 0 neither marquee adds a slice, and the sum stays 0 instead of 8000.
    pFirst->m_cCtrlBgType = 0;
    pSecond->m_cCtrlBgType = 0;
    // Stored without a sign but written with one: 0xFF in a byte becomes -1, and 0xFFFE in 16 bits
    // becomes -2.
    pSecond->m_cKeyNum = 0xFF;
    pSecond->m_wInterTime = 0xFFFE;
    const std::string text = Run();
    // The tag is the page number, so both records are called 0; only marqueeIndex tells them
    // apart.
    EXPECT_NE(text.find("</0><0 marqueeIndex=\"1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<keyNum>-1</>"), std::string::npos);
    EXPECT_NE(text.find("<iInterTime>-2</>"), std::string::npos);
    EXPECT_EQ(m_gen->marqueeBgBmpSize, 0);
    EXPECT_EQ(DefinedFunctions(), std::vector<std::string>{"A1go(void)"});
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_NE(header.find("#define ID_MARQUEE_1 0\r\n#define ID_MARQUEE_2 1\r\n"),
              std::string::npos)
        << header;
}

TEST_F(MarqueeRecordTest, DefinesCarryThePageOrdinal) {
    // The constructor has already opened "main" as page 0, so this is page 1 and its defines are 1
    // * 256 + 0 and 1 * 256 + 1.
    m_pPage = AddPage("second");
    AddMarquee("ID_MARQUEE_1", "");
    AddMarquee("ID_MARQUEE_2", "");
    Run();
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_NE(header.find("#define ID_MARQUEE_1 256\r\n#define ID_MARQUEE_2 257\r\n"),
              std::string::npos)
        << header;
}

}  // namespace
