// The edit box record: a golden record, the line metrics (with the boxes whose metrics would
// divide by zero), the repairs written back into the box, the expression, animation and list
// references, the C table rows and the event functions.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

// Puts the standard edit box writer into the simplified project of GeneratorTest, so the edit
// records are the real ones while other kinds use the base's small writers or none. A test builds
// its pages, calls Run and only then looks at results, because Run creates the generator that
// Section and Table read.
class EditRecordTest : public GeneratorTest {
protected:
    // The base constructor has already set a simple edit box writer, and this replaces it. Boot
    // version 19 keeps tags with the value 0 in the text, which the golden record relies on.
    EditRecordTest() {
        m_writers.Set(kind::EditBox, *CRecordWriters::Standard().Find(kind::EditBox));
        theApp.m_iBootVer = 19;
    }

    // A w x h edit box at (10, 20) with the fields of a new box.
    CItemEdite* AddEdit(CZarnDoc* pPage, const std::string& name, int w = 100, int h = 30) {
        // The base's AddItem makes a CItemRectangle, which lacks the edit box fields. The page's
        // list takes ownership here, so the returned pointer must not be deleted and lasts only as
        // long as the item stays in the page.
        auto pItem = std::make_unique<CItemEdite>();
        pItem->m_ptTopLeft = CPoint(10, 20);
        pItem->m_ptBottomRight = CPoint(10 + w, 20 + h);
        pItem->m_strName = CString(name.c_str());
        pItem->m_pDoc = pPage;
        CItemEdite* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    std::string Section() { return m_gen->Section(record::Edite).str(); }
    std::string Table(CGenerateSourceFile::CTable t) { return m_gen->TableText(t).str(); }
    // Tests pass runs of neighbouring tags, so a match also fixes their order and shows that
    // nothing stands between them.
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(EditRecordTest, GoldenRecordOfANewBox) {
    CZarnDoc* pPage = AddPage("main");
    // The line has no writer and so leaves no record, yet it takes layer 0: the box gets
    // layerIndex 1 while its editeIndex stays 0.
    AddItem(pPage, kind::Line, 0, 0, 5, 5);
    CItemEdite* pEdit = AddEdit(pPage, "ID_EDIT_1");
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // The corners follow from the size: ex is 10 + 100 = 110 and ey is 20 + 30 = 50.
    EXPECT_EQ(Section(),
              "<EDITE><0 editeIndex=\"0\"><toPageIndex>-1</><iFontSize>0</><sx>10</><sy>20</>"
              "<ex>110</><ey>50</><layerIndex>1</><w>100</><m_iDevId>1</><m_iAddrBytes>0</>"
              "<m_iSeqByte>0</><h>30</><lineInter>14</><hLineCnt>1</><wCharsCnt>11</>"
              "<page_offsetx>0</><page_offsety>0</><fgColor>255</><bgColor>0</>"
              "<boxColor>255</><xScale>1</><yScale>1</><alignType>0</><keyNum>0</>"
              "<txtType>0</><txtBgType>0</><recordValue></><isFocus>0</><ctrlBgType>0</>"
              "<isClrTxt>0</><iBoxLineType>0</><iLineW>1</><iDotR>6</><cartoonId>NONE</>"
              "<ctOffsetXs></><ctOffsetYs></><downBmpId>39321</><toHrefList>-1</>"
              "<strFormatType></><m_bShow>1</><bEditTxt>0</><bFixWin>0</></0></EDITE>");
    EXPECT_EQ(Table(CGenerateSourceFile::EditeStruct),
              "struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX]=\r\n{\r\n"
              "{\r\n{ID_EDIT_1,-1,},\r\n},\r\n");
    EXPECT_TRUE(Has(Table(CGenerateSourceFile::PageEditeEvents), "{edit_func_click,},\r\n"));
    EXPECT_TRUE(Has(Table(CGenerateSourceFile::PageEditeCounts), "{1,"));
    EXPECT_EQ(pEdit->m_iCmdIndex, 0);
    EXPECT_EQ(m_gen->editBgBmpSize, 0);
    EXPECT_TRUE(Has(theApp.m_strGenHeaderText.str(), "#define ID_EDIT_1 0\r\n"));
}

TEST_F(EditRecordTest, LineMetricsAndTheBoxesThatWouldDivideByZero) {
    struct Case {
        const char* what;
        int w, h, font;
        BYTE zoomX, zoomY, bg;
        int editable;
        int spacing, lines, chars, bgBytes;
    };
    // The expected numbers agree with 16-pixel lines for font index 0: a height of 40 holds two
    // lines and leaves 8 pixels, 4 for each line; 100 holds six and leaves 4, which rounds down to
    // 0. A box too low for one line still counts one. Background slices come to two bytes a pixel,
    // so 100 x 40 gives 8000.
    const Case cases[] = {
        {"one line", 100, 30, 0, 1, 1, 0, 0, 14, 1, 11, 0},
        {"six lines cut from the background", 100, 100, 0, 1, 1, 0, 0, 0, 6, 11, 20000},
        {"editable: one line", 100, 100, 0, 1, 1, 0, 1, 4, 1, 11, 0},
        {"animation pictures: one line", 100, 100, 0, 1, 1, 2, 0, 4, 1, 11, 0},
        {"page background counts its slice", 100, 30, 0, 1, 1, 1, 0, 14, 1, 11, 6000},
        {"32-pixel font doubled across", 200, 30, 2, 2, 1, 0, 0, 30, 1, 5, 0},
        // A page file may hold any font index: one outside 0 to 2 measures as 0.
        {"font index -2 measures as 0", 100, 40, -2, 1, 1, 0, 0, 4, 2, 11, 8000},
        {"no height", 100, 0, -3, 1, 1, 0, 0, 0, 1, 11, 0},
        {"a font index read from a page", 100, 30, 1111577697, 1, 1, 0, 0, 14, 1, 11, 0},
        {"font index 3 of an old record", 100, 30, 3, 1, 1, 0, 0, 14, 1, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pages of earlier cases must not stay open, or their boxes would be generated again
        // beside the one under test.
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        CItemEdite* pEdit = AddEdit(AddPage("main"), "ID_EDIT_1", c.w, c.h);
        pEdit->m_iFontSize = c.font;
        pEdit->m_cScaleX = c.zoomX;
        pEdit->m_cScaleY = c.zoomY;
        pEdit->m_cCtrlBgType = c.bg;
        pEdit->m_bEditTxt = c.editable;
        Run();
        ASSERT_FALSE(m_gen->WasStopped());
        const std::string s = Section();
        EXPECT_TRUE(Has(s, "<lineInter>" + std::to_string(c.spacing) + "</><hLineCnt>" +
                               std::to_string(c.lines) + "</><wCharsCnt>" +
                               std::to_string(c.chars) + "</>"))
            << s;
        EXPECT_EQ(m_gen->editBgBmpSize, c.bgBytes);
        // The record shows the repaired index: 2 stays 2, while -2, 3 and 1111577697 become 0.
        const int shown = c.font >= 0 && c.font <= 2 ? c.font : 0;
        EXPECT_TRUE(Has(s, "<iFontSize>" + std::to_string(shown) + "</>")) << s;
        // With a single box exactly one bit is set: index 2 gives 4, and an index out of range
        // gives 1, the bit of font 0.
        EXPECT_EQ(m_gen->m_byFontMask, 1u << shown);
        // The box keeps what its page holds.
        EXPECT_EQ(pEdit->m_iFontSize, c.font);
    }
}

TEST_F(EditRecordTest, RepairsStayInTheBox) {
    CZarnDoc* pPage = AddPage("main");
    CItemEdite* pZoom = AddEdit(pPage, "ID_EDIT_1");
    // A zoom of 0 cannot serve as a divisor. Both zooms come back as 1, the 3 beside it included.
    pZoom->m_cScaleX = 0;
    pZoom->m_cScaleY = 3;
    // An editable flag of 5 is repaired to 0, and the focus goes with it. The second box has the
    // flag at 1 and keeps its focus.
    pZoom->m_bEditTxt = 5;
    pZoom->m_cIsFocus = 1;
    CItemEdite* pCartoon = AddEdit(pPage, "ID_EDIT_2");
    pCartoon->m_cCtrlBgType = 2;
    pCartoon->m_strOffsetXs = "";
    // The offset list comes back with a closing comma, as "1,2,".
    pCartoon->m_strOffsetYs = "1,2";
    pCartoon->m_bEditTxt = 1;
    pCartoon->m_cIsFocus = 1;
    // Overrides the 19 from the constructor and has to come before Run, which writes the text.
    theApp.m_iBootVer = 20;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(pZoom->m_cScaleX, 1);
    EXPECT_EQ(pZoom->m_cScaleY, 1);
    EXPECT_EQ(pZoom->m_bEditTxt, 0);
    EXPECT_EQ(pZoom->m_cIsFocus, 0);
    EXPECT_EQ(pCartoon->m_strOffsetXs, "0,");
    EXPECT_EQ(pCartoon->m_strOffsetYs, "1,2,");
    EXPECT_EQ(pCartoon->m_cIsFocus, 1);
    const std::string s = Section();
    // Zero values are left out from boot version 20 on; plain tags stay.
    EXPECT_TRUE(Has(s, "<0 editeIndex=\"0\"><toPageIndex>-1</><sx>10</>")) << s;
    EXPECT_TRUE(Has(s, "<xScale>1</><yScale>1</>"));
    // The zero isFocus, ctrlBgType, isClrTxt and iBoxLineType would stand between recordValue and
    // iLineW, so this match also shows that the first box lost its focus.
    EXPECT_TRUE(Has(s, "<recordValue></><iLineW>1</><iDotR>6</><cartoonId>NONE</><ctOffsetXs></>"))
        << s;
    EXPECT_TRUE(Has(s, "<isFocus>1</><ctrlBgType>2</>"));
    EXPECT_TRUE(Has(s, "<cartoonId>NONE</><ctOffsetXs>0,</><ctOffsetYs>1,2,</>")) << s;
    EXPECT_EQ(pCartoon->m_iCmdIndex, 1);
}

TEST_F(EditRecordTest, ReferencesTablesAndEventFunctions) {
    // The empty first page makes the second one page 1, so its identifiers start at 1 * 256 and
    // the tables need a row for a page without boxes.
    AddPage("main");
    CZarnDoc* pPage = AddPage("second");
    CItemEdite* pFirst = AddEdit(pPage, "ID_EDIT_1");
    AddEdit(pPage, "ID_EDIT_2")->m_strEventFunc = "";
    AddEdit(pPage, "ID_EDIT_3");
    // Refers forward to a box added later. The spaces are trimmed, the name becomes its number 258
    // and the > is escaped for the tag text.
    pFirst->m_strExpression = "  >ID_EDIT_3 ";
    // A C identifier cannot start with a digit, so the sources call this function A3go.
    pFirst->m_strEventFunc = "3go(void)";
    pFirst->m_cTxtType = 1;
    pFirst->m_strFormat = "#0.0";
    // The key number is written as a signed byte, so 0xFF appears as -1.
    pFirst->m_cKeyNum = 0xFF;
    CItemEdite* pOther = AddEdit(pPage, "ID_EDIT_4");
    // No box has this name, so the record carries no editExp tag at all.
    pOther->m_strExpression = ">ID_NOWHERE";
    pOther->m_cTxtType = 2;
    pOther->m_strFormat = "hh:mm";
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    const std::string s = Section();
    EXPECT_TRUE(Has(s, "<keyNum>-1</><txtType>11</>")) << s;
    EXPECT_TRUE(Has(s, "<iDotR>6</><editExp>&gt;258</><cartoonId>")) << s;
    EXPECT_TRUE(Has(s, "<txtType>22</>"));
    EXPECT_EQ(s.find("ID_NOWHERE"), std::string::npos);
    // The search starts at the opener of page 1's record 3, because the first box's record does
    // hold an editExp.
    EXPECT_EQ(s.find("<editExp>", s.find("<1 editeIndex=\"3\">")), std::string::npos);
    // The first page has no edit box: its rows stand for none.
    EXPECT_EQ(Table(CGenerateSourceFile::EditeStruct),
              "struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX]=\r\n{\r\n"
              "{\r\n{-1,-1,}},\r\n"
              "{\r\n{ID_EDIT_1,-1,},\r\n{ID_EDIT_2,-1,},\r\n{ID_EDIT_3,-1,},\r\n"
              "{ID_EDIT_4,-1,},\r\n},\r\n");
    EXPECT_TRUE(Has(Table(CGenerateSourceFile::PageEditeEvents),
                    "{0},\r\n{A3go,0,edit_func_click,edit_func_click,},\r\n"))
        << Table(CGenerateSourceFile::PageEditeEvents);
    EXPECT_TRUE(Has(Table(CGenerateSourceFile::PageEditeCounts), "{0,4,"));
    const std::string header = theApp.m_strGenHeaderText.str();
    // Third box of page 1: 1 * 256 + 2 = 258, the same number the expression holds.
    EXPECT_TRUE(Has(header, "#define ID_EDIT_3 258\r\n")) << header;
    // The index kept in the box counts within its page and lacks the page's 256: the fourth box
    // holds 3, not 259.
    EXPECT_EQ(pFirst->m_iCmdIndex, 0);
    EXPECT_EQ(pOther->m_iCmdIndex, 3);
    const std::string c = ReadGenFile("UserFunction.c");
    EXPECT_TRUE(Has(c, "void A3go(void)")) << c;
    EXPECT_TRUE(Has(c, "void edit_func_click(void)"));
}

}  // namespace
