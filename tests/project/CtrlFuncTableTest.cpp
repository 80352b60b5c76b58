// The control-function table file "func_info.dll": its exact bytes, the listing of a kind
// through the search cursor, and missing or damaged files that leave the table as it was.

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/ItemKinds.h"
#include "project/CtrlFuncTable.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

using CtrlFuncTableTest = ProjectFolderTest;

// Each tuple is type, description, value, and the parameter count follows from the list. m_wIndex
// is not set, since a record gets its position when the table is loaded.
CtrlFuncRecord Record(BYTE byKind, const char* name,
                      std::vector<std::tuple<BYTE, const char*, const char*>> params) {
    CtrlFuncRecord rec;
    rec.m_byKind = byKind;
    rec.m_strName = name;
    rec.m_byParamCount = static_cast<BYTE>(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        rec.m_params[i].m_byType = std::get<0>(params[i]);
        rec.m_params[i].m_strDesc = std::get<1>(params[i]);
        rec.m_params[i].m_strValue = std::get<2>(params[i]);
    }
    return rec;
}

// A button function with two parameters and a list function without any.
std::vector<BYTE> TwoRecords() {
    // The layout is a four-byte count, then for each record its kind, name and parameter count,
    // and for each parameter its type, description and value. The kinds are plain numbers, so a
    // changed constant shows up as a difference in the file.
    std::vector<BYTE> b;
    PutInt(b, 2);
    b.push_back(70);
    PutString(b, "setText");
    b.push_back(2);
    b.push_back(1);
    PutString(b, "\xCE\xC4\xD7\xD6");  // "文字"
    PutString(b, "OK");
    b.push_back(0);
    PutString(b, "x");
    // An empty value is still stored as a string; left out, it would shift all that follows.
    PutString(b, "");
    b.push_back(146);
    PutString(b, "clear");
    b.push_back(0);
    return b;
}

void FillTwo(CCtrlFuncTable& table) {
    table.m_arrFuncs[0] =
        Record(kind::Button, "setText", {{1, "\xCE\xC4\xD7\xD6", "OK"}, {0, "x", ""}});
    // Slots past the count are not written, whatever they hold.
    table.m_arrFuncs[0].m_params[2].m_strDesc = "stale";
    table.m_arrFuncs[1] = Record(kind::List, "clear", {});
    // Filling the slots does not add records; only those below this count belong to the table.
    table.m_nFuncCount = 2;
}

}  // namespace

TEST_F(CtrlFuncTableTest, AnEmptyTableIsFourZeroBytes) {
    CCtrlFuncTable table;
    ASSERT_TRUE(table.SaveFuncInfo());
    EXPECT_EQ(ReadBytes("func_info.dll"), (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST_F(CtrlFuncTableTest, RecordsAreTheGoldenBytesAndReadBackWithTheirPositions) {
    CCtrlFuncTable table;
    FillTwo(table);
    ASSERT_TRUE(table.SaveFuncInfo());
    EXPECT_EQ(ReadBytes("func_info.dll"), TwoRecords());

    CCtrlFuncTable back;
    // Leftovers in a slot beyond the two records of the file: a load must clear the old table, not
    // just overwrite its start.
    back.m_arrFuncs[5].m_strName = "old";
    back.m_nFuncCount = 6;
    ASSERT_TRUE(back.LoadFuncInfo());
    ASSERT_EQ(back.m_nFuncCount, 2);
    // The position is not in the file; the load derives it from the order of the records.
    EXPECT_EQ(back.m_arrFuncs[1].m_wIndex, 1);
    EXPECT_EQ(back.m_arrFuncs[1].m_byKind, kind::List);
    EXPECT_EQ(back.m_arrFuncs[0].m_params[0].m_strDesc, CString(u8"文字"));
    EXPECT_EQ(back.m_arrFuncs[0].m_params[0].m_byType, 1);
    EXPECT_EQ(back.m_arrFuncs[0].m_params[1].m_strDesc, "x");
    EXPECT_TRUE(back.m_arrFuncs[5].m_strName.IsEmpty());
    // Valid positions run from 0 to the count less one, so 2 is already outside a table of two.
    EXPECT_EQ(back.GetRecord(2), nullptr);
    EXPECT_EQ(back.GetRecord(-1), nullptr);
}

TEST_F(CtrlFuncTableTest, MissingAndDamagedFilesLeaveTheTable) {
    const std::vector<BYTE> good = TwoRecords();
    std::vector<std::vector<BYTE>> damaged;
    // Every shorter beginning of the good file, from no bytes at all to all but the last one, so
    // each field is cut off at some point.
    for (size_t n = 0; n < good.size(); ++n)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // More records than the table holds, a negative count, six parameters.
    std::vector<BYTE> bad;
    // All 101 records are complete, so only the count can be the reason for the refusal. The six
    // parameters further down are complete for the same reason.
    PutInt(bad, 101);
    for (int i = 0; i < 101; ++i) {
        bad.push_back(70);
        PutString(bad, "f");
        bad.push_back(0);
    }
    damaged.push_back(bad);
    bad.clear();
    PutInt(bad, -1);
    damaged.push_back(bad);
    bad.clear();
    PutInt(bad, 1);
    bad.push_back(70);
    PutString(bad, "f");
    bad.push_back(6);
    for (int i = 0; i < 6; ++i) {
        bad.push_back(0);
        PutString(bad, "d");
        PutString(bad, "v");
    }
    damaged.push_back(bad);

    CCtrlFuncTable table;
    EXPECT_FALSE(table.LoadFuncInfo());  // no file
    FillTwo(table);
    // The damaged files carry "clear" at this position, so a load that filled the table before
    // finding the damage would replace the name.
    table.m_arrFuncs[1].m_strName = "kept";
    for (size_t i = 0; i < damaged.size(); ++i) {
        WriteBytes("func_info.dll", damaged[i]);
        EXPECT_FALSE(table.LoadFuncInfo()) << "case " << i;
        ASSERT_EQ(table.m_nFuncCount, 2) << "case " << i;
        EXPECT_EQ(table.m_arrFuncs[1].m_strName, "kept");
    }
    // Failure is reported by the return value alone, without a message.
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // A hundred records are the most the table takes.
    bad.clear();
    PutInt(bad, 100);
    for (int i = 0; i < 100; ++i) {
        bad.push_back(70);
        PutString(bad, "f");
        bad.push_back(0);
    }
    WriteBytes("func_info.dll", bad);
    // The same table loads a good file after all the refusals, so none of them leaves it unusable.
    ASSERT_TRUE(table.LoadFuncInfo());
    EXPECT_EQ(table.m_nFuncCount, 100);
    EXPECT_EQ(table.m_arrFuncs[99].m_wIndex, 99);
}

TEST_F(CtrlFuncTableTest, ListingAKindWalksTheCursorToTheEnd) {
    CCtrlFuncTable table;
    table.m_arrFuncs[0] = Record(kind::Button, "a", {});
    table.m_arrFuncs[1] = Record(kind::Slider, "s", {});
    table.m_arrFuncs[2] = Record(kind::Button, "b", {});
    table.m_arrFuncs[3] = Record(kind::Button, "c", {});
    // A record past the count is not in the table.
    table.m_arrFuncs[4] = Record(kind::Button, "gone", {});
    table.m_nFuncCount = 4;

    std::vector<std::string> names;
    // The search begins at the cursor, so a full listing has to set it to 0 first. Each hit moves
    // it just past the record found: "a" leaves it at 1, "b", behind the slider, at 3, and "c" at
    // 4.
    table.m_iFindPos = 0;
    while (CtrlFuncRecord* pRec = table.FindNextFunc(kind::Button))
        names.push_back(pRec->m_strName.str());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table.m_iFindPos, 4);
    EXPECT_EQ(table.FindNextFunc(kind::Button), nullptr);
    EXPECT_EQ(table.m_iFindPos, 4);  // a miss leaves the cursor
    // The only slider is at position 1, behind the cursor. The search does not wrap, so a caller
    // that wants to go round has to reset the cursor itself.
    table.m_iFindPos = 2;
    EXPECT_EQ(table.FindNextFunc(kind::Slider), nullptr);
    EXPECT_EQ(table.m_iFindPos, 2);
}

TEST(CtrlKindTable, TwelveKindsInTheEditorsOrder) {
    // The order is part of the contract, since a kind's position serves as its index in both
    // directions. The list must have kCtrlKindCount entries, because the loop runs by that count.
    const int kinds[] = {70, 80, 90, 106, 126, 16, 160, 146, 156, 107, 92, 93};
    for (int i = 0; i < kCtrlKindCount; ++i) {
        EXPECT_EQ(ctrlKindTable[i].byKind, kinds[i]);
        EXPECT_EQ(FindCtrlKindPos(kinds[i]), i);
    }
    EXPECT_EQ(std::string(ctrlKindTable[8].pszCaption), "滚动框");
    // A kind without an entry gives -1, which must not be used as an index.
    EXPECT_EQ(FindCtrlKindPos(kind::Text), -1);
}
