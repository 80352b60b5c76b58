// The dial and bar chart records: golden records as created, the vertex list, the needle and
// picture lookups among the bitmaps written so far, the full-screen face, a pasted dial's
// reference, the bars' lists, the control-data register and the defines.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/DialObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemDial.h"

namespace {

// Checks dial and bar chart records through whole generator runs. The helpers put items on a page,
// each with a picture object in the application's array that supplies the flash block and page. A
// test changes the item, calls Run, and compares single tags or a whole record with what is
// expected. Bitmaps are there because dials name them as needles or backgrounds, and the record
// carries their id instead of the name. Run starts afresh each time, so a test may change an item
// and run again.
class DialBarRecordTest : public GeneratorTest {
protected:
    DialBarRecordTest() {
        // Bitmaps need the standard writer too, since the dials look up their needles and
        // backgrounds among the written bitmaps.
        for (int nKind : {kind::Dial, kind::BarChart, kind::Bitmap})
            m_writers.Set(nKind, *CRecordWriters::Standard().Find(nKind));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
        m_pPage = AddPage("main");
    }

    // Puts the item on the page with a picture object of class T (flash block 2, page 7).
    template <class T, class Item>
    Item* AddWithPicture(CZarnDoc* pPage, std::unique_ptr<Item> pItem, int l, int t, int r, int b) {
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(r, b);
        pItem->m_rcDraw = CRect(l, t, r, b);
        pItem->m_pDoc = pPage;
        auto* pObj = new T();
        pObj->m_iBlock = 2;
        pObj->m_iPage = 7;
        // The link to the owner tells the generator that the picture is alive and which item it
        // belongs to. It must be set while pItem still holds the item.
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // The reference index equals the item's own picture index, so the item does not count as
        // pasted and a dial's refIndex is -1.
        pItem->iRefBmpIndex = static_cast<WORD>(pItem->m_iBmpIndex);
        Item* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    CItemDial* AddDial(const std::string& name, int l, int t, int r, int b) {
        auto pDial = std::make_unique<CItemDial>();
        pDial->m_strName = CString(name.c_str());
        pDial->autoWord = "{2}Km/h";
        // For the golden dial this gives (10 + 110) / 2 = 60 and 80 - 3 = 77.
        pDial->m_centerX = static_cast<WORD>((l + r) / 2);
        pDial->m_centerY = static_cast<WORD>(b - 3);
        return AddWithPicture<CDialObj>(m_pPage, std::move(pDial), l, t, r, b);
    }
    CItemBar* AddBar(CZarnDoc* pPage, const std::string& name) {
        auto pBar = std::make_unique<CItemBar>();
        // Bars keep the name for the define in m_strID, dials and bitmaps in m_strName.
        pBar->m_strID = CString(name.c_str());
        return AddWithPicture<CBarObj>(pPage, std::move(pBar), 10, 20, 90, 70);
    }
    CItemBmp* AddBitmap(const std::string& name) {
        auto pBmp = std::make_unique<CItemBmp>();
        pBmp->m_strName = CString(name.c_str());
        pBmp->m_bShow = 1;
        return AddWithPicture<CBmpObj>(m_pPage, std::move(pBmp), 300, 300, 310, 310);
    }
    // Returns the content of the first tag with this name, or "(none)", so that a missing tag
    // differs from an empty one. Callers cut the text to start at the wanted section or record,
    // because names such as block occur in several.
    static std::string Tag(const std::string& text, const std::string& name) {
        const std::string open = "<" + name + ">";
        const size_t at = text.find(open);
        if (at == std::string::npos)
            return "(none)";
        const size_t start = at + open.size();
        return text.substr(start, text.find("</>", start) - start);
    }

    CZarnDoc* m_pPage = nullptr;
};

TEST_F(DialBarRecordTest, GoldenDialRecordAsCreated) {
    AddItem(m_pPage, kind::Line, 0, 0, 5, 5);
    AddDial("ID_DIAL_1", 10, 20, 110, 80);
    // The line below the dial takes layer 0, hence layerIndex 1. The vertex list holds five x,y
    // pairs to match ceilCount 5, and the picture ids are 39321 because the new dial names no
    // written bitmap.
    const std::string text = Run();
    EXPECT_NE(
        text.find("<DIAL><0 dialIndex=\"0\"><sx>10</><sy>20</><ex>110</><ey>80</><layerIndex>1</>"
                  "<w>100</><h>60</><m_iAddrBytes>0</><m_iSeqByte>2</><block>2</><page>7</>"
                  "<m_centerX>60</><m_centerY>77</><m_angStart>0</><m_angEnd>0</><m_useStat>0</>"
                  "<ceilCount>5</><m_color>16711680</><isShowNed>1</><m_bTimeNed>0</>"
                  "<iDialBg_Choose>0</><ceilArr>-3,-1,-3,91,0,106,3,91,3,-1,</><autoSx>0</>"
                  "<autoSy>0</><fontIndex>0</><autoWord>{2}Km/h</><m_FontClr>16711680</>"
                  "<cirStartA>0</><cirEndA>0</><cirRx>0</><cirRy>0</><cirWidth>0</>"
                  "<endLineW>0</><endLineH>0</><m_CirClr>16711680</><ndBmpIdType>16</>"
                  "<iNdBmpId>39321</><iNdMiniId>39321</><iNdHourId>39321</><iDialBgId>39321</>"
                  "<refIndex>-1</><m_iMaxAngData>100</><m_iCeilX>0</><m_iCeilY>0</>"
                  "<isPngBg>0</></0></DIAL>"),
        std::string::npos)
        << text;
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define ID_DIAL_1 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("<CDIAL_MAX>1</>"), std::string::npos) << text;
}

TEST_F(DialBarRecordTest, DialVerticesPicturesAndFace) {
    // The bitmap is the first on page 0, so a successful lookup gives 0 and a failed one 39321.
    AddBitmap("ID_BMP_1");
    CItemDial* pDial = AddDial("ID_DIAL_1", 10, 20, 110, 80);
    // One change to the dial and the single tag that it should affect.
    struct Case {
        const char* what;
        std::function<void(CItemDial&)> set;
        const char* tag;
        const char* value;
    };
    // A needle name may carry the prefix B_ or none; both find the bitmap. The prefix C_ turns
    // ndBmpIdType into 106 and looks for an animation, so a bitmap of the same name does not
    // match. Row 0 of ceilArr holds x and row 1 holds y, and the record lists them in pairs.
    const Case cases[] = {
        {"three vertices",
         [](CItemDial& d) {
             d.ceilCount = 3;
             const short v[3][2] = {{10, 0}, {20, 5}, {10, 10}};
             for (int i = 0; i < 3; ++i) {
                 d.ceilArr[0][i] = v[i][0];
                 d.ceilArr[1][i] = v[i][1];
             }
         },
         "ceilArr", "10,0,20,5,10,10,"},
        {"no vertices", [](CItemDial& d) { d.ceilCount = 0; }, "ceilArr", ""},
        {"bitmap needle", [](CItemDial& d) { d.m_strNeedleBmp = "B_ID_BMP_1"; }, "iNdBmpId", "0"},
        {"needle without prefix", [](CItemDial& d) { d.m_strNeedleBmp = "ID_BMP_1"; }, "iNdBmpId",
         "0"},
        {"unknown needle", [](CItemDial& d) { d.m_strNeedleBmp = "B_ID_BMP_9"; }, "iNdBmpId",
         "39321"},
        {"animation needle", [](CItemDial& d) { d.m_strNeedleBmp = "C_ID_BMP_1"; }, "ndBmpIdType",
         "106"},
        {"animation not written", [](CItemDial& d) { d.m_strNeedleBmp = "C_ID_BMP_1"; }, "iNdBmpId",
         "39321"},
        {"hour needle", [](CItemDial& d) { d.m_strNeedle3Bmp = "B_ID_BMP_1"; }, "iNdHourId", "0"},
        {"background", [](CItemDial& d) { d.m_strDialBgBmp = "ID_BMP_1"; }, "iDialBgId", "0"},
        {"pure red", [](CItemDial& d) { d.m_color = 255; }, "m_color", "16711680"},
        {"test state", [](CItemDial& d) { d.m_useStat = 1; }, "m_useStat", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dial supplies the default vertex count. The vertices, the colour and the test
        // state are not put back, which is harmless because no later case reads a tag that they
        // change.
        CItemDial fresh;
        pDial->ceilCount = fresh.ceilCount;
        pDial->m_strNeedleBmp = "NONE";
        pDial->m_strNeedle3Bmp.Empty();
        pDial->m_strDialBgBmp.Empty();
        c.set(*pDial);
        const std::string text = Run();
        // If the dial section is missing, substr throws and the test fails there.
        EXPECT_EQ(Tag(text.substr(text.find("<DIAL>")), c.tag), c.value) << text;
    }
}

TEST_F(DialBarRecordTest, AFullScreenBitmapFaceTakesThePageBackground) {
    CItemDial* pDial = AddDial("ID_DIAL_1", 0, 0, 100, 60);
    // The value 1 selects the full-screen bitmap, and the block then comes from the page's
    // m_cBgPicIndex.
    pDial->iDialBg_Choose = 1;
    pDial->m_bTimeNed = 1;
    m_pPage->m_cBgPicIndex = 4;
    std::string text = Run();
    EXPECT_EQ(Tag(text.substr(text.find("<DIAL>")), "block"), "4");
    // The face is 100 x 60 pixels at two bytes each: 6000 * 2 = 12000.
    EXPECT_EQ(m_gen->dialBgBmpSize, 12000);
    EXPECT_NE(text.find("<hasTimeDial>1</>"), std::string::npos) << text;
    // A PNG face keeps its own block.
    static_cast<CBaseObj*>(theApp.m_bmpObjArray[pDial->m_iBmpIndex])->m_bPng = 1;
    text = Run();
    EXPECT_EQ(Tag(text.substr(text.find("<DIAL>")), "block"), "2");
    EXPECT_EQ(Tag(text.substr(text.find("<DIAL>")), "isPngBg"), "1");
    // The size is 0 again, so the 12000 of the run before does not linger.
    EXPECT_EQ(m_gen->dialBgBmpSize, 0);
}

TEST_F(DialBarRecordTest, APastedDialRefersToItsFacesOwnerAndDialsAreNumbered) {
    CItemDial* pFirst = AddDial("ID_DIAL_1", 0, 0, 50, 50);
    CItemDial* pSecond = AddDial("ID_DIAL_2", 60, 0, 110, 50);
    // The copy keeps the reference to the picture of the second dial. That picture's owner is
    // still the second dial, which is how the record finds the dial to refer to.
    std::unique_ptr<CItemDial> pCopy = pSecond->MakePasteCopy();
    pCopy->m_strName = "ID_DIAL_3";
    pCopy->m_pDoc = m_pPage;
    CItemDial* pPasted = pCopy.get();
    m_pPage->GetCurrentList().Add(std::move(pCopy));
    const std::string text = Run();
    // Run assigns the numbers in list order, and the pasted dial gets one of its own.
    EXPECT_EQ(pFirst->m_iCmdIndex, 0);
    EXPECT_EQ(pSecond->m_iCmdIndex, 1);
    EXPECT_EQ(pPasted->m_iCmdIndex, 2);
    const size_t third = text.find("dialIndex=\"2\"");
    ASSERT_NE(third, std::string::npos) << text;
    // The search starts at the record's own dialIndex, so the first refIndex after it belongs to
    // that dial. The 1 is the number of the second dial; dials with a face of their own have -1.
    EXPECT_EQ(Tag(text.substr(third), "refIndex"), "1");
    EXPECT_EQ(Tag(text.substr(text.find("dialIndex=\"1\"")), "refIndex"), "-1");
    // A dial whose face is gone writes nothing.
    static_cast<CBaseObj*>(theApp.m_bmpObjArray[pFirst->m_iBmpIndex])->LinkOwnerItem(nullptr);
    EXPECT_EQ(Run().find("ID_DIAL_1"), std::string::npos);
}

TEST_F(DialBarRecordTest, GoldenBarRecordAsCreated) {
    CItemBar* pBar = AddBar(m_pPage, "ID_BAR_1");
    // The record gives the top of the bar and not its base: 70 minus the height of 1 is 69.
    pBar->barSx = 10;
    pBar->barSy = 70;
    const std::string text = Run();
    EXPECT_NE(text.find("<BAR><0 barIndex=\"0\"><sx>10</><sy>20</><ex>90</><ey>70</>"
                        "<layerIndex>0</><w>80</><h>50</><block>2</><page>7</><m_useStat>0</>"
                        "<barCount>0</><m_iAddrBytes>0</><m_iSeqByte>1</><barSx>10</>"
                        "<barSy>69</><barW>1</><barH>1</><barStyle>0</><barColor>16711680</>"
                        "<cBgClr>16777215</><iBgChoose>0</><sMaxValue>0</><barWArr></>"
                        "<barHArr></><barSxArr></><barSyArr></><barClrArr></></0></BAR>"),
              std::string::npos)
        << text;
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define ID_BAR_1 0\r\n"), std::string::npos);
    // The bar starts at address 0 and takes one byte, so the register must reach to 0 + 1 = 1.
    EXPECT_NE(text.find("<maxCtrlBytesLen>1</>"), std::string::npos) << text;
}

TEST_F(DialBarRecordTest, BarListsTheTopAndTheAddress) {
    CItemBar* pBar = AddBar(m_pPage, "ID_BAR_1");
    // Base 100 minus height 30 gives the top, 70.
    pBar->barSy = 100;
    pBar->barH = 30;
    pBar->barCount = 2;
    const WORD w[] = {4, 5}, h[] = {6, 7}, x[] = {8, 9}, y[] = {10, 11};
    for (int i = 0; i < 2; ++i) {
        pBar->barWArr[i] = w[i];
        pBar->barHArr[i] = h[i];
        pBar->barSxArr[i] = x[i];
        pBar->barSyArr[i] = y[i];
    }
    // The bar colours swap red and blue: 255 becomes 16711680, and 0x00FF0000 becomes 255.
    pBar->barClrArr[0] = 255;
    pBar->barClrArr[1] = 0x00FF0000;
    // The address -1 is still written in the record but reserves nothing, so maxCtrlBytesLen is 0.
    pBar->m_iAddrBytes = -1;
    std::string text = Run();
    const std::string bar = text.substr(text.find("<BAR>"));
    EXPECT_EQ(Tag(bar, "barSy"), "70");
    EXPECT_EQ(Tag(bar, "barWArr"), "4,5,");
    EXPECT_EQ(Tag(bar, "barHArr"), "6,7,");
    EXPECT_EQ(Tag(bar, "barSxArr"), "8,9,");
    EXPECT_EQ(Tag(bar, "barSyArr"), "10,11,");
    EXPECT_EQ(Tag(bar, "barClrArr"), "16711680,255,");
    EXPECT_EQ(Tag(bar, "m_iAddrBytes"), "-1");
    EXPECT_NE(text.find("<maxCtrlBytesLen>0</>"), std::string::npos) << text;
    // More bars than the chart holds list the twelve it has.
    pBar->barCount = 200;
    text = Run();
    EXPECT_EQ(Tag(text.substr(text.find("<BAR>")), "barWArr"), "4,5,0,0,0,0,0,0,0,0,0,0,");
}

TEST_F(DialBarRecordTest, AnAddressOfTwoItemsCountsWithTheLongerArea) {
    // The bar is written in the first item pass, the dial in the third.
    CItemDial* pDial = AddDial("ID_DIAL_1", 100, 20, 200, 80);
    pDial->m_iAddrBytes = 40;
    pDial->m_iSeqByte = 20;
    CItemBar* pBar = AddBar(m_pPage, "ID_BAR_1");
    pBar->m_iAddrBytes = 40;
    pBar->m_iSeqByte = 2;
    const std::string text = Run();
    // Each item still shows its own length. The tag after it tells the two records apart, barSx
    // for the bar and block for the dial.
    EXPECT_NE(text.find("<m_iAddrBytes>40</><m_iSeqByte>2</><barSx>"), std::string::npos);
    EXPECT_NE(text.find("<m_iAddrBytes>40</><m_iSeqByte>20</><block>2</>"), std::string::npos);
    EXPECT_NE(text.find("<CDIAL_MAX>1</><CTABLE_MAX>0</>"), std::string::npos) << text;
    EXPECT_NE(text.find("<pageMaxCamsCount>0</><maxCtrlBytesLen>60</><CTBMP_SIZE>"),
              std::string::npos)
        << text;
    // The same length also goes into the generated header, so both outputs must agree.
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define MaxImgCtrlBytesLen 60\r\n"),
              std::string::npos);
}

TEST_F(DialBarRecordTest, TheThirdBarOnTheThirdPageIsDefinedWithItsPage) {
    AddPage("second");
    // The bars are on page ordinal 2 and the third has index 2, so the value is 2 * 256 + 2 = 514.
    // The two pages before it have no bars, yet they count in the page part.
    CZarnDoc* pThird = AddPage("third");
    for (const char* name : {"ID_BAR_1", "ID_BAR_2", "ID_BAR_3"})
        AddBar(pThird, name);
    Run();
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define ID_BAR_3 514\r\n"), std::string::npos)
        << ReadGenFile("UserFunction.h");
}

}  // namespace
