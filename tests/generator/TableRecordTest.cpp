// The table record: golden records, the query condition in the display's form, the page's
// background as the table's, the table numbers and defines, and tables without a picture.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/TableObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemTable.h"

namespace {

// The fixture puts the standard table writer in place and builds tables that have a picture, since
// a table without one is left out of the run.
class TableRecordTest : public GeneratorTest {
protected:
    TableRecordTest() {
        // Takes the writer the program itself registers for tables, so the golden records check
        // the real one. Find must have an entry for the kind, because its result is dereferenced
        // at once.
        m_writers.Set(kind::Table, *CRecordWriters::Standard().Find(kind::Table));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
        m_pPage = AddPage("main");
    }

    // A 200 x 100 table at (10, 20) with its defaults and a picture at block 3, page 4.
    CItemTable* AddTable(CZarnDoc* pPage, const std::string& name) {
        auto pItem = std::make_unique<CItemTable>();
        // The corners and the drawing rectangle below must agree. They give the record its w of
        // 210 - 10 = 200 and its h of 120 - 20 = 100.
        pItem->m_ptTopLeft = CPoint(10, 20);
        pItem->m_ptBottomRight = CPoint(210, 120);
        pItem->m_rcDraw = CRect(10, 20, 210, 120);
        pItem->m_strName = CString(name.c_str());
        pItem->m_pDoc = pPage;
        auto* pObj = new CTableObj();
        pObj->m_iBlock = 3;
        pObj->m_iPage = 4;
        // The link marks the picture as this table's own. The last test cuts it to make a table
        // without a picture.
        pObj->LinkOwnerItem(pItem.get());
        // The table finds its picture by the index in the application's array, so the value
        // returned by Add has to be kept.
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // The raw pointer is taken before the move, which empties pItem. The table itself stays at
        // its address and belongs to the page's list from then on.
        CItemTable* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }

    CZarnDoc* m_pPage = nullptr;
};

// One table with its defaults and one with every column field filled stand side by side, which
// shows how empty and filled lists are written.
TEST_F(TableRecordTest, GoldenRecords) {
    CItemTable* pEmpty = AddTable(m_pPage, "ID_TABLE_1");
    CItemTable* pTable = AddTable(m_pPage, "ID_TABLE_2");
    pTable->tableName = "sensor";
    // Just the first two entries of the column arrays are filled, and paramsCount tells the writer
    // how many to take.
    pTable->paramsCount = 2;
    pTable->paramNames[0] = "A";
    pTable->paramWs[0] = 40;
    pTable->paramLCHs[0] = 8;
    pTable->paramAligns[0] = 2;
    pTable->paramNames[1] = "B";
    pTable->paramWs[1] = 60;
    pTable->paramLCHs[1] = 10;
    pTable->paramAligns[1] = 1;
    // The display's form drops the blanks and ends each condition with a semicolon: "A=5" becomes
    // "0005;" and "B > 2" becomes "0112;". The text as typed is still written in queryMethod.
    pTable->queryMethod = "A=5& B > 2";
    pTable->iFontSize = 1;
    pTable->bTblFClr = 1;
    pTable->m_useStat = 3;
    const std::string text = Run();
    // The expected text runs from the opening to the closing tag, so no further record can hide in
    // the section. Each list entry ends with a comma, as in "A,B," and "40,60,".
    EXPECT_NE(
        text.find("<TABLE><0 tableIndex=\"0\"><sx>10</><sy>20</><ex>210</><ey>120</>"
                  "<layerIndex>0</><w>200</><h>100</><block>3</><page>4</><m_iRowH>20</>"
                  "<m_iRowCnt>10</><m_iTblInter>2</><tableName></><m_useStat>0</>"
                  "<paramsCount>0</><whereQuause></><paramNames></><paramWs></><paramLCHs></>"
                  "<paramAligns></><iTableBg_Choose>0</><iFontSize>0</><m_FontClr>0</>"
                  "<m_FontChsClr>224</><m_BdrClr>255</><xScale>1</><yScale>1</><bTblFClr>0</>"
                  "<bShowSeq>0</><queryMethod></></0>"
                  "<0 tableIndex=\"1\"><sx>10</><sy>20</><ex>210</><ey>120</><layerIndex>1</>"
                  "<w>200</><h>100</><block>3</><page>4</><m_iRowH>20</><m_iRowCnt>10</>"
                  "<m_iTblInter>2</><tableName>sensor</><m_useStat>3</><paramsCount>2</>"
                  "<whereQuause>0005;0112;</><paramNames>A,B,</><paramWs>40,60,</>"
                  "<paramLCHs>8,10,</><paramAligns>2,1,</><iTableBg_Choose>0</><iFontSize>1</>"
                  "<m_FontClr>0</><m_FontChsClr>224</><m_BdrClr>255</><xScale>1</><yScale>1</>"
                  "<bTblFClr>1</><bShowSeq>0</><queryMethod>A=5& B > 2</></0></TABLE>"),
        std::string::npos)
        << text;
    const std::string header = ReadGenFile("UserFunction.h");
    EXPECT_NE(header.find("#define ID_TABLE_1 0\r\n#define ID_TABLE_2 1\r\n"), std::string::npos)
        << header;
    // The run stores each table's number in the item itself, where it can be read afterwards.
    EXPECT_EQ(pEmpty->m_iCmdIndex, 0);
    EXPECT_EQ(pTable->m_iCmdIndex, 1);
    EXPECT_NE(text.find("<CTABLE_MAX>2</>"), std::string::npos);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(TableRecordTest, OnThePageBackgroundTheTableTakesItsBlockAndCountsItsSlice) {
    CItemTable* pTable = AddTable(m_pPage, "ID_TABLE_1");
    // The block now comes from the page's background, 7 in place of the picture's 3, while the
    // page number 4 is still that of the table's picture.
    pTable->iTableBg_Choose = 1;
    m_pPage->m_cBgPicIndex = 7;
    const std::string text = Run();
    EXPECT_NE(text.find("<block>7</><page>4</>"), std::string::npos) << text;
    // 200 x 100 pixels of two bytes, beside the fixed 100.
    EXPECT_NE(text.find("<CTBMP_SIZE>40100</>"), std::string::npos) << text;
}

TEST_F(TableRecordTest, NumbersGoOnAcrossPagesAndTablesWithoutAPictureAreLeftOut) {
    CZarnDoc* pSecond = AddPage("second");
    CItemTable* pLost = AddTable(m_pPage, "ID_TABLE_0");
    // The picture stays in the array, so the index is still valid; what is missing is its link to
    // the table.
    static_cast<CBaseObj*>(theApp.m_bmpObjArray[pLost->m_iBmpIndex])->LinkOwnerItem(nullptr);
    AddTable(m_pPage, "ID_TABLE_1");
    CItemTable* pOther = AddTable(pSecond, "ID_TABLE_2");
    CItemTable* pNext = AddTable(pSecond, "ID_TABLE_3");
    // This table has no columns at all, so the field C cannot be found.
    pNext->queryMethod = "C=1&";
    const std::string text = Run();
    const std::string header = ReadGenFile("UserFunction.h");
    EXPECT_EQ(header.find("ID_TABLE_0"), std::string::npos);
    // The table left out before it has used up no number, so this one starts at 0.
    EXPECT_NE(header.find("#define ID_TABLE_1 0\r\n"), std::string::npos) << header;
    // The defines combine page and place: 1 * 256 + 0 = 256 and 1 * 256 + 1 = 257.
    EXPECT_NE(header.find("#define ID_TABLE_2 256\r\n#define ID_TABLE_3 257\r\n"),
              std::string::npos)
        << header;
    // The number in the item goes on across the pages, as 0, 1 and 2, whereas the place inside a
    // define starts again on each page.
    EXPECT_EQ(pOther->m_iCmdIndex, 1);
    EXPECT_EQ(pNext->m_iCmdIndex, 2);
    // A field that the table has not: the message, an empty condition, and the run goes on.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "C 字段名输错了，请检查一下！");
    // The leading 1 is the page ordinal and tableIndex is the running number, which is also 1
    // here.
    EXPECT_NE(text.find("<1 tableIndex=\"1\">"), std::string::npos);
    EXPECT_NE(text.find("<whereQuause></><paramNames></>"), std::string::npos);
}

}  // namespace
