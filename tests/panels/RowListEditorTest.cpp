/*
 * Checks the editor that adds, updates, deletes and lists rows of a fixed-size array. The editor
 * never sees the array itself: it reaches the rows through five callbacks, which here work on a
 * small struct with three places. Adding and updating copy a scratch value into a row, so a test
 * sets the scratch value before it calls the editor.
 */
#include "panels/RowListEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Prompt.h"

namespace {

// Rows as an item keeps them: a fixed array and a count byte, one scratch value.
struct PointRows {
    static constexpr int kCap = 3;
    int values[kCap] = {};
    int count = 0;
    int scratch = 0;

    CRowListEditor::Rows Rows() {
        // The callbacks capture this object's address, so the returned set must not outlive it. In
        // order they read the count, set it, store the scratch value, copy a row and format a row.
        return {[this] { return count; }, [this](int n) { count = n; },
                [this](int n) { values[n] = scratch; },
                [this](int from, int to) { values[to] = values[from]; },
                [this](int n) {
                    CString line;
                    line.Format("%d-[%d]", n + 1, values[n]);
                    return line;
                }};
    }
    void AddValue(const CRowListEditor& editor, int v) {
        scratch = v;
        // Add returns the new row's index, or -1 when the array is full.
        ASSERT_GE(editor.Add(Rows()), 0);
    }
};

std::vector<CString> ToVector(const CStringArray& arr) {
    std::vector<CString> lines;
    for (int i = 0; i < arr.GetSize(); ++i)
        lines.push_back(arr[i]);
    return lines;
}

TEST(RowListEditorTest, AddAppendsScratchRowsInOrderAndStopsAtCapacityWithMessage) {
    CScriptedPrompt prompt;
    CRowListEditor editor(PointRows::kCap, "full");
    PointRows rows;
    for (int v : {10, 20, 30})
        rows.AddValue(editor, v);
    EXPECT_TRUE(prompt.m_asked.empty());
    EXPECT_EQ(ToVector(editor.Lines(rows.Rows())),
              (std::vector<CString>{"1-[10]", "2-[20]", "3-[30]"}));

    rows.scratch = 40;
    EXPECT_EQ(editor.Add(rows.Rows()), -1);
    EXPECT_EQ(rows.count, 3);
    EXPECT_EQ(rows.values[2], 30);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "full");
}

TEST(RowListEditorTest, UpdateWritesOnlyTheChosenRowAndIgnoresNoRow) {
    CScriptedPrompt prompt;
    CRowListEditor editor(PointRows::kCap, "full");
    PointRows rows;
    rows.AddValue(editor, 1);
    rows.AddValue(editor, 2);
    rows.scratch = 7;
    EXPECT_TRUE(editor.Update(rows.Rows(), 1));
    EXPECT_EQ(ToVector(editor.Lines(rows.Rows())), (std::vector<CString>{"1-[1]", "2-[7]"}));
    // Row 2 lies inside the array but past the two rows in use, so the limit is the count and not
    // the capacity.
    for (int nSel : {-1, 2, 3}) {
        rows.scratch = 99;
        EXPECT_FALSE(editor.Update(rows.Rows(), nSel)) << nSel;
    }
    EXPECT_EQ(rows.values[2], 0);
    EXPECT_EQ(rows.count, 2);
}

TEST(RowListEditorTest, DeleteMovesLaterRowsUpAndIgnoresNoRow) {
    CScriptedPrompt prompt;
    CRowListEditor editor(PointRows::kCap, "full");
    PointRows rows;
    for (int v : {1, 2, 3})
        rows.AddValue(editor, v);
    for (int nSel : {-1, 3})
        EXPECT_FALSE(editor.Delete(rows.Rows(), nSel)) << nSel;
    EXPECT_EQ(rows.count, 3);

    EXPECT_TRUE(editor.Delete(rows.Rows(), 1));
    // The value 3 moved from the third place to the second. Its label reads 2 because labels are
    // made from the position.
    EXPECT_EQ(ToVector(editor.Lines(rows.Rows())), (std::vector<CString>{"1-[1]", "2-[3]"}));
    EXPECT_TRUE(editor.Delete(rows.Rows(), 1));
    EXPECT_TRUE(editor.Delete(rows.Rows(), 0));
    EXPECT_EQ(rows.count, 0);
    EXPECT_FALSE(editor.Delete(rows.Rows(), 0));
    EXPECT_TRUE(editor.Lines(rows.Rows()).GetSize() == 0);
}

TEST(RowListEditorTest, CountBeyondCapacityFromADamagedPageIsCut) {
    CScriptedPrompt prompt;
    CRowListEditor editor(PointRows::kCap, "full");
    PointRows rows;
    rows.count = 200;
    EXPECT_EQ(editor.Count(rows.Rows()), 3);
    EXPECT_EQ(editor.Lines(rows.Rows()).GetSize(), 3);
    EXPECT_FALSE(editor.Update(rows.Rows(), 5));
    EXPECT_EQ(editor.Add(rows.Rows()), -1);
    EXPECT_TRUE(editor.Delete(rows.Rows(), 0));
    // The stored count of 200 is first cut to 3, then one row goes, so deleting also repairs the
    // count.
    EXPECT_EQ(rows.count, 2);
    rows.count = -4;
    EXPECT_EQ(editor.Count(rows.Rows()), 0);
    // A negative count is treated as 0, so the new row goes into the first place and the count
    // becomes 1.
    EXPECT_EQ(editor.Add(rows.Rows()), 0);
    EXPECT_EQ(rows.count, 1);
}

}  // namespace
