// The name check, the C name checks and the lookups that the item records share.

#include <gtest/gtest.h>

#include <climits>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "pictures/BmpObj.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

// Calls the generator's shared helpers directly, and goes through a whole Run where an effect
// shows only in the output or in the tables a run fills. Some helpers parse text, others search a
// page's item list by layer and turn an item's number into a reference through a table. Direct
// calls need those tables and the items' m_iCmdIndex filled by hand first. Later tests install
// small writers in m_writers, which makes the order of calls and the reported control-data lengths
// visible.
TEST_F(GeneratorTest, UniqueNamesAreComparedTrimmedAndEmptyNeverMatches) {
    CGenerateSourceFile gen(m_writers);
    EXPECT_EQ(gen.CheckUniqueNames("a.pgs", "ID_BTN_1"), 0);
    EXPECT_EQ(gen.CheckUniqueNames("a.pgs", ""), 0);
    // Two blanks trim to an empty name, which must not match the empty name given just before.
    EXPECT_EQ(gen.CheckUniqueNames("b.pgs", "  "), 0);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // The answer has to be waiting before the call that asks.
    m_prompt.Answer(IDRETRY);
    EXPECT_EQ(gen.CheckUniqueNames("b.pgs", " ID_BTN_1 "), IDRETRY);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "页面 b.pgs，唯一值 ID_BTN_1 与页面 a.pgs出现重复！请重新命名。");
    // Now registered twice: Abort at the first match returns at once.
    m_prompt.Answer(IDABORT);
    EXPECT_EQ(gen.CheckUniqueNames("c.pgs", "ID_BTN_1"), IDABORT);
    // One question came from the b.pgs call and one from this call. Had the search gone on to the
    // second entry of the name, there would be three.
    EXPECT_EQ(m_prompt.m_asked.size(), 2u);
}

TEST(GeneratorLookups, TranFlagCountCharAndCNames) {
    // The first argument adds 4, but only to a flag that is not zero: 0 stays 0, while 2 becomes 2
    // + 4 = 6.
    EXPECT_EQ(CGenerateSourceFile::MakeTranFlag(1, 0), 0);
    EXPECT_EQ(CGenerateSourceFile::MakeTranFlag(1, 2), 6);
    EXPECT_EQ(CGenerateSourceFile::MakeTranFlag(0, 2), 2);
    // Counts the separators and not the fields, so the empty field between two commas makes no
    // difference.
    EXPECT_EQ(CGenerateSourceFile::CountChar("a,b,,c", ','), 3);
    EXPECT_EQ(CGenerateSourceFile::GetMarkChar(), 'C');

    // Event table functions are called without arguments: only "name()" and "name(void)" name
    // one. The other functions are declared and defined as written: a parameter list whose
    // parameters each have a type, named or not, in one spelling. A lone word that is no type's
    // keyword may be a name without its type.
    const struct {
        const char* text;
        bool ident;
        // Stays empty for a function that takes parameters, even when its declaration is valid.
        const char* func;
        // Holds the expected parameters with one blank between tokens, so "int a[4]" becomes "int
        // a [ 4 ]" and an empty list becomes "void". Empty means that the text must be refused. A
        // blank after the closing parenthesis is accepted, but a line break there is not.
        const char* params;
    } cases[] = {
        {"ID_BTN_1", true, "", ""},
        {"_x9", true, "", ""},
        {"9x", false, "", ""},
        {"", false, "", ""},
        {"a b", false, "", ""},
        {"int", false, "", ""},
        {"ID_BTN_1_click(void)", false, "ID_BTN_1_click", "void"},
        {"f()", false, "f", "void"},
        {"go ( void ) ", false, "go", "void"},
        {"f(int a, char *b)", false, "", "int a , char * b"},
        {"news_scroll(int n)", false, "", "int n"},
        {"f(unsigned char on,\tint *p)", false, "", "unsigned char on , int * p"},
        {"f(const char *fmt, ...)", false, "", "const char * fmt , ..."},
        {"f(int a[4])", false, "", "int a [ 4 ]"},
        {"f(void (*cb)(int x))", false, "", "void ( * cb ) ( int x )"},
        {"f(foo)", false, "", ""},
        {"f(int)", false, "", "int"},
        {"f(const char *)", false, "", "const char *"},
        {"f(unsigned int)", false, "", "unsigned int"},
        {"f(struct s)", false, "", "struct s"},
        {"f(int, void *, foo *)", false, "", "int , void * , foo *"},
        {"f(int [4], int (*)(int))", false, "", "int [ 4 ] , int ( * ) ( int )"},
        {"f(const)", false, "", ""},
        {"f(const *)", false, "", ""},
        {"f(struct)", false, "", ""},
        {"f(int n,)", false, "", ""},
        {"f(void, int n)", false, "", ""},
        {"f(...)", false, "", ""},
        {"f(int 3n)", false, "", ""},
        {"f(int n = 3)", false, "", ""},
        {"f(int n))", false, "", ""},
        {"f(int (n)", false, "", ""},
        {"int(void)", false, "", ""},
        {"f(void); g()", false, "", ""},
        {"f(void)\r\n", false, "", ""},
        {"(void)", false, "", ""},
        {"f(void", false, "", ""},
        {"\xD6\xD0(void)", false, "", ""},
        {"f(int \xD6\xD0)", false, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGenerateSourceFile::IsCIdentifier(c.text), c.ident) << c.text;
        EXPECT_EQ(CGenerateSourceFile::EventFunctionName(c.text), c.func) << c.text;
        // The params column doubles as the verdict: any text in it means the declarator is valid.
        EXPECT_EQ(CGenerateSourceFile::IsFunctionDeclarator(c.text), *c.params != 0) << c.text;
        CString name, params;
        if (CGenerateSourceFile::ParseFunctionDeclarator(c.text, &name, &params)) {
            // Compared only after a successful parse; whether the text is accepted at all is
            // settled by the check on IsFunctionDeclarator.
            EXPECT_EQ(params, c.params) << c.text;
        }
    }
}

// A text box is looked up in m_textNumbers by its m_wTextNo, an edit box in m_editNumbers by its
// m_iCmdIndex. An index outside its table counts as no label, and 39321 is the answer when no
// label is found.
TEST_F(GeneratorTest, LabelNumberIsTheTextOrEditBoxStrictlyInside) {
    CZarnDoc* pPage = AddPage("main");
    // Built by hand because m_wTextNo is a field of the font item, which the AddItem helper's base
    // pointer does not offer.
    auto pText = std::make_unique<CItemFont>();
    pText->m_nItemType = kind::Text;
    pText->m_ptTopLeft = CPoint(10, 10);
    pText->m_ptBottomRight = CPoint(30, 20);  // centre (20, 15)
    pText->m_wTextNo = 2;
    pPage->GetCurrentList().Add(std::move(pText));
    CItemBase* pEdit = AddItem(pPage, kind::EditBox, 40, 10, 60, 20);  // centre (50, 15)
    pEdit->m_iCmdIndex = 1;
    CItemBase* pStray = AddItem(pPage, kind::EditBox, 70, 10, 90, 20);  // centre (80, 15)
    pStray->m_iCmdIndex = 99;                                           // no such edit record

    CGenerateSourceFile gen(m_writers);
    gen.m_textNumbers = {0, 1, 2};
    gen.m_editNumbers = {0, 1};
    CString out;
    // All three centres are inside; the text is first in the list and gives entry 2 of its table.
    gen.FindLabelNumber(pPage, 3, 0, 0, 100, 100, &out);
    EXPECT_EQ(out, "2");
    // With the left edge at 20 the text's centre is no longer strictly inside, so the edit box at
    // 50 answers with entry 1.
    gen.FindLabelNumber(pPage, 3, 20, 0, 100, 100, &out);  // the text's centre on the edge
    EXPECT_EQ(out, "1");
    // The second argument limits the layers searched. The edit box is on layer 1 and is not
    // reached.
    gen.FindLabelNumber(pPage, 1, 20, 0, 100, 100, &out);  // only the first layer asked
    EXPECT_EQ(out, "39321");
    // Just the centre at 80 is left, and its index 99 is beyond a table of two entries.
    gen.FindLabelNumber(pPage, 3, 60, 0, 100, 100, &out);
    EXPECT_EQ(out, "39321");
    gen.m_textNumbers.clear();  // a text index beyond the table
    // The right edge at 30 shuts out both edit boxes, so the text is the sole candidate and its
    // number 2 has no entry.
    gen.FindLabelNumber(pPage, 3, 0, 0, 30, 100, &out);
    EXPECT_EQ(out, "39321");
}

TEST_F(GeneratorTest, LabelNumberCentreWrapsAsThe32BitSum) {
    CZarnDoc* pPage = AddPage("main");
    // INT_MAX + 2 wraps to INT_MIN + 1; half of it, -1073741823, is 1 in 16 bits (the sum in
    // wider arithmetic would give 0, on the rectangle's edge).
    CItemBase* pEdit = AddItem(pPage, kind::EditBox, INT_MAX, 10, 2, 20);
    pEdit->m_iCmdIndex = 0;
    CGenerateSourceFile gen(m_writers);
    gen.m_editNumbers = {0};
    CString out;
    // The rectangle runs from 0 to 5, so the wrapped centre 1 is inside and the edit box's entry 0
    // is found.
    gen.FindLabelNumber(pPage, 1, 0, 0, 5, 100, &out);
    EXPECT_EQ(out, "0");
}

// The search starts at the layer just below the given count and goes down. The first bitmap that
// encloses the rectangle and has a background mode other than 0 decides the answer, which is the
// table entry at its m_iCmdIndex.
TEST_F(GeneratorTest, CoveringBitmapIsTheNearestCoveringLayerBelow) {
    CZarnDoc* pPage = AddPage("main");
    auto addBitmap = [&](int l, int t, int r, int b, int nBgMode, int nCmd) {
        CItemBase* pItem = AddItem(pPage, kind::Bitmap, l, t, r, b);
        auto* pObj = new CBmpObj();
        pObj->m_iBgMode = nBgMode;
        pObj->m_pItem = pItem;
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        pItem->m_bCtrl = 1;
        pItem->m_iCmdIndex = nCmd;
        return pObj;
    };
    addBitmap(0, 0, 100, 100, 1, 0);
    CBmpObj* pPlain = addBitmap(0, 0, 100, 100, 0, 1);  // does not cover its background
    addBitmap(0, 0, 50, 50, 1, 2);                      // too small for the first question
    const std::vector<CString> refs = {"256", "257", "258"};
    CString out;
    // Layer 2 ends at 50 and is too small for 60, layer 1 has mode 0, so layer 0 answers with
    // entry 0.
    CGenerateSourceFile::FindCoveringBitmap(pPage, 3, 10, 10, 60, 60, &out, refs);
    EXPECT_EQ(out, "256");
    // A rectangle ending at 40 fits into layer 2, the nearest one, although layer 0 encloses it
    // too.
    CGenerateSourceFile::FindCoveringBitmap(pPage, 3, 10, 10, 40, 40, &out, refs);
    EXPECT_EQ(out, "258");
    // Mode 2 covers as well as mode 1, so layer 1 now comes before layer 0.
    pPlain->m_iBgMode = 2;
    CGenerateSourceFile::FindCoveringBitmap(pPage, 3, 10, 10, 60, 60, &out, refs);
    EXPECT_EQ(out, "257");
    // A count of 0 leaves no layer below to look at.
    CGenerateSourceFile::FindCoveringBitmap(pPage, 0, 10, 10, 40, 40, &out, refs);
    EXPECT_EQ(out, "39321");
    // A reference beyond the table answers none.
    CGenerateSourceFile::FindCoveringBitmap(pPage, 3, 10, 10, 40, 40, &out, {"256"});
    EXPECT_EQ(out, "39321");
}

TEST_F(GeneratorTest, GroupItemsTakeTheHeadsPageIndex) {
    CZarnDoc* pPage = AddPage("main");
    // Gives the pool an entry 0 that the buttons can point at. It may be null, since the helper
    // still updates pPart.
    theApp.m_bmpObjArray.Add(nullptr);
    CItemBase* pHead = AddItem(pPage, kind::Button, 0, 0, 5, 5);
    pHead->m_iBmpIndex = 0;
    // 0x2007 and 7 agree in their low 13 bits, so the head and pPart form one group while tag 8
    // stays outside.
    pHead->m_SeqTag = 0x2000 | 7;
    pHead->m_cPageIndex = 4;
    CItemBase* pPart = AddItem(pPage, kind::Button, 0, 2000, 5, 2005);
    pPart->m_iBmpIndex = 0;
    pPart->m_SeqTag = 7;
    CItemBase* pOther = AddItem(pPage, kind::Button, 0, 2000, 5, 2005);
    pOther->m_iBmpIndex = 0;
    pOther->m_SeqTag = 8;
    CItemBase* pNoPicture = AddItem(pPage, kind::Bitmap, 0, 0, 5, 5);
    pNoPicture->m_SeqTag = 7;
    // The head is a button, so asking for bitmaps must change nothing.
    CGenerateSourceFile::SyncSeqPageIndex(pPage, 4, 0, kind::Bitmap);
    EXPECT_EQ(pPart->m_cPageIndex, 0);
    CGenerateSourceFile::SyncSeqPageIndex(pPage, 4, 0, kind::Button);
    EXPECT_EQ(pPart->m_cPageIndex, 4);
    EXPECT_EQ(pOther->m_cPageIndex, 0);
    // Has the group's tag but is a bitmap without a picture index, so it keeps its own page index.
    EXPECT_EQ(pNoPicture->m_cPageIndex, 0);
    // There is no expectation here: the call just has to return without touching an item that does
    // not exist.
    CGenerateSourceFile::SyncSeqPageIndex(pPage, 99, 9, kind::Button);  // beyond the list
}

// The ends reported are 10 + 4 = 14, 10 + 90 = 100 and 2 + 3 = 5, and the largest one wins. The
// negative address must be ignored, or its 500 bytes would push the maximum well above 100. The
// result has to appear both in the record text and in the header's define.
TEST_F(GeneratorTest, ControlDataAddressKeepsItsLongestArea) {
    CZarnDoc* pPage = AddPage("main");
    AddItem(pPage, kind::Dial, 0, 0, 5, 5);
    m_writers.Set(kind::Dial, {[](CGenerateSourceFile& gen, CZarnDoc*, BYTE, int, CItemBase*) {
                                   gen.TrackCtrlBytes(10, 4);
                                   gen.TrackCtrlBytes(10, 90);  // the same address again
                                   gen.TrackCtrlBytes(-1, 500);
                                   gen.TrackCtrlBytes(2, 3);
                                   return true;
                               },
                               {},
                               {}});
    const std::string text = Run();
    EXPECT_NE(text.find("<maxCtrlBytesLen>100</>"), std::string::npos);
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define MaxImgCtrlBytesLen 100\r\n"),
              std::string::npos);
}

TEST_F(GeneratorTest, NumberingPrePassAndWritersInPassOrder) {
    CZarnDoc* pPage = AddPage("main");
    std::vector<int> order;
    // Captures the vector by reference, so the vector has to outlive the run that calls this
    // writer.
    auto recordKind = [&order](CGenerateSourceFile&, CZarnDoc*, BYTE, int, CItemBase* pItem) {
        order.push_back(pItem->m_nItemType);
        return true;
    };
    for (int k : {kind::Text, kind::Animation, kind::EditBox, kind::Button, kind::Video})
        m_writers.Set(k, {recordKind, {}, {}});
    // Added in a different order from the expected one, so the result shows that the passes over
    // the kinds, and not the list alone, set the order.
    for (int k : {kind::Button, kind::EditBox, kind::Animation, kind::Text, kind::Video})
        AddItem(pPage, k, 0, 0, 5, 5, "N");
    Run();
    EXPECT_EQ(order, (std::vector<int>{kind::Text, kind::Video, kind::Animation, kind::EditBox,
                                       kind::Button}));
}

}  // namespace

namespace {

// Bitmaps are numbered through all pages, 0 and then 1, while edit boxes and animation groups get
// page * 256 plus their index on the page. The lookup tables are read from m_gen after Run has
// filled them.
TEST_F(GeneratorTest, NumberingPrePassNumbersBitmapsAndNamesEditBoxesAndAnimations) {
    // A live picture item: its pool object still has it.
    auto live = [](CItemBase* pItem) {
        auto* pObj = new CBmpObj();
        // The link back to the item is what makes the picture count as live; a bitmap without a
        // pool object is skipped by the numbering.
        pObj->m_pItem = pItem;
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        return pItem;
    };
    CZarnDoc* p0 = AddPage("first");
    CItemBase* pBmp0 = live(AddItem(p0, kind::Bitmap, 0, 0, 5, 5, "ID_BMP_A"));
    AddItem(p0, kind::Bitmap, 0, 0, 5, 5, "ID_BMP_B");  // no picture: not numbered
    AddItem(p0, kind::EditBox, 0, 0, 5, 5, "ID_EDIT_A");
    live(AddItem(p0, kind::Animation, 0, 0, 5, 5, "ID_CT_A"));
    live(AddItem(p0, kind::Animation, 2000, 0, 2005, 5, "ID_CT_PART"));  // a part off screen
    CZarnDoc* p1 = AddPage("second");
    AddItem(p1, kind::EditBox, 0, 0, 5, 5, "ID_EDIT_B");
    AddItem(p1, kind::EditBox, 0, 0, 5, 5, "ID_EDIT_C");
    CItemBase* pBmp1 = live(AddItem(p1, kind::Bitmap, 0, 0, 5, 5, "ID_BMP_C"));
    live(AddItem(p1, kind::Video, 0, 0, 5, 5));
    live(AddItem(p1, kind::Animation, 0, 0, 5, 5, "ID_CT_B"));

    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(pBmp0->m_iCmdIndex, 0);
    EXPECT_EQ(pBmp1->m_iCmdIndex, 1);
    EXPECT_EQ(pBmp0->m_bCtrl, 0);
    EXPECT_EQ(pBmp1->m_bCtrl, 1);  // on a page with a video
    EXPECT_EQ(m_gen->m_editNames.Lookup("ID_EDIT_A"), "0");
    // Second edit box on page 1: 1 * 256 + 1 = 257.
    EXPECT_EQ(m_gen->m_editNames.Lookup("ID_EDIT_C"), "257");
    EXPECT_EQ(m_gen->m_editNames.Lookup("ID_EDIT_D"), "39321");
    EXPECT_EQ(m_gen->m_cartoonNames.Lookup("ID_CT_B"), "256");
    // A parked part gets no name of its own, so it is looked up like an unknown name and gives
    // 39321.
    EXPECT_EQ(m_gen->m_cartoonNames.Lookup("ID_CT_PART"), "39321");
    // The page was added as "second", so page names are matched without regard to case.
    EXPECT_EQ(m_gen->m_pageNames.Lookup("SECOND"), "1");
    // Two leaders on two pages make two groups; the parked part adds none.
    EXPECT_NE(text.find("<CGRP_CARTOON_MAX>2</>"), std::string::npos);
}

}  // namespace
