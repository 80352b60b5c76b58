// The animation panel on a page with real picture objects: the frame list of a group, adding
// frames behind the chosen one and deleting them under undo with the selection kept on the
// head, choosing, browsing and updating frames, the references to other animations, the
// all-of-a-kind flags and the picture flags of a group, and stored edits marking the page.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "panels/PropertyCartoonSetDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemCartoon.h"
#include "widgets/PictureItem.h"

namespace {

using Cartoon = PropertyCartoonSetDlg;
namespace pi = pictureitem;

// Builds pages of animation items from generated pictures and drives the panel through a scripted
// file chooser. One animation is a head item followed by frame items in the same page list, and
// the panel shows them as rows. Adding and deleting change that list, so the tests look the head
// up again through the selection instead of keeping its pointer.
class CartoonPanelTest : public PicturePanelTest {
protected:
    CItemCartoon* AddCartoon(int x, int y, const CString& strPath) {
        return static_cast<CItemCartoon*>(
            Add(std::make_unique<CItemCartoon>(CPoint(x, y), strPath)));
    }
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // The selected item counts as the head. The result is null when that item is not an animation,
    // which is why a test asserts it before use.
    CItemCartoon* Head() { return dynamic_cast<CItemCartoon*>(Item(m_doc.m_iSelIndex)); }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    // Adds frames from the files behind frame row nRow.
    void AddFrames(int nRow, std::vector<CString> paths) {
        // The row comes first because new frames go behind it, and the answer must be waiting
        // before the click that opens the chooser.
        m_panel.OnSelected(Cartoon::IDC_FRAMES, nRow);
        m_files.AnswerMany(std::move(paths));
        m_panel.OnClicked(Cartoon::IDC_ADD);
    }
    QImage Preview() {
        QImage image(100, 80, QImage::Format_RGB32);
        // The white ground makes a pixel the preview did not paint differ from the red, green and
        // blue test pictures.
        image.fill(Qt::white);
        CDC dc(&image);
        m_panel.DrawPreview(Cartoon::IDC_PREVIEW, &dc, CRect(0, 0, 100, 80));
        return image;
    }

    // Declared before m_panel, so it is built first and destroyed after the panel.
    CScriptedFileChooser m_files;
    Cartoon m_panel;
};

}  // namespace

TEST_F(CartoonPanelTest, AddedFramesFollowTheChosenRowUnderUndoAndTheHeadStaysSelected) {
    CItemCartoon* pHead = AddCartoon(10, 10, Bmp("a.bmp", 40, 20));
    // Set before loading so that the row shows it. A row reads as picture title, switch style,
    // then the note directly followed by the tag in hex: "a,0,5" has an empty note.
    pHead->m_SeqTag = 5;
    Load(0);
    EXPECT_EQ(Rows(Cartoon::IDC_FRAMES), (std::vector<CString>{CString("a,0,5")}));
    EXPECT_EQ(m_panel.State(Cartoon::IDC_ONLY).strText, CString("only"));

    Type(m_panel, Cartoon::IDC_NOTE, "go");
    m_panel.OnSelected(Cartoon::IDC_SWITCH_STYLE, 2);
    // The note and style just entered go to the head and also to both new frames, so all three
    // rows show "2" and "go".
    AddFrames(0, {Bmp("b.bmp", 40, 20), Bmp("c.bmp", 40, 20)});
    ASSERT_EQ(m_files.m_asked.size(), 1u);
    EXPECT_TRUE(m_files.m_asked[0].bMultiple);
    ASSERT_EQ(List().GetSize(), 3);
    ASSERT_NE(Head(), nullptr);
    EXPECT_EQ(Head()->m_ptTopLeft, CPoint(10, 10));
    // Gaining frames adds 0x2000 to the head's tag, 5 becoming 0x2005, while the new frames carry
    // the plain 5.
    EXPECT_EQ(Head()->m_SeqTag, 0x2005);
    EXPECT_EQ(
        Rows(Cartoon::IDC_FRAMES),
        (std::vector<CString>{CString("a,2,go2005"), CString("b,2,go5"), CString("c,2,go5")}));
    EXPECT_EQ(Rows(Cartoon::IDC_FIRST_PIC),
              (std::vector<CString>{CString("a"), CString("b"), CString("c")}));
    // The head keeps the place on the page; the added frame stands at (2000,2000) instead.
    EXPECT_EQ(Item(1)->m_ptTopLeft, CPoint(2000, 2000));
    // Maps a frame row to its index in the page list. The two agree here only because the group is
    // alone on the page and starts at index 0.
    EXPECT_EQ(m_panel.m_arrFrameRows, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m_doc.IsModified());

    // Behind row 1, in the dialog's order.
    AddFrames(1, {Bmp("d.bmp", 8, 8), Bmp("e.bmp", 8, 8)});
    ASSERT_EQ(List().GetSize(), 5);
    EXPECT_EQ(Head(), Item(0));
    // Titles are read from the page list itself, not from the rows, to show that d and e were
    // inserted between b and c and not appended.
    std::vector<CString> titles;
    for (CItemBase* pItem : List())
        titles.push_back(pi::PoolObject(pItem->m_iBmpIndex)->m_strBmpName);
    EXPECT_EQ(titles, (std::vector<CString>{CString("a"), CString("b"), CString("d"), CString("e"),
                                            CString("c")}));

    // Each addition is one undo step.
    m_doc.OnEditUndo();
    EXPECT_EQ(List().GetSize(), 3);
    m_doc.OnEditUndo();
    ASSERT_EQ(List().GetSize(), 1);
    // Undo also restores the tag, so the head no longer carries the 0x2000 it gained with its
    // frames.
    EXPECT_EQ(Item(0)->m_SeqTag, 5);
}

TEST_F(CartoonPanelTest, AddingWithNoFrameChosenDoesNothing) {
    AddCartoon(10, 10, Bmp("a.bmp", 4, 4));
    Load(0);
    // A row of -1 clears the choice. The empty m_asked below shows that the add gives up before it
    // opens the chooser.
    m_panel.OnSelected(Cartoon::IDC_FRAMES, -1);
    m_panel.OnClicked(Cartoon::IDC_ADD);
    EXPECT_TRUE(m_files.m_asked.empty());
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
    EXPECT_FALSE(m_doc.IsModified());

    // A cancelled dialog adds nothing either.
    m_files.Cancel();
    m_panel.OnSelected(Cartoon::IDC_FRAMES, 0);
    m_panel.OnClicked(Cartoon::IDC_ADD);
    // The chooser was opened this time, yet the undo count stays 0: a cancelled choice must not
    // leave an empty undo step.
    EXPECT_EQ(m_files.m_asked.size(), 1u);
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
}

TEST_F(CartoonPanelTest, DeletingAFrameUnderUndoAndTheHeadIsKept) {
    // Another item stands before the head, so the head's index moves with the list.
    AddCartoon(300, 10, Bmp("z.bmp", 4, 4))->m_strName = "ID_OTHER";
    AddCartoon(10, 10, Bmp("a.bmp", 4, 4));
    // The head is at index 1, behind the other animation, so row numbers and list indexes differ
    // by one in this test.
    Load(1);
    AddFrames(0, {Bmp("b.bmp", 4, 4), Bmp("c.bmp", 4, 4)});
    ASSERT_EQ(List().GetSize(), 4);
    // Adding marked the page; clearing the flag lets the check after the delete speak for the
    // delete alone.
    m_doc.SetModifiedFlag(FALSE);

    m_panel.OnSelected(Cartoon::IDC_FRAMES, 0);
    m_panel.OnClicked(Cartoon::IDC_DELETE);
    // Row 0 is the head, which holds the group's position, so deleting it only brings up a
    // message.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "第一幅图片不能被删除！");
    EXPECT_EQ(List().GetSize(), 4);

    m_panel.OnSelected(Cartoon::IDC_FRAMES, 1);
    m_panel.OnClicked(Cartoon::IDC_DELETE);
    ASSERT_EQ(List().GetSize(), 3);
    // The selection must still point at the head after the list was changed, and the current frame
    // goes back to 0 because the chosen frame is gone.
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(Head()->m_ptTopLeft, CPoint(10, 10));
    EXPECT_EQ(Head()->m_iCurFrame, 0);
    ASSERT_EQ(Rows(Cartoon::IDC_FRAMES).size(), 2u);
    EXPECT_EQ(Rows(Cartoon::IDC_FRAMES)[1].Left(2), CString("c,"));
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.OnEditUndo();
    EXPECT_EQ(List().GetSize(), 4);
}

TEST_F(CartoonPanelTest, ChoosingBrowsingAndUpdatingFrames) {
    // The colours are written blue, green, red from the high byte down: 0x0000FF is red and
    // 0xFF0000 is blue, as the preview pixels below confirm.
    AddCartoon(10, 10, Bmp("a.bmp", 4, 4, 0x0000FF));
    Load(0);
    AddFrames(0, {Bmp("b.bmp", 4, 4, 0x00FF00), Bmp("c.bmp", 4, 4, 0xFF0000)});
    m_panel.OnSelected(Cartoon::IDC_FRAMES, 1);
    // Choosing a row stores the frame in the head. Browsing moves only the row and the preview, so
    // this value is still 1 after two browse clicks.
    EXPECT_EQ(Head()->m_iCurFrame, 1);
    EXPECT_EQ(Preview().pixel(1, 1), qRgb(0, 255, 0));

    // "浏览" goes on from the chosen row and starts again at the head.
    m_panel.OnClicked(Cartoon::IDC_BROWSE);
    EXPECT_EQ(m_panel.State(Cartoon::IDC_FRAMES).nSel, 2);
    EXPECT_EQ(Preview().pixel(1, 1), qRgb(0, 0, 255));
    m_panel.OnClicked(Cartoon::IDC_BROWSE);
    EXPECT_EQ(m_panel.State(Cartoon::IDC_FRAMES).nSel, 0);
    EXPECT_EQ(Preview().pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(Head()->m_iCurFrame, 1);

    m_panel.OnSelected(Cartoon::IDC_FRAMES, 2);
    Type(m_panel, Cartoon::IDC_NOTE, "last");
    m_panel.OnSelected(Cartoon::IDC_SWITCH_STYLE, 4);
    // The typed note and the chosen style can mark the page before the update does, so the flag is
    // cleared between them and the click.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnClicked(Cartoon::IDC_UPDATE);
    // Row 2 is turned into a list index through m_arrFrameRows, the way to reach a frame item from
    // its row.
    auto* pFrame = dynamic_cast<CItemCartoon*>(Item(m_panel.m_arrFrameRows[2]));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->strPicNote, CString("last"));
    EXPECT_EQ(pFrame->iSwitchStyle, 4);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CartoonPanelTest, ReferencesToOtherAnimationsSetAndClearTheGroupBit) {
    CItemCartoon* pHead = AddCartoon(10, 10, Bmp("a.bmp", 4, 4));
    pHead->m_strName = "ID_A";
    AddCartoon(100, 10, Bmp("b.bmp", 4, 4))->m_strName = "ID_B";
    AddCartoon(200, 10, Bmp("c.bmp", 4, 4))->m_strName = "ID_C";
    // Set before loading, so both lists must find it. The head's own name is left out of the
    // entries, which puts ID_C at 2.
    pHead->m_strRefCartoon = "ID_C";
    Load(0);
    EXPECT_EQ(Rows(Cartoon::IDC_REF),
              (std::vector<CString>{CString("NONE"), CString("ID_B"), CString("ID_C")}));
    EXPECT_EQ(m_panel.State(Cartoon::IDC_REF).nSel, 2);
    EXPECT_EQ(m_panel.State(Cartoon::IDC_ALARM).nSel, 2);

    m_panel.OnSelected(Cartoon::IDC_REF, 1);
    EXPECT_EQ(pHead->m_strRefCartoon, CString("ID_B"));
    // A reference alone is enough to set the group bit, even though this head has no frames yet.
    EXPECT_NE(pHead->m_SeqTag & Cartoon::kGroupBit, 0);
    EXPECT_TRUE(m_doc.IsModified());
    // Without frames of its own, "NONE" ends the head's group.
    m_panel.OnSelected(Cartoon::IDC_REF, 0);
    EXPECT_EQ(pHead->m_strRefCartoon, CString("NONE"));
    EXPECT_EQ(pHead->m_SeqTag & Cartoon::kGroupBit, 0);

    // With frames the bit stays, and frames are not offered as references.
    AddFrames(0, {Bmp("d.bmp", 4, 4)});
    Load(0);
    EXPECT_EQ(Rows(Cartoon::IDC_REF).size(), 3u);
    // An entry other than "NONE" is chosen first, so that going back to "NONE" is a real change
    // that could have cleared the bit.
    m_panel.OnSelected(Cartoon::IDC_REF, 2);
    m_panel.OnSelected(Cartoon::IDC_REF, 0);
    EXPECT_NE(Head()->m_SeqTag & Cartoon::kGroupBit, 0);
    // The alarm list writes the same field as the reference list, with the same order of entries:
    // 1 is ID_B.
    m_panel.OnSelected(Cartoon::IDC_ALARM, 1);
    EXPECT_EQ(Head()->m_strRefCartoon, CString("ID_B"));
}

TEST_F(CartoonPanelTest, TheModeReachesEveryAnimationAndThePictureFlagsTheGroup) {
    AddCartoon(10, 10, Png("a.png"));
    Load(0);
    AddFrames(0, {Png("b.png")});
    // Added after the frames and not through the panel, so it is an animation of its own. Loading
    // again puts the selection back on the head.
    CItemCartoon* pOther = AddCartoon(100, 10, Png("c.png"));
    Load(0);
    EXPECT_TRUE(m_panel.State(Cartoon::IDC_ALPHA).bEnabled);
    // With this set, the show and touch boxes reach all animations on the page, pOther included.
    // The picture flags further down still stop at the head's group.
    theApp.m_bAllSameKind = 1;
    m_panel.OnChecked(Cartoon::IDC_SHOW, FALSE);
    for (CItemBase* pItem : List())
        EXPECT_EQ(pItem->m_bShow, 0);
    m_panel.OnChecked(Cartoon::IDC_TOUCH, TRUE);
    EXPECT_EQ(pOther->m_bTouch, 1);

    m_panel.OnChecked(Cartoon::IDC_ALPHA, TRUE);
    m_panel.OnChecked(Cartoon::IDC_SKIP_CLEAR, TRUE);
    // These flags belong to the picture object that m_iBmpIndex leads to, not to the item, so the
    // picture of each group member is checked.
    EXPECT_EQ(pi::PoolObject(Item(0)->m_iBmpIndex)->m_byAlphaMode, 1);
    EXPECT_EQ(pi::PoolObject(Item(1)->m_iBmpIndex)->m_byAlphaMode, 1);
    EXPECT_EQ(pi::PoolObject(Item(1)->m_iBmpIndex)->m_byFlag2, 1);
    EXPECT_EQ(pi::PoolObject(pOther->m_iBmpIndex)->m_byAlphaMode, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CartoonPanelTest, FieldsMoveJumpAndStoredEditsMarkThePage) {
    CItemCartoon* pHead = AddCartoon(10, 10, Bmp("a.bmp", 40, 20));
    Load(0);
    // The width of 40 is kept, so the right edge moves from 50 to 70.
    Type(m_panel, Cartoon::IDC_LEFT, "30");
    EXPECT_EQ(pHead->m_ptTopLeft.x, 30);
    EXPECT_EQ(pHead->m_ptBottomRight.x, 70);
    EXPECT_EQ(m_panel.State(Cartoon::IDC_RIGHT).strText, CString("70"));
    EXPECT_TRUE(m_doc.IsModified());

    // Entry 0 means no target and is stored as the text "TO_NO_PAGE", not as an empty string, so
    // entry 1 is chosen first to have something to replace.
    m_panel.OnSelected(Cartoon::IDC_TO_PAGE, 1);
    EXPECT_EQ(pHead->m_strToPage, CString("main.pgs"));
    m_panel.OnSelected(Cartoon::IDC_TO_PAGE, 0);
    EXPECT_EQ(pHead->m_strToPage, CString("TO_NO_PAGE"));

    // Each refused input comes after an accepted one for the same control, so the values below
    // show that the earlier one survived: "2x" leaves the delay at 25, and 128 leaves the address
    // at 127, the highest value taken here.
    ExpectEditsMarkPage(m_panel, {
                                     {Cartoon::IDC_NAME, "ID_RUN", true},
                                     {Cartoon::IDC_DELAY, "25", true},
                                     {Cartoon::IDC_DELAY, "2x", false},
                                     {Cartoon::IDC_SWITCH_FUNC, "sw", true},
                                     {Cartoon::IDC_CLICK_FUNC, "cl", true},
                                     {Cartoon::IDC_RUN_START, nullptr, true},
                                     {Cartoon::IDC_SHOW_STYLE, "#2", true},
                                     {Cartoon::IDC_SWITCH_STYLE, "#5", true},
                                     {Cartoon::IDC_KEY, "#16", true},
                                     {Cartoon::IDC_ADDR, "127", true},
                                     {Cartoon::IDC_ADDR, "128", false},
                                     {Cartoon::IDC_ADDR_BYTES, "4095", true},
                                     {Cartoon::IDC_SEQ_BYTE, "3", true},
                                     {Cartoon::IDC_NOTE, "n", true},
                                     {Cartoon::IDC_FIRST_PIC, "#0", true},
                                 });
    EXPECT_EQ(pHead->m_strName, CString("ID_RUN"));
    EXPECT_EQ(pHead->ctDelays, 25);
    EXPECT_EQ(pHead->iShowStyle, 2);
    EXPECT_EQ(pHead->iSwitchStyle, 5);
    EXPECT_EQ(pHead->m_cKeyTrigger, 16);
    EXPECT_EQ(pHead->m_iAddr, 127);
    EXPECT_EQ(pHead->m_iSeqByte, 3);
    EXPECT_EQ(pHead->bRunStart, 1);
}
