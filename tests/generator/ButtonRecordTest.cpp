// The press button record: its configuration text, the ButtonStruct and pageBtnEvents rows, the
// #define lines, and what the run writes back into the buttons.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/ButtonObj.h"
#include "pictures/MvCtObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemMvCt.h"

namespace {

// Builds pages of buttons, runs the generator and checks each place a button leaves a trace: the
// record text, the rows of the C tables, the #define lines, the function stubs and the button
// items themselves. The fixture installs the standard button writer and boot version 19; tests add
// pages first, since a button names its target page by text and the output holds that page's
// index. Buttons are numbered per page in the order they were added, and the records, table rows
// and defines must agree on that number. Section and Table read what Run left in m_gen, so they
// are called after it.
class ButtonRecordTest : public GeneratorTest {
protected:
    ButtonRecordTest() {
        m_writers.Set(kind::Button, *CRecordWriters::Standard().Find(kind::Button));
        theApp.m_iBootVer = 19;
    }

    // A button with a picture of its own, 100 x 40 at (l, t).
    CItemButton* AddButton(CZarnDoc* pPage, int l, int t, const std::string& name,
                           const std::string& toPage, const std::string& func) {
        auto pButton = std::make_unique<CItemButton>();
        pButton->m_nItemType = kind::Button;
        pButton->m_ptTopLeft = CPoint(l, t);
        pButton->m_ptBottomRight = CPoint(l + 100, t + 40);
        // Starts at (0, 0) whatever the position: the record takes its corners from the two points
        // above, so a button at (10, 20) gives 10, 20, 110, 60.
        pButton->m_rcDraw = CRect(0, 0, 100, 40);
        pButton->m_strName = CString(name.c_str());
        pButton->m_strToPage = CString(toPage.c_str());
        pButton->m_strClickFunc = CString(func.c_str());
        pButton->m_SeqTag = 1;
        pButton->m_bShow = 1;
        pButton->m_pDoc = pPage;
        auto* pObj = new CButtonObj();
        pObj->LinkOwnerItem(pButton.get());
        // The index ties the button to its picture; a test can make two buttons share one by
        // copying it.
        pButton->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // Taken before the move, which leaves pButton null; the page's list owns the button from
        // then on.
        CItemButton* pRaw = pButton.get();
        pPage->GetCurrentList().Add(std::move(pButton));
        return pRaw;
    }

    std::string Section() { return m_gen->Section(record::Button).str(); }
    std::string Table(CGenerateSourceFile::CTable t) { return m_gen->TableText(t).str(); }
};

TEST_F(ButtonRecordTest, PageOfTwoButtonsAndPageWithout) {
    CZarnDoc* pMain = AddPage("main");
    // Added second and so page 1, the number ID_A must carry both as toPageIndex and in its
    // ButtonStruct row.
    AddPage("pop", 1);
    AddButton(pMain, 10, 20, "ID_A", "pop", "ID_A_click(void)");
    // A C name cannot start with a digit, so this function must come out as A9_click in the event
    // table and in the stub alike.
    CItemButton* pB = AddButton(pMain, 200, 20, "ID_B", "", "9_click(void)");
    // The settings from here on each show in the second record: the input gives m_iInChar 1 and
    // inputChar abc, the return value gives btnEcho 1 and btnEchoData 0x31, and the key trigger
    // gives keyNum 3. The first button shows the same tags with their defaults.
    pB->m_cInputKind = 1;
    pB->m_strInput = "abc";
    pB->m_iReturnType = 1;
    pB->m_strReturnValue = "0x31";
    pB->m_cKeyTrigger = 3;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // layerIndex follows the place in the page's list, 0 and then 1. An empty target page gives
    // toPageIndex -1.
    EXPECT_EQ(Section(),
              "<BUTTON>"
              "<0 btnIndex=\"0\"><butStat>0</><groupIndex>0</><toPageIndex>1</><sx>10</><sy>20</>"
              "<ex>110</><ey>60</><layerIndex>0</><w>100</><h>40</><block>0</><page>0</>"
              "<m_SeqTag>1</><page_offsetx>0</><page_offsety>0</><m_iDevId>1</>"
              "<m_iAddrBytes>0</><m_iSeqByte>0</><bTran>0</><bNoShowTran>0</><bLangSwitch>0</>"
              "<m_bDownDiv>0</><m_bTouch>0</><bRun>0</><btnOffsetX>0</><btnOffsetY>0</>"
              "<btnEcho>0</><btnEchoData></><btnDelays>10</><funcType>0</><m_iInChar>0</>"
              "<inputChar>0</><keyNum>0</><m_iPageBgIndex>0</><m_bShow>1</><iSwitchStyle>1</>"
              "<upFontIndex>39321</><downBmpId>39321</><refIndex>-1</></0>"
              "<0 btnIndex=\"1\"><butStat>0</><groupIndex>0</><toPageIndex>-1</><sx>200</>"
              "<sy>20</><ex>300</><ey>60</><layerIndex>1</><w>100</><h>40</><block>0</>"
              "<page>0</><m_SeqTag>1</><page_offsetx>0</><page_offsety>0</><m_iDevId>1</>"
              "<m_iAddrBytes>0</><m_iSeqByte>0</><bTran>0</><bNoShowTran>0</><bLangSwitch>0</>"
              "<m_bDownDiv>0</><m_bTouch>0</><bRun>0</><btnOffsetX>0</><btnOffsetY>0</>"
              "<btnEcho>1</><btnEchoData>0x31</><btnDelays>10</><funcType>0</><m_iInChar>1</>"
              "<inputChar>abc</><keyNum>3</><m_iPageBgIndex>0</><m_bShow>1</>"
              "<iSwitchStyle>1</><upFontIndex>39321</><downBmpId>39321</><refIndex>-1</></0>"
              "</BUTTON>");
    // One group of rows for each page, using the names the header defines. A page without buttons
    // still needs its entry, {-1,0}, or the rows of later pages would move up under the wrong page
    // number. The closing brace of the table is not part of this text.
    EXPECT_EQ(Table(CGenerateSourceFile::ButtonStruct),
              Crlf("struct DButtonStruct ButtonStruct[CTOTAL_PAGE][CBUTTON_MAX]=\n{\n"
                   "{\n{ID_A,1,},\n{ID_B,-1,},\n},\n"
                   "{\n{-1,0}},\n"));
    // The entries stand in the same order as the rows of ButtonStruct, so one button number serves
    // for both tables; the page without buttons gets {0}.
    EXPECT_EQ(Table(CGenerateSourceFile::PageBtnEvents),
              Crlf("void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={"
                   "{ID_A_click,A9_click,},\n{0},\n"));
    EXPECT_EQ(Table(CGenerateSourceFile::PageBtnCounts),
              "unsigned char pageBtnCounts[CTOTAL_PAGE]={2,0,");
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_NE(header.find("#define ID_A 0\r\n"), std::string::npos);
    EXPECT_NE(header.find("#define ID_B 1\r\n"), std::string::npos);
    // The button name table holds the buttons of the page being written.
    EXPECT_EQ(m_gen->m_btnNames.Lookup("ID_B"), "39321");
    const std::string funcs = ReadGenFile("UserFunction.c");
    EXPECT_NE(funcs.find("void ID_A_click(void){"), std::string::npos);
    EXPECT_NE(funcs.find("void A9_click(void){"), std::string::npos);
}

TEST_F(ButtonRecordTest, CloseButtonJumpsToNoPage) {
    CZarnDoc* pMain = AddPage("main");
    AddPage("setup");
    CItemButton* pButton = AddButton(pMain, 10, 20, "ID_CLOSE", "setup", "ID_CLOSE_click(void)");
    // With this kind the button closes its page, so the target is dropped although "setup" exists
    // and would be page 1.
    pButton->m_cEventKind = 1;
    Run();
    EXPECT_NE(Section().find("<toPageIndex>-1</>"), std::string::npos);
    EXPECT_NE(Section().find("<funcType>1</>"), std::string::npos);
    // The run changes the item too: its target text is replaced, so the page it named before is
    // lost.
    EXPECT_EQ(pButton->m_strToPage, CString(u8"无"));
    EXPECT_NE(Table(CGenerateSourceFile::ButtonStruct).find("{ID_CLOSE,-1,},"), std::string::npos);
}

TEST_F(ButtonRecordTest, ParkedButtonHasRecordAndRowButNoDefine) {
    CZarnDoc* pMain = AddPage("main");
    AddPage("setup");
    // At y = 2000 the button counts as parked, off the visible page, but it still takes number 0
    // in the list.
    AddButton(pMain, 10, 2000, "ID_PARK", "setup", "ID_PARK_click(void)");
    AddButton(pMain, 10, 20, "ID_ON", "", "ID_ON_click(void)");
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_NE(Section().find("<0 btnIndex=\"0\"><butStat>0</><groupIndex>0</><toPageIndex>1</>"
                             "<sx>10</><sy>2000</>"),
              std::string::npos);
    EXPECT_NE(Section().find("<0 btnIndex=\"1\">"), std::string::npos);
    // The parked button has no #define, so its row holds 0 instead of its name. The row itself
    // must stay: ID_ON is defined as 1 and would point at the wrong row without it.
    EXPECT_NE(Table(CGenerateSourceFile::ButtonStruct).find("{\r\n{0,1,},\r\n{ID_ON,-1,},"),
              std::string::npos);
    // The same holds here: a null entry keeps the place of the parked button, and ID_ON_click
    // stays at index 1.
    EXPECT_NE(Table(CGenerateSourceFile::PageBtnEvents).find("{0,ID_ON_click,},"),
              std::string::npos);
    const std::string header = theApp.m_strGenHeaderText.str();
    EXPECT_EQ(header.find("ID_PARK"), std::string::npos);
    EXPECT_NE(header.find("#define ID_ON 1\r\n"), std::string::npos);
    EXPECT_EQ(m_gen->PageCount(record::Button), 0);  // restarted for the next page
    // Unlike the count for the page, the total is kept over the whole run and includes the parked
    // button.
    EXPECT_EQ(m_gen->Total(record::Button), 2);
    const std::string funcs = ReadGenFile("UserFunction.c");
    EXPECT_NE(funcs.find("void ID_ON_click(void){"), std::string::npos);
    EXPECT_EQ(funcs.find("ID_PARK"), std::string::npos);
}

TEST_F(ButtonRecordTest, SwitchEffectIsNormalisedInTheButton) {
    struct Case {
        WORD tag;
        BYTE effect;
        int expected;
    };
    // With tag 0x0001 the effects 0 and 6 become 1 and 3 is kept. With tag 0x2001 only 2 is kept,
    // and 0, 1, 3 and 9 all end as 0.
    const Case cases[] = {
        {0x0001, 0, 1}, {0x0001, 3, 3}, {0x0001, 6, 1}, {0x2001, 3, 0},
        {0x2001, 1, 0}, {0x2001, 2, 2}, {0x2001, 0, 0}, {0x2001, 9, 0},
    };
    CZarnDoc* pMain = AddPage("main");
    std::vector<CItemButton*> buttons;
    int n = 0;
    for (const Case& c : cases) {
        // A step of 50 with buttons 40 high leaves a gap of 10, so none overlaps another; the last
        // one starts at y = 370.
        CItemButton* pButton =
            AddButton(pMain, 10, 20 + 50 * n, "ID_B" + std::to_string(n), "", "");
        pButton->m_SeqTag = c.tag;
        pButton->m_cSwitchEffect = c.effect;
        buttons.push_back(pButton);
        ++n;
    }
    Run();
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->m_cSwitchEffect, cases[i].expected);
    }
    // An empty click function gives a null entry and no function definition.
    EXPECT_NE(Table(CGenerateSourceFile::PageBtnEvents).find("{0,0,0,0,0,0,0,0,},"),
              std::string::npos);
    // This is what a stub written for an empty function name would leave behind.
    EXPECT_EQ(ReadGenFile("UserFunction.c").find("void ;"), std::string::npos);
}

TEST_F(ButtonRecordTest, TransparencyOnPopupWithRedrawErase) {
    theApp.m_iBootVer = 20;
    CZarnDoc* pPop = AddPage("pop", 1);
    CItemButton* pErase = AddButton(pPop, 10, 20, "ID_E", "", "");
    pErase->m_bRedrawErase = 1;
    CItemButton* pKeep = AddButton(pPop, 10, 80, "ID_K", "", "");
    // Both pictures get the same alpha mode, so the difference in the records comes from
    // m_bRedrawErase alone.
    for (CItemButton* p : {pErase, pKeep})
        dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[p->m_iBmpIndex])->m_byAlphaMode = 2;
    Run();
    const std::string s = Section();
    const size_t second = s.find("<0 btnIndex=\"1\">");
    ASSERT_NE(second, std::string::npos);
    // Only the text before the second record is searched. The erasing button's flag is 0, and at
    // boot version 20 that means no tag, while the other button has 6.
    EXPECT_EQ(s.substr(0, second).find("bTran"), std::string::npos);
    EXPECT_NE(s.find("<bTran>6</>", second), std::string::npos);
    // From boot version 20 on, zero values are left out; plain tags stay.
    EXPECT_EQ(s.find("<butStat>"), std::string::npos);
    EXPECT_NE(s.find("<btnEchoData></>"), std::string::npos);
}

TEST_F(ButtonRecordTest, GroupButtonOpeningPopupParentsIt) {
    CZarnDoc* pMain = AddPage("main");
    AddPage("pop", 1);
    CItemButton* pHead = AddButton(pMain, 10, 20, "ID_G1", "pop", "");
    // This value is the index of the flag expected in m_groupFlags after the run.
    pHead->m_cClickShow = 5;
    pHead->m_cPageIndex = 7;
    CItemButton* pMember = AddButton(pMain, 10, 80, "ID_G2", "", "");
    pMember->m_SeqTag = 1;
    pMember->m_cPageIndex = 0;
    // The two tags now differ only in bit 0x2000, which sets the head of the group apart from its
    // member.
    pHead->m_SeqTag = 0x2001;
    Run();
    EXPECT_EQ(m_gen->m_groupFlags[5], 1);
    ASSERT_EQ(m_gen->m_pageParents.size(), 2u);
    EXPECT_EQ(m_gen->m_pageParents[0][1], 0);
    // Row 1 is for the popup, and the value 0 is the index of "main", the page whose button opens
    // it.
    EXPECT_EQ(m_gen->m_pageParents[1][1], 0);
    // The member started with 0 and has taken over the 7 of the group's head, another change the
    // run makes in the items.
    EXPECT_EQ(pMember->m_cPageIndex, 7);
}

TEST_F(ButtonRecordTest, ReferringButtonNamesItsOwner) {
    CZarnDoc* pMain = AddPage("main");
    CItemButton* pOwner = AddButton(pMain, 10, 20, "ID_OWN", "", "");
    CItemButton* pRef = AddButton(pMain, 10, 80, "ID_REF", "", "");
    // The second button gives up its own picture for the owner's, so the record has to name the
    // owner by its button index, 0.
    pRef->m_iBmpIndex = pOwner->m_iBmpIndex;
    pRef->iRefBmpIndex = 0x3000;
    Run();
    EXPECT_NE(Section().find("<m_SeqTag>1</><page_offsetx>"), std::string::npos);
    const std::string s = Section();
    // The search starts at the second record, so a match in the owner's own record cannot pass the
    // test.
    EXPECT_NE(s.find("<refIndex>0</></0>", s.find("btnIndex=\"1\"")), std::string::npos);
}

TEST_F(ButtonRecordTest, AMovingPictureFindsOnlyTheButtonsOfItsOwnPageWrittenBeforeIt) {
    m_writers.Set(kind::MovingPicture, *CRecordWriters::Standard().Find(kind::MovingPicture));
    // All the moving pictures get the same rectangle and settings and differ only in page, name
    // and the button they refer to, so the expected record needs few parameters.
    const auto addMvCt = [](CZarnDoc* pPage, const char* id, const char* button) {
        auto pMv = std::make_unique<CItemMvCt>();
        pMv->m_ptTopLeft = CPoint(300, 100);
        pMv->m_ptBottomRight = CPoint(340, 130);
        pMv->m_rcDraw = CRect(300, 100, 340, 130);
        pMv->m_strID = id;
        pMv->m_iRefCtrlType = 1;  // a button
        pMv->m_strRefName = button;
        pMv->m_strTriggerFunc = "";
        pMv->m_pDoc = pPage;
        auto* pObj = new CMvCtObj();
        pObj->LinkOwnerItem(pMv.get());
        pMv->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        pPage->GetCurrentList().Add(std::move(pMv));
    };
    CZarnDoc* pMain = AddPage("main");
    CZarnDoc* pSecond = AddPage("second");
    // The order of adding is what is tested. ID_BTN_A is written before both moving pictures of
    // its page, ID_BTN_B after them, and the one on the second page asks for a button of the
    // first.
    AddButton(pMain, 10, 20, "ID_BTN_A", "", "");
    addMvCt(pMain, "ID_MV_SAME_PAGE", "ID_BTN_A");
    addMvCt(pMain, "ID_MV_LATER_BUTTON", "ID_BTN_B");
    AddButton(pMain, 10, 80, "ID_BTN_B", "", "");
    AddButton(pSecond, 10, 20, "ID_BTN_C", "", "");
    addMvCt(pSecond, "ID_MV_OTHER_PAGE", "ID_BTN_A");
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // A reference that is not found is written as 39321 without asking the user anything.
    EXPECT_TRUE(m_prompt.m_asked.empty());
    const std::string s = m_gen->Section(record::MvCt).str();
    // P is the page, K the number of the moving picture on that page, and layer its place in the
    // page's list, where buttons count too. The rectangle from (300, 100) to (340, 130) gives w 40
    // and h 30.
    const auto record = [](int P, int K, int layer, const char* ref) {
        return "<" + std::to_string(P) + " mvCtIndex=\"" + std::to_string(K) +
               "\"><sx>300</sx><sy>100</sy><ex>340</ex><ey>130</ey><layerIndex>" +
               std::to_string(layer) +
               "</layerIndex><w>40</w><h>30</h><m_iAddrBytes>0</m_iAddrBytes>"
               "<m_iSeqByte>1</m_iSeqByte><m_iRefCtrlType>1</m_iRefCtrlType><iRefBmpId>" +
               ref +
               "</iRefBmpId><m_iRefPx>0</m_iRefPx><m_iRefPy>0</m_iRefPy>"
               "<m_iMvShowType>0</m_iMvShowType><m_iMvTime>2</m_iMvTime>"
               "<m_iPointDist>2</m_iPointDist><m_iMvOri>0</m_iMvOri><m_iMvPath>0</m_iMvPath>"
               "<iRectLen>0</iRectLen><m_useStat>0</m_useStat><pointsLen>0</pointsLen>"
               "<m_maskImgId>39321</m_maskImgId></" +
               std::to_string(P) + ">";
    };
    // Only the first one finds its button, number 0. K starts again on the second page, and the
    // layer there is 1 because ID_BTN_C comes first.
    EXPECT_EQ(s, "<MV_CT>" + record(0, 0, 1, "0") + record(0, 1, 2, "39321") +
                     record(1, 0, 1, "39321") + "</MV_CT>");
}

}  // namespace
