// The check that the project image runs first: the first item that leaves the screen.

#include <gtest/gtest.h>

#include <memory>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemRectangle.h"
#include "platform/core/Prompt.h"

namespace {

// Places one item at a time on the only open page of an 800 x 480 screen and calls
// ReportOutOfScreen() directly, without a generator run. The result and the recorded prompt are
// checked together: TRUE comes with one message naming page, kind and rectangle, FALSE with none.
class OutOfScreenTest : public ::testing::Test {
protected:
    OutOfScreenTest() {
        // The check goes through the open documents, so pages left by another test would be looked
        // at as well.
        theApp.m_arrOpenDocs.clear();
        theApp.m_iScreenWidth = 800;
        theApp.m_iScreenHeight = 480;
        m_page.SetTitle("p1");
        theApp.AddDocument(&m_page);
    }
    ~OutOfScreenTest() override {
        // The application holds the address of m_page, which is destroyed right after this body,
        // so it has to be taken out here.
        theApp.RemoveDocument(&m_page);
        theApp.m_arrOpenDocs.clear();
    }
    void Place(int nKind, int l, int t, int r, int b) {
        // The page is emptied first, so a message can only come from the item of the current case.
        m_page.GetCurrentList().RemoveAll();
        auto pItem = std::make_unique<CItemRectangle>();
        // A rectangle item can pass for another kind because the message takes its kind name from
        // this number.
        pItem->m_nItemType = nKind;
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(r, b);
        m_page.GetCurrentList().Add(std::move(pItem));
    }

    CScriptedPrompt m_prompt;
    CZarnDoc m_page;
};

TEST_F(OutOfScreenTest, EdgesAndParkedItems) {
    struct Case {
        int nKind, l, t, r, b;
        const char* message;  // null: inside
    };
    // The edges count as inside: 800 and 480 are accepted, 801 and 481 are not. An item whose left
    // or top is 2000 or more is parked and skipped, however far it reaches.
    const Case cases[] = {
        {2, 0, 0, 800, 480, nullptr},
        {2, 10, 0, 801, 20, "页名字：p1\n控件类型：\n越界：sx= 10 ,sy= 0 ,ex= 801 ,ey= 20"},
        {16, 0, 10, 20, 481,
         "页名字：p1\n控件类型：BITMAP_ITEM\n越界：sx= 0 ,sy= 10 ,ex= 20 ,ey= 481"},
        {70, -1, 5, 20, 30,
         "页名字：p1\n控件类型：BUTTON_ITEM\n越界：sx= -1 ,sy= 5 ,ex= 20 ,ey= 30"},
        {2, 2000, 5, 3000, 3000, nullptr},
        {2, 5, 2000, 3000, 3000, nullptr},
        // Beyond the right edge but below 2000: only its height is looked at.
        {2, 900, 5, 950, 30, nullptr},
        {2, 900, 5, 950, 500, "页名字：p1\n控件类型：\n越界：sx= 900 ,sy= 5 ,ex= 950 ,ey= 500"},
    };
    for (const Case& c : cases) {
        Place(c.nKind, c.l, c.t, c.r, c.b);
        // The prompt is shared by all cases, so earlier messages must go before the count of one
        // means anything.
        m_prompt.m_asked.clear();
        EXPECT_EQ(CGenerateSourceFile().ReportOutOfScreen(), c.message ? TRUE : FALSE) << c.l;
        if (c.message) {
            ASSERT_EQ(m_prompt.m_asked.size(), 1u);
            EXPECT_EQ(m_prompt.m_asked[0].text, c.message);
        } else {
            EXPECT_TRUE(m_prompt.m_asked.empty());
        }
    }
}

TEST_F(OutOfScreenTest, EmptyEntriesArePassedOver) {
    Place(2, 10, 0, 801, 20);
    CItemArray& list = m_page.GetCurrentList();
    // The item is now at index 1 between two empty entries, so the check has to get past a null to
    // find it; removing index 1 leaves only nulls.
    list.InsertAt(0, nullptr);
    list.Add(nullptr);
    EXPECT_EQ(CGenerateSourceFile().ReportOutOfScreen(), TRUE);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    list.RemoveAt(1);
    EXPECT_EQ(CGenerateSourceFile().ReportOutOfScreen(), FALSE);
}

}  // namespace
