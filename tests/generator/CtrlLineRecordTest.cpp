// The curve chart record: a golden record, the array tags by curve count, the background block
// and colour code, the define and the counts, and charts without a live picture.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/CtrlLineObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemCtrlLine.h"

namespace {

// Checks the curve chart's record by running the generator on charts put straight into a page's
// item list. AddChart links each chart to a picture object in the application's array, because the
// record takes its flash block and page from there. A test then sets the chart's fields, calls
// Run, and reads the chart section, the counts and the generated header. Section and the counts
// describe the latest run, so a change to a chart shows only after another Run.
class CtrlLineRecordTest : public GeneratorTest {
protected:
    CtrlLineRecordTest() {
        // The standard table must have a writer for this kind, since the result of Find is
        // dereferenced unchecked.
        m_writers.Set(kind::CurveChart, *CRecordWriters::Standard().Find(kind::CurveChart));
        // Zero values stand in this record whatever the boot version.
        theApp.m_iBootVer = 20;
        m_pPage = AddPage("main");
    }

    // A 100 x 50 chart at (l, t) with a picture of its own at flash block 2, page 7.
    CItemCtrlLine* AddChart(const std::string& name, int l, int t) {
        // The chart is built by hand and not with AddItem, because the tests need its concrete
        // type and its picture.
        auto pItem = std::make_unique<CItemCtrlLine>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(l + 100, t + 50);
        pItem->m_rcDraw = CRect(l, t, l + 100, t + 50);
        pItem->m_strID = CString(name.c_str());
        pItem->m_pDoc = m_pPage;
        auto* pObj = new CCtrlLineObj();
        // Both charts of the golden test show these numbers as block 2 and page 7.
        pObj->m_iBlock = 2;
        pObj->m_iPage = 7;
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // The raw pointer is taken before the move. The page's list then owns the chart, and the
        // pointer stays valid as long as the chart is in it.
        CItemCtrlLine* pRaw = pItem.get();
        m_pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    std::string Section() { return m_gen->Section(record::CtrlLine).str(); }

    CZarnDoc* m_pPage = nullptr;
};

TEST_F(CtrlLineRecordTest, GoldenRecordOfANewChartAndOfOneWithThreeCurves) {
    // The rectangle takes layer 0, so the charts get layerIndex 1 and 2 while their own numbering
    // still starts at 0.
    AddItem(m_pPage, kind::RectFilled, 0, 0, 5, 5);
    AddChart("ID_CtrlLine_1", 10, 20);
    CItemCtrlLine* pChart = AddChart("ID_CtrlLine_2", 200, 20);
    pChart->m_iAddrBytes = 40;
    pChart->m_iSeqByte = 8;
    pChart->m_useStat = 1;
    // The background code is row * 16 + column, here 15 * 16 + 0 = 240.
    pChart->cBgClrRow = 0xF;
    pChart->cBgClrCol = 0;
    // Red and blue change places in the record: the stored value is 0x563412, the written one
    // 0x123456 = 1193046.
    pChart->cLineColor = RGB(0x12, 0x34, 0x56);
    pChart->cLineW = 2;
    pChart->cLineType = 1;
    pChart->cLineInterval = 4;
    pChart->iJoinType = 3;
    pChart->iJoinBianLen = 5;
    pChart->areaMaxValue = 100;
    pChart->areaLogicHigh = 50;
    pChart->cLineCount = 3;
    // Four entries are filled but cLineCount is 3, so a fourth number in a list would show that
    // the count is ignored. The curve colours pack like the background: row 1, column 2 gives 1 *
    // 16 + 2 = 18.
    for (int i = 0; i < 4; ++i) {
        pChart->ctrlLineWArr[i] = static_cast<WORD>(i + 1);
        pChart->ctrlLineTypeArr[i] = static_cast<WORD>(i);
        pChart->ctrlLineJoinTypeArr[i] = static_cast<BYTE>(4 - i);
        pChart->ctrlLineJoinBianArr[i] = static_cast<BYTE>(10 + i);
        pChart->ctrlLineInterArr[i] = static_cast<WORD>(20 + i);
        pChart->ctrlLineClrRowArr[i] = static_cast<BYTE>(i);
        pChart->ctrlLineClrColArr[i] = static_cast<BYTE>(i + 1);
    }
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // The first chart shows the values of a new object. With no curves, its list tags still stand,
    // but empty.
    const std::string expected =
        "<CTRL_LINE>"
        "<0 CtrlLineIndex=\"0\"><sx>10</><sy>20</><ex>110</><ey>70</><layerIndex>1</><w>100</>"
        "<h>50</><m_iAddrBytes>0</><m_iSeqByte>1</><block>2</><page>7</><m_useStat>0</>"
        "<cBgClr>0</><iBgChoose>0</><cLineCount>0</><cLineW>0</><cLineType>0</>"
        "<cLineColor>16711680</><cLineInterval>1</><iJoinType>0</><iJoinBianLen>1</>"
        "<ctrlLineTypeArr></><ctrlLineJoinTypeArr></><ctrlLineJoinBianArr></>"
        "<ctrlLineInterArr></><ctrlLineWArr></><ctrlLineClrArr></><areaLogicHigh>20</>"
        "<areaMaxValue>20</></0>"
        "<0 CtrlLineIndex=\"1\"><sx>200</><sy>20</><ex>300</><ey>70</><layerIndex>2</><w>100</>"
        "<h>50</><m_iAddrBytes>40</><m_iSeqByte>8</><block>2</><page>7</><m_useStat>1</>"
        "<cBgClr>240</><iBgChoose>0</><cLineCount>3</><cLineW>2</><cLineType>1</>"
        "<cLineColor>1193046</><cLineInterval>4</><iJoinType>3</><iJoinBianLen>5</>"
        "<ctrlLineTypeArr>0,1,2,</><ctrlLineJoinTypeArr>4,3,2,</><ctrlLineJoinBianArr>10,11,12,</>"
        "<ctrlLineInterArr>20,21,22,</><ctrlLineWArr>1,2,3,</><ctrlLineClrArr>1,18,35,</>"
        "<areaLogicHigh>50</><areaMaxValue>100</></0>"
        "</CTRL_LINE>";
    EXPECT_EQ(Section(), expected);
    const std::string header = ReadGenFile("UserFunction.h");
    EXPECT_NE(header.find("#define ID_CtrlLine_1 0\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("#define ID_CtrlLine_2 1\r\n"), std::string::npos) << header;
    EXPECT_EQ(m_gen->Total(record::CtrlLine), 2);
    EXPECT_EQ(m_gen->PageCount(record::CtrlLine), 2);
}

TEST_F(CtrlLineRecordTest, TheFullScreenBackgroundTakesThePagesBlock) {
    CItemCtrlLine* pChart = AddChart("ID_CtrlLine_1", 10, 20);
    m_pPage->m_cBgPicIndex = 9;
    // Only the value 1 swaps the block for the page's 9; the flash page 7 remains the chart's own.
    // With 2 the block stays 2 as well.
    struct Case {
        short bg;
        const char* tags;
    } const cases[] = {{1, "<block>9</><page>7</>"}, {2, "<block>2</><page>7</>"}};
    for (const Case& c : cases) {
        pChart->iBgChoose = c.bg;
        Run();
        EXPECT_NE(Section().find(c.tags), std::string::npos) << Section();
    }
}

TEST_F(CtrlLineRecordTest, AChartWithoutALivePictureWritesNothing) {
    CItemCtrlLine* pGone = AddChart("ID_CtrlLine_1", 10, 20);
    // Clearing the owner leaves the object in the array and the chart's index valid, so the
    // missing link alone must stop the record.
    dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pGone->m_iBmpIndex])->LinkOwnerItem(nullptr);
    CItemCtrlLine* pNone = AddChart("ID_CtrlLine_2", 10, 20);
    // The other way to have no picture: an index that points to no entry.
    pNone->m_iBmpIndex = -1;
    // A count beyond the arrays lists only what they hold.
    CItemCtrlLine* pWide = AddChart("ID_CtrlLine_3", 10, 20);
    // The arrays hold 12 entries, so a count of 40 must stop at 12 and not read past them.
    pWide->cLineCount = 40;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(m_gen->Total(record::CtrlLine), 1);
    EXPECT_NE(Section().find("<ctrlLineWArr>0,0,0,0,0,0,0,0,0,0,0,0,</>"), std::string::npos)
        << Section();
    // A chart without a record must not leave a define in the header either.
    EXPECT_EQ(ReadGenFile("UserFunction.h").find("ID_CtrlLine_1"), std::string::npos);
}

}  // namespace
