/*
 * Checks how CZarnApp loads a project's config.properties, turns its key=value; entries into
 * members and writes changed values back. The fixture puts a text into a temporary folder and has
 * the application parse it; the tests then compare members, the m_arrConfig pairs, the bytes of
 * the file and the calls that reached the frame. One application object serves a whole test, so a
 * second load also shows whether values of the first one survive. Editing needs a load first,
 * because SetConfigValue writes nothing until settings are there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "platform/core/Prompt.h"
#include "tests/document/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// Eight pairs, then the param_config=end; entry that stops the parse and is not counted in
// m_arrConfig. Tests compare the file with this byte for byte, so the order, the CR LF pairs and
// the missing line end after the last entry all matter.
const std::string kDefaultText =
    "genCDir=/gen/;\r\nwinShowFirstPage=main.pgs;\r\nm_hasLogo=1;\r\ncpuBytesDir=D:\\;\r\n"
    "m_bKeyboardType=0;\r\nm_iFontTypeDown=7;\r\niBoundRateArr=1;\r\nm_iBootVer=15;\r\n"
    "param_config=end;";

// The overrides do not call CMainFrame; they only record, so a test can tell how often a load
// notified the window.
class RecordingFrame : public CMainFrame {
public:
    void UpdateCommStatus() override { ++m_nCommStatus; }
    void OnBaudTablesChanged() override { ++m_nTablesChanged; }
    // Keeps the rates themselves, so a test sees the value passed as well as the number of calls.
    void OnCustomBaudRate(int nRate) override { m_customRates.push_back(nRate); }
    void RefreshPageBar() override { ++m_nBarRefreshes; }

    int m_nCommStatus = 0;
    int m_nTablesChanged = 0;
    int m_nBarRefreshes = 0;
    std::vector<int> m_customRates;
};

class ConfigProperties : public ::testing::Test {
protected:
    // The application finds the file through the project folder of its main window, so both must
    // be linked before the first load. m_strDefGenCDir has to agree with the genCDir value in
    // kDefaultText.
    void SetUp() override {
        m_frame.m_strProjDir = m_dir.path().c_str();
        m_app.m_pMainWnd = &m_frame;
        m_app.m_strDefGenCDir = "/gen/";
    }

    std::string Path() const { return m_dir.file("config.properties"); }
    std::string FileText() const { return ReadBytes(Path()); }
    // Replaces the whole file and parses it into the same m_app. A second call in one test acts
    // like opening another project.
    void Load(const std::string& text) {
        WriteBytes(Path(), text);
        m_app.LoadConfigProperties();
    }

    // The order of these members matters: they are destroyed in reverse, so m_app goes before the
    // frame its m_pMainWnd points to, and the folder goes last.
    TempDir m_dir;
    RecordingFrame m_frame;
    CZarnApp m_app;
};

}  // namespace

TEST_F(ConfigProperties, MissingFileIsCreatedWithTheDefaultText) {
    m_app.LoadConfigProperties();
    EXPECT_EQ(FileText(), kDefaultText);
    EXPECT_EQ(m_app.m_strGenCDir, "/gen/");
    EXPECT_EQ(m_app.m_strFirstPage, "main.pgs");
    EXPECT_EQ(m_app.m_strCpuBytesDir, "D:\\");
    EXPECT_EQ(m_app.m_hasLogo, 1);
    EXPECT_EQ(m_app.m_iBootVer, 15);
    // Comes from iBoundRateArr=1, whose lowest bit is this flag.
    EXPECT_EQ(m_app.m_bBaudTableB, 1);
    EXPECT_EQ(m_app.m_iFontTypeDown, 7);
    EXPECT_EQ(m_app.m_bKeyboardType, 0);
    // The default text has no key for this rate or for the page alignment, so 9600 and 512 are
    // what absent keys give.
    EXPECT_EQ(m_app.m_485BaudRate, 9600);
    EXPECT_EQ(m_app.m_iPageAlign, 512);
    EXPECT_EQ(m_app.m_arrConfig.GetSize(), 8);
    EXPECT_EQ(m_frame.m_nTablesChanged, 1);
}

TEST_F(ConfigProperties, NoProjectFolderNoFile) {
    m_frame.m_strProjDir.Empty();
    m_app.LoadConfigProperties();
    EXPECT_TRUE(m_app.m_arrConfig.IsEmpty());
    // With an empty folder the path could shrink to a bare file name, so the working directory is
    // checked for a stray file.
    EXPECT_FALSE(std::filesystem::exists("config.properties"));
}

TEST_F(ConfigProperties, EmptyFileReceivesTheDefaultText) {
    // Zero bytes count as a missing file. A file with any content is kept, even when it yields no
    // pairs.
    Load("");
    EXPECT_EQ(FileText(), kDefaultText);
    EXPECT_EQ(m_app.GetConfigValue("m_iBootVer"), "15");
}

TEST_F(ConfigProperties, KeysSetTheirMembers) {
    // get returns one or two members as a single number. Where two are packed, the first is
    // multiplied by 10: a keyboard byte of 128 and a screen value of 2 give 1282.
    struct Case {
        const char* text;
        const char* what;
        long long (*get)(const CZarnApp&);
        long long expected;
    };
    // Numbers are cut to the width of their member: 274 is 0x112 and leaves 18, 257 leaves 1, and
    // 70000 leaves 4464 in 16 bits. The font type is clamped to 2147483647 instead. Reading stops
    // at the first character that is no digit, so 12abc gives 12. The keyboard value is a signed
    // byte: -128 is 0x80, whose top two bits give a screen value of 2, and 67 is 0x43 with top
    // bits of 1.
    const Case cases[] = {
        {"m_hasLogo=0;", "logo off", [](const CZarnApp& a) -> long long { return a.m_hasLogo; }, 0},
        {"m_hasLogo=2;", "logo other", [](const CZarnApp& a) -> long long { return a.m_hasLogo; },
         1},
        {"", "logo absent", [](const CZarnApp& a) -> long long { return a.m_hasLogo; }, 1},
        {"m_iBootVer=;", "boot empty", [](const CZarnApp& a) -> long long { return a.m_iBootVer; },
         10},
        {"m_iBootVer=12abc;", "boot trailing text",
         [](const CZarnApp& a) -> long long { return a.m_iBootVer; }, 12},
        {"m_bSeriCmdO=1;", "old commands",
         [](const CZarnApp& a) -> long long { return a.m_iPageAlign; }, 128},
        {"m_bSeriCmdO=2;", "old commands other",
         [](const CZarnApp& a) -> long long { return a.m_iPageAlign * 10 + a.m_bSeriCmdO; }, 5120},
        {"iBoundRateArr=16;", "keep flash pos",
         [](const CZarnApp& a) -> long long {
             // Bit 4 of iBoundRateArr is the first flag and bit 0 the second, so 16 packs to 10
             // and 17 to 11.
             return a.m_bKeepImportFlashPos * 10 + a.m_bBaudTableB;
         },
         10},
        {"iBoundRateArr=17;", "table B and keep",
         [](const CZarnApp& a) -> long long {
             return a.m_bKeepImportFlashPos * 10 + a.m_bBaudTableB;
         },
         11},
        {"m_bKeyboardType=-128;", "keyboard signed",
         [](const CZarnApp& a) -> long long { return a.m_bKeyboardType * 10 + a.m_bVertScreen; },
         1282},
        {"m_bKeyboardType=67;", "keyboard vertical",
         [](const CZarnApp& a) -> long long { return a.m_bKeyboardType * 10 + a.m_bVertScreen; },
         671},
        {"m_bTouchType=274;", "touch low byte",
         [](const CZarnApp& a) -> long long { return a.m_bTouchType; }, 18},
        {"m_bCommType=2;", "comm", [](const CZarnApp& a) -> long long { return a.m_bCommType; }, 2},
        {"m_bRTC_Di=17;", "rtc", [](const CZarnApp& a) -> long long { return a.m_bRTC_Di; }, 17},
        {"iTimeOutSec=70000;", "time-out 16 bits",
         [](const CZarnApp& a) -> long long { return a.m_iTimeOutSec; }, 70000 & 0xFFFF},
        {"isSuperUser=1;", "super user",
         [](const CZarnApp& a) -> long long { return a.m_bSuperUser; }, 1},
        {"isSuperUser=yes;", "super user other",
         [](const CZarnApp& a) -> long long { return a.m_bSuperUser; }, 0},
        {"m_485BaudRate=19200;", "485",
         [](const CZarnApp& a) -> long long { return a.m_485BaudRate; }, 19200},
        {"m_key3Func=257;", "key 3", [](const CZarnApp& a) -> long long { return a.m_key3Func; },
         1},
        {"m_key7Func=5;", "key 7", [](const CZarnApp& a) -> long long { return a.m_key7Func; }, 5},
        {"m_iFontTypeDown=135;", "font type",
         [](const CZarnApp& a) -> long long { return a.m_iFontTypeDown; }, 135},
        {"m_iFontTypeDown=99999999999999;", "font type clamped",
         [](const CZarnApp& a) -> long long { return a.m_iFontTypeDown; }, 2147483647},
        {"m_iBootVer= -3;", "boot negative",
         [](const CZarnApp& a) -> long long { return a.m_iBootVer; }, -3},
    };
    for (const Case& c : cases) {
        // The cases share one application, so each expected value must hold whatever the case
        // before left behind. The case with empty text still writes a line end and the terminator,
        // which keeps the default text from being put in its place.
        Load(c.text + "\r\nparam_config=end;"s);
        EXPECT_EQ(c.get(m_app), c.expected) << c.what;
    }
}

TEST_F(ConfigProperties, TextKeysAndTheirDefaults) {
    Load(
        "genCDir=/src;\r\nwinShowFirstPage=p1.pgs;\r\ncpuBytesDir=/mcu;\r\nm_strPageRela=1,2;\r\n"
        "strTimeOutPage=t.pgs;\r\nstrVideoSdPath=/sd;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_strGenCDir, "/src");
    EXPECT_EQ(m_app.m_strFirstPage, "p1.pgs");
    EXPECT_EQ(m_app.m_strCpuBytesDir, "/mcu");
    EXPECT_EQ(m_app.m_strPageRela, "1,2");
    EXPECT_EQ(m_app.m_strTimeOutPage, "t.pgs");
    EXPECT_EQ(m_app.m_strVideoSdPath, "/sd");

    // The five absent text keys must become empty again after the first load. The first page is
    // present but empty, and that gives main.pgs.
    Load("winShowFirstPage=;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_strGenCDir, "");
    EXPECT_EQ(m_app.m_strFirstPage, "main.pgs");
    EXPECT_EQ(m_app.m_strCpuBytesDir, "");
    EXPECT_EQ(m_app.m_strPageRela, "");
    EXPECT_EQ(m_app.m_strTimeOutPage, "");
    EXPECT_EQ(m_app.m_strVideoSdPath, "");
}

TEST_F(ConfigProperties, CustomBaudRateFillsTheNinthEntries) {
    Load("iRateStart=500000;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_iRateStart, 500000);
    // Index 8 is filled in both tables, whichever of them is selected.
    EXPECT_EQ(m_app.m_arrBaudA[8], 500000);
    EXPECT_EQ(m_app.m_arrBaudB[8], 500000);
    EXPECT_EQ(m_app.m_iBaudRate, 500000);
    EXPECT_EQ(m_frame.m_customRates, std::vector<int>{500000});
    EXPECT_EQ(m_frame.m_nCommStatus, 1);
    EXPECT_EQ(m_frame.m_nBarRefreshes, 1);

    // Zero is kept as the value but offers no ninth rate.
    Load("iRateStart=0;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_iRateStart, 0);
    EXPECT_EQ(m_app.m_arrBaudA[8], 0);
    // Still the single entry from 500000, since a rate of 0 is not announced.
    EXPECT_EQ(m_frame.m_customRates.size(), 1u);
}

TEST_F(ConfigProperties, KeysOfOneProjectDoNotLeakIntoTheNext) {
    Load(
        "isSuperUser=1;\r\nm_bKeyboardType=-63;\r\nm_bTouchType=3;\r\nm_bCommType=1;\r\n"
        "m_bRTC_Di=16;\r\niTimeOutSec=30;\r\niRateStart=256000;\r\nm_key1Func=2;\r\n"
        "m_key4Func=7;\r\nm_iFontTypeDown=128;\r\niBoundRateArr=17;\r\nparam_config=end;");
    // Asserted because the zeros checked after the second load would prove nothing if the first
    // load had set nothing.
    ASSERT_EQ(m_app.m_bSuperUser, 1);
    // The keyboard value -63 is the byte 0xC1, whose top two bits are 3.
    ASSERT_EQ(m_app.m_bVertScreen, 3);
    // The first load may already have notified the frame, so only the difference from here on
    // counts.
    const int nTablesChanged = m_frame.m_nTablesChanged;

    // The second project's file names none of these keys.
    Load("genCDir=/b;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_bSuperUser, 0);
    EXPECT_EQ(m_app.m_bKeyboardType, 0);
    EXPECT_EQ(m_app.m_bVertScreen, 0);
    EXPECT_EQ(m_app.m_bTouchType, 0);
    EXPECT_EQ(m_app.m_bCommType, 0);
    EXPECT_EQ(m_app.m_bRTC_Di, 0);
    EXPECT_EQ(m_app.m_iTimeOutSec, 0);
    EXPECT_EQ(m_app.m_key1Func, 0);
    EXPECT_EQ(m_app.m_key4Func, 0);
    EXPECT_EQ(m_app.m_iFontTypeDown, 0);
    EXPECT_EQ(m_app.m_bBaudTableB, 0);
    EXPECT_EQ(m_app.m_bKeepImportFlashPos, 0);
    // An absent rate gives 115200 as the start value but leaves the ninth entries at 0, so this
    // default does not appear as an extra rate.
    EXPECT_EQ(m_app.m_iRateStart, 115200);
    EXPECT_EQ(m_app.m_arrBaudA[8], 0);
    EXPECT_EQ(m_app.m_arrBaudB[8], 0);
    // The navigation bar hears once that table B and its ninth rate went away.
    EXPECT_EQ(m_frame.m_nTablesChanged, nTablesChanged + 1);
    // The tables are the same for the second and third project, so the frame must not be told
    // again.
    Load("genCDir=/c;\r\nparam_config=end;");
    EXPECT_EQ(m_frame.m_nTablesChanged, nTablesChanged + 1);
}

TEST_F(ConfigProperties, ParsingStopsAtAnEntryWhoseValueIsEnd) {
    // The entry x=end stops the parse by its value, whatever its key. Only a=1 is kept, and
    // m_hasLogo=0 behind it is not read, which leaves the absent-key value 1.
    Load("a=1;\r\nx=end;\r\nm_hasLogo=0;\r\nparam_config=end;");
    EXPECT_EQ(m_app.m_arrConfig.GetSize(), 1);
    EXPECT_EQ(m_app.m_hasLogo, 1);
}

TEST_F(ConfigProperties, MalformedTextsAreReadWithinTheirBounds) {
    // pairs lists what m_arrConfig must hold, in order. text is a std::string because one case
    // contains a zero byte, which would end a plain C string.
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // An entry counts once its semicolon is found: unterminated=5 and a lone equals sign yield
    // nothing, while three semicolons yield three empty pairs. The first equals sign splits key
    // from value, so k=v=w gives k and v=w. Without one, the whole text becomes the value of an
    // empty key. Line ends between entries are skipped, and the param_config entry may be absent.
    const Case cases[] = {
        {"m_iBootVer=12;\r\nm_hasLogo=0;", {{"m_iBootVer", "12"}, {"m_hasLogo", "0"}}},
        {"m_iBootVer=12;\nm_hasLogo=0;\nparam_config=end;",
         {{"m_iBootVer", "12"}, {"m_hasLogo", "0"}}},
        {"a=1;b=2;param_config=end;", {{"a", "1"}, {"b", "2"}}},
        {"a=1;\r\n\r\nb=2;\r\n", {{"a", "1"}, {"b", "2"}}},
        {"a=1;\r\nunterminated=5", {{"a", "1"}}},
        {"no equals sign;\r\n", {{"", "no equals sign"}}},
        {";;;", {{"", ""}, {"", ""}, {"", ""}}},
        {"=", {}},
        {"k=v=w;", {{"k", "v=w"}}},
        {"\r\n\r\n", {}},
        {"a=1;\r", {{"a", "1"}}},
        {"\x00\xFF=\x81;"s, {{"\x00\xFF"s, "\x81"}}},
    };
    for (const Case& c : cases) {
        Load(c.text);
        // Asserted, because with a wrong size the loop below could index past the end of the
        // array.
        ASSERT_EQ(m_app.m_arrConfig.GetSize(), static_cast<int>(c.pairs.size())) << c.text;
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(m_app.m_arrConfig[static_cast<int>(i)].m_strKey.str(), c.pairs[i].first);
            EXPECT_EQ(m_app.m_arrConfig[static_cast<int>(i)].m_strValue.str(), c.pairs[i].second);
        }
        // A non-empty file is never replaced by the default text.
        EXPECT_EQ(FileText(), c.text);
    }
}

TEST_F(ConfigProperties, SetConfigValueReplacesInPlaceAndSkipsSameValue) {
    m_app.LoadConfigProperties();
    m_app.SetConfigValue("genCDir", "/new/folder");
    std::string expected = kDefaultText;
    // The 5 is the length of /gen/, which occurs just once in the default text.
    expected.replace(expected.find("/gen/"), 5, "/new/folder");
    EXPECT_EQ(FileText(), expected);
    EXPECT_EQ(m_app.GetConfigValue("genCDir"), "/new/folder");

    // The same value again writes nothing.
    WriteBytes(Path(), "marker");
    // A save would replace the marker. Its survival also shows that the new value is compared with
    // the loaded pairs and not with the file.
    m_app.SetConfigValue("genCDir", "/new/folder");
    EXPECT_EQ(FileText(), "marker");
}

TEST_F(ConfigProperties, ShorterTextLeavesNoTailBehindTheTerminator) {
    Load("genCDir=/a/very/long/folder/name/indeed;\r\nparam_config=end;");
    // The new text is shorter than the old one, so a save that overwrote without truncating would
    // leave old bytes after the terminator.
    m_app.SetConfigValue("genCDir", "/s");
    EXPECT_EQ(FileText(), "genCDir=/s;\r\nparam_config=end;");
}

TEST_F(ConfigProperties, NewUserFunctionKeyIsAddedBeforeTheTerminator) {
    m_app.LoadConfigProperties();
    // A key not yet present becomes a new pair. The '#' makes it a user function; it stays in the
    // file and is dropped in m_arrUserFuncs.
    m_app.SetConfigValue("#beep_twice", "1");
    // The 17 characters cut off are param_config=end;, which is put back behind the new entry.
    EXPECT_EQ(FileText(), kDefaultText.substr(0, kDefaultText.size() - 17) +
                              "#beep_twice=1;\r\nparam_config=end;");
    ASSERT_EQ(m_app.m_arrUserFuncs.GetSize(), 1);
    EXPECT_EQ(m_app.m_arrUserFuncs[0].m_strKey, "beep_twice");
    EXPECT_EQ(m_app.m_arrUserFuncs[0].m_strValue, "1");

    // Read back in file order, with the '#' removed.
    Load("#f1=a;\r\nx=1;\r\n#f2=;\r\nparam_config=end;");
    // x=1 has no '#' and is left out, while #f2 counts although its value is empty.
    ASSERT_EQ(m_app.m_arrUserFuncs.GetSize(), 2);
    EXPECT_EQ(m_app.m_arrUserFuncs[0].m_strKey, "f1");
    EXPECT_EQ(m_app.m_arrUserFuncs[1].m_strKey, "f2");
}

TEST_F(ConfigProperties, ValuesThatWouldCorruptTheFileAreRefused) {
    m_app.LoadConfigProperties();
    CScriptedPrompt prompt;
    // Each of these would change how the file parses: a semicolon or line break cuts an entry
    // short, an equals sign in a key moves the split, and the value end stops the next load at
    // that entry. Every refusal asks exactly one prompt.
    const std::pair<const char*, const char*> refused[] = {
        {"genCDir", "a;b"}, {"genCDir", "a\r\nb"}, {"genCDir", "line\n"}, {"genCDir", "end"},
        {"ge=nCDir", "x"},  {"gen;CDir", "x"},     {"gen\nCDir", "x"},
    };
    for (const auto& [key, value] : refused)
        m_app.SetConfigValue(key, value);
    EXPECT_EQ(prompt.m_asked.size(), std::size(refused));
    EXPECT_EQ(FileText(), kDefaultText);
    EXPECT_EQ(m_app.m_arrConfig.GetSize(), 8);

    // A value that merely contains the letters is fine.
    m_app.SetConfigValue("winShowFirstPage", "legend.pgs");
    EXPECT_EQ(m_app.GetConfigValue("winShowFirstPage"), "legend.pgs");
    EXPECT_EQ(prompt.m_asked.size(), std::size(refused));
}

TEST_F(ConfigProperties, NothingIsWrittenWithoutLoadedSettingsOrFile) {
    // Nothing is loaded yet, so the call neither keeps the pair nor creates the file.
    m_app.SetConfigValue("genCDir", "/x");
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(m_app.GetConfigValue("genCDir"), "");

    m_app.LoadConfigProperties();
    std::filesystem::remove(Path());
    // The settings are loaded this time but the file is gone, and a change must not bring it back.
    m_app.SetConfigValue("genCDir", "/x");
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(ConfigProperties, AValueThatCannotBeWrittenLeavesMemoryAsTheFile) {
    m_app.LoadConfigProperties();
    // The save's temporary file cannot be made (a folder holds its name): the write fails
    // however privileged the test runs.
    std::filesystem::create_directories(m_dir.path() / "config.properties.zarn-save" / "x");
    CScriptedPrompt prompt;
    m_app.SetConfigValue("genCDir", "/other");
    m_app.SetConfigValue("#new_func", "1");
    EXPECT_EQ(prompt.m_asked.size(), 2u);
    EXPECT_EQ(FileText(), kDefaultText);
    // Both kinds of change are undone after the failed save: the replaced value returns to /gen/,
    // and the added key disappears from the pairs and from the user functions.
    EXPECT_EQ(m_app.GetConfigValue("genCDir"), "/gen/");
    EXPECT_EQ(m_app.GetConfigValue("#new_func"), "");
    EXPECT_EQ(m_app.m_arrConfig.GetSize(), 8);
    EXPECT_EQ(m_app.m_arrUserFuncs.GetSize(), 0);
}

TEST_F(ConfigProperties, SaveKeyboardTypeStoresSignedValues) {
    m_app.LoadConfigProperties();
    m_app.m_bVertScreen = 1;
    m_app.m_bKeyboardType = 0x05;
    // The stored value is the screen value shifted up by 6 bits plus the keyboard type. For 0xFF
    // only 1 * 64 = 64 remains, without the earlier 0x05; for 3 it is 64 + 3 = 67.
    m_app.SaveKeyboardType(0xFF);
    EXPECT_EQ(m_app.GetConfigValue("m_bKeyboardType"), "64");
    m_app.SaveKeyboardType(3);
    EXPECT_EQ(m_app.GetConfigValue("m_bKeyboardType"), "67");

    // 2 shifted by 6 bits is 0x80, written as the signed byte -128. Loading it again must give
    // back 128 and the screen value 2.
    m_app.m_bVertScreen = 2;
    m_app.SaveKeyboardType(0);
    EXPECT_EQ(m_app.GetConfigValue("m_bKeyboardType"), "-128");
    EXPECT_NE(FileText().find("m_bKeyboardType=-128;\r\n"), std::string::npos);
    m_app.LoadConfigProperties();
    EXPECT_EQ(m_app.m_bKeyboardType, 0x80);
    EXPECT_EQ(m_app.m_bVertScreen, 2);
}

TEST_F(ConfigProperties, SaveFontTypeDownAndSetConfigInt) {
    m_app.LoadConfigProperties();
    m_app.m_iFontTypeDown = 135;
    m_app.SaveFontTypeDown();
    EXPECT_EQ(m_app.GetConfigValue("m_iFontTypeDown"), "135");
    // This key is not in the default text, so it is added in front of the terminator, while
    // m_iFontTypeDown above was replaced in place.
    m_app.SetConfigInt("iTimeOutSec", -7);
    EXPECT_EQ(m_app.GetConfigValue("iTimeOutSec"), "-7");
    EXPECT_NE(FileText().find("m_iFontTypeDown=135;\r\n"), std::string::npos);
    // The new entry with its line end takes 17 characters and the terminator another 17, together
    // 34.
    EXPECT_EQ(FileText().substr(FileText().size() - 34), "iTimeOutSec=-7;\r\nparam_config=end;");
}

TEST_F(ConfigProperties, GetConfigValueTakesTheFirstPairAndComparesExactly) {
    // Duplicate keys stay separate pairs and the earliest one wins, so k gives 1. Case counts, and
    // the blank in the last lookup is not trimmed, so it finds nothing.
    Load("k=1;\r\nk=2;\r\nK=3;\r\nparam_config=end;");
    EXPECT_EQ(m_app.GetConfigValue("k"), "1");
    EXPECT_EQ(m_app.GetConfigValue("K"), "3");
    EXPECT_EQ(m_app.GetConfigValue("k "), "");
}
