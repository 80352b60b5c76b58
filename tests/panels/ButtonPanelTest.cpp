// The button panel on a page with real picture objects: loading the button, its pages and its
// preview, the pressed companion made (the selection moving to it while the panel goes on
// editing its button), replaced and deleted under undo, the event and jump-page choices, the
// all-of-a-kind fields and stored edits marking the page.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "panels/JumpPage.h"
#include "panels/PropertyBmpSetDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "widgets/ItemButton.h"
#include "widgets/PictureItem.h"

namespace {

using Button = PropertyBmpSetDlg;
namespace pi = pictureitem;

class ButtonPanelTest : public PicturePanelTest {
protected:
    ButtonPanelTest() : m_strSavedSysDir(theApp.m_strSysFileDir) {
        // The system directory is the test's own, so a but_pic.bmp written by a test becomes the
        // panel's fallback preview, and a test that writes none has no fallback.
        theApp.m_strSysFileDir = CString((m_dir.path().string() + "/").c_str());
    }
    // theApp is global and outlives the fixture; without this, later tests would look for system
    // files in a directory of this test.
    ~ButtonPanelTest() override { theApp.m_strSysFileDir = m_strSavedSysDir; }

    CItemButton* AddButton(int x, int y, const CString& strPath) {
        return static_cast<CItemButton*>(Add(std::make_unique<CItemButton>(x, y, strPath)));
    }
    // Selects the item before loading, because the panel reads the document's selection. The flag
    // is cleared last, so a later IsModified check tells only of edits made after the load.
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // Looks the item up afresh on each call, since choosing, deleting and undo change both the
    // list and the selection. Gives null when the selected item is no button.
    CItemButton* Selected() { return dynamic_cast<CItemButton*>(Item(m_doc.m_iSelIndex)); }
    // The buttons of the current list parked off the page.
    std::vector<CItemButton*> Companions() {
        // The parking place (2000, 2000) is what tells a companion from a button on the page.
        // Pointers in the result are good only until the list changes, so tests call this again
        // after an undo or a replacement.
        std::vector<CItemButton*> found;
        for (CItemBase* pItem : List())
            if (pItem != nullptr && pItem->m_ptTopLeft == CPoint(2000, 2000))
                found.push_back(dynamic_cast<CItemButton*>(pItem));
        return found;
    }
    // The preview box painted as the window paints it.
    QImage Preview() {
        // Starts white, so a white pixel means that nothing was painted there.
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        m_panel.DrawPreview(Button::IDC_PREVIEW, &dc, CRect(0, 0, 100, 80));
        return image;
    }

    CString m_strSavedSysDir;
    CScriptedFileChooser m_files;
    Button m_panel;
};

}  // namespace

TEST_F(ButtonPanelTest, LoadShowsTheButtonItsJumpPageAndTheFallbackPreview) {
    Bmp("but_pic.bmp", 8, 8, 0x00FF00);  // green
    CItemButton* pButton = AddButton(10, 20, Bmp("ok.bmp", 30, 10));
    pButton->m_strName = "ID_OK";
    pButton->m_strToPage = "MAIN.PGS";
    pButton->m_cEventKind = 2;
    pButton->m_cInputChar = 'A';
    pButton->m_iReturnType = 1;
    // The fields are set before Load because loading also corrects them: it drops the stray group
    // bit, lower-cases the page name and raises switch effect 0 to 1.
    pButton->m_SeqTag |= Button::kGroupBit;  // a group bit without companion is dropped
    pButton->m_cSwitchEffect = 0;
    Load(0);
    EXPECT_EQ(m_panel.State(Button::IDC_NOTE).strText, CString("only"));
    EXPECT_EQ(m_panel.State(Button::IDC_NAME).strText, CString("ID_OK"));
    // Left 10 plus the picture's width of 30.
    EXPECT_EQ(m_panel.State(Button::IDC_RIGHT).strText, CString("40"));
    EXPECT_EQ(m_panel.State(Button::IDC_TO_PAGE).arrRows,
              (std::vector<CString>{CString(u8"无"), CString("main.pgs")}));
    // "MAIN.PGS" matches the page "main.pgs" and is kept lower-cased.
    EXPECT_EQ(m_panel.State(Button::IDC_TO_PAGE).nSel, 1);
    EXPECT_EQ(pButton->m_strToPage, CString("main.pgs"));
    EXPECT_TRUE(m_panel.State(Button::IDC_OFF_X).bEnabled);
    // Event 2 takes input, which is why the input box is open; return type 1 does the same for the
    // return value below.
    EXPECT_TRUE(m_panel.State(Button::IDC_INPUT).bEnabled);
    EXPECT_EQ(m_panel.State(Button::IDC_INPUT).strText, CString("A"));
    EXPECT_TRUE(m_panel.State(Button::IDC_INPUT_CHAR).bCheck);
    EXPECT_TRUE(m_panel.State(Button::IDC_RETURN_VALUE).bEnabled);
    EXPECT_TRUE(m_panel.State(Button::IDC_INIT_UP).bCheck);
    EXPECT_FALSE(m_panel.State(Button::IDC_ALPHA).bEnabled);
    EXPECT_EQ(m_panel.GetPressedIndex(), -1);
    EXPECT_EQ(pButton->m_SeqTag & Button::kGroupBit, 0);
    EXPECT_EQ(pButton->m_cSwitchEffect, 1);
    EXPECT_EQ(m_panel.State(Button::IDC_EFFECT).nSel, 1);
    // Without a pressed picture the box shows the 8 x 8 fallback at its own size: (4, 4) lies
    // inside it, (20, 20) outside.
    EXPECT_EQ(Preview().pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(Preview().pixel(20, 20), qRgb(255, 255, 255));

    // A copy shares the picture; without the system picture the box stays empty.
    CItemBase* pCopy = Add(pButton->MakePasteCopy());
    std::filesystem::remove(m_dir.file("but_pic.bmp"));
    Load(1);
    // A button that shares another's picture is noted by its reference key instead of "only".
    EXPECT_EQ(m_panel.State(Button::IDC_NOTE).strText,
              CString("R_") + CZarnApp::IntToString(pCopy->iRefBmpIndex));
    EXPECT_EQ(Preview().pixel(4, 4), qRgb(255, 255, 255));
}

TEST_F(ButtonPanelTest, ChoosingAPressedPictureMakesTheCompanionUnderUndo) {
    CItemButton* pButton = AddButton(10, 20, Bmp("up.bmp", 30, 10));
    pButton->m_cClickShow = 3;
    pButton->m_wAux1 = 7;
    // Taken before the choice, to show below that the group bit is the one change to the button's
    // tag and that the companion gets the tag without it.
    const WORD wTag = pButton->m_SeqTag;
    Load(0);
    // The answer must be queued before the click, as the panel asks for the file while it handles
    // the click.
    m_files.Answer(Bmp("down.bmp", 20, 10, 0xFF0000));  // blue
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    ASSERT_EQ(m_files.m_asked.size(), 1u);
    EXPECT_EQ(m_files.m_asked[0].filterUtf8, "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||");
    EXPECT_EQ(theApp.m_strLastDir, CString((m_dir.path().string() + "/").c_str()));

    ASSERT_EQ(List().GetSize(), 2);
    const std::vector<CItemButton*> companions = Companions();
    ASSERT_EQ(companions.size(), 1u);
    CItemButton& companion = *companions[0];
    EXPECT_EQ(Selected(), &companion);  // the selection moves to the companion
    // Read from the list again instead of through pButton: an undo state was taken in between, so
    // the test does not count on the old object still being the one in the current list.
    auto* pHead = dynamic_cast<CItemButton*>(Item(0));
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(pHead->m_SeqTag, wTag | Button::kGroupBit);
    EXPECT_EQ(companion.m_SeqTag, wTag);
    EXPECT_EQ(companion.m_cClickShow, 3);
    EXPECT_EQ(companion.m_wAux1, 7);
    // The pressed index is the companion's picture entry in the pool, not its place in the item
    // list.
    EXPECT_EQ(m_panel.GetPressedIndex(), companion.m_iBmpIndex);
    // Bmp takes colours with blue in the high byte, so 0xFF0000 is painted as qRgb(0, 0, 255). The
    // preview now shows the pressed picture.
    EXPECT_EQ(Preview().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_TRUE(m_doc.IsModified());

    // The panel goes on with the button: its edits and a reload reach the button, not the
    // companion the selection rests on.
    m_panel.OnTextChanged(Button::IDC_NAME, "OK_KEY");
    m_panel.OnSelected(Button::IDC_EFFECT, 4);
    EXPECT_EQ(pHead->m_strName, CString("OK_KEY"));
    EXPECT_EQ(pHead->m_cSwitchEffect, 4);
    EXPECT_NE(companion.m_strName, CString("OK_KEY"));
    EXPECT_NE(companion.m_cSwitchEffect, 4);
    // Calls the panel directly, not Load, because the point is a reload with the selection left
    // resting on the companion.
    m_panel.LoadFromItem();
    EXPECT_EQ(m_panel.State(Button::IDC_NAME).strText, CString("OK_KEY"));
    EXPECT_EQ(m_panel.GetPressedIndex(), companion.m_iBmpIndex);
    EXPECT_EQ(Selected(), &companion);

    // Once the selection has been elsewhere, the companion selected again is edited itself.
    Load(0);
    // Loading item 0 first ends the tie to the button; only then does loading item 1 make the
    // companion the item being edited.
    Load(1);
    EXPECT_EQ(m_panel.State(Button::IDC_NAME).strText, companion.m_strName);
    m_panel.OnTextChanged(Button::IDC_NAME, "PRESSED");
    EXPECT_EQ(companion.m_strName, CString("PRESSED"));
    EXPECT_EQ(pHead->m_strName, CString("OK_KEY"));

    // Undo brings back the button without companion.
    m_doc.OnEditUndo();
    // A single undo gets back to one item, so the name and effect edits made since the choice took
    // no undo states of their own.
    ASSERT_EQ(List().GetSize(), 1);
    EXPECT_EQ(Item(0)->m_SeqTag, wTag);
}

TEST_F(ButtonPanelTest, ChoosingAgainReplacesTheCompanionInItsPoolEntry) {
    AddButton(10, 20, Bmp("up.bmp", 30, 10));
    Load(0);
    m_files.Answer(Bmp("down.bmp", 20, 10, 0xFF0000));
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    ASSERT_EQ(Companions().size(), 1u);
    // Entry and key are kept as plain values, since the second choice puts a new companion in the
    // place of this one.
    const int nEntry = Companions()[0]->m_iBmpIndex;
    const WORD wKey = Companions()[0]->iRefBmpIndex;
    const int nPoolSize = theApp.m_bmpObjArray.GetSize();

    m_files.Answer(Bmp("down2.bmp", 12, 6, 0x00FF00));
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    ASSERT_EQ(Companions().size(), 1u);
    CItemButton& companion = *Companions()[0];
    EXPECT_EQ(companion.m_iBmpIndex, nEntry);
    // Copies of the companion on other pages name it by its key: it stays.
    EXPECT_EQ(companion.iRefBmpIndex, wKey);
    // The new picture goes into the old entry, so the pool does not grow with repeated choices and
    // indices held by other items stay good.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPoolSize);
    // The companion takes the new picture's size of 12 x 6 from its parking place: 2000 + 12 and
    // 2000 + 6.
    EXPECT_EQ(companion.m_ptBottomRight, CPoint(2012, 2006));
    // The entry must name the new companion as its owner; a pointer left on the replaced one would
    // dangle once that is gone.
    EXPECT_EQ(pi::PoolObject(nEntry)->GetOwnerItem(), &companion);
    EXPECT_EQ(Selected(), &companion);
    EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(Preview().pixel(2, 2), qRgb(0, 255, 0));

    // Undo brings back the list with the first companion: one companion, owner of the entry.
    m_doc.OnEditUndo();
    ASSERT_EQ(Companions().size(), 1u);
    EXPECT_EQ(pi::PoolObject(nEntry)->GetOwnerItem(), Companions()[0]);

    // A file that is no picture changes nothing either: the companion keeps its picture.
    Load(0);
    const std::string bad = m_dir.file("bad.bmp");
    ASSERT_TRUE(WriteFileBytes(bad, std::vector<BYTE>{'x', 'y', 'z'}));
    m_files.Answer(CString(bad.c_str()));
    // Read just before the click: a picture that cannot be loaded has to be turned down before any
    // undo state is taken, or undo would gain a step that changes nothing.
    const int nUndo = m_doc.m_nUndoCount;
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    EXPECT_FALSE(m_prompt.m_asked.empty());
    ASSERT_EQ(Companions().size(), 1u);
    EXPECT_EQ(pi::PoolObject(nEntry)->GetOwnerItem(), Companions()[0]);
    EXPECT_NE(pi::PoolObject(nEntry)->GetPicture(), nullptr);
    EXPECT_EQ(m_doc.m_nUndoCount, nUndo);

    // A cancelled dialog changes nothing.
    Load(0);
    // The count and the cleared flag together show that cancelling leaves both the list and the
    // page as they were.
    const int nCount = List().GetSize();
    m_files.Cancel();
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    EXPECT_EQ(List().GetSize(), nCount);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ButtonPanelTest, DeletingThePressedPictureRemovesTheCompanionUnderUndo) {
    Bmp("but_pic.bmp", 8, 8, 0x00FF00);
    AddButton(10, 20, Bmp("up.bmp", 30, 10));
    Load(0);
    m_files.Answer(Bmp("down.bmp", 20, 10, 0xFF0000));
    m_panel.OnClicked(Button::IDC_CHOOSE_PRESSED);
    ASSERT_EQ(List().GetSize(), 2);
    // The choice has marked the page already; clearing the flag here lets the check after the
    // deletion speak for the deletion alone.
    m_doc.SetModifiedFlag(FALSE);

    m_panel.OnClicked(Button::IDC_DELETE_PRESSED);
    ASSERT_EQ(List().GetSize(), 1);
    // The selection rested on the companion, so deleting it has to bring the selection back to the
    // button, or it would point past the end of the list.
    EXPECT_EQ(Selected(), Item(0));
    EXPECT_EQ(Item(0)->m_SeqTag & Button::kGroupBit, 0);
    EXPECT_EQ(m_panel.GetPressedIndex(), -1);
    // With the companion gone the box falls back to the green system picture.
    EXPECT_EQ(Preview().pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.OnEditUndo();
    ASSERT_EQ(List().GetSize(), 2);
    EXPECT_EQ(Companions().size(), 1u);
    // The group bit comes back together with the companion; one without the other would be dropped
    // at the next load.
    EXPECT_NE(Item(0)->m_SeqTag & Button::kGroupBit, 0);

    // Nothing to delete: no snapshot, nothing marked.
    Load(0);
    // This click removes the companion that undo brought back; the one after the next load is the
    // click with nothing to delete.
    m_panel.OnClicked(Button::IDC_DELETE_PRESSED);
    Load(0);
    const int nUndo = m_doc.m_nUndoCount;
    m_panel.OnClicked(Button::IDC_DELETE_PRESSED);
    EXPECT_EQ(m_doc.m_nUndoCount, nUndo);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ButtonPanelTest, EventAndJumpPageChoicesWriteTheButton) {
    CItemButton* pButton = AddButton(10, 20, Bmp("ok.bmp", 30, 10));
    Load(0);
    // Choosing an event writes both its number and its click function, and opens or shuts the
    // input box: shut for event 1, open for event 2.
    m_panel.OnSelected(Button::IDC_EVENT, 1);
    EXPECT_EQ(pButton->m_strClickFunc, CString("pageClose_click(void)"));
    EXPECT_EQ(pButton->m_cEventKind, 1);
    EXPECT_FALSE(m_panel.State(Button::IDC_INPUT).bEnabled);
    m_panel.OnSelected(Button::IDC_EVENT, 2);
    EXPECT_EQ(pButton->m_strClickFunc, CString("inputChar_click(void)"));
    EXPECT_TRUE(m_panel.State(Button::IDC_INPUT).bEnabled);
    m_panel.OnSelected(Button::IDC_EVENT, 0);
    // Event 0 names the function after the button itself, here one made from ok.bmp. The next
    // choice relies on this value being in the field.
    EXPECT_EQ(pButton->m_strClickFunc, CString("ok_click(void)"));
    // An event without function of its own keeps the one the field holds.
    m_panel.OnSelected(Button::IDC_EVENT, 9);
    EXPECT_EQ(pButton->m_strClickFunc, CString("ok_click(void)"));
    EXPECT_EQ(pButton->m_cEventKind, 9);

    m_panel.OnSelected(Button::IDC_TO_PAGE, 1);
    EXPECT_EQ(pButton->m_strToPage, CString("main.pgs"));
    EXPECT_EQ(pButton->m_wToPageSel, 1);
    EXPECT_TRUE(m_panel.State(Button::IDC_OFF_X).bEnabled);
    m_panel.OnSelected(Button::IDC_TO_PAGE, 0);
    // Row 0 is stored as the fixed word TO_NO_PAGE, not as the text the list shows. Without a
    // target page the offsets have no use, so both boxes are shut.
    EXPECT_EQ(pButton->m_strToPage, CString("TO_NO_PAGE"));
    EXPECT_FALSE(m_panel.State(Button::IDC_OFF_X).bEnabled);
    EXPECT_FALSE(m_panel.State(Button::IDC_OFF_Y).bEnabled);
}

// The ending is left off when an s, in either case, stands anywhere after the first character. So
// "setup" becomes "setup.pgs", as its s comes first, while "pages" stays as it is and an empty row
// gives ".pgs".
TEST(JumpPageNames, AFileNameWithoutAnSAfterItsFirstCharacterGetsThePageEnding) {
    const struct {
        const char* pszRow;
        const char* pszStored;
    } cases[] = {
        {"main.pgs", "main.pgs"}, {"MAIN.PGS", "MAIN.PGS"}, {"page1", "page1.pgs"}, {"s", "s.pgs"},
        {"setup", "setup.pgs"},   {"pages", "pages"},       {"", ".pgs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jumppage::StoredName(CString(c.pszRow)), CString(c.pszStored)) << c.pszRow;
}

TEST_F(ButtonPanelTest, TheModeReachesEveryButtonAndStoredEditsMarkThePage) {
    CItemButton* pButton = AddButton(10, 20, Bmp("a.bmp", 30, 10));
    CItemButton* pOther = AddButton(100, 20, Bmp("b.bmp", 30, 10));
    Load(0);
    // Set after Load and read at each edit: the same panel reaches both buttons while it is 1 and
    // the selected one alone once it is 0 again.
    theApp.m_bAllSameKind = 1;
    m_panel.OnChecked(Button::IDC_SHOW, FALSE);
    EXPECT_EQ(pButton->m_bShow, 0);
    EXPECT_EQ(pOther->m_bShow, 0);
    Type(m_panel, Button::IDC_SWITCH_DELAY, "25");
    EXPECT_EQ(pOther->m_wSwitchDelay, 25);
    m_panel.OnChecked(Button::IDC_INPUT_STRING, TRUE);
    EXPECT_EQ(pOther->m_cInputKind, 1);
    // The name is the selected button's alone, whatever the mode.
    Type(m_panel, Button::IDC_NAME, "ID_ONE");
    EXPECT_EQ(pButton->m_strName, CString("ID_ONE"));
    EXPECT_NE(pOther->m_strName, CString("ID_ONE"));
    theApp.m_bAllSameKind = 0;
    m_panel.OnChecked(Button::IDC_TOUCH, TRUE);
    EXPECT_EQ(pButton->m_bTouchOp, 1);
    EXPECT_EQ(pOther->m_bTouchOp, 0);

    // Each row gives a control, what is entered and whether the page must be marked. A text
    // starting with # picks that row of a list, so "#4" ends as key trigger 4, and null clicks a
    // check box. Refused entries leave the page unmarked.
    ExpectEditsMarkPage(m_panel, {
                                     {Button::IDC_OFF_X, "-12", true},
                                     {Button::IDC_OFF_Y, "40000", false},
                                     {Button::IDC_ADDR, "127", true},
                                     {Button::IDC_ADDR, "128", false},
                                     {Button::IDC_ADDR_BYTES, "4095", true},
                                     {Button::IDC_ADDR_BIT, "x", false},
                                     {Button::IDC_INPUT, "Q", true},
                                     {Button::IDC_CLICK_FUNC, "go(void)", true},
                                     {Button::IDC_INIT_DOWN, nullptr, true},
                                     {Button::IDC_LOWER, nullptr, true},
                                     {Button::IDC_KEY, "#4", true},
                                     {Button::IDC_CLICK_SHOW, "#24", true},
                                     {Button::IDC_EFFECT, "#3", true},
                                     {Button::IDC_RETURN_TYPE, "#2", true},
                                     {Button::IDC_PAGE, "#0", true},
                                 });
    EXPECT_EQ(pButton->m_sToPageOffX, -12);
    // The refused 40000 left the offset at 0, and the refused address 128 left the 127 typed
    // before it.
    EXPECT_EQ(pButton->m_sToPageOffY, 0);
    EXPECT_EQ(pButton->m_iAddr, 127);
    // The mode made every button take strings.
    EXPECT_EQ(pButton->m_strInput, CString("Q"));
    EXPECT_EQ(pButton->m_strClickFunc, CString("go(void)"));
    EXPECT_EQ(pButton->m_cInitState, 1);
    EXPECT_EQ(pButton->m_cKeyTrigger, 4);
    EXPECT_EQ(pButton->m_cClickShow, 24);
    EXPECT_EQ(pButton->m_cSwitchEffect, 3);
    EXPECT_EQ(pButton->m_iReturnType, 2);
    // Return type 2 shuts the value box that type 1 opens.
    EXPECT_FALSE(m_panel.State(Button::IDC_RETURN_VALUE).bEnabled);

    // Moving keeps the size.
    Type(m_panel, Button::IDC_LEFT, "50");
    // The button is 30 x 10, so a new left of 50 takes the right edge to 80 while top and bottom
    // stay at 20 and 30.
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(50, 20));
    EXPECT_EQ(pButton->m_ptBottomRight, CPoint(80, 30));
    EXPECT_EQ(m_panel.State(Button::IDC_RIGHT).strText, CString("80"));
}
