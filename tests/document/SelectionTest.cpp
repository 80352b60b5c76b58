// Alignment, deletion with partners and shared copies, layer order, and the page's cells in the
// flash map of the page manager.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/TextItemEdits.h"
#include "document/ZarnDoc.h"
#include "platform/gdi/DC.h"
#include "tests/document/DocTestSupport.h"

namespace {

// Builds page documents item by item, runs edit commands on them and compares the lists that
// result. Each helper appends to the current list, so the order of the calls is the order of the
// items, with index 0 at the bottom of the page and the last index on top. The list keeps
// ownership and the helpers return plain pointers. The members are public because the case lambdas
// reach them through a SelectionTest reference, which protected access from a derived TEST_F class
// would not allow.
class SelectionTest : public DocTest {
public:  // the case tables build through these
    // Puts m_doc among the open documents. The deletion of a picture looks for shared copies only
    // there, so an unregistered document would keep its copies.
    SelectionTest() { theApp.AddDocument(&m_doc); }

    // The returned pointer names an item of the current list only until the next snapshot, which
    // leaves clones in the current list. After an undoable command, fetch the item again by index.
    CTestShape* Shape(int nKind, int l, int t, int r, int b, bool bSelected = false) {
        auto p = std::make_unique<CTestShape>(nKind, l, t, r, b);
        p->m_bSelected = bSelected ? 1 : 0;
        CTestShape* raw = p.get();
        m_doc.GetCurrentList().Add(std::move(p));
        return raw;
    }
    // The tag links buttons to their partners and animations to their group. A tag with 0x2000
    // added refers to the items with the plain tag: 0x2005 refers to 5.
    CTestPictureItem* Picture(CZarnDoc& doc, int nKind, WORD tag, bool bSelected = false) {
        auto p = std::make_unique<CTestPictureItem>(nKind, 0, 0, 10, 10, new CTestPictureObj);
        p->m_SeqTag = tag;
        p->m_bSelected = bSelected ? 1 : 0;
        CTestPictureItem* raw = p.get();
        doc.GetCurrentList().Add(std::move(p));
        return raw;
    }
    // A shared copy of pool entry idx.
    CTestPictureItem* SharedCopy(CZarnDoc& doc, int nKind, int idx) {
        // No picture object is handed over here. The item only names the pool entry of another
        // item, and iRefBmpIndex is set to mark it as a copy.
        auto p = std::make_unique<CTestPictureItem>();
        p->m_nItemType = nKind;
        p->m_iBmpIndex = idx;
        p->iRefBmpIndex = 0x2FFF;
        CTestPictureItem* raw = p.get();
        doc.GetCurrentList().Add(std::move(p));
        return raw;
    }
    // The current list as its items' identities, in order.
    std::vector<const CItemBase*> Order() const {
        // These are bare pointers, good for comparing identity. They may be dereferenced only
        // while the items are still held by the list or by the undo history.
        std::vector<const CItemBase*> v;
        for (const CItemBase* p : m_doc.GetCurrentList())
            v.push_back(p);
        return v;
    }
    std::vector<const CItemBase*> Order(std::initializer_list<int> indices,
                                        const std::vector<const CItemBase*>& before) const {
        std::vector<const CItemBase*> v;
        for (int i : indices)
            v.push_back(before[i]);
        return v;
    }

    CZarnDoc m_doc;
};

struct Box {
    int l, t, r, b;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    // The test library prints a failed comparison through this operator. It is found by argument
    // lookup, so it has to stay in the same namespace as Box.
    return os << "(" << b.l << "," << b.t << ")-(" << b.r << "," << b.b << ")";
}

// Takes the corners as stored, without putting them in order, so a move that swapped two corners
// would show up as a difference.
Box BoxOf(const CItemBase* p) {
    return {p->m_ptTopLeft.x, p->m_ptTopLeft.y, p->m_ptBottomRight.x, p->m_ptBottomRight.y};
}

}  // namespace

// Types 1 to 3 choose their axis from the first two selected items: the direction in which they
// differ more is kept, and the other coordinate is lined up with the first item. Type 4 continues
// the step between the first two items. In all these cases the first item is the reference and
// stays where it is.
TEST_F(SelectionTest, AlignmentTable) {
    struct Case {
        const char* what;
        int type;
        std::vector<Box> items;  // all selected but the last one when bLastUnselected
        bool lastUnselected;
        std::vector<Box> expected;
    };
    // In the first case the tops differ by 40 and the lefts by 2, so the lefts all become 10; with
    // 10 against 10 the tops are lined up instead. For centre x the centres are (-5 + 0) / 2 = -2
    // and (-4 + 3) / 2 = 0, a shift of -2, so -4 becomes -6. For the vertical spacing the step is
    // 30 - 0 = 30, which puts the next tops at 60 and 90 and leaves each x alone.
    const std::vector<Case> cases = {
        {"left: the first two differ more in y",
         1,
         {{10, 10, 20, 20}, {12, 50, 22, 60}, {30, 90, 40, 100}, {0, 0, 5, 5}},
         true,
         {{10, 10, 20, 20}, {10, 50, 20, 60}, {10, 90, 20, 100}, {0, 0, 5, 5}}},
        {"top on a tie",
         1,
         {{10, 10, 20, 20}, {20, 20, 30, 30}},
         false,
         {{10, 10, 20, 20}, {20, 10, 30, 20}}},
        {"centre y",
         2,
         {{0, 0, 10, 10}, {100, 3, 120, 13}},
         false,
         {{0, 0, 10, 10}, {100, 0, 120, 10}}},
        {"centre x, halves toward zero",
         2,
         {{-5, 0, 0, 10}, {-4, 100, 3, 110}},
         false,
         {{-5, 0, 0, 10}, {-6, 100, 1, 110}}},
        {"right",
         3,
         {{0, 0, 50, 50}, {10, 60, 30, 100}},
         false,
         {{0, 0, 50, 50}, {30, 60, 50, 100}}},
        {"bottom",
         3,
         {{0, 0, 50, 50}, {100, 10, 130, 40}},
         false,
         {{0, 0, 50, 50}, {100, 20, 130, 50}}},
        {"equal horizontal spacing",
         4,
         {{10, 5, 20, 15}, {40, 5, 50, 15}, {200, 5, 210, 15}},
         false,
         {{10, 5, 20, 15}, {40, 5, 50, 15}, {70, 5, 80, 15}}},
        {"equal vertical spacing",
         4,
         {{0, 0, 5, 5}, {1, 30, 6, 35}, {2, 100, 7, 105}, {3, 7, 8, 12}},
         false,
         {{0, 0, 5, 5}, {1, 30, 6, 35}, {2, 60, 7, 65}, {3, 90, 8, 95}}},
        {"smart alignment moves nothing",
         5,
         {{0, 0, 5, 5}, {9, 9, 20, 30}},
         false,
         {{0, 0, 5, 5}, {9, 9, 20, 30}}},
    };
    for (const Case& c : cases) {
        m_doc.GetCurrentList().RemoveAll();
        // Building the list must not be mistaken for the effect of the command, so the flag is
        // cleared before each case and read after the call.
        m_doc.SetModifiedFlag(FALSE);
        for (size_t i = 0; i < c.items.size(); ++i) {
            const Box& b = c.items[i];
            Shape(2, b.l, b.t, b.r, b.b, !(c.lastUnselected && i + 1 == c.items.size()));
        }
        theApp.AlignSelectedControls(c.type, &m_doc);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(BoxOf(m_doc.GetCurrentList()[static_cast<int>(i)]), c.expected[i])
                << c.what << ", item " << i;
            // Each selected item is synchronised exactly once and the others not at all. This
            // holds for type 5 too, although its coordinates do not change.
            const auto* p = static_cast<CTestShape*>(m_doc.GetCurrentList()[static_cast<int>(i)]);
            EXPECT_EQ(p->m_nSyncs, p->m_bSelected ? 1 : 0) << c.what << ", item " << i;
        }
        EXPECT_TRUE(m_doc.IsModified()) << c.what;
        // An undo step before the items move; smart alignment moves nothing and takes none.
        EXPECT_EQ(m_doc.m_nUndoCount, c.type == 5 ? 0 : 1) << c.what;
        if (c.type != 5) {
            // The undo must bring back the boxes as they were built, which proves that the
            // snapshot was taken before the first item moved and not halfway through.
            m_doc.OnEditUndo();
            for (size_t i = 0; i < c.items.size(); ++i)
                EXPECT_EQ(BoxOf(m_doc.GetCurrentList()[static_cast<int>(i)]), c.items[i])
                    << c.what << ", undone item " << i;
        }
        // The history outlives the case, so the counts are set back to zero; otherwise the next
        // case could not expect a count of exactly 1.
        m_doc.m_nUndoCount = m_doc.m_nRedoCount = 0;
    }
    // Nothing selected: still modified.
    m_doc.SetModifiedFlag(FALSE);
    // The items left over from the last case serve here with their selection cleared. The modified
    // flag does not depend on whether there was anything to align.
    for (CItemBase* p : m_doc.GetCurrentList())
        p->m_bSelected = 0;
    theApp.AlignSelectedControls(1, &m_doc);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(SelectionTest, DeletingAButtonTakesItsPartner) {
    // The partner stands earlier in the list; the deleted button refers to its tag.
    Picture(m_doc, kind::Button, 5);
    // A plain shape between the buttons shifts the indices: with the items at 0 and 2 removed, the
    // old items 1 and 3 must end up at 0 and 1.
    Shape(2, 0, 0, 9, 9);
    Picture(m_doc, kind::Button, 0x2005);
    // The x of 77 is a marker. Both partners have the same kind and tag, so only this coordinate
    // tells which of them survived.
    Picture(m_doc, kind::Button, 5)->m_ptTopLeft.x = 77;  // a second partner: it stays
    // The selection points at the item about to be deleted, so afterwards both selection fields
    // must be -1 and not name whichever item moved into its place.
    m_doc.m_iSelIndex = 2;
    m_doc.m_iSelKind = kind::Button;
    EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, kind::Button, 2), 1);
    ASSERT_EQ(m_doc.GetCurrentList().GetSize(), 2);
    EXPECT_EQ(m_doc.GetCurrentList()[0]->m_nItemType, 2);
    EXPECT_EQ(m_doc.GetCurrentList()[1]->m_ptTopLeft.x, 77);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    EXPECT_EQ(m_doc.m_iSelKind, -1);
    EXPECT_EQ(m_doc.m_nUndoCount, 1);
    EXPECT_TRUE(OwnersAreLive({&m_doc}));
    // The pictures of the two deleted buttons have no owner now; the others are the clones'.
    EXPECT_EQ(static_cast<CTestPictureObj*>(theApp.m_bmpObjArray[0])->m_pItem, nullptr);
    // Pool entries follow the order of the Picture calls, so entry 2 belongs to the second
    // partner. Its owner must be the clone now in the list, not the original that went into the
    // snapshot.
    EXPECT_EQ(static_cast<CTestPictureObj*>(theApp.m_bmpObjArray[2])->m_pItem,
              m_doc.GetCurrentList()[1]);
}

TEST_F(SelectionTest, DeletionTable) {
    // The result tells whether the command acted, not how many items went: an animation group of
    // three gives 1, and so does removing a single character from a text item.
    struct Case {
        const char* what;
        std::function<int(SelectionTest&)> build;  // returns the index to delete
        int result;
        std::vector<int> remaining;  // indices of the list before the deletion
        // Applied to the item to delete after the snapshot the deletion works on.
        std::function<void(CItemBase*)> prepare = nullptr;
    };
    // Buttons and animations differ when the picture has no owner: the button is refused, the
    // animation is deleted. They differ in reach too. A button takes its first partner, while an
    // animation takes each item of its own kind with the same tag, apart from the 0x2000. So
    // deleting 0x2009 removes both items tagged 9 but leaves the button with that tag.
    const std::vector<Case> cases = {
        {"a shared copy of a button goes alone",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Button, 5);
             t.SharedCopy(t.m_doc, kind::Button, 0);
             t.SharedCopy(t.m_doc, kind::Button, 0);
             return 1;
         },
         1,
         {0, 2}},
        {"a button without pool picture stays",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Button, 5)->m_iBmpIndex = 42;
             return 0;
         },
         0,
         {0}},
        {"a button whose picture has no owner stays",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Button, 5);
             return 0;
         },
         0,
         {0},
         [](CItemBase* p) { static_cast<CTestPictureItem*>(p)->Object()->m_pItem = nullptr; }},
        {"an animation takes its whole group",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Animation, 9);
             t.Picture(t.m_doc, kind::Animation, 0x2009);
             t.Shape(2, 0, 0, 5, 5);
             t.Picture(t.m_doc, kind::Animation, 9);
             t.Picture(t.m_doc, kind::Button, 9);  // another kind
             return 1;
         },
         1,
         {2, 4}},
        {"an animation goes even when its picture has no owner",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Animation, 9);
             return 0;
         },
         1,
         {},
         [](CItemBase* p) { static_cast<CTestPictureItem*>(p)->Object()->m_pItem = nullptr; }},
        {"a selected text item",
         [](SelectionTest& t) {
             t.Shape(kind::Text, 0, 0, 5, 5, true);
             return 0;
         },
         1,
         {}},
        {"a text item in place editing loses a character",
         [](SelectionTest& t) {
             t.Shape(kind::Text, 0, 0, 5, 5);
             return 0;
         },
         1,
         {0},
         [](CItemBase* p) { p->m_bTextEdit = 1; }},
        {"an index past the list",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 5, 5);
             return 3;
         },
         0,
         {0}},
    };
    // Stands in for the text editor and records the calls. It registers itself when built and
    // takes itself out again when destroyed, so that no pointer to this local object is left
    // behind after the test.
    class TextEdits : public ITextItemEdits {
    public:
        TextEdits() { SetTextItemEdits(this); }
        ~TextEdits() override { SetTextItemEdits(nullptr); }
        void SetSelectedCellsColor(CItemBase*, COLORREF, BYTE, BYTE) override {}
        void DeleteChar(CItemBase*, int n) override { deletes.push_back(n); }
        std::vector<int> deletes;
    } text;
    for (const Case& c : cases) {
        m_doc.GetCurrentList().RemoveAll();
        const int index = c.build(*this);
        // The order matters here. The snapshot leaves clones in the current list, so prepare has
        // to run after it to change the very item that will be deleted. The identities are
        // collected after it for the same reason.
        m_doc.PushUndoState(m_doc.m_iCurrIndex);
        const auto clones = Order();
        // The case with an index past the list has no item to ask for its kind, so kind 2 is
        // passed instead.
        const bool inList = index < m_doc.GetCurrentList().GetSize();
        if (c.prepare)
            c.prepare(m_doc.GetCurrentList()[index]);
        const int nKind = inList ? m_doc.GetCurrentList()[index]->m_nItemType : 2;
        // Adding 0x10000 to the index asks for a deletion without a snapshot. With one, the list
        // would be cloned again and the identities collected above would no longer match.
        EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, nKind, index + 0x10000), c.result) << c.what;
        std::vector<const CItemBase*> expected;
        for (int i : c.remaining)
            expected.push_back(clones[i]);
        EXPECT_EQ(Order(), expected) << c.what;
    }
    // One call over the whole table: only the item in place editing reaches the editor, and a
    // selected text item is deleted without it.
    EXPECT_EQ(text.deletes, std::vector<int>{0});
}

TEST_F(SelectionTest, SnapshotRules) {
    Shape(2, 0, 0, 5, 5);
    Shape(2, 0, 0, 5, 5);
    // A negative index is refused before anything is saved, so a deletion that does nothing leaves
    // no empty undo step.
    EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, 2, -1), 0);
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
    EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, 2, 0x10001), 1);  // index 1, no snapshot
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
    EXPECT_EQ(m_doc.GetCurrentList().GetSize(), 1);
    EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, 2, 0), 1);
    EXPECT_EQ(m_doc.m_nUndoCount, 1);
    EXPECT_TRUE(m_doc.GetCurrentList().IsEmpty());
    // Only one item comes back. The item at index 1 went without a snapshot, before the saved
    // state was taken, so this undo cannot restore it.
    m_doc.OnEditUndo();
    EXPECT_EQ(m_doc.GetCurrentList().GetSize(), 1);
}

TEST_F(SelectionTest, TheSelectionStaysWithItsItem) {
    Shape(2, 0, 0, 5, 5);
    Shape(2, 0, 0, 5, 5);
    Shape(3, 0, 0, 5, 5);
    m_doc.m_iSelIndex = 2;
    m_doc.m_iSelKind = 3;
    // Item 0 lies below the selected one, so the selection has to drop from 2 to 1 to keep naming
    // the item of kind 3.
    theApp.DeleteSelectedObjects(&m_doc, 2, 0x10000);
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(m_doc.GetCurrentList()[m_doc.m_iSelIndex]->m_nItemType, 3);
}

TEST_F(SelectionTest, DeletingAPictureRemovesItsSharedCopiesOnEveryPage) {
    CZarnDoc other;
    theApp.AddDocument(&other);
    CZarnDoc closed;  // not open: not searched
    CTestPictureItem* pBmp = Picture(m_doc, kind::Bitmap, 0);
    const int idx = pBmp->m_iBmpIndex;
    SharedCopy(m_doc, kind::Bitmap, idx);
    SharedCopy(other, kind::Bitmap, idx);
    SharedCopy(other, kind::Button, idx);      // another kind
    SharedCopy(other, kind::Bitmap, idx + 1);  // another picture
    SharedCopy(closed, kind::Bitmap, idx);
    // The selected item is the one with the other picture. The copy at index 0 of that page goes,
    // so the index must follow to 1 even though the page is not the one being edited.
    other.m_iSelIndex = 2;
    EXPECT_EQ(theApp.DeleteSelectedObjects(&m_doc, kind::Bitmap, 0), 1);
    EXPECT_TRUE(m_doc.GetCurrentList().IsEmpty());
    ASSERT_EQ(other.GetCurrentList().GetSize(), 2);
    EXPECT_EQ(other.GetCurrentList()[0]->m_nItemType, kind::Button);
    EXPECT_EQ(other.m_iSelIndex, 1);
    EXPECT_TRUE(other.IsModified());
    EXPECT_EQ(closed.GetCurrentList().GetSize(), 1);
    // The other page is marked as modified but gets no undo step: the deletion is recorded only on
    // the page where it was started.
    EXPECT_EQ(other.m_nUndoCount, 0);
}

TEST_F(SelectionTest, MoveToBottom) {
    // In order, each entry is the index an item had before the move. For the button, {3, 1, 0, 2}
    // puts the moved item at the bottom, its partner right above it, and then the rest in their
    // old order. A selIndex of -1 means that the selection is not checked in this table.
    struct Case {
        const char* what;
        std::function<int(SelectionTest&)> build;  // returns the index to move
        std::vector<int> order;
        int selIndex;
    };
    const std::vector<Case> cases = {
        {"a plain item",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 1, 1);
             t.Shape(2, 0, 0, 1, 1);
             t.Shape(3, 0, 0, 1, 1, true);
             return 2;
         },
         {2, 0, 1},
         0},
        {"a button with one partner",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 1, 1);
             t.Picture(t.m_doc, kind::Button, 5);
             t.Shape(2, 0, 0, 1, 1);
             t.Picture(t.m_doc, kind::Button, 0x2005, true);
             return 3;
         },
         {3, 1, 0, 2},
         0},
        {"an animation group",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Animation, 7);
             t.Shape(2, 0, 0, 1, 1);
             t.Picture(t.m_doc, kind::Animation, 7, true);
             t.Picture(t.m_doc, kind::Animation, 7);
             return 2;
         },
         {2, 0, 3, 1},
         0},
        {"the bottom item stays",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 1, 1, true);
             t.Shape(2, 0, 0, 1, 1);
             return 0;
         },
         {0, 1},
         -1},
        {"an unselected item stays",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 1, 1);
             t.Shape(2, 0, 0, 1, 1);
             return 1;
         },
         {0, 1},
         -1},
    };
    for (const Case& c : cases) {
        m_doc.GetCurrentList().RemoveAll();
        m_doc.m_iSelIndex = -1;
        const int index = c.build(*this);
        // The history is not cleared between the cases, so the expected count is worked out from
        // the one found here.
        const int undo = m_doc.m_nUndoCount;
        m_doc.m_iSelIndex = index;
        m_doc.m_iSelKind = m_doc.GetCurrentList()[index]->m_nItemType;
        m_doc.OnMoveCtrlDown();
        // Both results are read before the undo and redo below, which could change them.
        const int selAfter = m_doc.m_iSelIndex;
        const auto after = Order();
        // The snapshot made clones: compare by what the clones carry, kind and tag.
        m_doc.OnEditUndo();
        const auto before = Order();
        // The pointers in both vectors are still dereferenced after this, so the test relies on
        // undo and redo keeping the items of both states alive.
        m_doc.OnEditRedo();
        ASSERT_EQ(after.size(), c.order.size()) << c.what;
        for (size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_EQ(after[i]->m_nItemType, before[c.order[i]]->m_nItemType) << c.what << i;
            EXPECT_EQ(after[i]->m_SeqTag, before[c.order[i]]->m_SeqTag) << c.what << i;
            EXPECT_EQ(after[i]->m_bSelected, before[c.order[i]]->m_bSelected) << c.what << i;
        }
        // The count grows even when nothing moves, and it stops at 4. The cases give 1, 2, 3, 4
        // and again 4.
        EXPECT_EQ(m_doc.m_nUndoCount, std::min(undo + 1, 4)) << c.what;
        if (c.selIndex >= 0)
            EXPECT_EQ(selAfter, c.selIndex) << c.what;
    }
}

TEST_F(SelectionTest, MoveToTop) {
    struct Case {
        const char* what;
        std::function<int(SelectionTest&)> build;
        std::vector<int> order;
        int selIndex;
    };
    // The top is the end of the list. A button with tag 0x2005 lands below its partners, giving
    // {2, 0, 1, 3} with the selection at 1. A button whose own tag is 5 lands above its partner,
    // giving {2, 1, 0} with the selection at 2.
    const std::vector<Case> cases = {
        {"a plain item",
         [](SelectionTest& t) {
             t.Shape(3, 0, 0, 1, 1, true);
             t.Shape(2, 0, 0, 1, 1);
             t.Shape(2, 0, 0, 1, 1);
             return 0;
         },
         {1, 2, 0},
         2},
        {"a button referring to its partners' tag",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Button, 0x2005, true);
             t.Picture(t.m_doc, kind::Button, 5);
             t.Shape(2, 0, 0, 1, 1);
             t.Picture(t.m_doc, kind::Button, 5);
             return 0;
         },
         {2, 0, 1, 3},
         1},
        {"a button whose own tag matches moves with its partners",
         [](SelectionTest& t) {
             t.Picture(t.m_doc, kind::Button, 5, true);
             t.Picture(t.m_doc, kind::Button, 5);
             t.Shape(2, 0, 0, 1, 1);
             return 0;
         },
         {2, 1, 0},
         2},
        {"an unselected item stays",
         [](SelectionTest& t) {
             t.Shape(2, 0, 0, 1, 1);
             t.Shape(3, 0, 0, 1, 1);
             return 0;
         },
         {0, 1},
         -1},
    };
    for (const Case& c : cases) {
        m_doc.GetCurrentList().RemoveAll();
        const int index = c.build(*this);
        const auto before = Order();
        // Starting from -1 shows whether the command sets the selection: for an unselected item it
        // must still be -1 afterwards.
        m_doc.m_iSelIndex = -1;
        theApp.MoveCtrlToTop(&m_doc, index);
        const int selAfter = m_doc.m_iSelIndex;
        const auto moved = Order();
        // Compare through the snapshot: clones stand where their originals stood.
        m_doc.OnEditUndo();
        const auto orig = Order();
        m_doc.OnEditRedo();
        const auto after = Order();
        ASSERT_EQ(after.size(), c.order.size()) << c.what;
        for (size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_EQ(after[i]->m_nItemType, orig[c.order[i]]->m_nItemType) << c.what << i;
            EXPECT_EQ(after[i]->m_SeqTag, orig[c.order[i]]->m_SeqTag) << c.what << i;
            EXPECT_EQ(after[i]->m_bSelected, orig[c.order[i]]->m_bSelected) << c.what << i;
        }
        if (c.selIndex >= 0) {
            EXPECT_EQ(selAfter, c.selIndex) << c.what;
            EXPECT_TRUE(moved[selAfter]->m_bSelected) << c.what;
        } else {
            EXPECT_EQ(selAfter, -1) << c.what;
        }
        (void)before;
    }
}

TEST_F(SelectionTest, FlashMap) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    // Sixteen cells of 20 pixels make up each side of the map. The drawing starts one cell in from
    // this corner, so column 0 begins at x 20 and row 0 at y 20.
    const CRect map(0, 0, 320, 320);
    auto* pItem = Shape(2, 0, 0, 1, 1);
    pItem->m_nExtra = 1600;  // 3 + 1607 + 3 bytes: 4 units
    m_doc.m_nPageNo = 14;
    int used[256] = {};
    int overlap = 0;
    m_doc.DrawFlashMap(&dc, map, used, &overlap);
    EXPECT_EQ(overlap, 0);
    // The sum takes in cells 13 and 18 on either side of the expected 14 to 17, while the pixels
    // below show which of them were painted.
    EXPECT_EQ(used[13] + used[14] + used[15] + used[16] + used[17] + used[18], 4);
    const QRgb green = qRgb(0, 255, 0);
    // Cells 14-15 on the first row, 16-17 at the start of the next.
    EXPECT_EQ(image.pixel(310, 30), green);
    EXPECT_EQ(image.pixel(330, 30), green);
    EXPECT_EQ(image.pixel(30, 50), green);
    EXPECT_EQ(image.pixel(50, 50), green);
    EXPECT_EQ(image.pixel(70, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(290, 30), qRgb(255, 255, 255));

    // Drawn again: every cell is taken, the page overlaps and is red.
    m_doc.DrawFlashMap(&dc, map, used, &overlap);
    EXPECT_EQ(overlap, 1);
    EXPECT_EQ(image.pixel(310, 30), qRgb(255, 0, 0));

    // A page that runs past cell 255 overlaps at once.
    pItem->m_nExtra = 1000;  // 1013 bytes: 2 units
    m_doc.m_nPageNo = 254;
    int fresh[256] = {};
    int overlap2 = 0;
    m_doc.DrawFlashMap(&dc, map, fresh, &overlap2);
    EXPECT_EQ(overlap2, 1);

    // Relative to the corner the point is (45, 25), so the column is 45 / 20 = 2 and the row 25 /
    // 20 = 1. Here the cells count from the corner of the rectangle, without the margin used when
    // drawing.
    m_doc.SetPageNoFromPoint(CRect(5, 5, 325, 325), 5 + 45, 5 + 25);
    EXPECT_EQ(m_doc.m_nPageNo, 2 + 16);
    // Cells 18 and 19 belong to the page.
    EXPECT_TRUE(m_doc.OnLButtonDownCZarnDoc(map, 20 * 2 + 5, 25));
    EXPECT_EQ(m_doc.m_bMapSelected, 1);
    EXPECT_FALSE(m_doc.OnLButtonDownCZarnDoc(map, 20 * 3 + 5, 25));
    // The return value tells whether the selection changed. A click on the other cell of the
    // selected page gives FALSE, the first click on cell 0 clears the selection and gives TRUE,
    // and the second gives FALSE.
    EXPECT_TRUE(m_doc.OnLButtonDownCZarnDoc(map, 5, 5));
    EXPECT_EQ(m_doc.m_bMapSelected, 0);
    EXPECT_FALSE(m_doc.OnLButtonDownCZarnDoc(map, 5, 5));

    QImage sel(400, 400, QImage::Format_RGB32);
    sel.fill(Qt::white);
    CDC selDc(&sel);
    // The selection drawing has to put back the pen and brush it found, since the caller goes on
    // using the same device context.
    CPen* pPenBefore = selDc.GetCurrentPen();
    CBrush* pBrushBefore = selDc.GetCurrentBrush();
    m_doc.DrawFlashMapSelection(&selDc, map);
    EXPECT_EQ(selDc.GetCurrentPen(), pPenBefore);
    EXPECT_EQ(selDc.GetCurrentBrush(), pBrushBefore);
    // Cells 18 and 19: row 1, columns 2 and 3, x 60..100, y 40..60; blue only there.
    int inside = 0, outside = 0;
    // The conditional expression yields one of the two counters itself, which is then incremented.
    // The bounds leave 2 pixels around the outline for the width of the pen.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (sel.pixel(x, y) == qRgb(0, 0, 255))
                ++(x >= 58 && x <= 102 && y >= 38 && y <= 62 ? inside : outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}
