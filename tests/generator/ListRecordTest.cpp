// The list record: golden records, the rows counted from the first edit box inside the list,
// the target pages, the list totals, the define and click function, the background slice and
// the lists without a live picture.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "pictures/ListObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemList.h"

namespace {

// Runs the standard list and edit box writers over small pages and checks the list section, the
// defines in the header text, the totals and the changes made to the items. AddList() and
// AddEdit() append to a page in call order, and that order sets the ordinals the records refer to.
// Lists and edit boxes are tested together because a list looks for its first row among the edit
// boxes, and an edit box can name a list. Tests with several cases empty the open documents and
// the pages before each case, so page numbers start at 0 again.
class ListRecordTest : public GeneratorTest {
protected:
    ListRecordTest() {
        // The rows test needs real edit box numbers and the link test reads the edit box section,
        // so this writer is the standard one too.
        m_writers.Set(kind::EditBox, *CRecordWriters::Standard().Find(kind::EditBox));
        m_writers.Set(kind::List, *CRecordWriters::Standard().Find(kind::List));
        theApp.m_iBootVer = 20;  // the list's zero values stand all the same
        theApp.m_hasLogo = 0;
    }

    // A list from (0, 0) to (200, 100) with the fields of a new list and a picture of its own.
    CItemList* AddList(CZarnDoc* pPage, const std::string& id) {
        auto pItem = std::make_unique<CItemList>();
        pItem->m_ptTopLeft = CPoint(0, 0);
        pItem->m_ptBottomRight = CPoint(200, 100);
        pItem->m_rcDraw = CRect(pItem->m_ptTopLeft, pItem->m_ptBottomRight);
        pItem->m_strID = CString(id.c_str());
        pItem->m_strClickFunc = "menu_list_click(void)";
        pItem->m_pDoc = pPage;
        auto* pObj = new CListObj();
        // A list is written only while its picture points back to an item;
        // ListsWithoutALivePictureWriteNothing cuts this link.
        pObj->LinkOwnerItem(pItem.get());
        pObj->m_iBlock = 3;
        pObj->m_iPage = 7;
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // Kept for the caller, since the move below hands the item to the page and leaves pItem
        // empty.
        CItemList* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    CItemEdite* AddEdit(CZarnDoc* pPage, const std::string& name, int l, int t, int r, int b) {
        auto pItem = std::make_unique<CItemEdite>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(r, b);
        pItem->m_strName = CString(name.c_str());
        pItem->m_pDoc = pPage;
        CItemEdite* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    // Needs an item whose index is inside the pool. The cast gives null when the entry is another
    // kind of picture, and the callers use the result unchecked, so pass only items from
    // AddList().
    CListObj* Obj(const CItemBase* pItem) {
        return dynamic_cast<CListObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    }
    std::string Section() { return m_gen->Section(record::List).str(); }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(ListRecordTest, GoldenRecords) {
    struct Case {
        const char* what;
        int pageType;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // new list and its picture before the run.
        void (*change)(CItemList& l, CListObj& obj);
        const char* record;
    };
    const Case cases[] = {
        {"as created", 0, [](CItemList&, CListObj&) {},
         "<LIST><0 listIndex=\"0\"><sx>0</sx><sy>0</sy><ex>200</ex><ey>100</ey>"
         "<layerIndex>0</layerIndex><w>200</w><h>100</h><block>3</block><page>7</page>"
         "<fClr>0</fClr><focusColor>224</focusColor><downColor>255</downColor>"
         "<iListBg_Choose>0</iListBg_Choose><iChoosedInit>0</iChoosedInit><up_key>0</up_key>"
         "<on_key>0</on_key><down_key>0</down_key><inter>2</inter>"
         "<firstEditIndex>39321</firstEditIndex><showSize>1</showSize>"
         "<toPageIndexs></toPageIndexs><itemWords></itemWords><bTran>0</bTran>"
         "<bNoShowTran>0</bNoShowTran><m_bShow>0</m_bShow></0></LIST>"},
        {"every field set, on a popup page", 1,
         [](CItemList& l, CListObj& obj) {
             // Each colour is written as row * 16 + column: 3 and 12 give 60, 1 and 2 give 18, 0
             // and 9 give 9.
             l.m_cForeRow = 3, l.m_cForeCol = 12;
             l.m_cFocusRow = 1, l.m_cFocusCol = 2;
             l.m_cBaseRow = 0, l.m_cBaseCol = 9;
             l.iListBg_Choose = 2;
             l.iChoosedInit = 4;
             l.up_key = 1, l.on_key = 16, l.down_key = 0xFF;  // a stored -1 stays signed
             // Unlike down_key, this value is written unsigned: 250 stays 250 and does not turn
             // into -6.
             l.inter = 250;
             l.itemWords = "a,b";
             l.m_bLoadShow = 1;
             // With the alpha mode set, bTran is 5 on this popup page; the next case sets the same
             // mode on a main page and gets 1.
             obj.m_byAlphaMode = 1;
             obj.m_byFlag2 = 1;
         },
         "<LIST><0 listIndex=\"0\"><sx>0</sx><sy>0</sy><ex>200</ex><ey>100</ey>"
         "<layerIndex>0</layerIndex><w>200</w><h>100</h><block>3</block><page>7</page>"
         "<fClr>60</fClr><focusColor>18</focusColor><downColor>9</downColor>"
         "<iListBg_Choose>2</iListBg_Choose><iChoosedInit>4</iChoosedInit><up_key>1</up_key>"
         "<on_key>16</on_key><down_key>-1</down_key><inter>250</inter>"
         "<firstEditIndex>39321</firstEditIndex><showSize>1</showSize>"
         "<toPageIndexs></toPageIndexs><itemWords>a,b</itemWords><bTran>5</bTran>"
         "<bNoShowTran>1</bNoShowTran><m_bShow>1</m_bShow></0></LIST>"},
        {"alpha on a main page, other flag", 0,
         [](CItemList&, CListObj& obj) {
             obj.m_byAlphaMode = 1;
             // Only the value 1 turns bNoShowTran on: 2 is not zero, yet the record shows 0.
             obj.m_byFlag2 = 2;
         },
         "<LIST><0 listIndex=\"0\"><sx>0</sx><sy>0</sy><ex>200</ex><ey>100</ey>"
         "<layerIndex>0</layerIndex><w>200</w><h>100</h><block>3</block><page>7</page>"
         "<fClr>0</fClr><focusColor>224</focusColor><downColor>255</downColor>"
         "<iListBg_Choose>0</iListBg_Choose><iChoosedInit>0</iChoosedInit><up_key>0</up_key>"
         "<on_key>0</on_key><down_key>0</down_key><inter>2</inter>"
         "<firstEditIndex>39321</firstEditIndex><showSize>1</showSize>"
         "<toPageIndexs></toPageIndexs><itemWords></itemWords><bTran>1</bTran>"
         "<bNoShowTran>0</bNoShowTran><m_bShow>0</m_bShow></0></LIST>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The open document list holds plain pointers to the pages that m_pages owns, so it is
        // emptied first and never points to a destroyed page. Both must start empty for the new
        // page to be number 0.
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        CZarnDoc* pPage = AddPage("menu.pgs", c.pageType);
        CItemList* pList = AddList(pPage, "ID_LIST_0");
        // The change comes after AddList() has put the picture into the pool, since Obj() finds it
        // through the list's pool index, and before Run(), which reads the fields.
        c.change(*pList, *Obj(pList));
        Run();
        ASSERT_FALSE(m_gen->WasStopped());
        EXPECT_EQ(Section(), c.record);
        // The define is page number * 256 + the list's number on that page, here 0 * 256 + 0.
        EXPECT_TRUE(Has(theApp.m_strGenHeaderText.str(), "#define ID_LIST_0 0\r\n"));
    }
}

// The rows are the height from the first box's top to the list's bottom, divided by box height +
// inter. A remainder larger than the box height adds a row, as the last one needs no spacing below
// it: from 19 to 100 are 81, 81 / 14 = 5 with 11 left, and a box of 10 still fits, so 6.
// m_nListEdits comes out as one less than the rows.
TEST_F(ListRecordTest, RowsCountFromTheFirstEditBoxInside) {
    // The list spans (0, 0) to (200, 100). Edit boxes in page order: one outside (number 0), the
    // case's box (number 1), a later box inside (number 2, (20, 60) to (150, 80)).
    struct Case {
        const char* what;
        int editLeft, editTop, editHeight;
        BYTE inter;
        int firstEdit, showSize, listEdits;
    };
    // The border cases show that a box whose left or top lies exactly on the list's edge is not
    // inside. The later box then counts: 100 - 60 = 40, 40 / 24 = 1 with 16 left, less than its
    // height of 20, so one row. In the flat case height and spacing are both 0, so the divisor
    // would be 0 and one row is written instead.
    const Case cases[] = {
        {"20 high at 10: 90 / 24 = 3, remainder 18 < 20", 10, 10, 20, 4, 1, 3, 2},
        {"14 high at 10: 90 / 18 = 5, remainder 0", 10, 10, 14, 4, 1, 5, 4},
        {"10 high at 19: 81 / 14 = 5, remainder 11 > 10", 10, 19, 10, 4, 1, 6, 5},
        {"left on the border: the later box is first", 0, 10, 20, 4, 2, 1, 0},
        {"top on the border: the later box is first", 10, 0, 20, 4, 2, 1, 0},
        {"a flat box without spacing never divides", 10, 10, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        CZarnDoc* pPage = AddPage("menu.pgs");
        // Takes edit box number 0, so a found row gives 1 or 2 and can't be confused with a number
        // that was left at zero.
        AddEdit(pPage, "ID_EDIT_OUT", 300, 300, 350, 320);
        CItemList* pList = AddList(pPage, "ID_LIST_0");
        pList->inter = c.inter;
        CItemEdite* pEdit =
            AddEdit(pPage, "ID_EDIT_ROW", c.editLeft, c.editTop, 150, c.editTop + c.editHeight);
        CItemEdite* pLater = AddEdit(pPage, "ID_EDIT_ROW2", 20, 60, 150, 80);
        Run();
        ASSERT_FALSE(m_gen->WasStopped());
        EXPECT_TRUE(Has(Section(), "<firstEditIndex>" + std::to_string(c.firstEdit) +
                                       "</firstEditIndex><showSize>" + std::to_string(c.showSize) +
                                       "</showSize>"))
            << Section();
        EXPECT_EQ(m_gen->m_nListEdits, c.listEdits);
        // Only the box the rows are counted from is marked; in the first three cases the later box
        // also lies inside the list and stays unmarked.
        EXPECT_EQ(pEdit->m_bInList, c.firstEdit == 1 ? 1 : 0);
        EXPECT_EQ(pLater->m_bInList, c.firstEdit == 2 ? 1 : 0);
    }
}

// Without a box inside, firstEditIndex is 39321, while showSize stays at 1 and does not fall to 0.
// The outside box keeps its own number but is not used.
TEST_F(ListRecordTest, NoEditBoxInsideWritesNoBoxAndOneRow) {
    CZarnDoc* pPage = AddPage("menu.pgs");
    AddList(pPage, "ID_LIST_0");
    AddEdit(pPage, "ID_EDIT_OUT", 300, 300, 350, 320);
    Run();
    EXPECT_TRUE(Has(Section(), "<firstEditIndex>39321</firstEditIndex><showSize>1</showSize>"));
    EXPECT_EQ(m_gen->m_nListEdits, 0);
}

TEST_F(ListRecordTest, TargetPagesByNameInAnyCase) {
    struct Case {
        const char* names;
        const char* indexes;
    };
    // Each name found adds its page number and a comma; an unknown name adds nothing and leaves no
    // gap, so "setup,nowhere,MAIN" gives "3,0,". A comma at the end adds no entry.
    const Case cases[] = {
        {"main,setup", "0,3,"}, {"setup,nowhere,MAIN", "3,0,"},
        {"nowhere", ""},        {",main", ""},  // a text that begins with ',' is one name
        {"main,", "0,"},        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        // The title is in capitals and ends in ".pgs", while the lists name the page without the
        // ending and in either case.
        CZarnDoc* pMain = AddPage("MAIN.pgs");
        // The two pages between give "setup" the number 3, so a page number can't be mistaken for
        // a place in the name list.
        AddPage("one.pgs");
        AddPage("two.pgs");
        AddPage("setup.pgs");
        CItemList* pList = AddList(pMain, "ID_LIST_0");
        pList->m_strToPages = c.names;
        Run();
        ASSERT_FALSE(m_gen->WasStopped());
        EXPECT_TRUE(Has(Section(), std::string("<toPageIndexs>") + c.indexes + "</toPageIndexs>"))
            << Section();
    }
}

TEST_F(ListRecordTest, TotalsDefinesAndFunctions) {
    CZarnDoc* pFirst = AddPage("first.pgs");
    CZarnDoc* pPage = AddPage("menu.pgs");
    // Only fills the first page, so that the lists stand on page 1 and their defines start at 256.
    AddItem(pFirst, kind::Line, 0, 0, 5, 5);
    CItemList* pA = AddList(pPage, "ID_LIST_A");
    pA->itemWords = "one,two,three";
    // A C name can't begin with a digit, so the function is defined with an "A" in front.
    pA->m_strClickFunc = "1st_list_click(void)";
    CItemList* pB = AddList(pPage, "ID_LIST_B");
    pB->itemWords = "x,y";
    // An empty function name adds nothing to the function file, not even an empty definition.
    pB->m_strClickFunc = "";
    // A list with this background adds no slice to listBgBmpSize, so the sum below is that of the
    // first list alone.
    pB->iListBg_Choose = CItemList::kBgFullScreen;
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // The count of the longer word list, three against two, and not their sum of 5.
    EXPECT_EQ(m_gen->m_nListRows, 3);
    EXPECT_EQ(m_gen->listBgBmpSize, 200 * 100 * 2);
    EXPECT_TRUE(Has(Section(), "<1 listIndex=\"1\">")) << Section();
    // The tag name is the page number and listIndex is the list's own number, so both records are
    // called 1 and follow each other directly.
    EXPECT_TRUE(Has(Section(), "</1><1 listIndex=\"1\">")) << Section();
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_TRUE(Has(header, "#define ID_LIST_A 256\r\n"));
    EXPECT_TRUE(Has(header, "#define ID_LIST_B 257\r\n"));
    EXPECT_TRUE(Has(text, "<CLIST_MAX>2</>"));
    EXPECT_TRUE(Has(text, "<CLIST_ROWS_CNT>3</>"));
    EXPECT_EQ(DefinedFunctions(), std::vector<std::string>{"A1st_list_click(void)"});
}

TEST_F(ListRecordTest, EditBoxesFindTheirListByIdentifier) {
    CZarnDoc* pPage = AddPage("menu.pgs");
    AddList(pPage, "ID_LIST_A");
    AddList(pPage, "ID_LIST_B");
    CItemEdite* pEdit = AddEdit(pPage, "ID_EDIT_1", 300, 300, 350, 320);
    // The link is by identifier; the record gets the number of that list, 1 for the second one.
    pEdit->m_strListName = "ID_LIST_B";
    Run();
    EXPECT_TRUE(Has(m_gen->Section(record::Edite).str(), "<toHrefList>1</>"));
}

TEST_F(ListRecordTest, ListsWithoutALivePictureWriteNothing) {
    CZarnDoc* pPage = AddPage("menu.pgs");
    CItemList* pNone = AddList(pPage, "ID_LIST_A");
    // Three ways to have no live picture: no pool index, a picture without its owner item, and an
    // index beyond the pool. Each list is passed over and the run goes on.
    pNone->m_iBmpIndex = -1;
    CItemList* pOrphan = AddList(pPage, "ID_LIST_B");
    Obj(pOrphan)->m_pItem = nullptr;
    CItemList* pOutside = AddList(pPage, "ID_LIST_C");
    pOutside->m_iBmpIndex = 999;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_FALSE(Has(Section(), "listIndex"));
    // A skipped list gets no define either, so the C code can't name a list that has no record.
    EXPECT_FALSE(Has(theApp.m_strGenHeaderText.str(), "ID_LIST_"));
}

TEST_F(ListRecordTest, DuplicateIdentifierIsListedAndTheRunGoesOn) {
    CZarnDoc* pPage = AddPage("menu.pgs");
    AddList(pPage, "ID_SAME");
    AddList(pPage, "ID_SAME");
    // The answer is to abort, yet the run is not stopped: this message only reports, and both
    // lists are still written.
    m_prompt.Answer(IDABORT);
    Run();
    EXPECT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(m_gen->Total(record::List), 2);
    // Asserted, not just expected, because the next check reads the first entry. One pair of equal
    // names asks once.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_TRUE(Has(m_prompt.m_asked[0].text,
                    "页面 menu.pgs，唯一值 ID_SAME 与页面 menu.pgs出现重复！请重新命名。"));
    // Only the first list gets the name in C.
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_TRUE(Has(header, "#define ID_SAME 0\r\n"));
    EXPECT_FALSE(Has(header, "#define ID_SAME 1\r\n"));
}

}  // namespace
