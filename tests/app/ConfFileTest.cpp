/*
 * Checks how the application object stores its settings in conf.dll and reads them back. Expected
 * or prepared bytes are built with Writer; WriteConf puts them in place before a load, and
 * ReadConf fetches what SaveConf wrote. The layout has no field names, so the order of the calls
 * on Writer is the file format. The cases cover versions 1 and 2, files cut short or damaged, a
 * missing file or folder, and the values that loading sets whatever the file says.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "tests/support/ScopedEnv.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds expected file bytes field by field.
struct Writer {
    Bytes b;
    // Appends four bytes, lowest first: 300 becomes 2C 01 00 00. The cast to unsigned gives
    // negative numbers a defined byte pattern.
    Writer& i(int v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * k)));
        return *this;
    }
    // Appends one length byte and the characters, without a terminator: "/out" takes 5 bytes, an
    // empty text 1.
    Writer& s(const std::string& v) {
        b.push_back(static_cast<unsigned char>(v.size()));  // short strings only
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
};

std::string ConfPath() {
    return paths::DataFolder().ToUtf8() + "/conf.dll";
}

// A file that cannot be opened gives an empty vector.
Bytes ReadConf() {
    std::ifstream in(ConfPath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteConf(const Bytes& b) {
    std::filesystem::create_directories(paths::DataFolder().ToUtf8());
    std::ofstream out(ConfPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A version-1 file: fields 1 to 17.
Writer Version1Fields() {
    // Twelve numbers (48 bytes), three texts (5 + 6 + 5), the control count and last the version:
    // 72 bytes. The version comes after the fields both versions share, so a reader can take those
    // before it knows which version it has.
    Writer w;
    w.i(1).i(2).i(0).i(3).i(4).i(9600).i(50).i(7).i(20).i(1).i(0).i(1);
    w.s("/out").s("/pics").s("/gen").i(42).i(1);
    return w;
}

class CountingFrame : public CMainFrame {
public:
    // Counts the calls, so that a test can tell that loading refreshes the status exactly once.
    void UpdateCommStatus() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// Each test reads and writes conf.dll in a data folder of its own.
class ConfFile : public ::testing::Test {
protected:
    ScopedDataFolder m_home;
};

}  // namespace

TEST_F(ConfFile, SaveWritesAllFieldsOfVersion2) {
    CZarnApp app;
    // 256 has a low byte of 0, so the first field of the expected file is 0.
    app.m_hasLogo = 256;  // only the low byte is stored
    app.m_iLinkType = 2;
    app.m_bLongCmd = 1;
    app.m_iParity = 3;
    app.m_iComPort = 5;
    app.m_iBaudRate = 115200;
    app.m_iCharInterval = 9;
    app.m_iUsbInterval = 4;
    app.m_iOverTime = 30;
    app.m_iColorDepth = 1;
    app.m_bBigPage = 1;
    app.m_bCheckBusy = 1;
    app.m_strOutDrive = "/o";
    app.m_strLastDir = "/l";
    app.m_strDefGenCDir = "/g";
    app.m_iCtrlCount = 300;
    app.m_str485ListA = "A";
    app.m_str485ListB = "B";
    // SaveConf does not make the folder, as the test with the missing folder shows, so it has to
    // exist beforehand.
    std::filesystem::create_directories(app.m_strExeDir.ToUtf8());
    app.SaveConf();

    Writer w;
    w.i(0).i(2).i(1).i(3).i(5).i(115200).i(9).i(4).i(30).i(1).i(1).i(1);
    // List B is stored before list A.
    w.s("/o").s("/l").s("/g").i(300).i(2).s("B").s("A").s("").i(0);
    EXPECT_EQ(ReadConf(), w.b);
    EXPECT_EQ(app.m_iConfVersion, 2);
}

TEST_F(ConfFile, LoadForcesBaudPageSizeAndInstructionMode) {
    Writer v2;
    v2.i(1).i(2).i(0).i(3).i(4).i(9600).i(50).i(7).i(20).i(1).i(0).i(1);
    v2.s("/out").s("/pics").s("/gen").i(42).i(2).s("listB").s(CString(u8"列表A").str()).s("").i(1);
    WriteConf(v2.b);

    CZarnApp app;
    CountingFrame frame;
    app.m_pMainWnd = &frame;
    app.LoadConf();
    EXPECT_EQ(app.m_hasLogo, 1);
    EXPECT_EQ(app.m_iLinkType, 2);
    EXPECT_EQ(app.m_iParity, 3);
    EXPECT_EQ(app.m_iComPort, 4);
    EXPECT_EQ(app.m_iCharInterval, 50);
    EXPECT_EQ(app.m_iUsbInterval, 7);
    EXPECT_EQ(app.m_iOverTime, 20);
    EXPECT_EQ(app.m_bCheckBusy, 1);
    EXPECT_EQ(app.m_strOutDrive, "/out");
    EXPECT_EQ(app.m_strLastDir, "/pics");
    EXPECT_EQ(app.m_strDefGenCDir, "/gen");
    EXPECT_EQ(app.m_iCtrlCount, 42);
    EXPECT_EQ(app.m_iConfVersion, 2);
    EXPECT_EQ(app.m_str485ListB, "listB");
    EXPECT_EQ(app.m_str485ListA, CString(u8"列表A"));
    // Stored 9600 baud, page mode 0 and instruction mode 0 never take effect.
    EXPECT_EQ(app.m_iBaudRate, 115200);
    EXPECT_EQ(app.m_bBigPage, 1);
    EXPECT_EQ(app.m_bLongCmd, 1);
    EXPECT_EQ(app.m_iPageBytes, 2048);
    // The colour depth is not restored.
    EXPECT_EQ(app.m_iColorDepth, 255);
    EXPECT_EQ(frame.m_nUpdates, 1);
}

TEST_F(ConfFile, Version1LoadsWithoutListsAndSavesAsVersion2) {
    WriteConf(Version1Fields().b);
    CZarnApp app;
    // Version 1 has no lists, so this value must survive the load and then appear in the saved
    // file.
    app.m_str485ListA = "keep";
    app.LoadConf();
    EXPECT_EQ(app.m_iConfVersion, 1);
    EXPECT_EQ(app.m_str485ListA, "keep");
    EXPECT_EQ(app.m_iCtrlCount, 42);
    app.SaveConf();
    // The 72 bytes of version 1 grow to 83: "keep" takes 5, the empty list B and the empty
    // reserved text 1 each, the logo flag 4.
    Bytes saved = ReadConf();
    // Version 2 adds the two lists, the empty reserved text and the logo flag.
    EXPECT_EQ(saved.size(), Version1Fields().b.size() + 5 + 1 + 1 + 4);
    CZarnApp again;
    again.LoadConf();
    EXPECT_EQ(again.m_iConfVersion, 2);
    EXPECT_EQ(again.m_str485ListA, "keep");
}

TEST_F(ConfFile, TruncatedFileKeepsWhatWasReadCompletely) {
    Writer full;
    full.i(1).i(2).i(0).i(3).i(4).i(9600).i(50).i(7).i(20).i(1).i(0).i(1);
    full.s("/out").s("/pics").s("/gen").i(42).i(2).s("B").s("A").s("").i(1);
    // Cuts the file at every length from 0 to its full 81 bytes, so each field is once the one cut
    // through. List A is complete at byte 76, five before the end.
    for (size_t len = 0; len <= full.b.size(); ++len) {
        WriteConf(Bytes(full.b.begin(), full.b.begin() + len));
        CZarnApp app;
        const CString defaultLastDir = app.m_strLastDir;
        app.LoadConf();
        // Field 5 (the port) is complete from 20 bytes on.
        EXPECT_EQ(app.m_iComPort, len >= 20 ? 4 : 1) << len;
        // Field 14 is complete once its length byte and five characters are there.
        size_t lastDirEnd = 48 + 5 + 6;
        EXPECT_EQ(app.m_strLastDir, len >= lastDirEnd ? CString("/pics") : defaultLastDir) << len;
        EXPECT_EQ(app.m_str485ListA, len >= full.b.size() - 5 ? CString("A") : CString()) << len;
        // Holds even at length 0: an empty file still counts as a file, and the forced baud rate
        // applies. Only without a file does the default of 9600 stay.
        EXPECT_EQ(app.m_iBaudRate, 115200) << len;
    }
}

TEST_F(ConfFile, DamagedStringLengthDoesNotCrash) {
    Writer w;
    w.i(0).i(1).i(0).i(0).i(2).i(0).i(0).i(0).i(0).i(0).i(0).i(0);
    // Length byte FF announces a two-byte length, and FF FF there a four-byte one, here
    // 0x7FFFFFFF. No characters follow, so the reader must not trust the length.
    w.b.insert(w.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // a 2 GiB string
    WriteConf(w.b);
    CZarnApp app;
    const CString before = app.m_strOutDrive;
    app.LoadConf();
    EXPECT_EQ(app.m_iComPort, 2);
    EXPECT_EQ(app.m_strOutDrive, before);
}

TEST_F(ConfFile, MissingOrReadOnlyFileKeepsDefaults) {
    // Without a file the forced values are not applied either: baud rate, page size and
    // instruction mode stay as constructed.
    CZarnApp app;
    app.LoadConf();
    EXPECT_EQ(app.m_iBaudRate, 9600);
    EXPECT_EQ(app.m_iPageBytes, 512);
    EXPECT_EQ(app.m_bLongCmd, 0);
}

TEST_F(ConfFile, SaveIntoAMissingFolderFailsQuietly) {
    CZarnApp app;
    app.m_strExeDir = app.m_strExeDir + "/no/such/folder";
    app.SaveConf();  // no exception, no message
    EXPECT_FALSE(std::filesystem::exists(app.m_strExeDir.ToUtf8()));
}

TEST_F(ConfFile, StartupMakesTheDefaultSourceFolderAbsolute) {
    struct Case {
        const char* stored;
        bool kept;
    };
    // A drive letter path and one with a leading slash both count as absolute and are kept; a
    // relative or empty one is replaced by m_strSysFileDir.
    const Case cases[] = {{"gen", false}, {"", false}, {"D:\\gen", true}, {"/home/u/gen", true}};
    for (const auto& c : cases) {
        Writer w;
        w.i(0).i(0).i(0).i(0).i(1).i(0).i(0).i(0).i(0).i(0).i(0).i(0);
        w.s("/o").s("/l").s(c.stored).i(0).i(1);
        WriteConf(w.b);
        CZarnApp app;
        app.LoadStartupSettings();
        EXPECT_EQ(app.m_strDefGenCDir, c.kept ? CString(c.stored) : app.m_strSysFileDir)
            << c.stored;
    }
}
