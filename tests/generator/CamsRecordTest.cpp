// The camera window record: golden records, the defines, the switch function list and the
// control-data register.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemCams.h"

namespace {

// Puts camera windows on in-memory pages, runs the generator and compares the text it emits. The
// constructor installs the standard camera writer, AddCams places windows, and Run produces what
// Section and DefinedFunctions read, so both belong after Run. The open pages, the control count
// and the header text live in theApp, which is why a test with several cases has to empty the page
// lists between runs.
class CamsRecordTest : public GeneratorTest {
protected:
    CamsRecordTest() {
        m_writers.Set(kind::Camera, *CRecordWriters::Standard().Find(kind::Camera));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
    }

    // A 200 x 150 window at (l, t) as the camera tool makes it.
    CItemCams* AddCams(CZarnDoc* pPage, int l, int t) {
        auto pItem = std::make_unique<CItemCams>(l, t, 0, 0, 0, 0, 0);
        pItem->m_ptBottomRight = CPoint(l + 200, t + 150);
        pItem->m_bSelected = 0;
        pItem->m_bDragging = 0;
        pItem->m_pDoc = pPage;
        // Taken before the move, because the page's list owns the window from then on. The pointer
        // is good for as long as the window stays in that list.
        CItemCams* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    std::string Section() { return m_gen->Section(record::Cams).str(); }
    // The event functions the function file defines.
    std::vector<std::string> DefinedFunctions() const {
        const std::string text = ReadGenFile("UserFunction.c");
        std::vector<std::string> out;
        const std::string body = "{\r\n\t//insert your own control code";
        for (size_t at = text.find(body); at != std::string::npos; at = text.find(body, at + 1)) {
            // Searches backwards from the opening brace to the return type and skips its five
            // characters. The "void)" of an empty parameter list has no blank after it, so it does
            // not stop the search.
            const size_t start = text.rfind("void ", at) + 5;
            out.push_back(text.substr(start, at - start));
        }
        return out;
    }
};

TEST_F(CamsRecordTest, GoldenRecords) {
    struct Case {
        const char* what;
        void (*change)(CItemCams& c);
        const char* record;
        int maxCtrlBytes;
    };
    const Case cases[] = {
        {"as created", [](CItemCams&) {},
         "<0 CamsIndex=\"0\"><iFontSize>0</><sx>10</><sy>20</><ex>210</><ey>170</>"
         "<layerIndex>1</><w>200</><h>150</><keyNum>0</><multiShowStyles>0;</>"
         "<multiShowNotes>1;</><m_iAddrBytes>-1</><m_iSeqByte>0</><m_bShow>1</></0>",
         0},
        {"every field set",
         [](CItemCams& c) {
             c.iFontSize = 2;
             // 253 - 256 = -3: the record prints the byte as a signed number.
             c.keyNum = 0xFD;  // -3
             c.multiShowStyles = "0;3;";
             c.multiShowNotes = "front;back;";
             // The longest control-data area is address plus length, here 20 + 4 = 24. The
             // untouched window has address -1 and leaves the maximum at 0.
             c.m_iAddrBytes = 20;
             c.m_iSeqByte = 4;
             c.m_bShow = 0;
         },
         "<0 CamsIndex=\"0\"><iFontSize>2</><sx>10</><sy>20</><ex>210</><ey>170</>"
         "<layerIndex>1</><w>200</><h>150</><keyNum>-3</><multiShowStyles>0;3;</>"
         "<multiShowNotes>front;back;</><m_iAddrBytes>20</><m_iSeqByte>4</><m_bShow>0</></0>",
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied so that the next page is number 0 again, which the record tag and
        // the define value depend on.
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        CZarnDoc* pPage = AddPage("main");
        // The line takes layer 0, so the window's record must say layerIndex 1.
        AddItem(pPage, kind::Line, 0, 0, 5, 5);
        // Set before the window is made, since its default name takes this number and the header
        // must then define ID_CAMS_4.
        theApp.m_iCtrlCount = 4;
        c.change(*AddCams(pPage, 10, 20));
        const std::string text = Run();
        ASSERT_FALSE(m_gen->WasStopped());
        EXPECT_EQ(Section(), std::string("<CAMS>") + c.record + "</CAMS>");
        EXPECT_NE(text.find("<CCAMS_MAX>1</>"), std::string::npos) << text;
        const std::string maxBytes = "<maxCtrlBytesLen>" + std::to_string(c.maxCtrlBytes) + "</>";
        EXPECT_NE(text.find(maxBytes), std::string::npos) << text;
        const std::string header = theApp.m_strGenHeaderText.str();
        EXPECT_NE(header.find("#define ID_CAMS_4 0\r\n"), std::string::npos) << header;
    }
}

// The windows sit on page 1, so their defines are 1 * 256 plus the index on the page: 256, 257 and
// 258. The first window keeps its default switch function, the second name starts with a digit and
// gets an "A" in front, and the empty third name defines no function.
TEST_F(CamsRecordTest, SecondWindowDefinesAndSwitchFunctions) {
    AddPage("main");
    CZarnDoc* pPage = AddPage("second");
    CItemCams* pFirst = AddCams(pPage, 0, 0);
    CItemCams* pSecond = AddCams(pPage, 300, 0);
    CItemCams* pThird = AddCams(pPage, 600, 0);
    pFirst->m_strCamId = "ID_CAMS_1";
    pSecond->m_strCamId = "ID_CAMS_2";
    pThird->m_strCamId = "ID_CAMS_3";
    pSecond->m_strEventFunc = "2nd(void)";
    pThird->m_strEventFunc = "";
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // The tag holds the page number and CamsIndex counts the windows.
    EXPECT_NE(Section().find("</1><1 CamsIndex=\"1\">"), std::string::npos) << Section();
    EXPECT_NE(text.find("<CCAMS_MAX>3</>"), std::string::npos);
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_NE(header.find("#define ID_CAMS_1 256\r\n#define ID_CAMS_2 257\r\n"
                          "#define ID_CAMS_3 258\r\n"),
              std::string::npos)
        << header;
    EXPECT_EQ(DefinedFunctions(),
              (std::vector<std::string>{"cam_triger_switch(void)", "A2nd(void)"}));
}

}  // namespace
