// The drawing-instruction tree of a page: its lines, selection by clicking a line and deletion
// with the Delete key, also where items add no line of their own.

#include "canvas/OrderTreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "canvas/ViewKeys.h"
#include "items/ItemChar.h"
#include "items/ItemFont.h"
#include "items/ItemRectangle.h"
#include "tests/canvas/ViewTestSupport.h"

namespace {

std::unique_ptr<CItemFont> TwoGlyphText() {
    auto text = std::make_unique<CItemFont>();
    text->m_nItemType = kind::Text;
    text->m_ptTopLeft = CPoint(10, 10);
    text->m_ptBottomRight = CPoint(100, 30);
    for (int i = 0; i < 2; ++i) {
        auto cell = std::make_unique<CItemChar>();
        cell->m_code[0] = static_cast<BYTE>('a' + i);
        cell->m_ptPos = CPoint(11 + 8 * i, 10);
        text->m_arrChars.push_back(std::move(cell));
    }
    return text;
}

class OrderTreeTest : public CanvasTest {
protected:
    OrderTreeTest() {
        m_doc.m_strDeviceName = "LCD-7";
        m_doc.m_nColorNum = 65536;
        m_doc.m_dPhyWidth = 154.2;
        m_doc.m_dPhyHeight = 85.9;
        m_doc.m_nWidth = 800;
        m_doc.m_nHeight = 480;
        m_doc.m_cBackRow = 0x3;
        m_doc.m_cBackCol = 0xA;
    }

    CItemBase* Rect(int x) {
        return Add(std::make_unique<CItemRectangle>(x, 10, x + 20, 30, 0xFF, 0, 1));
    }
    // A box adds no line to the tree.
    CItemBase* Box(int x) {
        return Add(std::make_unique<CBoxItem>(kind::Bitmap, x, 40, x + 9, 49));
    }

    void Open() {
        m_tree.SetDocument(&m_doc);
        m_tree.OnInitialUpdate();
    }
    HTREEITEM Line(int nPos) const { return m_tree.GetNode(m_tree.GetRoot()).children.at(nPos); }
    std::string Text(HTREEITEM h) const { return m_tree.GetNode(h).strText.ToUtf8(); }
    std::vector<int> SelectedItems() {
        std::vector<int> sel;
        for (int i = 0; i < List().GetSize(); ++i)
            if (Item(i)->m_bSelected)
                sel.push_back(i);
        return sel;
    }

    COrderTreeView m_tree;
};

}  // namespace

TEST_F(OrderTreeTest, MainPageShowsProfileClearScreenAndOneLinePerItem) {
    Rect(10);
    Rect(50)->m_bSelected = 1;
    Open();
    ASSERT_EQ(m_tree.GetNodeCount(), 4u);
    EXPECT_EQ(Text(m_tree.GetRoot()),
              "设备类型:LCD-7 颜色数:65536 物理尺寸(154.2*85.9) 逻辑尺寸(800*480)");
    EXPECT_TRUE(m_tree.GetNode(m_tree.GetRoot()).bExpanded);
    EXPECT_EQ(Text(Line(0)), "清屏    颜色代码：3A");
    EXPECT_EQ(Text(Line(1)).find("实心矩形：左上角(10,10)"), 0u);
    EXPECT_FALSE(m_tree.GetNode(Line(1)).bCheck);
    EXPECT_TRUE(m_tree.GetNode(Line(2)).bCheck);
    EXPECT_EQ(m_tree.GetNode(Line(0)).nItemIndex, -1);
    EXPECT_EQ(m_tree.GetNode(Line(2)).nItemIndex, 1);

    // A popup page has no clear-screen line.
    m_doc.m_iPageType = 1;
    m_doc.UpdateAllViews(nullptr);
    EXPECT_EQ(m_tree.GetNodeCount(), 3u);
    EXPECT_EQ(m_tree.GetNode(Line(0)).nItemIndex, 0);
}

// Which item a click on a line selects, on main and popup pages, with items that add no line.
TEST_F(OrderTreeTest, ClickingALineSelectsTheItemItWasMadeFor) {
    struct Case {
        const char* name;
        int nPageType;
        std::vector<bool> boxes;  // item i is a box (no line) when true
        int nLine;                // position of the clicked line under the root
        int nExpected;            // selected list index; -1 none
    };
    const Case cases[] = {
        {"second item of a main page", 0, {false, false}, 2, 1},
        {"clear-screen line", 0, {false, false}, 0, -1},
        {"first item of a popup page", 1, {false, false}, 0, 0},
        {"after an item without a line", 0, {false, true, false}, 2, 2},
        {"popup page after two without lines", 1, {true, true, false, false}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List().RemoveAll();
        m_doc.m_iPageType = c.nPageType;
        m_doc.m_iSelIndex = m_doc.m_iSelKind = -1;
        for (size_t i = 0; i < c.boxes.size(); ++i)
            c.boxes[i] ? Box(10 * static_cast<int>(i)) : Rect(30 * static_cast<int>(i));
        m_view.m_nTooType = 60;
        Open();
        m_tree.OnClickNode(Line(c.nLine));
        EXPECT_EQ(m_doc.m_iSelIndex, c.nExpected);
        EXPECT_EQ(m_view.m_nTooType, 19);
        if (c.nExpected >= 0) {
            EXPECT_EQ(SelectedItems(), std::vector<int>{c.nExpected});
            EXPECT_EQ(m_doc.m_iSelKind, Item(c.nExpected)->m_nItemType);
            EXPECT_TRUE(m_tree.GetNode(Line(c.nLine)).bCheck);
        } else {
            EXPECT_TRUE(SelectedItems().empty());
        }
    }
}

TEST_F(OrderTreeTest, ClickingTheRootClearsEverySelection) {
    Rect(10)->m_bSelected = 1;
    Rect(50);
    Open();
    m_doc.m_iSelIndex = 0;
    m_doc.m_iSelKind = kind::RectFilled;
    const int nRepaints = m_view.GetInvalidateCount();
    m_tree.OnClickNode(m_tree.GetRoot());
    EXPECT_TRUE(SelectedItems().empty());
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    EXPECT_EQ(m_tree.GetSelectedNode(), TVI_ROOT);
    for (HTREEITEM h : m_tree.GetNode(m_tree.GetRoot()).children)
        EXPECT_FALSE(m_tree.GetNode(h).bCheck);
    // The canvas repaints; the tree keeps its lines.
    EXPECT_GT(m_view.GetInvalidateCount(), nRepaints);
    EXPECT_EQ(m_tree.GetNodeCount(), 4u);
}

TEST_F(OrderTreeTest, ClickingAGlyphLineEditsThatGlyph) {
    Rect(10);
    Box(40);
    auto* pText = static_cast<CItemFont*>(Add(TwoGlyphText()));
    Open();
    const HTREEITEM hText = Line(2);
    ASSERT_EQ(m_tree.GetNode(hText).children.size(), 2u);
    const HTREEITEM hGlyph = m_tree.GetNode(hText).children[1];
    EXPECT_EQ(m_tree.GetDepth(hGlyph), 2);
    m_tree.OnClickNode(hGlyph);
    EXPECT_EQ(m_doc.m_iSelIndex, 2);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Text);
    EXPECT_EQ(pText->m_bSelected, 0);
    EXPECT_EQ(pText->m_bTextEdit, 1);
    EXPECT_EQ(pText->m_arrChars[0]->m_bSelected, 0);
    EXPECT_EQ(pText->m_arrChars[1]->m_bSelected, 1);
    EXPECT_TRUE(m_tree.GetNode(hText).bCheck);

    // Clicking another line leaves the editing and the glyph.
    m_tree.OnClickNode(Line(1));
    EXPECT_EQ(pText->m_bTextEdit, 0);
    EXPECT_EQ(pText->m_arrChars[1]->m_bSelected, 0);
    EXPECT_EQ(m_doc.m_iSelIndex, 0);
}

// Delete removes the item of the clicked line and the tree shows what is left.
TEST_F(OrderTreeTest, DeleteRemovesTheClickedLinesItem) {
    struct Case {
        int nPageType;
        int nLine;
        std::vector<int> left;  // x of the items left
    };
    // Items at x 0 (box), 30, 60 (box), 90.
    const Case cases[] = {{0, 1, {0, 60, 90}}, {0, 2, {0, 30, 60}}, {1, 0, {0, 60, 90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLine);
        List().RemoveAll();
        m_doc.m_iPageType = c.nPageType;
        Box(0);
        Rect(30);
        Box(60);
        Rect(90);
        Open();
        m_doc.SetModifiedFlag(FALSE);
        m_tree.OnClickNode(Line(c.nLine));
        m_tree.OnKeyDown(VK_DELETE);
        std::vector<int> left;
        for (int i = 0; i < List().GetSize(); ++i)
            left.push_back(Item(i)->m_ptTopLeft.x);
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.m_iSelIndex, -1);
        // Rebuilt: the root, the clear-screen line of a main page, one line per rectangle.
        EXPECT_EQ(m_tree.GetNodeCount(), c.nPageType == 0 ? 3u : 2u);
    }
}

TEST_F(OrderTreeTest, DeleteWithNothingSelectedDoesNothing) {
    Rect(10);
    Rect(50);
    Open();
    m_tree.OnClickNode(Line(0));  // the clear-screen line selects nothing
    m_doc.SetModifiedFlag(FALSE);
    const int nUndo = m_doc.m_nUndoCount;
    m_tree.OnKeyDown(VK_DELETE);
    EXPECT_EQ(List().GetSize(), 2);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_nUndoCount, nUndo);
    // Other keys do nothing either.
    m_tree.OnClickNode(Line(1));
    m_tree.OnKeyDown(VK_LEFT);
    EXPECT_EQ(List().GetSize(), 2);
}

TEST_F(OrderTreeTest, ThePageGoingLeavesAnEmptyTree) {
    Rect(10);
    Open();
    m_doc.OnCloseDocument();
    EXPECT_EQ(m_tree.GetDocument(), nullptr);
    EXPECT_EQ(m_tree.GetNodeCount(), 0u);
    m_tree.OnKeyDown(VK_DELETE);
    m_tree.OnClickNode(TVI_ROOT);
}
