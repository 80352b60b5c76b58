// The slider group record and the moving-picture record: golden texts, the groups that write
// nothing, their defines, event functions and the moving picture's track frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"

namespace {

// Checks two writers that take their pictures from the shared pool: the slider writer, which joins
// a track and its parts into one record, and the moving-picture writer, which also sends a track
// frame into the configuration data. AddSlider() and AddMvCt() give each item a picture of its own
// and append it to the page, so the call order is the list order. After Run() the tests compare
// the section texts, the defines, the event functions and the values written back into the items.
class SliderMvCtRecordTest : public GeneratorTest {
protected:
    SliderMvCtRecordTest() {
        m_writers.Set(kind::Slider, *CRecordWriters::Standard().Find(kind::Slider));
        m_writers.Set(kind::MovingPicture, *CRecordWriters::Standard().Find(kind::MovingPicture));
    }

    // A slider item of w x h at (l, t) with its own picture object at block 2, page 3 + part.
    CItemSlider* AddSlider(CZarnDoc* pPage, int l, int t, int w, int h, WORD wTag, WORD wPart,
                           const std::string& name = "") {
        auto pItem = std::make_unique<CItemSlider>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(l + w, t + h);
        pItem->m_rcDraw = CRect(l, t, l + w, t + h);
        // The tag joins a group: parts hold the plain number, and a track may have a high bit
        // besides, so 0x2005 and 5 are the same group.
        pItem->m_SeqTag = wTag;
        // Part 0 is the track, 1 the "up" picture, 2 "down" and 3 "choosed".
        pItem->m_wPartKind = wPart;
        pItem->m_strName = CString(name.c_str());
        pItem->m_pDoc = pPage;
        auto* pObj = new CSliderObj();
        pObj->m_iBlock = 2;
        // Each part gets a page of its own, so the golden record shows which picture its values
        // came from: up 4, down 5, choosed 6.
        pObj->m_iPage = 3 + wPart;
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        CItemSlider* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    CItemMvCt* AddMvCt(CZarnDoc* pPage, int l, int t, int w, int h, const std::string& id) {
        auto pItem = std::make_unique<CItemMvCt>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(l + w, t + h);
        pItem->m_rcDraw = CRect(l, t, l + w, t + h);
        pItem->m_strID = CString(id.c_str());
        pItem->m_pDoc = pPage;
        auto* pObj = new CMvCtObj();
        // The picture is linked to its item before it goes into the pool, as for the sliders.
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        CItemMvCt* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    std::string Section(record::Kind k) { return m_gen->Section(k).str(); }
    // Looks for one function among those of the last run, for tests where the others don't matter.
    bool HasFunction(const std::string& f) const {
        const std::vector<std::string> v = DefinedFunctions();
        return std::find(v.begin(), v.end(), f) != v.end();
    }
    std::string Header() const { return theApp.m_strGenHeaderText.str(); }
};

TEST_F(SliderMvCtRecordTest, ASliderGroupWritesOneRecordWithItsPartsInListOrder) {
    CZarnDoc* pMain = AddPage("main");
    CItemSlider* pTrack = AddSlider(pMain, 10, 20, 100, 50, 0x2005, 0, "ID_SLIDER_1");
    pTrack->currValue = 4;
    pTrack->m_strMoveFunc = "1slider_move(void)";
    // Set on the track only; the run copies it to the parts, which the last check reads from pUp.
    pTrack->m_cPageIndex = 6;
    // "down" is added before "up" on purpose: the record follows the list order and not the part
    // numbers.
    AddSlider(pMain, 2000, 2000, 20, 20, 5, 2);
    CItemSlider* pUp = AddSlider(pMain, 2000, 2000, 20, 20, 5, 1);
    AddSlider(pMain, 2000, 2000, 30, 10, 5, 3);
    AddSlider(pMain, 2000, 2000, 30, 10, 5, 5);  // an unknown part kind adds nothing
    AddSlider(pMain, 2000, 2000, 30, 10, 6, 1);  // another group's part
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    const std::string part = "<sx>2000</><sy>2000</>";
    // The first tags are the track's own, with 0x2005 written as 8197. Each part then adds eight
    // tags under its prefix, and the unknown part and the part of group 6 leave no trace.
    EXPECT_EQ(Section(record::Slider),
              "<SLIDER><0 sliderIndex=\"0\">"
              "<sx>10</><sy>20</><ex>110</><ey>70</><layerIndex>0</><w>100</><h>50</>"
              "<block>2</><page>3</><currValue>4</><sliderStyle>0</><bEnUse>1</>"
              "<m_SeqTag>8197</><strPicNote></><front_key>1</><back_key>2</>"
              "<tScaleValue>10</><m_bTran>0</><bNoShowTran>0</><bRunStart>0</>"
              "<down_sx>2000</><down_sy>2000</><down_ex>2020</><down_ey>2020</><down_w>20</>"
              "<down_h>20</><down_block>2</><down_page>5</>"
              "<up_sx>2000</><up_sy>2000</><up_ex>2020</><up_ey>2020</><up_w>20</>"
              "<up_h>20</><up_block>2</><up_page>4</>"
              "<choosed_sx>2000</><choosed_sy>2000</><choosed_ex>2030</><choosed_ey>2010</>"
              "<choosed_w>30</><choosed_h>10</><choosed_block>2</><choosed_page>6</>"
              "<m_iPageBgIndex>0</><m_bShow>1</><m_bTouch>0</><downBmpId>39321</>"
              "<cartoonId>39321</><switchCt></><m_iAddrBytes>0</><m_iSeqByte>1</></0>"
              "</SLIDER>");
    EXPECT_NE(Header().find("#define ID_SLIDER_1 0\r\n"), std::string::npos);
    EXPECT_TRUE(HasFunction("A1slider_move(void)"));
    // The run writes the slider's number back into the track.
    EXPECT_EQ(pTrack->m_iCmdIndex, 0);
    // The group's parts take the track's page index.
    EXPECT_EQ(pUp->m_cPageIndex, 6);
}

// The first page has a part without a track and the second a track without parts: only the track
// makes a record, a define and a number. The lone part does not use up number 0, as the record on
// the second page shows.
TEST_F(SliderMvCtRecordTest, GroupsWithoutTheirTrackWriteNothingAndEmptyFunctionsAreLeftOut) {
    CZarnDoc* pMain = AddPage("main");
    CZarnDoc* pPop = AddPage("pop", 1);
    // A button part that its track moved onto the page, its track gone.
    AddSlider(pMain, 40, 40, 20, 20, 7, 1, "ID_SLIDER_7");
    // A track without an event function, on a popup page, tied to an animation name.
    CItemSlider* pTrack = AddSlider(pPop, 10, 20, 100, 50, 9, 0, "ID_SLIDER_9");
    pTrack->m_strMoveFunc = "";
    // There is no animation of this name, so cartoonId is written as 39321, the same as for a
    // slider without a link.
    pTrack->cartoonId = "NONE";
    // The alpha mode on a popup page gives m_bTran 5; in the test above it is not set and the
    // record shows 0.
    dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pTrack->m_iBmpIndex])->m_byAlphaMode = 1;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    const std::string s = Section(record::Slider);
    EXPECT_EQ(s.find("<0 sliderIndex"), std::string::npos);
    EXPECT_NE(s.find("<1 sliderIndex=\"0\">"), std::string::npos);
    EXPECT_NE(s.find("<m_bTran>5</>"), std::string::npos);
    EXPECT_NE(s.find("<cartoonId>39321</>"), std::string::npos);
    EXPECT_EQ(Header().find("ID_SLIDER_7"), std::string::npos);
    // Page 1 and slider 0 give 1 * 256 + 0.
    EXPECT_NE(Header().find("#define ID_SLIDER_9 256\r\n"), std::string::npos);
    EXPECT_TRUE(DefinedFunctions().empty());
    // An empty name must not leave a declaration without a name, which would not compile.
    EXPECT_EQ(ReadGenFile("UserFunction.c").find("void ;"), std::string::npos);
}

TEST_F(SliderMvCtRecordTest, AMovingPictureWritesEveryTagItsDefineFunctionAndTrackFrame) {
    CZarnDoc* pMain = AddPage("main");
    CItemMvCt* pMv = AddMvCt(pMain, 10, 20, 100, 50, "ID_MV_CT_1");
    pMv->m_iRefCtrlType = 1;
    pMv->m_strRefName = "ID_BTN_X";  // no such button: the missing reference
    pMv->m_iMvOri = 2;
    pMv->iRectLen = 3;
    pMv->m_iAddrBytes = 16;
    pMv->m_iSeqByte = 4;
    pMv->m_iPointDist = 2;
    // Five points are stored but pointsLen is 4, and the record shows the length that was set, not
    // the number of filled entries.
    for (int i = 0; i < 5; ++i)
        pMv->m_ptTrack[i] = CPoint(10 + i, 30);
    pMv->pointsLen = 4;
    CItemMvCt* pSecond = AddMvCt(pMain, 200, 20, 10, 10, "ID_MV_CT_2");
    // Leaves the first picture's function, which is the one set at creation, as the only
    // definition.
    pSecond->m_strTriggerFunc = "";
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    const std::string first =
        "<0 mvCtIndex=\"0\"><sx>10</sx><sy>20</sy><ex>110</ex><ey>70</ey>"
        "<layerIndex>0</layerIndex><w>100</w><h>50</h><m_iAddrBytes>16</m_iAddrBytes>"
        "<m_iSeqByte>4</m_iSeqByte><m_iRefCtrlType>1</m_iRefCtrlType>"
        "<iRefBmpId>39321</iRefBmpId><m_iRefPx>0</m_iRefPx><m_iRefPy>0</m_iRefPy>"
        "<m_iMvShowType>0</m_iMvShowType><m_iMvTime>2</m_iMvTime>"
        "<m_iPointDist>2</m_iPointDist><m_iMvOri>2</m_iMvOri><m_iMvPath>0</m_iMvPath>"
        "<iRectLen>3</iRectLen><m_useStat>0</m_useStat><pointsLen>4</pointsLen>"
        "<m_maskImgId>39321</m_maskImgId></0>";
    // 7 is the length of "<MV_CT>", so just the first record is compared in full; the second is
    // only looked for by its number.
    EXPECT_EQ(Section(record::MvCt).substr(0, 7 + first.size()), "<MV_CT>" + first);
    EXPECT_NE(Section(record::MvCt).find("<0 mvCtIndex=\"1\">"), std::string::npos);
    EXPECT_NE(Header().find("#define ID_MV_CT_1 0\r\n"), std::string::npos);
    EXPECT_NE(Header().find("#define ID_MV_CT_2 1\r\n"), std::string::npos);
    EXPECT_TRUE(HasFunction("triger_point_func(void)"));
    EXPECT_EQ(DefinedFunctions(), std::vector<std::string>{"triger_point_func(void)"});
    EXPECT_EQ(pMv->m_iCmdIndex, 0);
    EXPECT_EQ(pSecond->m_iCmdIndex, 1);
    // 100 x 50 and 10 x 10, two bytes a pixel.
    EXPECT_EQ(m_gen->mvCtBgBmpSize, 100 * 50 * 2 + 10 * 10 * 2);
    // The first picture's m_iAddrBytes of 16 plus its m_iSeqByte of 4.
    EXPECT_NE(text.find("<maxCtrlBytesLen>20</>"), std::string::npos);
    // The track frame of the first (only the moving picture with points has one) comes first.
    const std::vector<BYTE> data = ConfigData();
    // Asserted first, because the range of eight bytes below would run past the end of shorter
    // data.
    ASSERT_GE(data.size(), 8u);
    EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + 8),
              (std::vector<BYTE>{0x1B, 0x83, 0x01, 0x03, 0x00, 0xA2, 0x00, 0x00}));
}

TEST_F(SliderMvCtRecordTest, AHugePointDistanceTakesTheLastPointOnly) {
    CItemMvCt* pMv = AddMvCt(AddPage("main"), 10, 20, 100, 50, "ID_MV_CT_1");
    // The usual way to round up, (3 + INT_MAX - 1) / INT_MAX, would overflow an int, so this value
    // tests that the count is worked out without that sum.
    pMv->m_iPointDist = INT_MAX;
    for (int i = 0; i < 3; ++i)
        pMv->m_ptTrack[i] = CPoint(10 + i, 30);
    pMv->pointsLen = 3;
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    // The ceiling of 3 / INT_MAX is one point: the last.
    const std::vector<BYTE> data = ConfigData();
    ASSERT_GE(data.size(), 17u);
    // The frame starts with the same eight bytes as in the test above and ends with the last
    // point, (12, 30), each coordinate in two bytes with the low one first.
    EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + 17),
              (std::vector<BYTE>{0x1B, 0x83, 0x01, 0x03, 0x00, 0xA2, 0x00, 0x00, 0x01, 0x00, 0xAA,
                                 0xBB, 0xCC, 12, 0x00, 30, 0x00}));
}

}  // namespace
