// The slider panel on a page with real picture objects: loading the track, moving it by its
// start point, its picture's flags for BMP and PNG tracks, adding parts under undo with their
// tags, kinds and notes, listing, previewing and deleting them, the page list of popup pages,
// the animation list, and stored edits marking the page.

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "panels/PropertySliderSetDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemSlider.h"
#include "widgets/PictureItem.h"

namespace {

using Slider = PropertySliderSetDlg;
namespace pi = pictureitem;

// Drives the slider panel the way its dialog would, by sending control ids and values, and then
// checks three places: the control states the panel reports, the slider fields it wrote, and the
// page's modified flag. A test puts sliders on the page, calls Load to select one and fill the
// panel from it, then clicks, types or chooses. File dialogs are answered from a script, so an
// answer has to be queued before the click that asks for it. Pages that the panel should find in
// the application are opened before Load.
class SliderPanelTest : public PicturePanelTest {
protected:
    CItemSlider* AddSlider(int x, int y, const CString& strPath) {
        return static_cast<CItemSlider*>(Add(std::make_unique<CItemSlider>(x, y, strPath)));
    }
    // Selection comes first because the panel reads the selected item. The modified flag is
    // cleared last, so a set flag found later comes from the test's own edit and not from building
    // the page or filling the panel.
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // Finds the track through the page's selection, so it follows the selected index and gives
    // null when that item is no slider.
    CItemSlider* Track() { return dynamic_cast<CItemSlider*>(Item(m_doc.m_iSelIndex)); }
    // New parts go to the end of the item list, so right after an add this is the part just added.
    CItemSlider* Last() { return dynamic_cast<CItemSlider*>(Item(List().GetSize() - 1)); }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    // The answer is queued before the click, because the panel asks for the file while it handles
    // the click.
    void AddPart(UINT nId, const CString& strPath) {
        m_files.Answer(strPath);
        m_panel.OnClicked(nId);
    }
    // Paints the preview control into a white 100 by 80 image, so a coloured pixel can only come
    // from what the panel drew.
    QImage Preview() {
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        m_panel.DrawPreview(Slider::IDC_PREVIEW, &dc, CRect(0, 0, 100, 80));
        return image;
    }

    CScriptedFileChooser m_files;
    Slider m_panel;
};

// Opens a page in the application for as long as it lives.
struct OpenPage {
    OpenPage(const char* pszTitle, int nType, int nIndex) {
        doc.SetTitle(pszTitle);
        doc.m_iPageType = nType;
        doc.m_nPageIndex = nIndex;
        theApp.AddDocument(&doc);
    }
    ~OpenPage() { theApp.RemoveDocument(&doc); }
    CZarnDoc doc;
};

}  // namespace

TEST_F(SliderPanelTest, TheStartPointMovesTheSliderAndABmpTrackHasNoTransparency) {
    // The colour is red because its low byte holds the red part: 0x0000FF is expected below as
    // qRgb(255, 0, 0).
    CItemSlider* pTrack = AddSlider(10, 10, Bmp("track.bmp", 100, 30, 0x0000FF));
    pTrack->m_strName = "S1";
    pTrack->sliderStyle = 2;
    pTrack->currValue = 7;
    pTrack->front_key = 3;
    pTrack->cartoonId = "nothing";
    Load(0);
    EXPECT_EQ(m_panel.State(Slider::IDC_NAME).strText, CString("S1"));
    EXPECT_EQ(m_panel.State(Slider::IDC_STYLE).nSel, 2);
    EXPECT_EQ(m_panel.State(Slider::IDC_VALUE).strText, CString("7"));
    EXPECT_EQ(m_panel.State(Slider::IDC_FRONT_KEY).nSel, 3);
    // The right edge is derived from the start point and the picture width: 10 + 100 = 110.
    EXPECT_EQ(m_panel.State(Slider::IDC_RIGHT).strText, CString("110"));
    for (UINT nId : {Slider::IDC_ALPHA, Slider::IDC_SKIP_CLEAR}) {
        EXPECT_FALSE(m_panel.State(nId).bEnabled) << nId;
        EXPECT_FALSE(m_panel.State(nId).bCheck) << nId;
    }
    // A track without parts lists none; an unknown animation shows "NONE".
    EXPECT_TRUE(Rows(Slider::IDC_PARTS).empty());
    EXPECT_EQ(Rows(Slider::IDC_CARTOON), (std::vector<CString>{CString("NONE")}));
    EXPECT_EQ(m_panel.State(Slider::IDC_CARTOON).nSel, 0);
    EXPECT_EQ(Rows(Slider::IDC_PAGE), (std::vector<CString>{CString(u8"本页面")}));
    // The preview shows the track.
    EXPECT_EQ(Preview().pixel(3, 3), qRgb(255, 0, 0));

    // Typing a new left edge shifts the whole rectangle. The width of 100 and the height of 30
    // stay, so x runs from 50 to 150 and y still from 10 to 40.
    Type(m_panel, Slider::IDC_LEFT, "50");
    EXPECT_EQ(pTrack->m_ptTopLeft, CPoint(50, 10));
    EXPECT_EQ(pTrack->m_ptBottomRight, CPoint(150, 40));
    EXPECT_EQ(m_panel.State(Slider::IDC_RIGHT).strText, CString("150"));
    EXPECT_TRUE(m_doc.IsModified());
    // The picture flags of a BMP picture are not stored.
    ExpectEditsMarkPage(m_panel, {{Slider::IDC_ALPHA, nullptr, false}});
}

TEST_F(SliderPanelTest, PartsJoinTheTrackUnderUndoAndAreListedPreviewedAndDeleted) {
    CItemSlider* pTrack = AddSlider(10, 10, Png("track.png"));
    // A plain tag, so that the bit added to it by the first part shows up.
    pTrack->m_SeqTag = 5;
    Load(0);
    EXPECT_TRUE(m_panel.State(Slider::IDC_ALPHA).bEnabled);

    AddPart(Slider::IDC_ADD_BUTTON, Bmp("knob.bmp", 8, 8, 0x00FF00));
    ASSERT_EQ(m_files.m_asked.size(), 1u);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.OnUpdateEditUndo());
    ASSERT_EQ(List().GetSize(), 2);
    // The part went in at index 1, yet the track stays selected, so the next part is added to the
    // same track.
    EXPECT_EQ(m_doc.m_iSelIndex, 0);
    // The track's tag gains 0x2000 while the part carries the plain value: 5 becomes 0x2005 here
    // and the part gets 5. Track() looks the item up again, so the check does not rely on the
    // pointer taken before the click.
    EXPECT_EQ(Track()->m_SeqTag, 0x2005);
    CItemSlider* pPart = Last();
    // Last() gives null for an item that is no slider, so the test stops here before reading
    // through it.
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pPart->m_SeqTag, 5);
    EXPECT_EQ(pPart->m_wPartKind, CItemSlider::kButtonPart);
    EXPECT_EQ(pPart->strPicNote, CString(u8"按钮图片"));
    // The part is placed at y = 2000, well away from the track at y = 10.
    EXPECT_EQ(pPart->m_ptTopLeft.y, 2000);
    // A row shows the file name without folder or extension.
    EXPECT_EQ(Rows(Slider::IDC_PARTS), (std::vector<CString>{CString("knob")}));

    AddPart(Slider::IDC_ADD_PRESSED, Bmp("down.bmp", 8, 8));
    EXPECT_EQ(Last()->m_wPartKind, CItemSlider::kPressedPart);
    EXPECT_EQ(Last()->strPicNote, CString(u8"按钮按下的图片"));
    AddPart(Slider::IDC_ADD_SELECTED, Png("sel.png"));
    EXPECT_EQ(Last()->m_wPartKind, CItemSlider::kSelectedPart);
    EXPECT_EQ(Last()->strPicNote, CString(u8"进度条选中的图片"));
    // Rows follow the order in which the parts were added, which the row numbers used further down
    // depend on.
    EXPECT_EQ(Rows(Slider::IDC_PARTS),
              (std::vector<CString>{CString("knob"), CString("down"), CString("sel")}));
    // A cancelled dialog adds nothing.
    m_files.Cancel();
    m_panel.OnClicked(Slider::IDC_ADD_BUTTON);
    // Still the track and its three parts.
    EXPECT_EQ(List().GetSize(), 4);

    // Transparency reaches the selected-area picture.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnChecked(Slider::IDC_ALPHA, TRUE);
    // The flag sits on the pooled picture object and not on the slider, so each item is checked
    // through its own picture index. The last item is the PNG added as the selected-area picture.
    EXPECT_EQ(pi::PoolObject(Track()->m_iBmpIndex)->m_byAlphaMode, 1);
    EXPECT_EQ(pi::PoolObject(Last()->m_iBmpIndex)->m_byAlphaMode, 1);
    EXPECT_TRUE(m_doc.IsModified());

    // Row 0 is the green knob. With a row chosen the preview switches from the track to that part.
    m_panel.OnSelected(Slider::IDC_PARTS, 0);
    EXPECT_EQ(Preview().pixel(3, 3), qRgb(0, 255, 0));

    // Deleting takes the chosen part away under undo and marks the page.
    m_doc.SetModifiedFlag(FALSE);
    // Row 1 is "down", which sits at index 2 of the page's list because the track takes index 0. A
    // row number is therefore not an item index.
    m_panel.OnSelected(Slider::IDC_PARTS, 1);
    m_panel.OnClicked(Slider::IDC_DELETE);
    EXPECT_EQ(List().GetSize(), 3);
    EXPECT_EQ(Rows(Slider::IDC_PARTS), (std::vector<CString>{CString("knob"), CString("sel")}));
    EXPECT_TRUE(m_doc.IsModified());
    // Undo runs on the document and not through the panel, so the panel is loaded again before its
    // next click.
    m_doc.OnEditUndo();
    EXPECT_EQ(List().GetSize(), 4);
    // Nothing chosen: nothing goes.
    Load(0);
    m_panel.OnClicked(Slider::IDC_DELETE);
    EXPECT_EQ(List().GetSize(), 4);
}

TEST_F(SliderPanelTest, OnAPopupPageTheBackgroundListNamesTheOtherPages) {
    // Both pages must be open before Load, which builds the page list. Page type 0 is an ordinary
    // page and type 1 a popup.
    OpenPage bg("bg", 0, 4);
    OpenPage other("pop2", 1, 6);
    m_doc.m_iPageType = 1;
    CItemSlider* pTrack = AddSlider(10, 10, Bmp("t.bmp", 20, 10));
    pTrack->m_strPageName = "bg.pgs";
    Load(0);
    // The popup "pop2" is left out although it is open. The ordinary page is listed by its title
    // with ".pgs" added, the same form the slider stores.
    EXPECT_EQ(Rows(Slider::IDC_PAGE),
              (std::vector<CString>{CString(u8"本页面"), CString("bg.pgs")}));
    EXPECT_EQ(m_panel.State(Slider::IDC_PAGE).nSel, 1);
    // The test never sets this index. Loading matched the stored name "bg.pgs" to the open page
    // and took over its index 4.
    EXPECT_EQ(pTrack->m_cPageIndex, 4);
    m_panel.OnSelected(Slider::IDC_PAGE, 0);
    EXPECT_EQ(pTrack->m_strPageName, CString(u8"本页面"));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(SliderPanelTest, StoredEditsMarkThePageAndTheAnimationListNamesAnimations) {
    auto cartoon = std::make_unique<CItemCartoon>(CPoint(300, 10), Bmp("c.bmp", 8, 8));
    // The name is set before the move, since the pointer is empty afterwards.
    cartoon->m_strName = "ANI";
    Add(std::move(cartoon));
    CItemSlider* pTrack = AddSlider(10, 10, Png("t.png"));
    pTrack->cartoonId = "ANI";
    // The animation was added first and has index 0, so the slider is item 1.
    Load(1);
    EXPECT_EQ(Rows(Slider::IDC_CARTOON), (std::vector<CString>{CString("NONE"), CString("ANI")}));
    EXPECT_EQ(m_panel.State(Slider::IDC_CARTOON).nSel, 1);
    // Each entry gives a control, the input and whether the page must end up marked. "#3" chooses
    // row 3 of a list, and nullptr stands for a check box. Order matters where a control appears
    // twice: "x" comes after "4" and "200" after "9", so the checks below also show that a refused
    // input leaves the earlier value in place.
    ExpectEditsMarkPage(m_panel, {{Slider::IDC_NAME, "S9", true},
                                  {Slider::IDC_STYLE, "#3", true},
                                  {Slider::IDC_VALUE, "4", true},
                                  {Slider::IDC_VALUE, "x", false},
                                  {Slider::IDC_SCALE, "20", true},
                                  {Slider::IDC_MOVE_FUNC, "moved()", true},
                                  {Slider::IDC_EN_USE, nullptr, true},
                                  {Slider::IDC_TOUCH, nullptr, true},
                                  {Slider::IDC_SKIP_CLEAR, nullptr, true},
                                  {Slider::IDC_RUN_START, nullptr, true},
                                  {Slider::IDC_FRONT_KEY, "#5", true},
                                  {Slider::IDC_BACK_KEY, "#6", true},
                                  {Slider::IDC_CARTOON, "#0", true},
                                  {Slider::IDC_SWITCH, "a>1", true},
                                  {Slider::IDC_ADDR, "9", true},
                                  {Slider::IDC_ADDR, "200", false},
                                  {Slider::IDC_ADDR_BYTES, "12", true},
                                  {Slider::IDC_SEQ_BYTE, "2", true}});
    EXPECT_EQ(pTrack->m_strName, CString("S9"));
    EXPECT_EQ(pTrack->sliderStyle, 3);
    EXPECT_EQ(pTrack->currValue, 4);
    EXPECT_EQ(pTrack->tScaleValue, 20);
    EXPECT_EQ(pTrack->m_strMoveFunc, CString("moved()"));
    EXPECT_EQ(pTrack->bEnUse, 1);
    EXPECT_EQ(pTrack->m_bTouch, 1);
    // This check box writes to the track's picture and not to the slider. It can be stored here
    // because the track is a PNG; a BMP track has the control disabled.
    EXPECT_EQ(pi::PoolObject(pTrack->m_iBmpIndex)->m_byFlag2, 1);
    EXPECT_EQ(pTrack->front_key, 5);
    EXPECT_EQ(pTrack->back_key, 6);
    // Row 0 stores the text "NONE", not an empty name.
    EXPECT_EQ(pTrack->cartoonId, CString("NONE"));
    EXPECT_EQ(pTrack->switchCt, CString("a>1"));
    EXPECT_EQ(pTrack->m_iAddr, 9);
    EXPECT_EQ(pTrack->m_iAddrBytes, 12);
    EXPECT_EQ(pTrack->m_iSeqByte, 2);
}
