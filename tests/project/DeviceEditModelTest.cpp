// The profile editor's buttons on its fields: saving new and known names, choosing a name,
// "新建" copying the profile shown, deleting, and the colour box's positions.

#include <string>
#include <vector>

#include "project/DeviceEditModel.h"
#include "project/DeviceFile.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

using DeviceEditModelTest = ProjectFolderTest;

// The physical sizes come out as a tenth of the pixel sizes, so 800 by 480 gives 80.0 by 48.0.
// Only the fields are set: no row is chosen here, so the OnSave that follows has to find its
// profile by m_strName.
void Fill(CDeviceEditModel& m, const char* name, int nColorSel, int w, int h) {
    m.m_strName = name;
    m.m_iColorSel = nColorSel;
    m.m_nLcdWidth = w;
    m.m_nLcdHeight = h;
    m.m_dPhyWidth = w / 10.0;
    m.m_dPhyHeight = h / 10.0;
    m.m_bBitmap = 1;
    m.m_iCmdMode = 2;
    m.m_iFlashPageMode = 1;
}

}  // namespace

TEST_F(DeviceEditModelTest, SavingNewAndKnownNamesKeepsOneRowPerProfile) {
    CDeviceEditModel m;
    m.OnInitDialog();
    EXPECT_TRUE(m.m_arrNames.IsEmpty());
    EXPECT_EQ(m.m_iNameSel, -1);
    EXPECT_EQ(m.m_iColorSel, -1);

    // Colour position 3 is stored as the count 65535, 4 as 16777215 and 0 as 64. The model holds
    // the position and the file holds the count.
    Fill(m, "A", 3, 800, 480);
    ASSERT_TRUE(m.OnSave());
    const std::vector<BYTE> bytes = ReadBytes("device.dll");
    // Low byte first: one profile, the 0xFFFF mark of a class named for the first time, schema 1,
    // and 10 as the length of the class name that follows.
    const std::vector<BYTE> head{0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00};
    // This has to stop the test on a short file, because the next check takes begin() + 8.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8), head);

    Fill(m, "A", 4, 1024, 600);  // the same name again: its values change
    ASSERT_TRUE(m.OnSave());
    Fill(m, "B", 0, 240, 128);
    ASSERT_TRUE(m.OnSave());
    EXPECT_EQ(m.m_arrNames.GetSize(), 2);
    EXPECT_EQ(m.m_arrNames[1], "B");

    CDeviceFile file;
    ASSERT_TRUE(file.LoadDevices());
    ASSERT_EQ(file.GetCount(), 2);
    // Three saves leave two rows. The second save of "A" changed row 0 in place, so its width is
    // 1024 and not 800, and "B" was appended after it.
    EXPECT_EQ(file.m_arrDevices[0]->m_nLcdWidth, 1024);
    EXPECT_EQ(file.m_arrDevices[0]->m_nColorNum, 16777215);
    EXPECT_EQ(file.m_arrDevices[1]->m_nColorNum, 64);
    EXPECT_EQ(file.m_arrDevices[1]->m_iCmdMode, 2);
    EXPECT_EQ(file.m_arrDevices[1]->m_iFlashPageMode, 1);

    // A count typed into the colour box is no position: it is stored as 0.
    Fill(m, "C", -1, 1, 1);
    ASSERT_TRUE(m.OnSave());
    CDeviceFile again;
    ASSERT_TRUE(again.LoadDevices());
    EXPECT_EQ(again.m_arrDevices[2]->m_nColorNum, 0);
}

TEST_F(DeviceEditModelTest, ChoosingANameShowsItAndTheColourPositionOfItsCount) {
    struct Case {
        int nColorNum;
        int nPosition;  // -1: the colour box keeps what it showed
    };
    // Two counts can share a position: 262143 and 262144 both show 2, 65535 and 65536 both show 3.
    // The counts 8 and 1000 belong to no position, so the box is left alone.
    const Case cases[] = {{64, 0},    {256, 1},      {262143, 2},   {262144, 2}, {65535, 3},
                          {65536, 3}, {16777215, 4}, {16777216, 4}, {8, -1},     {1000, -1}};
    {
        // The profiles are saved before the model opens, since the model takes its names from the
        // file. Each profile is named by its count, which keeps the names distinct and the rows in
        // the order of the cases.
        CDeviceFile file;
        for (const Case& c : cases)
            file.AddOrUpdateDevice(CString(std::to_string(c.nColorNum).c_str()), 1.5, 2.5, 10, 20,
                                   c.nColorNum, 1, 1, 2);
        ASSERT_TRUE(file.SaveDevices());
    }
    CDeviceEditModel m;
    m.OnInitDialog();
    ASSERT_EQ(m.m_arrNames.GetSize(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < m.m_arrNames.GetSize(); ++i) {
        // The position is set back to 1 before each choice, so a count without a position must
        // still show 1 and not the result of the row before.
        m.m_iColorSel = 1;
        m.OnSelectName(i);
        const int nExpected = cases[i].nPosition < 0 ? 1 : cases[i].nPosition;
        EXPECT_EQ(m.m_iColorSel, nExpected) << cases[i].nColorNum;
        EXPECT_EQ(m.m_iNameSel, i);
        EXPECT_EQ(m.m_strName, m.m_arrNames[i]);
    }
    EXPECT_EQ(m.m_nLcdHeight, 20);
    EXPECT_EQ(m.m_dPhyWidth, 1.5);
    EXPECT_EQ(m.m_bBitmap, 1);
    EXPECT_EQ(m.m_iCmdMode, 2);
    EXPECT_EQ(m.m_iFlashPageMode, 1);
}

TEST_F(DeviceEditModelTest, NewCopiesTheProfileShownAndDeleteRewritesTheFile) {
    CDeviceEditModel m;
    m.OnInitDialog();
    Fill(m, "A", 2, 800, 480);
    ASSERT_TRUE(m.OnSave());
    Fill(m, "B", 1, 320, 240);
    ASSERT_TRUE(m.OnSave());
    // OnNew works on the values shown, so row 0 is chosen first. Without this the fields would
    // still hold the 320 by 240 of "B".
    m.OnSelectName(0);

    m.OnNew();
    EXPECT_TRUE(m.m_strName.IsEmpty());
    EXPECT_EQ(m.m_iColorSel, -1);
    EXPECT_EQ(m.m_iNameSel, -1);
    EXPECT_EQ(m.m_nLcdWidth, 800);  // the other values stay
    m.m_strName = "A2";
    m.m_iColorSel = 2;
    // The colour position had to be chosen again, because OnNew cleared it to -1, which would be
    // stored as 0. The rows are now "A", "B", "A2".
    ASSERT_TRUE(m.OnSave());

    m.OnSelectName(1);  // "B"
    // Removing row 1 moves "A2" from row 2 to row 1, and the selection goes to row 0.
    ASSERT_TRUE(m.OnDelete());
    EXPECT_EQ(m.m_arrNames.GetSize(), 2);
    EXPECT_EQ(m.m_arrNames[1], "A2");
    EXPECT_EQ(m.m_iNameSel, 0);
    EXPECT_EQ(m.m_strName, "A");
    EXPECT_EQ(m.m_nLcdWidth, 320);  // selected without showing its values

    CDeviceFile file;
    ASSERT_TRUE(file.LoadDevices());
    ASSERT_EQ(file.GetCount(), 2);
    EXPECT_EQ(file.GetDeviceName(1), "A2");
    EXPECT_EQ(file.m_arrDevices[1]->m_nLcdWidth, 800);

    // A typed name that no row has takes no other row with it.
    m.m_strName = "nobody";
    // The result is TRUE although nothing was removed, so it tells of the file being written and
    // not of a row being found.
    ASSERT_TRUE(m.OnDelete());
    EXPECT_EQ(m.m_arrNames.GetSize(), 2);
}
