// The undo ring, the owner links of the picture pool across it, and the document commands.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/TextItemEdits.h"
#include "document/ZarnDoc.h"
#include "tests/document/DocTestSupport.h"

namespace {

// Checks that CZarnDoc's snapshots, undo and redo keep three things in step: the ring of five item
// lists, the selection, and the m_pItem links from pool pictures back to their items.
// PushUndoState clones the current list into the next one and makes that current, whereas undo and
// redo move between lists and leave the items in place, so a raw item pointer stays good until its
// list is emptied. The picture pool, tool kind and flags belong to theApp, which the tests read
// and set directly beside the document.
class UndoTest : public DocTest {
protected:
    UndoTest() { theApp.AddDocument(&m_doc); }

    CTestPictureObj* PoolObj(int i) {
        return static_cast<CTestPictureObj*>(theApp.m_bmpObjArray[i]);
    }
    // The canvas's creation: a snapshot, then the new item is appended.
    CItemBase* Place(std::unique_ptr<CItemBase> pItem) {
        // The snapshot comes first because it moves m_iCurrIndex: GetCurrentList below is then the
        // new list, and the one before it stays as undo will show it. In a fresh document the
        // first Place fills list 1 and leaves list 0 empty.
        m_doc.PushUndoState(m_doc.m_iCurrIndex);
        CItemBase* p = pItem.get();
        m_doc.GetCurrentList().Add(std::move(pItem));
        return p;
    }

    CZarnDoc m_doc;
};

// Stands in for the text item code behind SetTextItemEdits and notes which item a call named. The
// hook is global, so the object installs itself when built and takes itself out when destroyed; a
// local one covers the rest of its scope.
class RecordingTextEdits : public ITextItemEdits {
public:
    RecordingTextEdits() { SetTextItemEdits(this); }
    ~RecordingTextEdits() override { SetTextItemEdits(nullptr); }
    void SetSelectedCellsColor(CItemBase* pText, COLORREF clr, BYTE, BYTE) override {
        colours.emplace_back(pText, clr);
    }
    void DeleteChar(CItemBase* pText, int n) override { deletes.emplace_back(pText, n); }
    std::vector<std::pair<CItemBase*, COLORREF>> colours;
    std::vector<std::pair<CItemBase*, int>> deletes;
};

}  // namespace

// Five lists hold the current state and at most four undo states, so the index wraps: in the run
// of P steps to 3, 4, 0, 1 the undo count stays at 4 from index 4 on. Going back, U turns index 0
// into 4.
TEST_F(UndoTest, RingTable) {
    // P snapshot, U undo, R redo; then current list, undo count, redo count.
    struct Step {
        char op;
        int cur, undo, redo;
    };
    const Step steps[] = {
        {'P', 1, 1, 0}, {'P', 2, 2, 0}, {'U', 1, 1, 1}, {'U', 0, 0, 2},
        {'U', 0, 0, 2},                  // nothing left to undo
        {'R', 1, 1, 1}, {'P', 2, 2, 0},  // a snapshot ends the redo side
        {'R', 2, 2, 0},                  // nothing to redo
        {'P', 3, 3, 0}, {'P', 4, 4, 0}, {'P', 0, 4, 0}, {'P', 1, 4, 0},
        {'U', 0, 3, 1}, {'U', 4, 2, 2}, {'U', 3, 1, 3}, {'U', 2, 0, 4},
        {'U', 2, 0, 4}, {'R', 3, 1, 3},
    };
    m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(2, 0, 0, 5, 5));
    int n = 0;
    for (const Step& s : steps) {
        switch (s.op) {
            case 'P':
                m_doc.PushUndoState(m_doc.m_iCurrIndex);
                break;
            case 'U':
                m_doc.OnEditUndo();
                break;
            default:
                m_doc.OnEditRedo();
                break;
        }
        EXPECT_EQ(std::make_tuple(m_doc.m_iCurrIndex, m_doc.m_nUndoCount, m_doc.m_nRedoCount),
                  std::make_tuple(s.cur, s.undo, s.redo))
            << "step " << n << " " << s.op;
        EXPECT_EQ(m_doc.OnUpdateEditUndo(), s.undo != 0);
        EXPECT_EQ(m_doc.OnUpdateEditRedo(), s.redo != 0);
        EXPECT_EQ(m_doc.GetCurrentList().GetSize(), 1);
        ++n;
    }
}

TEST_F(UndoTest, FiveSnapshotsReuseTheOldestList) {
    m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(2, 0, 0, 5, 5));
    m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(3, 1, 1, 5, 5));
    CItemBase* pFirst = m_doc.m_arrItems[0][0];
    for (int i = 0; i < 4; ++i)
        m_doc.PushUndoState(m_doc.m_iCurrIndex);
    // Two shapes in each of five lists: 2 * 5 = 10 alive. The fifth snapshot frees the two of list
    // 0 and clones two more, so the count stays 10; a leak would show as 12.
    EXPECT_EQ(CTestShape::s_nAlive, 10);
    EXPECT_EQ(m_doc.m_arrItems[0][0], pFirst);
    m_doc.PushUndoState(m_doc.m_iCurrIndex);  // list 0 is emptied and refilled
    EXPECT_EQ(m_doc.m_iCurrIndex, 0);
    EXPECT_EQ(m_doc.m_nUndoCount, 4);
    EXPECT_EQ(CTestShape::s_nAlive, 10);
    EXPECT_NE(m_doc.m_arrItems[0][0], pFirst);
    EXPECT_EQ(m_doc.m_arrItems[0].GetSize(), 2);
    EXPECT_EQ(m_doc.m_arrItems[0][1]->m_nItemType, 3);
}

TEST_F(UndoTest, UndoAndRedoTakeTheSelectionOfTheRestoredList) {
    // Two Place calls take two snapshots, so the current list becomes list 2. pA is then the shape
    // in list 1 and list 2 holds its clone, which is why items are reached by position below.
    auto* pA = static_cast<CTestShape*>(Place(std::make_unique<CTestShape>(2, 0, 0, 5, 5)));
    auto* pB = Place(std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    (void)pA;
    // In list 2: the shape and the picture, the picture selected and dragging.
    m_doc.GetCurrentList()[1]->m_bSelected = 1;
    m_doc.GetCurrentList()[1]->m_bDragging = 1;
    (void)pB;
    m_doc.PushUndoState(m_doc.m_iCurrIndex);  // list 3: clones, the picture still selected
    m_doc.GetCurrentList()[1]->m_bSelected = 0;
    // Stale values: undo has to find the selection anew from the m_bSelected flags of list 2,
    // turning 0 and 2 into 1 and 16. It also clears the drag flag set there.
    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = 2;

    m_doc.OnEditUndo();  // back to list 2
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(m_doc.m_iSelKind, 16);
    EXPECT_EQ(m_doc.GetCurrentList()[1]->m_bDragging, 0);

    m_doc.OnEditRedo();  // list 3: nothing selected
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    EXPECT_EQ(m_doc.m_iSelKind, -1);
}

TEST_F(UndoTest, EmptyEntriesKeepTheirPlacesAcrossSnapshotsAndDeletion) {
    // A shape, an empty entry, a picture, an empty entry: as a page file with null references
    // reads.
    CItemArray& first = m_doc.GetCurrentList();
    first.Add(std::make_unique<CTestShape>(2, 0, 0, 5, 5));
    first.Add(nullptr);
    first.Add(std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    first.Add(nullptr);
    first[2]->m_bSelected = 1;
    // Index 2 counts the empty entry before the picture. A snapshot that dropped null entries
    // would move the picture to place 1 and leave this index on something else.
    m_doc.m_iSelIndex = 2;
    m_doc.m_iSelKind = 16;
    auto shape = [this] {
        std::string s;
        for (const CItemBase* p : m_doc.GetCurrentList())
            s += (s.empty() ? "" : " ") + (p == nullptr ? "-" : std::to_string(p->m_nItemType));
        return s;
    };

    // A snapshot copies the empty entries: the selection still names the picture.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    EXPECT_EQ(shape(), "2 - 16 -");
    EXPECT_EQ(m_doc.GetCurrentList()[m_doc.m_iSelIndex]->m_nItemType, 16);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));

    EXPECT_EQ(m_doc.DeleteMultiSelection(), 1);
    EXPECT_EQ(shape(), "2 - -");
    m_doc.OnEditUndo();
    EXPECT_EQ(shape(), "2 - 16 -");
    EXPECT_EQ(m_doc.m_iSelIndex, 2);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));
}

TEST_F(UndoTest, OwnersFollowTheCurrentList) {
    // Place a picture, take snapshots, undo, redo, edit: every pool entry names a live item.
    CItemBase* pPlaced =
        Place(std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    EXPECT_EQ(PoolObj(0)->m_pItem, pPlaced);

    // Two items now stand for one picture, pPlaced in list 1 and pClone in list 2, but the pool
    // entry has a single m_pItem, which has to name the one in the current list.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);  // an edit: the clone is the owner now
    CItemBase* pClone = m_doc.GetCurrentList()[0];
    EXPECT_NE(pClone, pPlaced);
    EXPECT_EQ(PoolObj(0)->m_pItem, pClone);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));

    m_doc.OnEditUndo();
    EXPECT_EQ(PoolObj(0)->m_pItem, pPlaced);
    m_doc.OnEditRedo();
    EXPECT_EQ(PoolObj(0)->m_pItem, pClone);

    m_doc.OnEditUndo();
    // From list 2 to 1, then to 0, which was empty at the placing. The picture stays in the pool
    // with a null owner.
    m_doc.OnEditUndo();  // before the placing: the picture has no owner
    EXPECT_EQ(PoolObj(0)->m_pItem, nullptr);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));

    // An edit now empties the lists that held the picture's items.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    // The first snapshot refilled list 1 and this one refills list 2, both from empty lists, which
    // destroys pPlaced and pClone. Their end must not bring a link back into the pool entry.
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    EXPECT_EQ(PoolObj(0)->m_pItem, nullptr);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));
}

TEST_F(UndoTest, DeleteThenUndoGivesThePictureBack) {
    CItemBase* pPlaced =
        Place(std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    pPlaced->m_bSelected = 1;
    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = 16;
    // The snapshot is taken before the deletion, which works on the new list. List 1 keeps pPlaced
    // itself, so undo gives back the same object and not a copy, and its m_bSelected flag yields
    // index 0.
    m_doc.OnDeleteSelected();
    EXPECT_TRUE(m_doc.GetCurrentList().IsEmpty());
    EXPECT_EQ(PoolObj(0)->m_pItem, nullptr);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.OnEditUndo();
    EXPECT_EQ(PoolObj(0)->m_pItem, pPlaced);
    EXPECT_EQ(m_doc.m_iSelIndex, 0);
    m_doc.OnEditRedo();
    EXPECT_EQ(PoolObj(0)->m_pItem, nullptr);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));
}

TEST_F(UndoTest, ClearingTheCurrentListLeavesNoOwner) {
    Place(std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    m_doc.ClearItemList(m_doc.m_iCurrIndex);
    EXPECT_TRUE(m_doc.GetCurrentList().IsEmpty());
    EXPECT_EQ(PoolObj(0)->m_pItem, nullptr);
    EXPECT_EQ(theApp.m_bFreeingPool, 0);
}

TEST_F(UndoTest, MultiSelectionDeletesUnderOneSnapshot) {
    // x equals the position, so the survivors can be told apart: after 0, 2 and 4 go, x = 1 and x
    // = 3 remain. Using positions that an earlier removal has shifted would take the wrong shapes.
    for (int i = 0; i < 5; ++i)
        m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(2, i, 0, i + 5, 5));
    for (int i : {0, 2, 4})
        m_doc.GetCurrentList()[i]->m_bSelected = 1;
    theApp.m_iToolKind = kind::ToolMultiSelect;
    EXPECT_TRUE(m_doc.OnUpdateDeleteSelected());
    m_doc.OnDeleteSelected();
    EXPECT_EQ(m_doc.m_nUndoCount, 1);
    ASSERT_EQ(m_doc.GetCurrentList().GetSize(), 2);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_ptTopLeft.x, 1);
    EXPECT_EQ(m_doc.GetCurrentList()[1]->m_ptTopLeft.x, 3);
    m_doc.OnEditUndo();
    EXPECT_EQ(m_doc.GetCurrentList().GetSize(), 5);

    // Nothing selected: nothing deleted, no snapshot.
    theApp.m_iToolKind = kind::ToolMultiSelect;
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    for (CItemBase* p : m_doc.GetCurrentList())
        p->m_bSelected = 0;
    const int undo = m_doc.m_nUndoCount;
    EXPECT_EQ(m_doc.DeleteMultiSelection(), 0);
    EXPECT_EQ(m_doc.m_nUndoCount, undo);
}

TEST_F(UndoTest, UpdateRules) {
    // With tool kind 19 the answer follows m_iSelKind: -1, 19 and 20 disable delete and both move
    // commands, 2 and 70 enable them. With tool kind 60 delete is enabled for the five kinds
    // alike, -1 included.
    const std::pair<int, bool> kinds[] = {
        {-1, false}, {19, false}, {20, false}, {2, true}, {70, true}};
    for (const auto& [k, enabled] : kinds) {
        m_doc.m_iSelKind = k;
        theApp.m_iToolKind = 19;
        EXPECT_EQ(m_doc.OnUpdateDeleteSelected(), enabled) << k;
        EXPECT_EQ(m_doc.OnUpdateMoveCtrlDown(), enabled) << k;
        EXPECT_EQ(m_doc.OnUpdateMoveCtrlUp(), enabled) << k;
        theApp.m_iToolKind = 60;
        EXPECT_TRUE(m_doc.OnUpdateDeleteSelected()) << k;
    }
    EXPECT_FALSE(m_doc.OnUpdateAllSameKind());
    m_doc.OnAllSameKind();
    EXPECT_TRUE(m_doc.OnUpdateAllSameKind());
    EXPECT_EQ(theApp.m_bAllSameKind, 1);
    m_doc.OnAllSameKind();
    EXPECT_EQ(theApp.m_bAllSameKind, 0);
}

TEST_F(UndoTest, CommSettingsOpensTheLinkDialog) {
    struct Frame : CMainFrame {
        int DoCommuSetDlg() override {
            ++nShown;
            return IDOK;
        }
        int nShown = 0;
    } frame;
    // Put back before the local frame is destroyed, or theApp would keep a pointer to a dead
    // object. The command given with a null frame adds nothing to nShown, hence 1 after two
    // commands.
    CMainFrame* saved = theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    m_doc.OnCommSettings();  // no frame yet: nothing to show, nothing breaks
    theApp.m_pMainWnd = &frame;
    m_doc.OnCommSettings();
    theApp.m_pMainWnd = saved;
    EXPECT_EQ(frame.nShown, 1);
}

TEST_F(UndoTest, SetDrawColor) {
    m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(2, 0, 0, 5, 5));
    m_doc.GetCurrentList().Add(std::make_unique<CTestShape>(kind::Text, 0, 0, 5, 5));

    // The last argument picks the target. FALSE sets the back colour with its column and row and
    // leaves the pen at 0xFFFFFF; TRUE sets the pen and, when a shape is selected, that item's
    // colour too.
    m_doc.SetDrawColor(0x123456, 3, 4, FALSE);
    EXPECT_EQ(m_doc.m_clrBack, 0x123456u);
    EXPECT_EQ(m_doc.m_cBackCol, 3);
    EXPECT_EQ(m_doc.m_cBackRow, 4);
    EXPECT_EQ(m_doc.m_clrPen, 0xFFFFFFu);
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.m_iSelIndex = -1;
    m_doc.SetDrawColor(0xFF, 1, 2, TRUE);
    EXPECT_EQ(m_doc.m_clrPen, 0xFFu);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_clrColor, 0u);

    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = 2;
    m_doc.SetDrawColor(0xFF00, 5, 6, TRUE);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_clrColor, 0xFF00u);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_cColorCol, 5);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_cColorRow, 6);
    EXPECT_EQ(m_doc.m_clrPen, 0xFF00u);
    EXPECT_EQ(m_doc.m_cPenCol, 5);

    // A text item's cells are the text items' business.
    RecordingTextEdits text;
    m_doc.m_iSelIndex = 1;
    m_doc.m_iSelKind = kind::Text;
    // For kind::Text the colour goes through the hook instead: the item's own m_clrColor stays 0,
    // while the document's pen still becomes 0xAB.
    m_doc.SetDrawColor(0xAB, 7, 8, TRUE);
    ASSERT_EQ(text.colours.size(), 1u);
    EXPECT_EQ(text.colours[0].first, m_doc.GetCurrentList()[1]);
    EXPECT_EQ(m_doc.GetCurrentList()[1]->m_clrColor, 0u);
    EXPECT_EQ(m_doc.m_clrPen, 0xABu);
}
