// The new-project dialog's model: the profile shown and turned, the checks of OK in their
// order, the folder browser, and an application left alone until the project is made.

#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "project/DeviceFile.h"
#include "project/NewProjModel.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

class NewProjModelTest : public ProjectFolderTest {
protected:
    // This must run before OnInitDialog, which reads the file. The two profiles differ in each
    // value, so a field left over from the other one shows. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void SaveTwoProfiles() {
        CDeviceFile file;
        file.AddOrUpdateDevice("first", 154.0, 86.0, 800, 480, 65535, 1, 1, 2);
        file.AddOrUpdateDevice("second", 57.6, 43.2, 320, 240, 16777215, 0, 0, 1);
        ASSERT_TRUE(file.SaveDevices());
    }
};

}  // namespace

TEST_F(NewProjModelTest, WithoutProfilesTheDialogEndsAsCancelled) {
    CNewProjModel m;
    // FALSE tells the caller not to show the dialog. The reason has already been given by the one
    // message, so the caller need not add another.
    EXPECT_FALSE(m.OnInitDialog());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "请添加设备后再创建");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "设备配置表中没有添加任何设备");
}

TEST_F(NewProjModelTest, ProfilesAreShownAsChosenAndTurnedAndTheApplicationStaysAlone) {
    SaveTwoProfiles();
    // The application gets a screen size that neither profile has. If the dialog wrote its own
    // size there, in either orientation, 111 and 222 would be gone at the end.
    theApp.m_iScreenWidth = 111;
    theApp.m_iScreenHeight = 222;
    theApp.m_bVertScreen = 0;
    const int nBigPage = theApp.m_bBigPage;
    const int nLongCmd = theApp.m_bLongCmd;
    const int nDepth = theApp.m_iColorDepth;

    CNewProjModel m;
    ASSERT_TRUE(m.OnInitDialog());
    EXPECT_EQ(m.m_devices.m_arrNames.GetSize(), 2);
    EXPECT_EQ(m.m_strDevice, "first");
    EXPECT_EQ(m.m_nWidth, 800);
    EXPECT_EQ(m.m_nHeight, 480);
    EXPECT_EQ(m.m_strBitmap, CString(u8"支持"));
    EXPECT_EQ(m.m_iFlashPageMode, 1);
    EXPECT_EQ(m.m_iCmdMode, 2);

    // Turning swaps the pixel sizes and the physical sizes together: 800 by 480 becomes 480 by
    // 800, and 154.0 by 86.0 becomes 86.0 by 154.0.
    m.OnOrientationChanged(1);
    EXPECT_EQ(m.m_nWidth, 480);
    EXPECT_EQ(m.m_nHeight, 800);
    EXPECT_EQ(m.m_dPhyWidth, 86.0);
    EXPECT_EQ(m.m_dPhyHeight, 154.0);

    m.OnSelectDevice(1);  // still turned
    EXPECT_EQ(m.m_strDevice, "second");
    // The profile is stored as 320 by 240. The orientation chosen earlier is applied to the new
    // profile too, so it is shown as 240 by 320.
    EXPECT_EQ(m.m_nWidth, 240);
    EXPECT_EQ(m.m_nHeight, 320);
    EXPECT_EQ(m.m_nColorNum, 16777215);
    EXPECT_EQ(m.m_strBitmap, CString(u8"不支持"));
    EXPECT_EQ(m.m_iFlashPageMode, 0);
    EXPECT_EQ(m.m_iCmdMode, 1);
    // Going back to 0 gives the stored sizes again, so the swap depends on the orientation and
    // does not pile up over the choices made.
    m.OnOrientationChanged(0);
    EXPECT_EQ(m.m_nWidth, 320);
    EXPECT_EQ(m.m_dPhyWidth, 57.6);

    m.m_strProjName = "demo";
    m.m_strProjDir = "/tmp";
    ASSERT_TRUE(m.OnOK());
    CMainFrame::NewProjectValues values;
    // The values carry the sizes as shown, after turning, together with the orientation. Code that
    // uses them must not turn the sizes a second time.
    m.GetValues(&values);
    EXPECT_EQ(values.strDeviceName, "second");
    EXPECT_EQ(values.nWidth, 320);
    EXPECT_EQ(values.nHeight, 240);
    EXPECT_EQ(values.nColorNum, 16777215);
    EXPECT_EQ(values.dPhyHeight, 43.2);
    EXPECT_EQ(values.strFolder, "/tmp");
    EXPECT_EQ(values.strName, "demo");
    EXPECT_EQ(values.iOrientation, 0);
    EXPECT_EQ(values.iCmdMode, 1);

    // The dialog changes nothing outside itself: the project is made from its values.
    EXPECT_EQ(theApp.m_iScreenWidth, 111);
    EXPECT_EQ(theApp.m_iScreenHeight, 222);
    EXPECT_EQ(theApp.m_bVertScreen, 0);
    EXPECT_EQ(theApp.m_bBigPage, nBigPage);
    EXPECT_EQ(theApp.m_bLongCmd, nLongCmd);
    EXPECT_EQ(theApp.m_iColorDepth, nDepth);
}

TEST_F(NewProjModelTest, OkTellsWhatIsMissingInOrderAndRefusesPathsAsNames) {
    SaveTwoProfiles();
    struct Case {
        const char* device;
        const char* name;
        const char* dir;
        const char* message;  // null: accepted
    };
    // The first empty field in the order device, name, folder is the one reported, so the first
    // case names the device although all three are empty. The cases with separators fill in the
    // folder, and "x..y" shows that two dots are refused anywhere in the name.
    const Case cases[] = {
        {"", "", "", "请选择设备类型"},
        {"first", "", "", "请填写工程名称"},
        {"first", "demo", "", "请选择工程存放目录"},
        {"first", "a/b", "/tmp", "工程名称不能包含路径分隔符或“..”"},
        {"first", "a\\b", "/tmp", "工程名称不能包含路径分隔符或“..”"},
        {"first", "..", "/tmp", "工程名称不能包含路径分隔符或“..”"},
        {"first", "x..y", "/tmp", "工程名称不能包含路径分隔符或“..”"},
        {"first", "demo", "/tmp", nullptr},
    };
    for (const Case& c : cases) {
        CNewProjModel m;
        ASSERT_TRUE(m.OnInitDialog());
        // The fields are set after OnInitDialog, which has already chosen "first". Setting them
        // earlier would lose the empty device of the first case.
        m.m_strDevice = c.device;
        m.m_strProjName = c.name;
        m.m_strProjDir = c.dir;
        const size_t nAsked = m_prompt.m_asked.size();
        EXPECT_EQ(m.OnOK(), c.message == nullptr ? TRUE : FALSE) << c.name;
        if (c.message == nullptr) {
            EXPECT_EQ(m_prompt.m_asked.size(), nAsked);
            continue;
        }
        ASSERT_EQ(m_prompt.m_asked.size(), nAsked + 1) << c.name;
        EXPECT_EQ(m_prompt.m_asked.back().text, c.message);
        EXPECT_EQ(m_prompt.m_asked.back().caption, "提示");
        EXPECT_EQ(m.m_strProjName, c.name);  // the input stays
    }
}

TEST_F(NewProjModelTest, TheFolderBrowserFillsTheFolderOrEmptiesItWhenCancelled) {
    SaveTwoProfiles();
    CScriptedFileChooser chooser;
    CNewProjModel m;
    ASSERT_TRUE(m.OnInitDialog());
    // The answer has to be in place before OnBrowseFolder asks, and the chooser must live through
    // both calls.
    chooser.Answer("/home/user/projects");
    m.OnBrowseFolder();
    EXPECT_EQ(m.m_strProjDir, "/home/user/projects");
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_TRUE(chooser.m_asked[0].bFolder);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "工程存放路径选择");
    // Cancelling does not keep the folder chosen before: the field is emptied, and OnOK would then
    // ask for a folder again.
    chooser.Cancel();
    m.OnBrowseFolder();
    EXPECT_TRUE(m.m_strProjDir.IsEmpty());
}
