// The all-of-a-kind walker: with the mode on an edit reaches every item of the kind in the
// current list (companions kept off the page included), never another undo slot; with the
// mode off only the selected item.

#include <gtest/gtest.h>

#include "app/ZarnApp.h"
#include "panels/AllSameKind.h"
#include "tests/panels/PanelTestSupport.h"

namespace {

class AllSameKindTest : public PanelTest {
protected:
    AllSameKindTest() {
        Add(std::make_unique<CBoxItem>(70, 10, 10, 50, 50));
        Add(std::make_unique<CBoxItem>(16, 60, 10, 90, 50));
        // A pressed companion, kept off the page.
        Add(std::make_unique<CBoxItem>(70, 2000, 2000, 2040, 2040));
        Add(std::make_unique<CBoxItem>(70, 100, 10, 150, 50));
        m_doc.m_iSelIndex = 3;
        m_doc.m_iSelKind = 70;
    }
    int Written(int i, int nSlot = -1) {
        const CItemArray& list = nSlot < 0 ? List() : m_doc.m_arrItems[nSlot];
        return list[i]->m_bShow;
    }
};

}  // namespace

TEST_F(AllSameKindTest, ModeDecidesWhichItemsTakeTheEdit) {
    struct Case {
        BYTE bMode;
        int nWritten;
        int arrShown[4];
    };
    const Case cases[] = {
        {1, 3, {7, 0, 7, 7}},
        {0, 1, {0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            Item(i)->m_bShow = 0;
        m_doc.SetModifiedFlag(FALSE);
        theApp.m_bAllSameKind = c.bMode;
        EXPECT_EQ(CAllSameKind::Apply(&m_doc, 70, [](CItemBase& item) { item.m_bShow = 7; }),
                  c.nWritten);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Written(i), c.arrShown[i]) << "mode " << int{c.bMode} << " item " << i;
        EXPECT_TRUE(m_doc.IsModified());
    }
}

TEST_F(AllSameKindTest, OtherUndoSlotsAndEmptyEntriesAreLeftAlone) {
    for (int i = 0; i < 4; ++i)
        Item(i)->m_bShow = 0;
    const int nOld = m_doc.m_iCurrIndex;
    m_doc.PushUndoState(nOld);
    List().Add(nullptr);
    theApp.m_bAllSameKind = 1;
    EXPECT_EQ(CAllSameKind::Apply(&m_doc, 70, [](CItemBase& item) { item.m_bShow = 1; }), 3);
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(Written(i), 1) << i;
        EXPECT_EQ(Written(i, nOld), 0) << i;
    }

    // Nothing selected and the mode off: nothing written, nothing modified.
    theApp.m_bAllSameKind = 0;
    m_doc.m_iSelIndex = -1;
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(CAllSameKind::Apply(&m_doc, 70, [](CItemBase& item) { item.m_bShow = 5; }), 0);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(CAllSameKind::Apply(nullptr, 70, [](CItemBase&) {}), 0);
}
