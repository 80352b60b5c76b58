// The text record: golden records for hidden, shown and switching texts, the zoom repair and
// text numbers the run leaves in the items, the font-use mask and the name check's stop.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

// The records of a section of the configuration text ("" when it has none).
std::string SectionOf(const std::string& text, const std::string& name) {
    // A section can occur more than once in the text, so the contents of all of them are joined in
    // order, without their tags.
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    std::string out;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const size_t end = text.find(close, at);
        // If the closing tag were absent, end would be npos and substr would take everything up to
        // the end of the text. The loop still ends, because each pass moves past one opening tag.
        out += text.substr(at, end - at);
    }
    return out;
}

// The fixture adds texts that share position and colour, so the records differ just in what a test
// sets.
class TextRecordTest : public GeneratorTest {
protected:
    TextRecordTest() {
        // The golden records must come from the writer the program registers for texts, so that
        // one is put in. Find has to know the kind, as its result is dereferenced.
        m_writers.Set(kind::Text, *CRecordWriters::Standard().Find(kind::Text));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
    }

    // The corners give a w of 110 - 10 = 100. Row 2 and column 3 of the colour give an fgColor of
    // 2 * 16 + 3 = 35. The returned pointer stays usable after the move, since the page's list
    // then holds the same object.
    CItemFont* AddText(CZarnDoc* pPage, const std::string& name, const char* words, int bShow,
                       const char* change = "") {
        auto pText = std::make_unique<CItemFont>();
        pText->m_nItemType = kind::Text;
        pText->m_ptTopLeft = CPoint(10, 20);
        pText->m_ptBottomRight = CPoint(110, 36);
        pText->m_strTextId = CString(name.c_str());
        pText->m_pDoc = pPage;
        pText->InputText(CString(words));
        pText->m_bShow = bShow;
        pText->m_strChangeWords = CString(change);
        pText->m_cColorRow = 2;
        pText->m_cColorCol = 3;
        CItemFont* pRaw = pText.get();
        pPage->GetCurrentList().Add(std::move(pText));
        return pRaw;
    }
};

// A shown text without change words leaves its words out of the record, and a hidden one writes
// them even when they are empty. Change words count when they start with "#", which is dropped:
// "#ABC" gives hasChangeWords and ABC, while a plain "ABC" changes nothing.
TEST_F(TextRecordTest, GoldenRecordsByWordsAndShowFlag) {
    struct Case {
        const char* words;
        int bShow;
        const char* change;
        const char* expected;
    } const cases[] = {
        {"Hi", 1, "",
         "<0 fontIndex=\"0\"><sx>10</><sy>20</><layerIndex>0</><w>100</><fgColor>35</>"
         "<iFontSize>0</><xScale>1</><yScale>1</><alignType>0</><m_bShow>1</></0>"},
        {"", 0, "",
         "<0 fontIndex=\"0\"><sx>10</><sy>20</><layerIndex>0</><w>100</><showWords></>"
         "<fgColor>35</><iFontSize>0</><xScale>1</><yScale>1</><alignType>0</><m_bShow>0</>"
         "</0>"},
        {"Hi", 1, "#ABC",
         "<0 fontIndex=\"0\"><sx>10</><sy>20</><layerIndex>0</><w>100</><hasChangeWords>1</>"
         "<showWords>Hi</><changeWords>ABC</><fgColor>35</><iFontSize>0</><xScale>1</>"
         "<yScale>1</><alignType>0</><m_bShow>1</></0>"},
        {"Hi", 0, "ABC",
         "<0 fontIndex=\"0\"><sx>10</><sy>20</><layerIndex>0</><w>100</><showWords>Hi</>"
         "<fgColor>35</><iFontSize>0</><xScale>1</><yScale>1</><alignType>0</><m_bShow>0</>"
         "</0>"},
        {"Hi", 1, "ABC",
         "<0 fontIndex=\"0\"><sx>10</><sy>20</><layerIndex>0</><w>100</><fgColor>35</>"
         "<iFontSize>0</><xScale>1</><yScale>1</><alignType>0</><m_bShow>1</></0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.words) + "/" + c.change);
        // Each case needs a project with a single page, so that its record has page ordinal 0 and
        // fontIndex 0.
        m_pages.clear();
        theApp.m_arrOpenDocs.clear();
        CZarnDoc* pPage = AddPage("main");
        AddText(pPage, "ID_FONT_1", c.words, c.bShow, c.change);
        // The whole section is compared, so a second record or an extra field fails the case.
        EXPECT_EQ(SectionOf(Run(), "FONT"), c.expected);
    }
}

TEST_F(TextRecordTest, ZoomRepairFontMaskAndNumbersStayInItems) {
    // The first page has no text, which sets the page ordinals apart from the running text
    // numbers.
    AddPage("one");
    CZarnDoc* pTwo = AddPage("two");
    CZarnDoc* pThree = AddPage("three");
    AddText(pTwo, "ID_FONT_1", "a", 1);
    // The line takes layer 0, so the texts after it are on layers 1 and 2 while their fontIndex on
    // the page is 0 and 1.
    AddItem(pThree, kind::Line, 0, 0, 5, 5);
    CItemFont* pFirst = AddText(pThree, "ID_FONT_2", "b", 1);
    CItemFont* pSecond = AddText(pThree, "ID_FONT_3", "c", 1);
    // A zoom of 0 in one direction resets both to 1, so the 3 below is lost as well.
    pSecond->m_nScaleX = 0;
    pSecond->m_nScaleY = 3;
    pSecond->m_cFontSize = 2;
    pSecond->m_cAlignType = 1;

    const std::string text = Run();
    EXPECT_NE(SectionOf(text, "FONT")
                  .find("<2 fontIndex=\"1\"><sx>10</><sy>20</><layerIndex>2</><w>100</>"
                        "<fgColor>35</><iFontSize>2</><xScale>1</><yScale>1</><alignType>1</>"
                        "<m_bShow>1</></2>"),
              std::string::npos)
        << text;
    // The repaired values are written back to the item and not just to the record.
    EXPECT_EQ(pSecond->m_nScaleX, 1u);
    EXPECT_EQ(pSecond->m_nScaleY, 1u);
    // Text numbers run across the pages: the text on page two has 0, and these two have 1 and 2.
    EXPECT_EQ(pFirst->m_wTextNo, 1);
    EXPECT_EQ(pSecond->m_wTextNo, 2);
    EXPECT_EQ(m_gen->Total(record::Font), 3);
    // Each font size in use sets the bit of that number: sizes 0 and 2 give 1 + 4 = 0x05.
    EXPECT_EQ(m_gen->m_byFontMask, 0x05);
    // The size is asserted first, as the next line reads the third entry.
    ASSERT_EQ(m_gen->m_textNumbers.size(), 3u);
    EXPECT_EQ(m_gen->m_textNumbers[2], 2);
    EXPECT_NE(text.find("<CFONT_MAX>3</>"), std::string::npos);
}

// Two texts with the same name on one page are treated like a clash between pages, so the message
// names page main twice.
TEST_F(TextRecordTest, DuplicateNameIsListedAndTheRunGoesOn) {
    CZarnDoc* pPage = AddPage("main");
    AddText(pPage, "ID_FONT_1", "a", 1);
    AddText(pPage, "ID_FONT_1", "b", 1);
    m_prompt.Answer(IDABORT);
    Run();
    EXPECT_FALSE(m_gen->WasStopped());
    // The second text keeps its record although its name is left out of the C sources.
    EXPECT_EQ(m_gen->Total(record::Font), 2);
    // The entry is read from the generator's own list here, without the heading that the message
    // puts in front.
    ASSERT_EQ(m_gen->LeftOut().size(), 1u);
    EXPECT_EQ(m_gen->LeftOut()[0],
              CString(u8"页面 main.pgs，唯一值 ID_FONT_1 与页面 main.pgs出现重复！请重新命名。"));
}

}  // namespace
