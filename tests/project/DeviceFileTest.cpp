// The profile file "device.dll": its exact bytes, old records without the mode fields, the
// list operations, and damaged or unwritable files that leave the list as it was.

#include <filesystem>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "project/DeviceFile.h"
#include "tests/project/ProjectTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The record of a profile after its object reference, with the modes flag.
void PutRecord(std::vector<BYTE>& out, const std::string& name, int w, int h, double pw, double ph,
               int bmp, int colors, int flash, int cmd) {
    PutString(out, name);
    PutInt(out, w);
    // Bit 0x4000 of the height says that the two mode fields follow the colour count. A height of
    // 480 (0x01E0) is therefore written as 0x41E0.
    PutInt(out, h | 0x4000);
    PutDouble(out, pw);
    PutDouble(out, ph);
    // The file has the bitmap flag before the colour count, while AddOrUpdateDevice takes the
    // count first. Swapping the two here would break the comparison with the saved bytes.
    PutInt(out, bmp);
    PutInt(out, colors);
    PutInt(out, flash);
    PutInt(out, cmd);
}

// The full tag stands only before the first object of a class: the new-class mark, the schema, the
// name's length and its ten letters without a closing zero. Later objects of the class refer back
// to it.
void PutClassTag(std::vector<BYTE>& out) {
    PutWord(out, 0xFFFF);
    PutWord(out, 1);
    PutWord(out, 10);
    const std::string name = "CDeviceObj";
    out.insert(out.end(), name.begin(), name.end());
}

// Two profiles as the designer writes them.
std::vector<BYTE> TwoProfiles() {
    std::vector<BYTE> bytes;
    PutWord(bytes, 2);
    PutClassTag(bytes);
    // The literal is split because a hex escape takes every hex digit after it, and "A" is one.
    // The bytes are what the UTF-8 name of the first profile must become in the file, so names are
    // not stored as UTF-8.
    PutRecord(bytes,
              "\xC6\xC1"
              "A",
              800, 480, 154.2, 85.9, 1, 65535, 1, 2);
    // The high bit marks a reference to a class already named, and the rest is its index. The
    // class took index 1 and the first profile index 2, which gives 0x8001.
    PutWord(bytes, 0x8001);
    PutRecord(bytes, "B", 320, 240, 0.5, 70.25, 0, 256, 0, 1);
    return bytes;
}

using DeviceFileTest = ProjectFolderTest;

}  // namespace

TEST_F(DeviceFileTest, SavedProfilesAreTheGoldenBytesAndReadBack) {
    CDeviceFile file;
    file.AddOrUpdateDevice(CString(u8"屏A"), 154.2, 85.9, 800, 480, 65535, 1, 1, 2);
    file.AddOrUpdateDevice("B", 0.5, 70.25, 320, 240, 256, 0, 0, 1);
    ASSERT_TRUE(file.SaveDevices());
    EXPECT_EQ(ReadBytes("device.dll"), TwoProfiles());

    CDeviceFile back;
    ASSERT_TRUE(back.LoadDevices());
    ASSERT_EQ(back.GetCount(), 2);
    double pw = 0, ph = 0;
    int w = 0, h = 0, colors = 0, bmp = 0, flash = 0, cmd = 0;
    ASSERT_TRUE(back.FindDevice(CString(u8"屏A"), pw, ph, w, h, colors, bmp, flash, cmd));
    // Exact comparison is right here: a double is stored with all its eight bytes, so 154.2 comes
    // back as the same value.
    EXPECT_EQ(pw, 154.2);
    EXPECT_EQ(ph, 85.9);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(colors, 65535);
    EXPECT_EQ(bmp, 1);
    EXPECT_EQ(flash, 1);
    EXPECT_EQ(cmd, 2);
    EXPECT_EQ(back.GetDeviceName(1), "B");
    // An index below zero or equal to the count gives an empty name instead of failing. As an
    // empty name can also be stored, the result alone does not tell a bad index from such a
    // profile.
    EXPECT_EQ(back.GetDeviceName(-1), "");
    EXPECT_EQ(back.GetDeviceName(2), "");
}

TEST_F(DeviceFileTest, OneProfileFileStartsWithTheClassNameAndEmptyNamesAreStored) {
    CDeviceFile file;
    file.AddOrUpdateDevice("", 1.0, 2.0, 3, 4, 64, 0, 0, 0);
    ASSERT_TRUE(file.SaveDevices());
    std::vector<BYTE> expected;
    PutWord(expected, 1);
    PutClassTag(expected);
    PutRecord(expected, "", 3, 4, 1.0, 2.0, 0, 64, 0, 0);
    EXPECT_EQ(ReadBytes("device.dll"), expected);
    CDeviceFile back;
    ASSERT_TRUE(back.LoadDevices());
    // The empty string is a key like the others and is found at row 0. Not found would be -1.
    EXPECT_EQ(back.FindDevice(""), 0);
}

TEST_F(DeviceFileTest, ARecordWithoutModesReadsAsModeZeroAndIsWrittenBackWithThem) {
    std::vector<BYTE> old;
    PutWord(old, 1);
    PutClassTag(old);
    PutString(old, "OLD");
    PutInt(old, 480);
    PutInt(old, 272);  // no 0x4000: the record ends after the colour count
    PutDouble(old, 95.0);
    PutDouble(old, 54.0);
    PutInt(old, 1);
    PutInt(old, 65535);
    WriteBytes("device.dll", old);

    CDeviceFile file;
    ASSERT_TRUE(file.LoadDevices());
    ASSERT_EQ(file.GetCount(), 1);
    const CDeviceObj* pDevice = file.m_arrDevices[0];
    EXPECT_EQ(pDevice->m_nLcdHeight, 272);
    EXPECT_EQ(pDevice->m_nColorNum, 65535);
    EXPECT_EQ(pDevice->m_iFlashPageMode, 0);
    EXPECT_EQ(pDevice->m_iCmdMode, 0);

    // Saving writes the newer form whatever form was read: the height becomes 272 | 0x4000 and two
    // zero mode fields follow, so the file grows by eight bytes.
    ASSERT_TRUE(file.SaveDevices());
    std::vector<BYTE> expected;
    PutWord(expected, 1);
    PutClassTag(expected);
    PutRecord(expected, "OLD", 480, 272, 95.0, 54.0, 1, 65535, 0, 0);
    EXPECT_EQ(ReadBytes("device.dll"), expected);
}

// Bit 14 carries the mode flag and bit 15 is dropped as well, so 16383 is the largest height that
// survives. 16384 comes back as 0, 16984 as 600 and 0x8005 as 5.
TEST_F(DeviceFileTest, HeightsKeepTheirLowFourteenBits) {
    struct Case {
        int nHeight;
        int nBack;
    };
    for (const Case& c :
         {Case{16383, 16383}, Case{16384, 0}, Case{16384 + 600, 600}, Case{0x8000 + 5, 5}}) {
        CDeviceFile file;
        file.AddOrUpdateDevice("H", 0, 0, 10, c.nHeight, 64, 0, 0, 0);
        ASSERT_TRUE(file.SaveDevices());
        CDeviceFile back;
        ASSERT_TRUE(back.LoadDevices());
        EXPECT_EQ(back.m_arrDevices[0]->m_nLcdHeight, c.nBack) << c.nHeight;
    }
}

TEST_F(DeviceFileTest, AMissingFileIsCreatedEmptyAndAnEmptyFileIsAnEmptyList) {
    ASSERT_FALSE(fs::exists(DataFile("device.dll")));
    CDeviceFile file;
    // Loading has a side effect: a missing file is created with no bytes, not even a count. The
    // second load then meets that empty file and must take it as an empty list, without a message.
    EXPECT_TRUE(file.LoadDevices());
    EXPECT_EQ(file.GetCount(), 0);
    ASSERT_TRUE(fs::exists(DataFile("device.dll")));
    EXPECT_EQ(fs::file_size(DataFile("device.dll")), 0u);
    EXPECT_TRUE(file.LoadDevices());
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(DeviceFileTest, UpdatesReplaceTheFirstOfANameAndDeletionAlwaysRewrites) {
    CDeviceFile file;
    file.AddOrUpdateDevice("A", 1, 1, 10, 10, 64, 1, 0, 0);
    file.AddOrUpdateDevice("B", 2, 2, 20, 20, 256, 0, 1, 1);
    file.AddOrUpdateDevice("A", 3, 3, 30, 30, 65535, 0, 1, 2);
    ASSERT_EQ(file.GetCount(), 2);
    EXPECT_EQ(file.m_arrDevices[0]->m_nLcdWidth, 30);
    EXPECT_EQ(file.m_arrDevices[0]->m_iCmdMode, 2);

    // Two profiles of one name (a file written elsewhere): lookups and deletion take the first.
    auto twin = std::make_unique<CDeviceObj>();
    // The twin goes into the array directly, because AddOrUpdateDevice would replace the existing
    // "B" by name. The array takes over ownership through the moved pointer.
    twin->m_strName = "B";
    twin->m_nLcdWidth = 99;
    file.m_arrDevices.Add(std::move(twin));
    double pw = -1, ph = -1;
    int w = -1, h = -1, colors = -1, bmp = -1, flash = -1, cmd = -1;
    ASSERT_TRUE(file.FindDevice("B", pw, ph, w, h, colors, bmp, flash, cmd));
    EXPECT_EQ(w, 20);
    // A name that no profile has leaves the outputs as they were.
    w = -7;
    // Names are compared with their letter case, so "b" does not find "B". The -7 shows that a
    // failed search writes no output.
    EXPECT_FALSE(file.FindDevice("b", pw, ph, w, h, colors, bmp, flash, cmd));
    EXPECT_EQ(w, -7);
    EXPECT_EQ(file.FindDevice("b"), -1);

    // One call removes one row. The first "B" goes, and the twin with width 99 moves up to row 1.
    ASSERT_TRUE(file.DeleteDevice("B"));
    ASSERT_EQ(file.GetCount(), 2);
    EXPECT_EQ(file.m_arrDevices[1]->m_nLcdWidth, 99);
    // Deleting a missing name removes nothing and still writes the file.
    fs::remove(DataFile("device.dll"));
    // The file was removed just before, so the two profiles read back can only come from this
    // call. Had it not written, LoadDevices would create an empty file and the count would be 0.
    ASSERT_TRUE(file.DeleteDevice("nobody"));
    CDeviceFile back;
    ASSERT_TRUE(back.LoadDevices());
    EXPECT_EQ(back.GetCount(), 2);
}

TEST_F(DeviceFileTest, DamagedFilesAreRefusedAndTheListStaysAsItWas) {
    const std::vector<BYTE> good = TwoProfiles();
    // The cuts start at one byte, since a file of no bytes is a valid empty list. They stop one
    // byte short of the full length, so even the last byte of the last field is required.
    std::vector<std::vector<BYTE>> damaged;
    // Every cut of a good file.
    for (size_t n = 1; n < good.size(); ++n)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // An unknown class name, another schema, a null entry, an entry repeated by reference.
    std::vector<BYTE> bad = good;
    // The name starts at byte 8, after the count, mark, schema and length words, so byte 17 is the
    // last of its ten letters. Byte 4 below is the low byte of the schema.
    bad[17] = 'X';
    damaged.push_back(bad);
    bad = good;
    bad[4] = 2;
    damaged.push_back(bad);
    bad.clear();
    // The count promises one profile, and the zero tag after it stands for a null object. A null
    // must not reach the list, as its users read through the pointers.
    PutWord(bad, 1);
    PutWord(bad, 0);
    damaged.push_back(bad);
    bad = good;
    // The 44 bytes dropped are the class reference (2), the name with its length byte (2), six
    // integers (24) and two doubles (16).
    bad.resize(good.size() - (2 + 2 + 6 * 4 + 2 * 8));  // drop "B"'s reference and record
    PutWord(bad, 2);  // the index of the first profile (the class took index 1)
    damaged.push_back(bad);
    // A count that the rest of the file cannot hold.
    bad = good;
    // The count becomes 0x7FFF, that is 32767 profiles, while the data still holds two.
    bad[0] = 0xFF;
    bad[1] = 0x7F;
    damaged.push_back(bad);

    for (size_t i = 0; i < damaged.size(); ++i) {
        WriteBytes("device.dll", damaged[i]);
        CDeviceFile file;
        // A profile already in the list shows that a load failing halfway adds nothing and clears
        // nothing: "kept" must still be the only row after each case.
        file.AddOrUpdateDevice("kept", 1, 1, 1, 1, 64, 0, 0, 0);
        const size_t nAsked = m_prompt.m_asked.size();
        EXPECT_FALSE(file.LoadDevices()) << "case " << i;
        ASSERT_EQ(file.GetCount(), 1) << "case " << i;
        EXPECT_EQ(file.GetDeviceName(0), "kept");
        EXPECT_EQ(m_prompt.m_asked.size(), nAsked + 1) << "case " << i;
    }
    EXPECT_EQ(Texts().back(), "设备配置文件已损坏，无法读取");
}

TEST_F(DeviceFileTest, AFolderThatCannotHoldTheFileIsReported) {
    WriteBytes("plain", {1});
    // The program folder is set to an ordinary file, so no path below it can be opened or created.
    // Loading and saving both fail with one message each, and the list in memory stays.
    theApp.m_strExeDir = CString::FromUtf8((m_dir.path() / "plain").string());
    CDeviceFile file;
    file.AddOrUpdateDevice("A", 1, 1, 1, 1, 64, 0, 0, 0);
    EXPECT_FALSE(file.LoadDevices());
    EXPECT_FALSE(file.SaveDevices());
    EXPECT_EQ(file.GetCount(), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"找不到配置文件", "找不到配置文件"}));
}
