// The new-page dialogs' models: the page file name rule, the checks of OK (empty, not a plain
// name, a page of the project whatever its letter case) and the standalone page's profile.

#include <string>
#include <vector>

#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "project/DeviceFile.h"
#include "project/NewPageModel.h"
#include "project/NewPageModel2.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

using NewPageModelTest = ProjectFolderTest;

// A project page list that frees its entries.
struct PageList {
    CObArray arr;
    // The array holds plain pointers made with new here, so the list owns them and must outlive
    // each OnOK call that reads the array.
    explicit PageList(std::initializer_list<const char*> names) {
        for (const char* name : names)
            arr.Add(new CDocObj(CString(name), 0, 1));
    }
    ~PageList() { project::FreePageList(arr); }
};

}  // namespace

TEST(NewPageFileName, EndsInPgsOnce) {
    // Only the spellings ".pgs" and ".PGS" count as the ending. A mixed one such as ".Pgs" is
    // taken as part of the name and gets another ending, and so is ".2" in "page.2".
    const std::pair<const char*, const char*> cases[] = {
        {"main", "main.pgs"},         {"main.pgs", "main.pgs"}, {"main.PGS", "main.PGS"},
        {"main.Pgs", "main.Pgs.pgs"}, {"page.2", "page.2.pgs"}, {".pgs", ".pgs"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(CNewPageModel::MakeFileName(name), file) << name;
}

TEST_F(NewPageModelTest, OkRefusesEmptyPathLikeAndDuplicateNames) {
    PageList pages{"one.pgs", "Main.pgs"};
    struct Case {
        const char* typed;
        const char* message;  // null: accepted
        const char* caption;
        const char* file;
    };
    // Duplicates are looked for with the ending added and letter case ignored: "MAIN" becomes
    // "MAIN.pgs" and meets "Main.pgs". "one.Pgs" becomes "one.Pgs.pgs", which no page has, so it
    // passes.
    const Case cases[] = {
        {"", "页面名称不能为空", "请填写页面名称", ""},
        {"../x", "页面名称不能包含路径分隔符或“..”", "提示", ""},
        {"sub/x", "页面名称不能包含路径分隔符或“..”", "提示", ""},
        {"sub\\x", "页面名称不能包含路径分隔符或“..”", "提示", ""},
        {"C:x", "页面名称不能包含路径分隔符或“..”", "提示", ""},
        {"one", "页面名称不能重复", "液晶屏", ""},
        {"MAIN", "页面名称不能重复", "液晶屏", ""},
        {"main.PGS", "页面名称不能重复", "液晶屏", ""},
        {"two", nullptr, nullptr, "two.pgs"},
        {"one.Pgs", nullptr, nullptr, "one.Pgs.pgs"},
    };
    for (const Case& c : cases) {
        // Each case needs a new model, because an accepted OnOK replaces the typed name with the
        // file name.
        CNewPageModel m;
        m.m_strPageName = c.typed;
        const size_t nAsked = m_prompt.m_asked.size();
        const BOOL bOk = m.OnOK(pages.arr);
        if (c.message == nullptr) {
            EXPECT_TRUE(bOk) << c.typed;
            EXPECT_EQ(m.m_strPageName, c.file);
            EXPECT_EQ(m_prompt.m_asked.size(), nAsked);
            continue;
        }
        EXPECT_FALSE(bOk) << c.typed;
        // A refused name stays as typed, without the ending, so that it can be corrected in the
        // dialog.
        EXPECT_EQ(m.m_strPageName, c.typed);
        ASSERT_EQ(m_prompt.m_asked.size(), nAsked + 1) << c.typed;
        EXPECT_EQ(m_prompt.m_asked.back().text, c.message);
        EXPECT_EQ(m_prompt.m_asked.back().caption, c.caption);
    }
}

TEST_F(NewPageModelTest, StandalonePageTakesTheChosenProfile) {
    {
        // No profile file has been saved at this point, so the list is empty and the dialog must
        // not open. The block ends this model before the profiles are written for the next one.
        CNewPageModel2 m;
        EXPECT_FALSE(m.OnInitDialog());
        EXPECT_EQ(Texts(), std::vector<std::string>{"请添加设备后再创建"});
    }
    {
        CDeviceFile file;
        file.AddOrUpdateDevice("first", 95.0, 54.0, 480, 272, 65535, 1, 0, 0);
        file.AddOrUpdateDevice("second", 40.0, 20.0, 240, 128, 256, 0, 1, 2);
        ASSERT_TRUE(file.SaveDevices());
    }
    CNewPageModel2 m;
    ASSERT_TRUE(m.OnInitDialog());
    EXPECT_EQ(m.m_strDevice, "first");
    EXPECT_EQ(m.m_nWidth, 480);
    EXPECT_EQ(m.m_strBitmap, CString(u8"支持"));
    // Choosing a row replaces all the profile's values together. The stored bitmap flag 0 is shown
    // as text, which is also the form handed on by GetValues.
    m.OnSelectDevice(1);
    EXPECT_EQ(m.m_strDevice, "second");
    EXPECT_EQ(m.m_nWidth, 240);
    EXPECT_EQ(m.m_nHeight, 128);
    EXPECT_EQ(m.m_dPhyWidth, 40.0);
    EXPECT_EQ(m.m_nColorNum, 256);
    EXPECT_EQ(m.m_strBitmap, CString(u8"不支持"));

    m_prompt.m_asked.clear();
    EXPECT_FALSE(m.OnOK());
    EXPECT_EQ(Texts(), std::vector<std::string>{"请填写页面名称"});
    // One field is left wanting at a time: first the page name, then the device, then a name with
    // a separator. Each refusal therefore has one possible cause.
    m.m_strDevice.Empty();
    m.m_strPageName = "solo";
    EXPECT_FALSE(m.OnOK());
    EXPECT_EQ(Texts().back(), "请选择设备类型");
    m.m_strDevice = "second";
    m.m_strPageName = "a/b";
    EXPECT_FALSE(m.OnOK());
    m.m_strPageName = "solo";
    // A standalone page belongs to no project, so OnOK takes no page list and has nothing to
    // compare for duplicates. The ending is still added.
    ASSERT_TRUE(m.OnOK());
    EXPECT_EQ(m.m_strPageName, "solo.pgs");

    CMainFrame::NewProjectValues values;
    // GetValues is read after OnOK has succeeded, as only then does the name carry its ending.
    m.GetValues(&values);
    EXPECT_EQ(values.strName, "solo.pgs");
    EXPECT_EQ(values.strDeviceName, "second");
    EXPECT_EQ(values.strBmpSupport, CString(u8"不支持"));
    EXPECT_EQ(values.nWidth, 240);
    EXPECT_EQ(values.dPhyHeight, 20.0);
}
