/*
 * Checks the application object's start values and the small rules that turn a setting into
 * derived state: the baud tables, the pixel format flags and the kind of a startup argument. Most
 * tests build a CZarnApp of their own, so changes made to the global theApp elsewhere do not reach
 * them. The constructor already fills the tables and folders; InitBaudTables has to run again once
 * the custom rate is known. The last test looks at theApp itself, which is built before main.
 */
#include "app/ZarnApp.h"

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "platform/core/DataFolder.h"

TEST(ZarnApp, ConstructorDefaults) {
    CZarnApp app;
    // Fields of different integer types are widened to long long so that one table can hold them;
    // the name tells which one failed.
    struct Field {
        const char* name;
        long long value;
        long long expected;
    };
    const Field fields[] = {
        {"m_iLinkType", app.m_iLinkType, 0},
        {"m_iComPort", app.m_iComPort, 1},
        {"m_iParity", app.m_iParity, 0},
        {"m_iBaudRate", app.m_iBaudRate, 9600},
        {"m_iOverTime", app.m_iOverTime, 10},
        {"m_iCharInterval", app.m_iCharInterval, 2},
        {"m_iUsbInterval", app.m_iUsbInterval, 2},
        {"m_bLongCmd", app.m_bLongCmd, 0},
        {"m_iPageBytes", app.m_iPageBytes, 512},
        {"m_iPageAlign", app.m_iPageAlign, 512},
        {"m_bBigPage", app.m_bBigPage, 0},
        {"m_iColorDepth", app.m_iColorDepth, 255},
        {"m_bFullBmp", app.m_bFullBmp, 1},
        {"m_bPartBmp", app.m_bPartBmp, 1},
        {"m_wItemSeq", app.m_wItemSeq, 1},
        {"m_iToolKind", app.m_iToolKind, 19},
        {"m_iRateStart", app.m_iRateStart, 115200},
        {"m_bBaudTableB", app.m_bBaudTableB, 0},
        {"m_iScreenWidth", app.m_iScreenWidth, 0},
        {"m_iScreenHeight", app.m_iScreenHeight, 0},
        {"m_bPickPageRange", app.m_bPickPageRange, 1},
        {"m_iPageFileFlag", app.m_iPageFileFlag, 1},
        {"m_bLastPicPng", app.m_bLastPicPng, 1},
        {"m_485BaudRate", app.m_485BaudRate, 9600},
        {"m_iCtrlCount", app.m_iCtrlCount, 0},
        {"m_iConfVersion", app.m_iConfVersion, 0},
        {"m_bSendDone", app.m_bSendDone.load(), 0},
        {"m_iNextBlock", app.m_iNextBlock, 0},
        {"m_iNextPage", app.m_iNextPage, 0},
        {"m_hasLogo", app.m_hasLogo, 0},
        {"m_key1Func", app.m_key1Func, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.value, f.expected) << f.name;

    EXPECT_EQ(app.m_fLoadScale, 0.0f);
    EXPECT_EQ(app.m_strExeDir, paths::DataFolder());
    // The folders build on one another: the system folder lies below the data folder, and the last
    // used folder starts out as the system folder.
    EXPECT_EQ(app.m_strSysFileDir, app.m_strExeDir + "/sys_file/");
    EXPECT_EQ(app.m_strLastDir, app.m_strSysFileDir);
    EXPECT_EQ(app.m_strOutDrive, paths::HomeFolder());
    EXPECT_TRUE(app.m_strDefGenCDir.IsEmpty());
    EXPECT_TRUE(app.m_bmpObjArray.IsEmpty());
    // These two pointers are globals and not members, so this checks the state of the program and
    // not only of app.
    EXPECT_EQ(pCurItemBmp, nullptr);
    EXPECT_EQ(pCurItemFont, nullptr);
}

TEST(ZarnApp, BaudTablesTakeTheCustomRateOnlyWhenSet) {
    CZarnApp app;
    // Filled in the constructor before the custom rate was known.
    const int a[9] = {4800, 9600, 19200, 38400, 115200, 256000, 512000, 896000, 0};
    // The tables differ only in entries 5 to 7; entry 8 is the place for the custom rate and is 0
    // until InitBaudTables runs again.
    const int b[9] = {4800, 9600, 19200, 38400, 115200, 265625, 531250, 1062500, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(app.m_arrBaudA[i], a[i]) << i;
        EXPECT_EQ(app.m_arrBaudB[i], b[i]) << i;
    }
    app.InitBaudTables();
    // 115200 is the default of m_iRateStart, now copied to the last entry of both tables.
    EXPECT_EQ(app.m_arrBaudA[8], 115200);
    EXPECT_EQ(app.m_arrBaudB[8], 115200);
    app.m_iRateStart = -5;
    app.InitBaudTables();
    // A negative rate is not stored. The entry held 115200 before, so the 0 shows that the call
    // also clears an old rate.
    EXPECT_EQ(app.m_arrBaudA[8], 0);
}

TEST(ZarnApp, PixelFormatFromColourCount) {
    struct Case {
        int colours;
        int depth, b16, b18, b24;
    };
    // Each limit lies one below a power of two: 65535, 262143 and 16777215. A format is therefore
    // found both from its number of colours and from its highest colour value; 65535 and 65536
    // both give depth 1.
    const Case cases[] = {
        {256, 0, 0, 0, 0},
        {65534, 0, 0, 0, 0},
        {65535, 1, 1, 0, 0},
        {65536, 1, 1, 0, 0},
        {262142, 1, 1, 0, 0},
        {262143, 2, 0, 1, 0},
        {262144, 2, 0, 1, 0},
        {16777214, 2, 0, 1, 0},
        {16777215, 3, 0, 0, 1},
        {16777216, 3, 0, 0, 1},
        {16777216 | 0x40000000, 3, 0, 0, 1},  // the page file's format flag is ignored
        {65536 | 0x40000000, 1, 1, 0, 0},
    };
    CZarnApp app;
    for (const auto& c : cases) {
        // All three flags start at 1, so the call has to clear those that do not apply as well as
        // set the right one. For 256 colours it clears all three.
        app.m_b24Bit = app.m_b16Bit = app.m_b18Bit = 1;
        app.SetPixelFormatFromColors(c.colours);
        EXPECT_EQ(app.m_iColorDepth, c.depth) << c.colours;
        EXPECT_EQ(app.m_b16Bit, c.b16) << c.colours;
        EXPECT_EQ(app.m_b18Bit, c.b18) << c.colours;
        EXPECT_EQ(app.m_b24Bit, c.b24) << c.colours;
    }
}

TEST(ZarnApp, StartupArgumentRule) {
    using A = CZarnApp::StartupArg;
    struct Case {
        const char* arg;
        A kind;
    };
    // Only the exact ending ".vproj" makes a project. A name that is nothing but the ending
    // counts, the same letters without the dot do not, and an empty argument is neither project
    // nor page.
    const Case cases[] = {
        {"", A::None},
        {"/home/u/demo.vproj", A::Project},
        {".vproj", A::Project},
        {"/home/u/DEMO.VPROJ", A::Page},  // capitals are not a project
        {"/home/u/demo.vproj.bak", A::Page},
        {"/home/u/main.pgs", A::Page},
        {"vproj", A::Page},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZarnApp::ClassifyStartupArgument(c.arg), c.kind) << c.arg;
}

TEST(ZarnApp, TheProgramsObjectUsesTheTestsDataFolder) {
    // Built before main: it must already see the private folder of this test process.
    EXPECT_EQ(theApp.m_strExeDir, paths::DataFolder());
    // Find gives -1 when the text is absent, so this asks that the folder name contains the test
    // prefix.
    EXPECT_NE(theApp.m_strExeDir.Find("zarn-test-"), -1);
}
