// The animation group records: the leader's and its members' records, the group identifier and
// the counts, and the record numbers the run writes back into the animations.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/CartoonObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemCartoon.h"

namespace {

// Builds animations with their pictures, runs the generator and checks the group records, the
// header defines and the record numbers left in the items. A group is a leader in view plus
// members parked off screen whose tag matches; the leader's record comes first and its members
// follow with consecutive numbers. AddCartoon makes the item and its picture together, and tests
// then change either one before Run. Item order within a page matters, since it decides both
// membership and numbering.
class CartoonRecordTest : public GeneratorTest {
protected:
    CartoonRecordTest() {
        m_writers.Set(kind::Animation, *CRecordWriters::Standard().Find(kind::Animation));
        theApp.m_iBootVer = 19;
    }

    // A 100 x 50 animation at (l, t) with a picture of its own named picture.
    CItemCartoon* AddCartoon(CZarnDoc* pPage, int l, int t, WORD wTag, const std::string& name,
                             const std::string& picture = "a.bmp") {
        auto pItem = std::make_unique<CItemCartoon>();
        pItem->m_nItemType = kind::Animation;
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(l + 100, t + 50);
        pItem->m_rcDraw = CRect(0, 0, 100, 50);
        pItem->m_SeqTag = wTag;
        pItem->m_strName = CString(name.c_str());
        pItem->m_bShow = 1;
        pItem->m_pDoc = pPage;
        auto* pObj = new CCartoonObj();
        pObj->m_strBmpName = CString(picture.c_str());
        // The picture keeps a link to its owner, and the item finds the picture through the pool
        // index stored on the next line. Both directions are needed to tell an owner from a copy
        // that merely shares the picture.
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // The list takes ownership in the next step; the raw pointer lets tests adjust the item
        // and read its number after Run.
        CItemCartoon* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }

    // Reaches the picture behind an item, so a test can set its block or alpha mode after
    // AddCartoon has built both.
    CBaseObj* Obj(const CItemBase* pItem) {
        return dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    }
    std::string Section() { return m_gen->Section(record::Cartoon).str(); }
};

// Two parked items must stay out of the group: pBefore has the right tag but stands ahead of the
// leader in the list, and pStray stands after it with tag 6 instead of 5.
TEST_F(CartoonRecordTest, LeaderWithTwoParkedMembers) {
    CZarnDoc* pMain = AddPage("main");
    CItemCartoon* pBefore = AddCartoon(pMain, 2000, 0, 5, "ID_CARTOON_0", "x.bmp");
    CItemCartoon* pLeader = AddCartoon(pMain, 10, 20, 5, "ID_CARTOON_1");
    CItemCartoon* pStray = AddCartoon(pMain, 2000, 100, 6, "ID_CARTOON_2", "s.bmp");
    CItemCartoon* pM1 = AddCartoon(pMain, 2000, 20, 5, "ID_CARTOON_3", "b.bmp");
    CItemCartoon* pM2 = AddCartoon(pMain, 2100, 20, 5, "ID_CARTOON_4", "c.bmp");
    // The block belongs to each member's own picture, so 3 may appear in the second record alone.
    Obj(pM1)->m_iBlock = 3;
    pLeader->m_iAddrBytes = 40;
    pLeader->m_iSeqByte = 8;
    // A value the run would not assign, so an unchanged -7 proves that neither item was numbered.
    pBefore->m_iCmdIndex = pStray->m_iCmdIndex = -7;
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // Address 40 and length 8 are set on the leader alone, yet all three records must carry them:
    // members repeat the leader's control data.
    const std::string common =
        "<iShowStyle>0</><ctDelays>50</><m_iAddrBytes>40</><m_iSeqByte>8</><bTran>0</>"
        "<m_bTouch>0</><bNoShowTran>0</><iShowStyle>0</><iFirstPic>0</><iSwitchStyle>0</>"
        "<bRunStart>1</><m_SeqTag>5</>";
    const std::string tail = "<strPicNote></><toPageIndex>-1</><m_iPageBgIndex>0</><m_bShow>1</>";
    // The leader's record alone has downBmpId and refCartoonId; a member's ends with refIndex
    // straight after the shared tail.
    EXPECT_EQ(Section(),
              "<CARTOON>"
              "<0 cartoonIndex=\"0\"><sx>10</><sy>20</><ex>110</><ey>70</>"
              "<layerIndex>1</><w>100</><h>50</><block>0</><page>0</>" +
                  common + "<strBmpName>a.bmp</>" + tail +
                  "<downBmpId>39321</><refCartoonId>39321</><refIndex>-1</></0>"
                  "<0 cartoonIndex=\"1\"><sx>2000</><sy>20</><ex>2100</><ey>70</>"
                  "<layerIndex>1</><w>100</><h>50</><block>3</><page>0</>" +
                  common + "<strBmpName>b.bmp</>" + tail +
                  "<refIndex>-1</></0>"
                  "<0 cartoonIndex=\"2\"><sx>2100</><sy>20</><ex>2200</><ey>70</>"
                  "<layerIndex>1</><w>100</><h>50</><block>0</><page>0</>" +
                  common + "<strBmpName>c.bmp</>" + tail + "<refIndex>-1</></0></CARTOON>");
    EXPECT_EQ(pLeader->m_iCmdIndex, 0);
    EXPECT_EQ(pM1->m_iCmdIndex, 1);
    EXPECT_EQ(pM2->m_iCmdIndex, 2);
    EXPECT_EQ(pBefore->m_iCmdIndex, -7);
    EXPECT_EQ(pStray->m_iCmdIndex, -7);
    // Three records are written, but they form a single group.
    EXPECT_NE(text.find("<cartoonCounts>3</><videoCounts>0</><grpCartoonCounts>1</>"),
              std::string::npos);
    EXPECT_NE(text.find("<effectLayerCnt>1</>"), std::string::npos);
    // 40 + 8 = 48, the end of the leader's control data.
    EXPECT_NE(text.find("<maxCtrlBytesLen>48</>"), std::string::npos);
    EXPECT_NE(theApp.m_strGenHeaderText.str().find("#define ID_CARTOON_1 0\r\n"),
              std::string::npos);
    // Members get records but no define, because the header names a group by its leader.
    EXPECT_EQ(theApp.m_strGenHeaderText.str().find("ID_CARTOON_3"), std::string::npos);
}

// The same alpha mode gives 1 on the plain page and 1 + 4 = 5 on the popup page.
TEST_F(CartoonRecordTest, TransparencyOnPopupAndPlainPages) {
    CZarnDoc* pMain = AddPage("main");
    CZarnDoc* pPop = AddPage("pop", 1);
    Obj(AddCartoon(pMain, 10, 20, 1, "ID_CARTOON_1"))->m_byAlphaMode = 1;
    Obj(AddCartoon(pPop, 10, 20, 2, "ID_CARTOON_2"))->m_byAlphaMode = 1;
    Run();
    const std::string s = Section();
    const size_t pop = s.find("<1 cartoonIndex=\"0\">");
    ASSERT_NE(pop, std::string::npos);
    // The section is split where page 1 begins, so neither check can be satisfied by the other
    // page's record.
    EXPECT_NE(s.substr(0, pop).find("<bTran>1</>"), std::string::npos);
    EXPECT_NE(s.find("<bTran>5</>", pop), std::string::npos);
    EXPECT_NE(theApp.m_strGenHeaderText.str().find("#define ID_CARTOON_2 256\r\n"),
              std::string::npos);
}

TEST_F(CartoonRecordTest, ReferenceNamesAnotherPagesGroup) {
    CZarnDoc* pMain = AddPage("main");
    // An empty page in between makes the target page number 2, so its first group is 2 * 256 + 0 =
    // 512.
    AddPage("one");
    CZarnDoc* pTwo = AddPage("two");
    CItemCartoon* pA = AddCartoon(pMain, 10, 20, 1, "ID_CARTOON_1");
    // The name belongs to a later page, so it must be resolved from names gathered before this
    // record is written.
    pA->m_strRefCartoon = "ID_CARTOON_9";
    CItemCartoon* pB = AddCartoon(pMain, 10, 100, 2, "ID_CARTOON_2");
    AddCartoon(pTwo, 10, 20, 3, "ID_CARTOON_9");
    Run();
    const std::string s = Section();
    EXPECT_NE(s.find("<refCartoonId>512</>"), std::string::npos);
    // The search starts at the second record, which has no reference and must hold 39321.
    EXPECT_NE(s.find("<refCartoonId>39321</>", s.find("cartoonIndex=\"1\"")), std::string::npos);
    EXPECT_EQ(pB->m_strRefCartoon, "NONE");
    EXPECT_NE(theApp.m_strGenHeaderText.str().find("#define ID_CARTOON_2 1\r\n"),
              std::string::npos);
    EXPECT_NE(theApp.m_strGenHeaderText.str().find("#define ID_CARTOON_9 512\r\n"),
              std::string::npos);
}

// Records are numbered in writing order: first leader 0, shared member 1, second leader 2, the
// member again 3, and the copy 4. The member's item keeps the last number it was given.
TEST_F(CartoonRecordTest, SharedMembersAndReferencesToOwners) {
    CZarnDoc* pMain = AddPage("main");
    // Two leaders whose low 13 bits are 4: the parked member belongs to both groups.
    CItemCartoon* pFirst = AddCartoon(pMain, 10, 20, 4, "ID_CARTOON_1");
    AddCartoon(pMain, 10, 100, 0x2004, "ID_CARTOON_2");
    CItemCartoon* pShared = AddCartoon(pMain, 2000, 20, 4, "ID_CARTOON_3", "m.bmp");
    // A copy that shares the first leader's picture.
    CItemCartoon* pCopy = AddCartoon(pMain, 10, 200, 9, "ID_CARTOON_4");
    // The copy now points at a picture whose owner link still names the first leader.
    pCopy->m_iBmpIndex = pFirst->m_iBmpIndex;
    // A preset that must not reach the output: refIndex has to be the record number of the
    // picture's owner, which is 0.
    pCopy->iRefBmpIndex = 0x2FFF;
    Run();
    const std::string s = Section();
    size_t n = 0;
    for (size_t at = s.find("<strBmpName>m.bmp</>"); at != std::string::npos;
         at = s.find("<strBmpName>m.bmp</>", at + 1))
        ++n;
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(pShared->m_iCmdIndex, 3);  // numbered again in the second group
    EXPECT_NE(s.find("<0 cartoonIndex=\"4\">"), std::string::npos);
    EXPECT_NE(s.find("<refIndex>0</></0></CARTOON>"), std::string::npos);
}

}  // namespace
