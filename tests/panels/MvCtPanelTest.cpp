// The moving-picture panel on a page with real pictures: loading the item with all its check
// boxes, moving by the start point, the kinds and names of the item that moves, the mask list,
// tracing the track from the canvas and clearing it, and stored edits marking the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "panels/MvCartoonDlg.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemMvCt.h"

namespace {

using Mv = CMvCartoonDlg;

// Each test puts its own items on the page that PicturePanelTest opens. Items join the list in the
// order they are added, so the number given to Load is that position: after two bitmaps, the first
// moving item is 2.
class MvCtPanelTest : public PicturePanelTest {
protected:
    // A white 40 x 50 picture with a black vertical line from (20, 5) to (20, 44).
    CString Track() {
        // Several moving items on one page share this one file. A later call writes the same
        // pixels over it, so earlier items are not affected.
        const std::string path = m_dir.file("track.bmp");
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(40, 50, [](int x, int y) -> DWORD {
                                             return (x == 20 && y >= 5 && y < 45) ? 0u : 0xFFFFFFu;
                                         }).Bytes()));
        return CString(path.c_str());
    }
    CItemMvCt* AddMv(int x, int y) {
        return static_cast<CItemMvCt*>(Add(std::make_unique<CItemMvCt>(CPoint(x, y), Track())));
    }
    CItemBmp* AddBitmap(int x, int y, const char* pszName) {
        // The file is called after the item, but the item's own name has to be set by hand below.
        // That name is what the panel's lists show and store.
        auto* pBmp = static_cast<CItemBmp*>(Add(
            std::make_unique<CItemBmp>(x, y, Bmp((std::string(pszName) + ".bmp").c_str(), 8, 8))));
        pBmp->m_strName = pszName;
        return pBmp;
    }
    void Load(int i) {
        // The item must be selected before the panel loads, because loading reads the selection.
        // The flag is cleared last, so a later IsModified check speaks for the edit under test and
        // not for the set-up.
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    std::string Caption() const {
        // A control without a caption holds a null pointer, and building a std::string from null
        // is undefined, so an empty string is returned instead.
        const char* psz = m_panel.State(Mv::IDC_COMPUTE).pszCaption;
        return psz ? psz : "";
    }

    Mv m_panel;
};

}  // namespace

TEST_F(MvCtPanelTest, LoadShowsEveryFieldAndAllCheckBoxesOfTheItem) {
    // The two bitmaps come first on the page and so fill rows 1 and 2 of the name lists, after the
    // "no choice" text in row 0.
    AddBitmap(300, 300, "ID_MOVER");
    AddBitmap(300, 400, "ID_MASK");
    CItemMvCt* pA = AddMv(0, 0);
    pA->m_strID = "ID_MV_A";
    pA->m_iMvTime = 7;
    pA->m_iMvOri = 3;
    pA->m_iMvPath = 2;
    pA->m_iMvShowType = 1;
    pA->m_ptTraceStart = CPoint(20, 5);
    pA->m_iRefPx = 4;
    pA->m_iRefPy = 6;
    pA->m_strRefName = "ID_MOVER";
    pA->m_strMaskName = "ID_MASK";
    pA->m_iAddrBytes = 12;
    pA->m_bAutoRotate = 1;
    pA->m_bShowMv = 1;
    pA->m_bRunMv = 1;
    CItemMvCt* pB = AddMv(100, 0);
    Load(2);
    EXPECT_EQ(m_panel.State(Mv::IDC_ID).strText, "ID_MV_A");
    // The item starts at x = 0 and its track picture is 40 pixels wide, so the right edge shows 0
    // + 40.
    EXPECT_EQ(m_panel.State(Mv::IDC_RIGHT).strText, "40");
    EXPECT_EQ(m_panel.State(Mv::IDC_TIME).strText, "7");
    EXPECT_EQ(m_panel.State(Mv::IDC_ORI).nSel, 3);
    EXPECT_EQ(m_panel.State(Mv::IDC_PATH).nSel, 2);
    EXPECT_EQ(m_panel.State(Mv::IDC_SHOW_TYPE).nSel, 1);
    EXPECT_EQ(m_panel.State(Mv::IDC_START_X).strText, "20");
    EXPECT_EQ(m_panel.State(Mv::IDC_REF_Y).strText, "6");
    EXPECT_EQ(m_panel.State(Mv::IDC_ADDR_BYTES).strText, "12");
    // The lists hold the bitmaps in page order, and neither moving item appears in them. The
    // stored names are turned back into rows: ID_MOVER is row 1 here, and ID_MASK is row 2 in the
    // mask list.
    EXPECT_EQ(Rows(Mv::IDC_REF), (std::vector<CString>{CString(u8"不选"), "ID_MOVER", "ID_MASK"}));
    EXPECT_EQ(m_panel.State(Mv::IDC_REF).nSel, 1);
    EXPECT_EQ(Rows(Mv::IDC_MASK), (std::vector<CString>{CString(u8"无"), "ID_MOVER", "ID_MASK"}));
    EXPECT_EQ(m_panel.State(Mv::IDC_MASK).nSel, 2);
    EXPECT_EQ(Caption(), "算点");
    for (UINT nId : {Mv::IDC_ROTATE, Mv::IDC_SHOW, Mv::IDC_RUN})
        EXPECT_TRUE(m_panel.State(nId).bCheck) << nId;

    // Another item shows its own flags, not the last item's.
    Load(3);
    // All three boxes were ticked for the first item. A box that loading forgot to reset would
    // still be ticked here.
    for (UINT nId : {Mv::IDC_ROTATE, Mv::IDC_SHOW, Mv::IDC_RUN})
        EXPECT_FALSE(m_panel.State(nId).bCheck) << nId;
    EXPECT_EQ(m_panel.State(Mv::IDC_LEFT).strText, "100");
    // Loading must not copy the boxes' earlier state into the new item either.
    EXPECT_EQ(pB->m_bShowMv, 0);
}

TEST_F(MvCtPanelTest, TheStartPointMovesTheItemAndKeepsItsSize) {
    CItemMvCt* pMv = AddMv(10, 0);
    // The width becomes 50 - 10 = 40. Typing 30 as the left edge shifts the item by 20, so the
    // right edge has to land on 50 + 20 = 70.
    pMv->m_ptBottomRight.x = 50;
    Load(0);
    Type(m_panel, Mv::IDC_LEFT, "30");
    EXPECT_EQ(pMv->m_ptTopLeft.x, 30);
    EXPECT_EQ(pMv->m_ptBottomRight.x, 70);
    EXPECT_EQ(m_panel.State(Mv::IDC_RIGHT).strText, "70");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MvCtPanelTest, TracingFromTheCanvasThenClearingTheTrack) {
    AddBitmap(300, 300, "ID_MOVER");
    CItemMvCt* pMv = AddMv(0, 0);
    pMv->m_strRefName = "ID_MOVER";
    Load(1);
    Type(m_panel, Mv::IDC_START_X, "20");
    Type(m_panel, Mv::IDC_START_Y, "5");
    // Typing the start point has already marked the page. The flag is cleared so that the check
    // after the click proves that tracing marks it as well.
    m_doc.SetModifiedFlag(FALSE);
    // One button does both jobs: without a track it traces, with a track it clears. The caption
    // tells which of the two the next click will do.
    m_panel.OnClicked(Mv::IDC_COMPUTE);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // The line runs from y = 5 to y = 44, which is 40 pixels, yet the length is 39: it is the
    // index of the last point, and 5 + 39 = 44.
    EXPECT_EQ(pMv->pointsLen, 39);
    EXPECT_EQ(pMv->m_ptTrack[39], CPoint(20, 44));
    EXPECT_EQ(pMv->m_ptTraceStart, CPoint(20, 5));
    EXPECT_EQ(Caption(), "重算");
    EXPECT_TRUE(m_doc.IsModified());

    // Selected anew, the caption follows the track.
    Load(1);
    EXPECT_EQ(Caption(), "重算");
    // Load has just cleared the modified flag, so the mark checked below comes from clearing the
    // track.
    m_panel.OnClicked(Mv::IDC_COMPUTE);
    EXPECT_EQ(pMv->pointsLen, 0);
    EXPECT_EQ(Caption(), "算点");
    EXPECT_TRUE(m_doc.IsModified());
    Load(1);
    EXPECT_EQ(Caption(), "算点");
}

TEST_F(MvCtPanelTest, ChoosingButtonsListsThemAndNoChoiceCannotBeTraced) {
    AddBitmap(300, 300, "ID_MOVER");
    auto button = std::make_unique<CItemButton>(300, 350, Bmp("k.bmp", 8, 8));
    button->m_strName = "ID_KEY";
    Add(std::move(button));
    CItemMvCt* pMv = AddMv(0, 0);
    // The item starts with a bitmap as the thing that moves, a name that is no longer among the
    // rows once the kind changes to buttons.
    pMv->m_strRefName = "ID_MOVER";
    Load(2);

    // Changing the kind refills the name list at once: the bitmap drops out and the button's name
    // takes row 1.
    m_panel.OnSelected(Mv::IDC_REF_TYPE, 1);
    EXPECT_EQ(pMv->m_iRefCtrlType, 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(Rows(Mv::IDC_REF), (std::vector<CString>{CString(u8"不选"), "ID_KEY"}));
    // Row 0 stores its own text as the name, not an empty string, so code that asks whether
    // something is chosen must compare with that text.
    m_panel.OnSelected(Mv::IDC_REF, 0);
    EXPECT_EQ(pMv->m_strRefName, CString(u8"不选"));

    // These are the start coordinates that trace well in the test above, which leaves the missing
    // choice as the reason for the refusal.
    Type(m_panel, Mv::IDC_START_X, "20");
    Type(m_panel, Mv::IDC_START_Y, "5");
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnClicked(Mv::IDC_COMPUTE);
    // The size is asserted, not just expected, because the next line would read past the end of an
    // empty list.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "请先把移动图片的参数设置一下！");
    EXPECT_EQ(Caption(), "算点");
    EXPECT_EQ(pMv->pointsLen, 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(MvCtPanelTest, StoredEditsMarkThePageAndWriteTheirFields) {
    AddBitmap(300, 300, "ID_MASK");
    CItemMvCt* pMv = AddMv(0, 0);
    Load(1);
    // The edits run in order on one item and add up. The refused "five" follows an accepted "5",
    // so the time checked below must still be 5.
    ExpectEditsMarkPage(m_panel, {{Mv::IDC_ID, "ID_RUN", true},
                                  {Mv::IDC_TRIGGER, "hit(void)", true},
                                  {Mv::IDC_TIME, "5", true},
                                  {Mv::IDC_TIME, "five", false},
                                  {Mv::IDC_POINT_DIST, "3", true},
                                  {Mv::IDC_SHOW_TYPE, "#2", true},
                                  {Mv::IDC_ORI, "#8", true},
                                  {Mv::IDC_PATH, "#3", true},
                                  {Mv::IDC_START_X, "11", true},
                                  {Mv::IDC_START_Y, "12", true},
                                  {Mv::IDC_REF_X, "-2", true},
                                  {Mv::IDC_REF_Y, "9", true},
                                  {Mv::IDC_ROTATE, nullptr, true},
                                  {Mv::IDC_SHOW, nullptr, true},
                                  {Mv::IDC_RUN, nullptr, true},
                                  {Mv::IDC_MASK, "#1", true},
                                  {Mv::IDC_ADDR_BYTES, "8", true},
                                  {Mv::IDC_SEQ_BYTE, "2", true}});
    EXPECT_EQ(pMv->m_strID, "ID_RUN");
    EXPECT_EQ(pMv->m_strTriggerFunc, "hit(void)");
    EXPECT_EQ(pMv->m_iMvTime, 5);
    EXPECT_EQ(pMv->m_iPointDist, 3);
    EXPECT_EQ(pMv->m_iMvShowType, 2);
    EXPECT_EQ(pMv->m_iMvOri, 8);
    EXPECT_EQ(pMv->m_iMvPath, 3);
    EXPECT_EQ(pMv->m_ptTraceStart, CPoint(11, 12));
    EXPECT_EQ(pMv->m_iRefPx, -2);
    EXPECT_EQ(pMv->m_iRefPy, 9);
    EXPECT_EQ(pMv->m_bAutoRotate, 1);
    EXPECT_EQ(pMv->m_bShowMv, 1);
    EXPECT_EQ(pMv->m_bRunMv, 1);
    // Row 1 is the first name after the "no choice" row, and the page's one bitmap is ID_MASK.
    EXPECT_EQ(pMv->m_strMaskName, "ID_MASK");
    EXPECT_EQ(pMv->m_iAddrBytes, 8);
    EXPECT_EQ(pMv->m_iSeqByte, 2);
}
