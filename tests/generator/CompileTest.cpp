// The generated C compiles and links with the system's C compiler against a small stand-in for
// the display API header, its tables have the sizes and its identifiers the values that the
// configuration text gives them, and the event table calls the generated bodies.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "tests/generator/GeneratorTestSupport.h"

namespace {

// Builds a three-page project, lets the generator write its C sources into the fixture's
// directory, then compiles them together with a checking program and runs it. A wrong table size
// or identifier fails a static assertion and so the compile; wrong table contents show in the exit
// code of main, one number for each check. The counter lcd_calls ties the pieces together: the
// stub header declares it, check.c defines it and the user's bodies raise it. The user's code must
// be on disk before Run, the stub and check.c before the compiler starts.
constexpr const char* kApiStub =
    "#ifndef VQ_LCD_API_H\n"
    "#define VQ_LCD_API_H\n"
    "extern int lcd_calls;\n"
    "#endif\n";

// ID_BTN_3 is the first button of page 2, so its value is 2 * 256 + 0 = 512. The tables are
// rectangular, pages times the per-page maximum: page 0 has two buttons, hence 3 * 2 entries, and
// page 1 without buttons holds pKey -1. Comparing sizeof directly with CTOTAL_PAGE also demands
// one-byte elements in the count tables.
constexpr const char* kCheck =
    "#include \"vq_lcd_api.h\"\n"
    "#include \"UserFunction.h\"\n"
    "_Static_assert(CTOTAL_PAGE == 3, \"pages\");\n"
    "_Static_assert(CBUTTON_MAX == 2 && CEDITE_MAX == 1, \"per-page maxima\");\n"
    "_Static_assert(sizeof ButtonStruct / sizeof ButtonStruct[0][0] == 3 * 2, \"buttons\");\n"
    "_Static_assert(sizeof EditeStruct / sizeof EditeStruct[0][0] == 3 * 1, \"edit boxes\");\n"
    "_Static_assert(sizeof pageBtnCounts == CTOTAL_PAGE, \"button counts\");\n"
    "_Static_assert(sizeof pageEditeCounts == CTOTAL_PAGE, \"edit counts\");\n"
    "_Static_assert(PAGE_MAIN == 0 && PAGE_SECOND == 1 && PAGE_THIRD == 2, \"pages\");\n"
    "_Static_assert(ID_BTN_1 == 0 && ID_BTN_2 == 1 && ID_BTN_3 == 512, \"buttons\");\n"
    "_Static_assert(ID_EDIT_1 == 0, \"edit box\");\n"
    "_Static_assert(PROJ_MARK_CHAR1 == 'A' && PROJ_MARK_CHAR2 == 'B', \"mark\");\n"
    "_Static_assert(CINIT_PAGE == 1 && USER_LIMIT == 42, \"settings\");\n"
    "extern void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void);\n"
    "extern void (*pageEditeEvents[CTOTAL_PAGE][CEDITE_MAX])(void);\n"
    "int lcd_calls;\n"
    "int main(void) {\n"
    "    if (pageBtnCounts[0] != 2 || pageBtnCounts[1] != 0 || pageBtnCounts[2] != 1)\n"
    "        return 1;\n"
    "    if (ButtonStruct[0][1].pKey != ID_BTN_2 || ButtonStruct[1][0].pKey != -1)\n"
    "        return 2;\n"
    "    if (pageEditeEvents[0][0] != 0 || pageEditeCounts[0] != 1)\n"
    "        return 3;\n"
    "    pageBtnEvents[0][0]();\n"
    "    pageBtnEvents[0][1]();\n"
    "    pageBtnEvents[2][0]();\n"
    "    return lcd_calls == 12 ? 0 : 4;\n"
    "}\n";

class CompileTest : public GeneratorTest {};

TEST_F(CompileTest, GeneratedSourcesCompileLinkAndRun) {
    if (std::system("cc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no C compiler";
    // The page "second" gets ordinal 1, which is the CINIT_PAGE == 1 of the check.
    theApp.m_strFirstPage = "second";
    UnitProperties pair;
    pair.m_strKey = "USER_LIMIT";
    pair.m_strValue = "42";
    theApp.m_arrUserFuncs.Add(pair);
    CZarnDoc* pMain = AddPage("main");
    pMain->m_strProjDesc = "AB";
    SetFunction(AddItem(pMain, kind::Button, 1, 1, 5, 5, "ID_BTN_1"), "ID_BTN_1_click(void)");
    SetFunction(AddItem(pMain, kind::Button, 6, 1, 9, 5, "ID_BTN_2"), "ID_BTN_2_click(void)");
    // An empty function name must give a null event entry, yet the edit box still counts in
    // pageEditeCounts.
    SetFunction(AddItem(pMain, kind::EditBox, 1, 6, 9, 9, "ID_EDIT_1"), "");
    AddPage("second");
    CZarnDoc* pThird = AddPage("third");
    // This button shares the body of ID_BTN_1, so the three event calls add 5 + 2 + 5 = 12.
    SetFunction(AddItem(pThird, kind::Button, 1, 1, 5, 5, "ID_BTN_3"), "ID_BTN_1_click(void)");

    // The user's code of an earlier run: both bodies count calls.
    const std::string userCode =
        "\r\n//@MethodImplement\r\n"
        "void ID_BTN_1_click(void){ lcd_calls += 5; }\r\n"
        "void ID_BTN_2_click(void){ lcd_calls += 2; }\r\n";
    // The file name ends in the project mark AB set above. Binary mode keeps the \r\n line ends as
    // they stand.
    std::ofstream(m_dir.file("UserFunction_AB.c"), std::ios::binary) << userCode;
    Run();
    ASSERT_TRUE(m_prompt.m_asked.empty());
    std::ofstream(m_dir.file("vq_lcd_api.h"), std::ios::binary) << kApiStub;
    std::ofstream(m_dir.file("check.c"), std::ios::binary) << kCheck;

    const std::string dir = m_dir.path().string();
    // Only the compiler's output goes to the log. If check itself fails, rc is not 0 though the
    // log may be empty.
    const std::string cmd = "cd '" + dir +
                            "' && cc -std=c11 -Wall -Werror -o check UserFunction.c check.c "
                            ">compile.log 2>&1 && ./check";
    const int rc = std::system(cmd.c_str());
    std::ifstream log(m_dir.file("compile.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(rc, 0) << text;
}

}  // namespace
