// The camera panel: a new camera's values, composing and appending display schemes, scheme
// texts that stop early, the key list, the start point, stored edits marking the page, and a
// camera whose page closed, which no edit reaches any more.

#include <gtest/gtest.h>

#include <vector>

#include "app/ZarnApp.h"
#include "panels/PropertyCamsSetDlg.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemCams.h"

namespace {

using Cams = CPropertyCamsSetDlg;

// Puts a camera item on a test page, loads the panel from it and drives the panel by control id.
// Checks then compare what the panel shows with what the item stores, and read the page's modified
// flag. Both schemes lists are texts with ";" after each entry, read in step to build the rows.
class CamsPanelTest : public PicturePanelTest {
protected:
    // This body runs before m_panel and the base fixture are destroyed, so both pointers are
    // already null when those go.
    ~CamsPanelTest() override {
        pPanelCams = nullptr;
        pPanelCamsDoc = nullptr;
    }
    CItemCams* AddCams(int l, int t, int r, int b) {
        auto* pCams =
            static_cast<CItemCams*>(Add(std::make_unique<CItemCams>(l, t, 0, 0, 0, 0, 0)));
        // The corner is set by hand because the constructor gets zeros for its last five
        // arguments; SyncDrawRect comes after it so that it works from the final corners.
        pCams->m_ptBottomRight = CPoint(r, b);
        pCams->m_bDragging = 0;
        pCams->SyncDrawRect();
        return pCams;
    }
    // The flag is cleared last, so a later IsModified reports only what happened after loading.
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    std::vector<CString> Schemes() const { return m_panel.State(Cams::IDC_SCHEMES).arrRows; }

    Cams m_panel;
};

}  // namespace

TEST_F(CamsPanelTest, NewCameraShowsItsDefaultsAndAddAppendsAScheme) {
    CItemCams* pCams = AddCams(100, 50, 300, 150);
    Load(0);
    EXPECT_EQ(Schemes(), (std::vector<CString>{CString(u8"单路显示_1")}));
    EXPECT_EQ(m_panel.State(Cams::IDC_KEY).nSel, 0);
    EXPECT_EQ(m_panel.State(Cams::IDC_EVENT).strText, "cam_triger_switch(void)");
    EXPECT_EQ(m_panel.State(Cams::IDC_ADDR_BYTES).strText, "-1");
    EXPECT_EQ(m_panel.State(Cams::IDC_SEQ_BYTE).strText, "0");
    EXPECT_EQ(m_panel.State(Cams::IDC_CAM_ID).strText, pCams->m_strCamId);

    m_panel.OnSelected(Cams::IDC_SHOW_STYLE, 1);
    Type(m_panel, Cams::IDC_CAM_NOTE, "2");
    // Choosing a style and typing a note mark the page themselves, so the flag is cleared to show
    // that the add marks it too.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnClicked(Cams::IDC_ADD);
    EXPECT_EQ(pCams->multiShowStyles, "0;1;");
    EXPECT_EQ(pCams->multiShowNotes, "1;2;");
    EXPECT_EQ(Schemes(), (std::vector<CString>{CString(u8"单路显示_1"), CString(u8"两路同显_2")}));
    EXPECT_TRUE(m_doc.IsModified());

    // "更新" and "删除" change nothing.
    m_panel.OnSelected(Cams::IDC_SCHEMES, 0);
    m_panel.OnClicked(Cams::IDC_DELETE);
    m_panel.OnClicked(Cams::IDC_UPDATE);
    EXPECT_EQ(Schemes().size(), 2u);
}

TEST_F(CamsPanelTest, SchemeTextsStopAtAMissingOrLeadingSeparator) {
    struct Case {
        const char* pszStyles;
        const char* pszNotes;
        std::vector<CString> rows;
    };
    // In "0;2" the 2 has no closing ";" and is dropped, leaving one row. In "a;;" the empty second
    // note ends the list, and a leading ";" ends it at once. Style 7 has no text of its own, so
    // the number is shown.
    const Case cases[] = {
        {"0;3;", "a;b;", {CString(u8"单路显示_a"), CString(u8"四路同显_b")}},
        {"0;2", "a;b;", {CString(u8"单路显示_a")}},
        {"0;1;", "a;;", {CString(u8"单路显示_a")}},
        {";0;", "a;", {}},
        {"7;", "x;", {CString("7_x")}},
        {"", "", {}},
    };
    CItemCams* pCams = AddCams(0, 0, 10, 10);
    for (const Case& c : cases) {
        pCams->multiShowStyles = c.pszStyles;
        pCams->multiShowNotes = c.pszNotes;
        Load(0);
        EXPECT_EQ(Schemes(), c.rows) << c.pszStyles << " " << c.pszNotes;
    }
}

TEST_F(CamsPanelTest, FieldsStartPointAndStoredEditsMarkThePage) {
    CItemCams* pCams = AddCams(100, 50, 300, 150);
    Load(0);
    // Moving the left edge keeps the width of 200, so the right edge goes from 300 to 230.
    Type(m_panel, Cams::IDC_LEFT, "30");
    EXPECT_EQ(pCams->m_ptTopLeft.x, 30);
    EXPECT_EQ(pCams->m_ptBottomRight.x, 230);
    EXPECT_EQ(m_panel.State(Cams::IDC_RIGHT).strText, "230");

    // Each entry gives a control, its input and whether the page must be marked. "#5" chooses
    // entry 5, and nullptr operates a control that takes no text. "z" follows "8", so the 8
    // checked below shows that a refused text leaves the stored number alone.
    ExpectEditsMarkPage(m_panel, {{Cams::IDC_CAM_ID, "cam_a", true},
                                  {Cams::IDC_ADDR_BYTES, "8", true},
                                  {Cams::IDC_ADDR_BYTES, "z", false},
                                  {Cams::IDC_SEQ_BYTE, "2", true},
                                  {Cams::IDC_KEY, "#5", true},
                                  {Cams::IDC_EVENT, "f(void)", true},
                                  {Cams::IDC_SHOW_STYLE, "#3", true},
                                  {Cams::IDC_CAM_NOTE, "4", true},
                                  {Cams::IDC_SHOW, nullptr, true}});
    // The id is stored in capitals, and the field is rewritten to match.
    EXPECT_EQ(pCams->m_strCamId, "CAM_A");
    EXPECT_EQ(m_panel.State(Cams::IDC_CAM_ID).strText, "CAM_A");
    EXPECT_EQ(pCams->m_iAddrBytes, 8);
    EXPECT_EQ(pCams->m_iSeqByte, 2);
    EXPECT_EQ(pCams->keyNum, 5);
    EXPECT_EQ(pCams->m_strEventFunc, "f(void)");
    EXPECT_EQ(pCams->m_iShowStyle, 3);
    EXPECT_EQ(pCams->m_strCamNote, "4");
    EXPECT_EQ(pCams->m_bShow, 1);
}

TEST_F(CamsPanelTest, NoEditReachesACameraWhosePageClosed) {
    CItemCams* pCams = AddCams(100, 50, 300, 150);
    Load(0);
    // m_doc and the camera still exist after this call, so the checks below can read them and find
    // the values from before the edits.
    theApp.RemoveDocument(&m_doc);
    Type(m_panel, Cams::IDC_EVENT, "late(void)");
    m_panel.OnClicked(Cams::IDC_ADD);
    Type(m_panel, Cams::IDC_LEFT, "1");
    EXPECT_EQ(pCams->m_strEventFunc, "cam_triger_switch(void)");
    EXPECT_EQ(pCams->multiShowStyles, "0;");
    EXPECT_EQ(pCams->m_ptTopLeft.x, 100);
    EXPECT_FALSE(m_doc.IsModified());
    // The panel keeps showing what it showed.
    EXPECT_EQ(m_panel.State(Cams::IDC_EVENT).strText, "late(void)");
}
