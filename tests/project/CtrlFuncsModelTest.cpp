// The function-table editor's buttons: opening on the tool kind, "下一个" wrapping, "新建"
// and "保存" writing every time with the described rows in order, "删除" writing and never
// leaving a save aimed at another record, and the table's limit.

#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "project/CtrlFuncsModel.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

class CtrlFuncsModelTest : public ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        m_oldToolKind = theApp.m_iToolKind;
    }
    void TearDown() override {
        theApp.m_iToolKind = m_oldToolKind;
        ProjectFolderTest::TearDown();
    }

    // Makes a record of the selected kind from a name and row descriptions.
    static void New(CCtrlFuncsModel& m, const char* name,
                    std::vector<std::pair<const char*, const char*>> rows = {}) {
        m.m_strFuncName = name;
        for (auto& row : m.m_rows)
            row = CCtrlFuncsModel::ParamRow{};
        for (size_t i = 0; i < rows.size(); ++i) {
            m.m_rows[i].strDesc = rows[i].first;
            m.m_rows[i].strValue = rows[i].second;
        }
        ASSERT_TRUE(m.OnNewFunc());
    }

    // The table as the file holds it: (kind, name, descriptions) per record.
    std::vector<std::string> FileTable() const {
        CCtrlFuncTable table;
        EXPECT_TRUE(table.LoadFuncInfo());
        std::vector<std::string> out;
        for (int i = 0; i < table.m_nFuncCount; ++i) {
            const CtrlFuncRecord& rec = table.m_arrFuncs[i];
            std::string line = std::to_string(rec.m_byKind) + ":" + rec.m_strName.str();
            for (int j = 0; j < rec.m_byParamCount; ++j)
                line +=
                    "," + rec.m_params[j].m_strDesc.str() + "=" + rec.m_params[j].m_strValue.str();
            out.push_back(line);
        }
        return out;
    }

    BYTE m_oldToolKind = 0;
};

}  // namespace

TEST_F(CtrlFuncsModelTest, OpeningListsTheToolKindsNamesSortedWithEmptyRows) {
    CCtrlFuncsModel m;
    m.m_table.m_arrFuncs[0].m_byKind = kind::Button;
    m.m_table.m_arrFuncs[0].m_strName = "zoom";
    m.m_table.m_arrFuncs[1].m_byKind = kind::Slider;
    m.m_table.m_arrFuncs[1].m_strName = "slide";
    m.m_table.m_arrFuncs[2].m_byKind = kind::Button;
    m.m_table.m_arrFuncs[2].m_strName = "Blink";
    m.m_table.m_arrFuncs[3].m_byKind = kind::Button;
    m.m_table.m_arrFuncs[3].m_strName = "alarm";
    m.m_table.m_nFuncCount = 4;
    m.m_table.m_iFindPos = 3;
    m.m_rows[2].strDesc = "left over";

    theApp.m_iToolKind = kind::Button;
    m.OnInitDialog();
    EXPECT_EQ(m.m_iKindSel, 0);
    ASSERT_EQ(m.m_arrNameList.GetSize(), 3);
    EXPECT_EQ(m.m_arrNameList[0], "alarm");
    EXPECT_EQ(m.m_arrNameList[1], "Blink");
    EXPECT_EQ(m.m_arrNameList[2], "zoom");
    EXPECT_TRUE(m.m_rows[2].strDesc.IsEmpty());
    EXPECT_EQ(m.m_table.m_iFindPos, 0);

    // A tool kind without functions keeps the kind chosen before.
    theApp.m_iToolKind = kind::Text;
    m.OnInitDialog();
    EXPECT_EQ(m.m_iKindSel, 0);
}

TEST_F(CtrlFuncsModelTest, NextShowsEachRecordOfTheKindInTurnAndWraps) {
    theApp.m_iToolKind = kind::Slider;
    CCtrlFuncsModel m;
    m.OnInitDialog();
    New(m, "one", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    m.OnKindChanged(FindCtrlKindPos(kind::Button));
    EXPECT_TRUE(m.m_strFuncName.IsEmpty());  // no button function yet
    New(m, "press");
    m.OnKindChanged(FindCtrlKindPos(kind::Slider));
    EXPECT_EQ(m.m_strFuncName, "one");
    m.m_strFuncName = "two";
    for (auto& row : m.m_rows)
        row = CCtrlFuncsModel::ParamRow{};
    m.m_rows[0] = {1, "d", "4"};
    ASSERT_TRUE(m.OnNewFunc());

    m.m_table.m_iFindPos = 0;
    m.OnNextFunc();
    EXPECT_EQ(m.m_strFuncName, "one");
    EXPECT_EQ(m.m_rows[2].strDesc, "c");
    EXPECT_EQ(m.m_wCurFunc, 0);
    m.OnNextFunc();
    EXPECT_EQ(m.m_strFuncName, "two");
    EXPECT_EQ(m.m_rows[0].strDesc, "d");
    EXPECT_EQ(m.m_rows[0].iType, 1);
    // Rows past the record's parameters are empty, so a save keeps its one parameter.
    EXPECT_TRUE(m.m_rows[1].strDesc.IsEmpty());
    EXPECT_TRUE(m.m_rows[2].strDesc.IsEmpty());
    EXPECT_EQ(m.m_wCurFunc, 2);
    m.OnNextFunc();  // past the last of the kind: the first again
    EXPECT_EQ(m.m_strFuncName, "one");
    ASSERT_TRUE(m.OnSaveFunc());
    EXPECT_EQ(FileTable(),
              (std::vector<std::string>{"126:one,a=1,b=2,c=3", "70:press", "126:two,d=4"}));
}

TEST_F(CtrlFuncsModelTest, EverySaveIsWrittenWithTheDescribedRowsInOrder) {
    theApp.m_iToolKind = kind::Dial;
    CCtrlFuncsModel m;
    m.OnInitDialog();
    New(m, "needle", {{"angle", "90"}});
    EXPECT_EQ(FileTable(), std::vector<std::string>{"90:needle,angle=90"});

    // Rows 1 and 3 without description: rows 2, 4 and 5 are the parameters, in that order.
    m.m_strFuncName = "needle2";
    m.m_rows[0] = {};
    m.m_rows[1] = {1, "speed", "fast"};
    m.m_rows[2] = {0, "", "ignored"};
    m.m_rows[3] = {0, "min", "0"};
    m.m_rows[4] = {0, "max", "100"};
    ASSERT_TRUE(m.OnSaveFunc());
    EXPECT_EQ(FileTable(), std::vector<std::string>{"90:needle2,speed=fast,min=0,max=100"});
    CCtrlFuncTable table;
    ASSERT_TRUE(table.LoadFuncInfo());
    EXPECT_EQ(table.m_arrFuncs[0].m_params[0].m_byType, 1);

    // A third save in the same run still reaches the file.
    m.m_strFuncName = "needle3";
    ASSERT_TRUE(m.OnSaveFunc());
    EXPECT_EQ(FileTable().at(0).substr(0, 10), "90:needle3");
}

TEST_F(CtrlFuncsModelTest, DeletionIsWrittenAndNeverAimsASaveAtAnotherRecord) {
    theApp.m_iToolKind = kind::Button;
    CCtrlFuncsModel m;
    m.OnInitDialog();
    New(m, "b1", {{"p", "1"}});
    m.OnKindChanged(FindCtrlKindPos(kind::EditBox));
    New(m, "e1");
    m.OnKindChanged(FindCtrlKindPos(kind::Button));
    ASSERT_EQ(m.m_strFuncName, "b1");

    ASSERT_TRUE(m.OnDeleteFunc());
    EXPECT_EQ(FileTable(), std::vector<std::string>{"80:e1"});
    // The only button function is gone: the name and the rows are empty.
    EXPECT_TRUE(m.m_strFuncName.IsEmpty());
    for (const auto& row : m.m_rows)
        EXPECT_TRUE(row.strDesc.IsEmpty());
    // The edit box function moved into the deleted position; a save must not overwrite it.
    m.m_strFuncName = "typed";
    EXPECT_FALSE(m.OnSaveFunc());
    EXPECT_EQ(Texts().back(), "请先新建或选择一个函数");
    EXPECT_EQ(FileTable(), std::vector<std::string>{"80:e1"});
    EXPECT_FALSE(m.OnDeleteFunc());
    EXPECT_EQ(m.m_table.m_nFuncCount, 1);
}

TEST_F(CtrlFuncsModelTest, TheTableHoldsAHundredRecords) {
    theApp.m_iToolKind = kind::Table;
    CCtrlFuncsModel m;
    m.OnInitDialog();
    for (int i = 0; i < CCtrlFuncTable::kMaxFuncs; ++i)
        New(m, ("f" + std::to_string(i)).c_str());
    EXPECT_EQ(m.m_table.m_nFuncCount, 100);
    m.m_strFuncName = "one too many";
    EXPECT_FALSE(m.OnNewFunc());
    EXPECT_EQ(Texts().back(), "函数表已满，最多可添加100个函数");
    EXPECT_EQ(m.m_table.m_nFuncCount, 100);
    EXPECT_EQ(m.m_wCurFunc, 99);
    EXPECT_EQ(FileTable().size(), 100u);

    // Before any record was shown or made there is nothing to save to.
    CCtrlFuncsModel fresh;
    fresh.m_strFuncName = "x";
    EXPECT_FALSE(fresh.OnSaveFunc());
    EXPECT_FALSE(fresh.OnNewFunc());  // and no kind to make one of
    EXPECT_EQ(Texts().back(), "请先选择控件类型");
}
