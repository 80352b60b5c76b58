// The dial panel and its ring panel on a page with a real face picture: the vertex list
// (formatted lines, update, add up to the capacity, delete of the chosen vertex), the pointer
// types and their default polygons, the needle and ring picture lists, the start point, stored
// edits marking the page, and the ring panel that follows its dial and goes with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "panels/PropertyDialSetDlg.h"
#include "panels/PropertyHDialSetDlg.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemDial.h"

namespace {

using Dial = CPropertyDialSetDlg;
using Ring = CPropertyHDialSetDlg;

std::vector<std::pair<int, int>> Vertices(const CItemDial& dial) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < dial.ceilCount; ++i)
        v.emplace_back(dial.ceilArr[0][i], dial.ceilArr[1][i]);
    return v;
}

class DialPanelTest : public PicturePanelTest {
protected:
    DialPanelTest() {
        m_dial.SetRingPanel(&m_ring);
        theApp.m_strSysFileDir = CString(m_dir.path().string().c_str()) + "/";
    }
    ~DialPanelTest() override {
        pPanelDial = nullptr;
        pPanelDialObj = nullptr;
        pPanelDialDoc = nullptr;
    }
    CItemDial* AddDial(int x, int y, int w, int h) {
        return static_cast<CItemDial*>(
            Add(std::make_unique<CItemDial>(x, y, Bmp("face.bmp", w, h))));
    }
    void Load(int i) {
        Select(i);
        m_dial.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    std::vector<CString> Rows(const CPanelModel& panel, UINT nId) const {
        return panel.State(nId).arrRows;
    }
    // Types X and Y into the vertex edits and clicks a vertex button.
    void VertexButton(UINT nId, const char* pszX, const char* pszY) {
        Type(m_dial, Dial::IDC_CEIL_X, pszX);
        Type(m_dial, Dial::IDC_CEIL_Y, pszY);
        m_dial.OnClicked(nId);
    }

    Dial m_dial;
    Ring m_ring;
};

}  // namespace

TEST_F(DialPanelTest, VertexLinesAndADamagedCountHeldToTheCapacity) {
    CItemDial* pDial = AddDial(100, 50, 200, 100);
    pDial->m_iNeedleType = 2;
    pDial->m_bCeilEdited = 1;
    pDial->ceilCount = 300;
    pDial->ceilArr[0][19] = -5;
    pDial->ceilArr[1][19] = 17;
    Load(0);
    const std::vector<CString> rows = Rows(m_dial, Dial::IDC_VERTICES);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[19], "(x20,y20)=(-5,17)");
    EXPECT_EQ(Dial::VertexLine(0, -3, 91), "(x1,y1)=(-3,91)");
    // Full: adding says so and changes nothing.
    Type(m_dial, Dial::IDC_CEIL_X, "1");
    Type(m_dial, Dial::IDC_CEIL_Y, "1");
    m_dial.OnClicked(Dial::IDC_ADD);
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(pDial->ceilCount, 300);

    pDial->ceilCount = -4;
    Load(0);
    EXPECT_TRUE(Rows(m_dial, Dial::IDC_VERTICES).empty());
    m_dial.OnSelected(Dial::IDC_VERTICES, 0);
    m_dial.OnClicked(Dial::IDC_DELETE);
    EXPECT_EQ(pDial->ceilCount, -4);
}

TEST_F(DialPanelTest, PointerTypesGiveTheirPolygonToAnUneditedDialOnly) {
    CItemDial* pDial = AddDial(100, 50, 200, 100);
    pDial->m_bCeilEdited = 0;
    pDial->ceilCount = 1;
    Load(0);
    // A dial just made takes the type-0 default when shown.
    EXPECT_EQ(Vertices(*pDial),
              (std::vector<std::pair<int, int>>{{-3, -2}, {-3, 91}, {0, 106}, {3, 91}, {3, -2}}));
    EXPECT_FALSE(m_dial.State(Dial::IDC_ADD).bEnabled);
    EXPECT_FALSE(m_dial.State(Dial::IDC_DELETE).bEnabled);
    EXPECT_TRUE(m_dial.State(Dial::IDC_UPDATE).bEnabled);

    Bmp("needleType2.bmp", 12, 30);
    m_dial.OnSelected(Dial::IDC_NEEDLE_TYPE, 1);
    EXPECT_EQ(pDial->m_iNeedleType, 1);
    EXPECT_EQ(Rows(m_dial, Dial::IDC_VERTICES),
              (std::vector<CString>{"(x1,y1)=(0,-3)", "(x2,y2)=(-3,6)", "(x3,y3)=(0,100)",
                                    "(x4,y4)=(3,6)"}));
    ASSERT_NE(m_dial.m_pNeedleTypePic, nullptr);
    EXPECT_EQ(m_dial.m_pNeedleTypePic->Width(), 12);
    // The box fits the picture, 5 pixels taller.
    EXPECT_EQ(m_dial.GetPreviewSize(Dial::IDC_TYPE_PREVIEW), CSize(12, 35));
    EXPECT_TRUE(m_doc.IsModified());

    m_dial.OnSelected(Dial::IDC_NEEDLE_TYPE, 2);
    EXPECT_EQ(pDial->ceilCount, 7);
    EXPECT_EQ(Rows(m_dial, Dial::IDC_VERTICES)[6], "(x7,y7)=(1,100)");
    EXPECT_TRUE(m_dial.State(Dial::IDC_ADD).bEnabled);
    EXPECT_TRUE(m_dial.State(Dial::IDC_DELETE).bEnabled);
    // No picture for the type: the preview keeps none, and its box the size it had.
    EXPECT_EQ(m_dial.m_pNeedleTypePic, nullptr);
    EXPECT_EQ(m_dial.GetPreviewSize(Dial::IDC_TYPE_PREVIEW), CSize(12, 35));

    // A dial read from a file shows its own polygon.
    CItemDial* pLoaded = AddDial(10, 10, 20, 20);
    pLoaded->m_bCeilEdited = 1;
    pLoaded->ceilCount = 3;
    Load(1);
    EXPECT_EQ(Rows(m_dial, Dial::IDC_VERTICES).size(), 3u);
    EXPECT_EQ(pLoaded->ceilCount, 3);
}

TEST_F(DialPanelTest, VertexButtonsEditTheChosenVertexWithinTheCapacity) {
    CItemDial* pDial = AddDial(100, 50, 200, 100);
    pDial->m_iNeedleType = 2;
    pDial->m_bCeilEdited = 1;
    pDial->ceilCount = 5;
    for (int i = 0; i < 5; ++i) {
        pDial->ceilArr[0][i] = static_cast<short>(i + 1);
        pDial->ceilArr[1][i] = static_cast<short>(10 * (i + 1));
    }
    Load(0);

    // Update and delete with no vertex chosen do nothing.
    Type(m_dial, Dial::IDC_CEIL_X, "50");
    Type(m_dial, Dial::IDC_CEIL_Y, "60");
    m_doc.SetModifiedFlag(FALSE);
    m_dial.OnClicked(Dial::IDC_UPDATE);
    m_dial.OnClicked(Dial::IDC_DELETE);
    EXPECT_EQ(pDial->ceilCount, 5);
    EXPECT_EQ(pDial->ceilArr[0][0], 1);
    EXPECT_FALSE(m_doc.IsModified());

    // Choosing a vertex shows it; update writes it.
    m_dial.OnSelected(Dial::IDC_VERTICES, 1);
    EXPECT_EQ(m_dial.State(Dial::IDC_CEIL_X).strText, "2");
    EXPECT_EQ(m_dial.State(Dial::IDC_CEIL_Y).strText, "20");
    VertexButton(Dial::IDC_UPDATE, "-7", "33");
    EXPECT_EQ(Rows(m_dial, Dial::IDC_VERTICES)[1], "(x2,y2)=(-7,33)");
    EXPECT_EQ(m_dial.State(Dial::IDC_VERTICES).nSel, 1);
    EXPECT_TRUE(m_doc.IsModified());

    // "删除" removes the chosen vertex, not the last.
    m_doc.SetModifiedFlag(FALSE);
    m_dial.OnClicked(Dial::IDC_DELETE);
    EXPECT_EQ(Vertices(*pDial),
              (std::vector<std::pair<int, int>>{{1, 10}, {3, 30}, {4, 40}, {5, 50}}));
    EXPECT_EQ(m_dial.State(Dial::IDC_VERTICES).nSel, -1);
    EXPECT_TRUE(m_doc.IsModified());

    // Adding stops at 20 vertices with a message.
    for (int i = 4; i < CItemDial::kMaxVertices; ++i)
        VertexButton(Dial::IDC_ADD, "8", "9");
    EXPECT_EQ(pDial->ceilCount, 20);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    VertexButton(Dial::IDC_ADD, "8", "9");
    EXPECT_EQ(pDial->ceilCount, 20);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "指针最多20个顶点！");
    EXPECT_EQ(Rows(m_dial, Dial::IDC_VERTICES).size(), 20u);

    // Coordinates the polygon cannot keep are refused.
    VertexButton(Dial::IDC_ADD, "40000", "1");
    m_dial.OnSelected(Dial::IDC_VERTICES, 0);
    VertexButton(Dial::IDC_UPDATE, "40000", "1");
    EXPECT_EQ(pDial->ceilArr[0][0], 1);
}

TEST_F(DialPanelTest, NeedlePictureStartPointAndStoredEditsMarkThePage) {
    auto* pBmp = static_cast<CItemBmp*>(Add(std::make_unique<CItemBmp>(0, 0, Bmp("n.bmp", 4, 4))));
    pBmp->m_strName = "needle";
    CItemDial* pDial = AddDial(100, 50, 200, 100);
    pDial->m_strNeedleBmp = "needle";
    Load(1);
    EXPECT_EQ(Rows(m_dial, Dial::IDC_NEEDLE_BMP), (std::vector<CString>{"NONE", "B_needle"}));
    EXPECT_EQ(m_dial.State(Dial::IDC_NEEDLE_BMP).nSel, 1);
    m_dial.OnSelected(Dial::IDC_NEEDLE_BMP, 1);
    EXPECT_EQ(pDial->m_strNeedleBmp, "B_needle");

    Type(m_dial, Dial::IDC_LEFT, "30");
    EXPECT_EQ(pDial->m_ptTopLeft.x, 30);
    EXPECT_EQ(pDial->m_ptBottomRight.x, 230);
    EXPECT_EQ(m_dial.State(Dial::IDC_RIGHT).strText, "230");

    ExpectEditsMarkPage(m_dial, {{Dial::IDC_NAME, "ID_X", true},
                                 {Dial::IDC_ADDR, "5", true},
                                 {Dial::IDC_ADDR, "200", false},
                                 {Dial::IDC_ADDR_BYTES, "12", true},
                                 {Dial::IDC_SEQ_BYTE, "4", true},
                                 {Dial::IDC_BG_CHOOSE, "#2", true},
                                 {Dial::IDC_CENTER_X, "77", true},
                                 {Dial::IDC_CENTER_Y, "x", false},
                                 {Dial::IDC_ANG_START, "45", true},
                                 {Dial::IDC_ANG_END, "315", true},
                                 {Dial::IDC_MAX_DATA, "250", true},
                                 {Dial::IDC_CEIL_X, "3", true},
                                 {Dial::IDC_SHOW_NEEDLE, nullptr, true},
                                 {Dial::IDC_CLOCK, nullptr, true},
                                 {Dial::IDC_TEST, nullptr, true}});
    EXPECT_EQ(pDial->m_strName, "ID_X");
    EXPECT_EQ(pDial->m_iAddr, 5);
    EXPECT_EQ(pDial->m_iAddrBytes, 12);
    EXPECT_EQ(pDial->m_iSeqByte, 4);
    EXPECT_EQ(pDial->iDialBg_Choose, 2);
    EXPECT_EQ(pDial->m_centerX, 77);
    EXPECT_EQ(pDial->m_angStart, 45);
    EXPECT_EQ(pDial->m_angEnd, 315);
    EXPECT_EQ(pDial->m_iMaxAngData, 250);
    EXPECT_EQ(pDial->m_iCeilX, 3);
    EXPECT_EQ(pDial->m_useStat, 1);
}

TEST_F(DialPanelTest, RingPanelEditsTheHeldDialAndGoesWithIt) {
    auto* pA = static_cast<CItemBmp*>(Add(std::make_unique<CItemBmp>(0, 0, Bmp("a.bmp", 4, 4))));
    pA->m_strName = "a";
    CItemDial* pDial = AddDial(100, 50, 200, 100);
    pDial->m_strNeedle2Bmp = "B_a";
    pDial->m_strDialBgBmp = "a";
    pDial->fontIndex = 3;
    pDial->cirRx = 90;
    Bmp("waiquan.bmp", 16, 8);
    Load(1);
    m_dial.OnClicked(Dial::IDC_ADVANCED);
    EXPECT_TRUE(m_frame.IsBarVisible(Ring::IDD));
    // A picture that is needle 2 shows there only, even as the background.
    EXPECT_EQ(m_ring.State(Ring::IDC_NEEDLE2).nSel, 1);
    EXPECT_EQ(m_ring.State(Ring::IDC_NEEDLE3).nSel, -1);
    EXPECT_EQ(m_ring.State(Ring::IDC_BG_BMP).nSel, -1);
    EXPECT_EQ(m_ring.State(Ring::IDC_FONT).nSel, 3);
    EXPECT_EQ(m_ring.State(Ring::IDC_RX).strText, "90");
    ASSERT_NE(m_ring.m_pRingPic, nullptr);
    EXPECT_EQ(m_ring.m_pRingPic->Width(), 16);
    EXPECT_EQ(m_ring.GetPreviewSize(Ring::IDC_RING_PICTURE), CSize(16, 13));

    // Another dial loaded while the ring panel is open: it shows that dial.
    CItemDial* pOther = AddDial(10, 200, 20, 20);
    pOther->cirRx = 44;
    Load(2);
    EXPECT_EQ(m_ring.State(Ring::IDC_RX).strText, "44");
    Load(1);
    EXPECT_EQ(m_ring.State(Ring::IDC_RX).strText, "90");

    // Another item selected: the ring panel still edits its dial.
    Select(0);
    ExpectEditsMarkPage(m_ring, {{Ring::IDC_RX, "120", true},
                                 {Ring::IDC_WIDTH, "70000", false},
                                 {Ring::IDC_END_H, "6", true},
                                 {Ring::IDC_FONT, "#5", true},
                                 {Ring::IDC_NEEDLE3, "#1", true},
                                 {Ring::IDC_WORD, "{1}rpm", false}});
    EXPECT_EQ(pDial->cirRx, 120);
    EXPECT_EQ(pDial->endLineH, 6);
    EXPECT_EQ(pDial->fontIndex, 5);
    EXPECT_EQ(pDial->m_strNeedle3Bmp, "B_a");
    EXPECT_EQ(pDial->autoWord, "{1}rpm");

    // The dial deleted: the ring panel hides at its next edit and writes nothing.
    List().RemoveAt(1);
    m_doc.SetModifiedFlag(FALSE);
    Type(m_ring, Ring::IDC_RX, "5");
    EXPECT_FALSE(m_frame.IsBarVisible(Ring::IDD));
    Type(m_dial, Dial::IDC_NAME, "gone");
    EXPECT_FALSE(m_doc.IsModified());

    m_frame.ShowControlBar(Ring::IDD, TRUE);
    m_ring.OnClicked(Ring::IDC_HIDE);
    EXPECT_FALSE(m_frame.IsBarVisible(Ring::IDD));
}
