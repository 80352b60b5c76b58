// The generated C sources: golden "UserFunction.h" and function files, the user's code kept
// across runs (with and without the marker, and when a project note is first set), the names
// the run refuses, and the download before the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DownloadJob.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "tests/support/ScopedEnv.h"

namespace {

// Binary mode writes the text byte for byte, so the CRLF line ends the tests pass in stay as they
// are on every platform. The stream is a temporary that closes at the end of the statement, so the
// file is complete before the next run reads it. An existing file is replaced.
void WriteGenFile(const GeneratorTest& t, const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// MakeProject fills the three pointers, so a test can change a control's function after the pages
// are built and before it calls Run.
class SourceFilesTest : public GeneratorTest {
protected:
    // "main" with two buttons (one off the screen's page area would be the record's business;
    // here both name functions) and an edit box; "second" empty.
    void MakeProject() {
        // Naming the second page as the first to show makes CINIT_PAGE come out as 1, which cannot
        // be mistaken for a plain zero default.
        theApp.m_strFirstPage = "second.pgs";
        CZarnDoc* pMain = AddPage("main");
        m_pBtn1 = AddItem(pMain, kind::Button, 10, 10, 50, 30, "ID_BTN_1");
        m_pBtn2 = AddItem(pMain, kind::Button, 60, 10, 90, 30, "ID_BTN_2");
        m_pEdit = AddItem(pMain, kind::EditBox, 10, 40, 90, 60, "ID_EDIT_1");
        SetFunction(m_pBtn1, "ID_BTN_1_click(void)");
        // The event table must name the function once for each button, while the header declares
        // it once and the function file gets a single body.
        SetFunction(m_pBtn2, "ID_BTN_1_click(void)");  // the same function twice
        // With no function the edit box keeps its row in the struct table, and its place in the
        // event table becomes 0.
        SetFunction(m_pEdit, "");                      // no event function
        // An empty page still counts in CTOTAL_PAGE and needs its own row in every table, with
        // filler values and a count of 0.
        AddPage("second");
    }

    // The three pointers are null until MakeProject has run, so tests that build their own pages
    // must not use them.
    CItemBase* m_pBtn1 = nullptr;
    CItemBase* m_pBtn2 = nullptr;
    CItemBase* m_pEdit = nullptr;
};

// The numbers fit MakeProject: two pages, at most two buttons and one edit box on a page, and page
// 1 shown first. The "@" is a placeholder for a comment that GbkHeaderTail fills in. The blank
// before one of the tabs belongs to the expected bytes.
const char* const kHeaderTail =
    "#define CTOTAL_PAGE 2\n"
    "#define CBUTTON_MAX 2\n"
    "#define CEDITE_MAX 1\n"
    "#define CINIT_PAGE 1\n"
    "struct DButtonStruct  //// @\n"
    "{\n"
    "\tshort pKey;\n"
    "\tshort toPageIndex;\n"
    "};\n"
    "struct DEditeStruct\n"
    "{\n"
    "\tshort pKey;\n"
    " \tshort toPageIndex;\n"
    "};\n"
    "extern struct DButtonStruct ButtonStruct[CTOTAL_PAGE][CBUTTON_MAX];\n"
    "extern struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX];\n"
    "extern unsigned char pageBtnCounts[CTOTAL_PAGE];\n"
    "extern unsigned char pageEditeCounts[CTOTAL_PAGE];\n";

// The tail with the comment in the code page of the generated files.
std::string GbkHeaderTail() {
    // The replacement takes the first "@", so the constant must hold exactly one. Without any,
    // find gives npos and replace throws std::out_of_range.
    std::string tail = kHeaderTail;
    tail.replace(tail.find('@'), 1, CString(u8"生成初始化文件").str());
    return tail;
}

// Both files are compared whole, so an extra, missing or reordered line fails the test. The
// expected texts are written with plain line feeds and Crlf turns them into the form on disk.
TEST_F(SourceFilesTest, GoldenHeaderAndFunctionFile) {
    MakeProject();
    // Sets one bus width, so LCD_BUS_16_BIT must be 1 while the 24 and 18 bit defines are written
    // as 0.
    theApp.m_b16Bit = 1;
    // A parameter of the user's becomes a define right after the fixed tail: the key USER_LIMIT
    // and the value 42 give "#define USER_LIMIT 42".
    UnitProperties pair;
    pair.m_strKey = "USER_LIMIT";
    pair.m_strValue = "42";
    theApp.m_arrUserFuncs.Add(pair);
    Run();
    // A run that has something to say about this project would not give the golden files, so the
    // test ends here instead of reporting long differences.
    ASSERT_TRUE(m_prompt.m_asked.empty());
    // The file on disk must hold the same bytes as the configuration text the generator keeps in
    // memory.
    EXPECT_EQ(ReadGenFile("SysConfig.txt"), m_gen->GetConfigText().str());

    // Control numbers are counted for each kind on its own, so ID_EDIT_1 and ID_BTN_1 are both 0
    // and ID_BTN_2 is 1. The three closing "#endif" lines end the C++ block, the include guard and
    // the "#if 1" at the top, in that order.
    const std::string header = Crlf(
        "#if 1\n"
        "#define PAGE_MAIN 0\n"
        "#define ID_EDIT_1 0\n"
        "#define ID_BTN_1 0\n"
        "#define ID_BTN_2 1\n"
        "#define PAGE_SECOND 1\n"
        "#ifndef  __USERFUNCTION_H__\n"
        "#define  __USERFUNCTION_H__\n"
        "#ifdef __cplusplus\n"
        "extern \"C\" {\n"
        "#endif\n"
        "\n"
        "#define PROJ_CREATE_INFO \"25224\"\n"
        "#define MaxImgCtrlBytesLen 0\n"
        "#define LCD_INCH 'E'\n"
        "#define LCD_BUS_24_BIT 0\n"
        "#define LCD_BUS_18_BIT 0\n"
        "#define LCD_BUS_16_BIT 1\n"
        "#define LCD_BUS_24_18_BIT (LCD_BUS_18_BIT | (LCD_BUS_24_BIT << 1))\n"
        "#define ADD_NORMAL_FONT\n"
        "#define SERI_CMD_OLD 0\n" +
        GbkHeaderTail() +
        "#define USER_LIMIT 42\n"
        "\n"
        "void ID_BTN_1_click(void);\n"
        "#ifdef  __cplusplus\n"
        "}\n"
        "#endif\n"
        "#endif\n"
        "#endif\n");
    EXPECT_EQ(ReadGenFile("UserFunction.h"), header);

    // The first page has two button rows and one edit row, hence the counts {2,0,} and {1,0,}. The
    // event table repeats ID_BTN_1_click for both buttons, but after the marker its body stands
    // once. The empty second page gets {-1,0} in the button table, {-1,-1,} in the edit table and
    // {0} in both event tables.
    const std::string func = Crlf(
        "#include \"vq_lcd_api.h\"\n"
        "#include \"UserFunction.h\"\n"
        "struct DButtonStruct ButtonStruct[CTOTAL_PAGE][CBUTTON_MAX]=\n"
        "{\n"
        "{\n"
        "{ID_BTN_1,-1,},\n"
        "{ID_BTN_2,-1,},\n"
        "},\n"
        "{\n"
        "{-1,0}},\n"
        "};\n"
        "\n"
        "void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={{ID_BTN_1_click,ID_BTN_1_click,},\n"
        "{0},\n"
        "};\n"
        "unsigned char pageBtnCounts[CTOTAL_PAGE]={2,0,};\n"
        "struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX]=\n"
        "{\n"
        "{\n"
        "{ID_EDIT_1,-1,},\n"
        "},\n"
        "{\n"
        "{-1,-1,}},\n"
        "};\n"
        "\n"
        "void (*pageEditeEvents[CTOTAL_PAGE][CEDITE_MAX])(void)={{0,},\n"
        "{0},\n"
        "};\n"
        "unsigned char pageEditeCounts[CTOTAL_PAGE]={1,0,};\n"
        "\n"
        "//@MethodImplement\n"
        "//below you can write method implement and declare\n"
        "void ID_BTN_1_click(void){\n"
        "\t//insert your own control code\n"
        "}\n");
    EXPECT_EQ(ReadGenFile("UserFunction.c"), func);
    // There was no earlier "UserFunction.c" in the folder, so nothing had to be set aside.
    EXPECT_FALSE(GenFileExists("UserFunction.c.bak"));
}

// With no controls the function file holds the includes, the marker and the hint line. The header
// still declares the tables with both maxima as their dimensions, and standard C has no arrays of
// length zero, so the maxima are 1 and not 0.
TEST_F(SourceFilesTest, WithoutButtonsTheTablesAreLeftOutAndTheMaximaAreOne) {
    AddPage("main");
    theApp.m_b24Bit = 1;
    // This value selects ADD_VECTOR_FONT; the golden test leaves the member alone and gets
    // ADD_NORMAL_FONT.
    theApp.m_iFontTypeDown = 0x81;
    theApp.m_bSeriCmdO = 1;
    theApp.m_bVertScreen = 1;
    Run();
    EXPECT_EQ(ReadGenFile("UserFunction.c"),
              Crlf("#include \"vq_lcd_api.h\"\n#include \"UserFunction.h\"\n\n"
                   "//@MethodImplement\n//below you can write method implement and declare\n"));
    const std::string h = ReadGenFile("UserFunction.h");
    // Each fragment may stand anywhere in the header. The two bus width lines share one fragment,
    // so they must also follow each other directly.
    for (const char* line :
         {"#define IMG_ROT_90D\r\n", "#define LCD_BUS_24_BIT 1\r\n#define LCD_BUS_18_BIT 0\r\n",
          "#define ADD_VECTOR_FONT\r\n", "#define SERI_CMD_OLD 1\r\n", "#define CBUTTON_MAX 1\r\n",
          "#define CEDITE_MAX 1\r\n", "#define CTOTAL_PAGE 1\r\n",
          "extern unsigned char pageBtnCounts[CTOTAL_PAGE];\r\n"})
        EXPECT_NE(h.find(line), std::string::npos) << line;
    // With no project note there are no mark characters and no company number.
    EXPECT_EQ(h.find("PROJ_MARK_CHAR"), std::string::npos);
    EXPECT_EQ(h.find("COMPANY_INDES"), std::string::npos);
}

TEST_F(SourceFilesTest, ProjectNoteNamesTheFunctionFile) {
    // One note, the function file it must lead to, and a piece of the header that must appear in
    // one stretch.
    struct Case {
        const char* note;
        const char* file;
        const char* lines;
    };
    // The first two characters of the note become the file's suffix, so "x_h" gives
    // "UserFunction_x_.c" and "Q9f" gives "UserFunction_Q9.c". In "UserFunction_(..c" the first
    // dot comes from the note and the second starts the extension. "AB" comes twice, so the later
    // run finds its function file already there and must still leave the marker in it.
    const Case cases[] = {
        {"AB", "UserFunction_AB.c",
         "#define PROJ_CREATE_INFO \"AB25224\"\r\n#define PROJ_MARK_CHAR1 'A'\r\n"
         "#define PROJ_MARK_CHAR2 'B'\r\n"},
        {"Rt", "UserFunction_Rt.c", "#define COMPANY_INDES 2\r\n"},
        {"x_h", "UserFunction_x_.c", "#define COMPANY_INDES 3\r\n"},
        {"Q9f", "UserFunction_Q9.c", "#define COMPANY_INDES 4\r\n"},
        {"AB", "UserFunction_AB.c", "#define COMPANY_INDES 1\r\n"},
        // Any single-byte character that a file name and a character literal can hold.
        {"-+", "UserFunction_-+.c",
         "#define PROJ_MARK_CHAR1 '-'\r\n#define PROJ_MARK_CHAR2 '+'\r\n"},
        {" #", "UserFunction_ #.c",
         "#define PROJ_MARK_CHAR1 ' '\r\n#define PROJ_MARK_CHAR2 '#'\r\n"},
        {"(.", "UserFunction_(..c", "#define PROJ_MARK_CHAR1 '('\r\n"},
    };
    // All cases share this page and this folder, so each run but the first meets the files of the
    // runs before it.
    CZarnDoc* pPage = AddPage("main");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        pPage->m_strProjDesc = c.note;
        Run();
        // With a usable note "UserFunction.c" is a mere wrapper that includes the function file.
        // It is compared whole, so no table or body may be left in it.
        EXPECT_EQ(ReadGenFile("UserFunction.c"),
                  Crlf(std::string("#include \"UserFunction.h\"\n#ifdef LCD_INCH\n#include \"") +
                       c.file + "\"\n#endif\n"));
        EXPECT_NE(ReadGenFile(c.file).find("//@MethodImplement"), std::string::npos);
        EXPECT_NE(ReadGenFile("UserFunction.h").find(c.lines), std::string::npos);
    }
    // Quotes and backslashes stay inside the creation line's literal.
    pPage->m_strProjDesc = "AB\"\\";
    Run();
    EXPECT_NE(
        ReadGenFile("UserFunction.h").find("#define PROJ_CREATE_INFO \"AB\\\"\\\\25224\"\r\n"),
        std::string::npos);
    // A first or second character that cannot stand in a file name, the wrapper's include line
    // or a character literal: the functions stay in "UserFunction.c", no mark, and the message
    // says why.
    for (const char* note : {"A/", "A\\", "a'", "\"b", "a:", "x?", "A\t", "<x", "|x", "*x", "x>"}) {
        // The unusable character stands first in some notes and second in others, so a check of
        // one position would not pass.
        SCOPED_TRACE(note);
        pPage->m_strProjDesc = note;
        // The file left by the run before is removed, so the marker found below was written by
        // this run.
        std::filesystem::remove(m_dir.file("UserFunction.c"));
        // The recorded messages pile up from run to run. Without the clearing, the count of one
        // would fail from the second note on.
        m_prompt.m_asked.clear();
        Run();
        EXPECT_NE(ReadGenFile("UserFunction.c").find("//@MethodImplement"), std::string::npos);
        EXPECT_EQ(ReadGenFile("UserFunction.h").find("PROJ_MARK_CHAR"), std::string::npos);
        // Stops the test when there is no message, because the next line reads the first one.
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_NE(m_prompt.m_asked[0].text.find("的前两个字符不能用在C文件名和C字符常量里"),
                  std::string::npos);
    }
    // One character: the note only in the creation line.
    pPage->m_strProjDesc = "Z";
    // The mark takes two characters, so "Z" yields no PROJ_MARK_CHAR lines but still goes in front
    // of 25224.
    Run();
    const std::string h = ReadGenFile("UserFunction.h");
    EXPECT_NE(h.find("#define PROJ_CREATE_INFO \"Z25224\"\r\n"), std::string::npos);
    EXPECT_EQ(h.find("PROJ_MARK_CHAR"), std::string::npos);
}

// The text from the marker on belongs to the user and is carried over as it stands; what comes
// before it is written anew. A body is added just for a function that the kept part does not hold.
TEST_F(SourceFilesTest, UserCodeSurvivesRegeneration) {
    MakeProject();
    // This function has no body in the file written below, so the run must append one after the
    // kept code.
    SetFunction(m_pEdit, "edit_func_click(void)");
    // Kept part with a body of its own for the button function, before the marker the run's
    // tables (which are made anew).
    WriteGenFile(*this, m_dir.file("UserFunction.c"),
                 "old tables\r\n//@MethodImplement\r\nint counter;\r\n"
                 "void ID_BTN_1_click(void){ counter++; }\r\n");
    Run();
    const std::string func = ReadGenFile("UserFunction.c");
    // The line before the marker must go, or each run would leave another set of tables behind.
    EXPECT_EQ(func.find("old tables"), std::string::npos);
    // The hint line is not expected after the marker, because the kept part did not have it. The
    // button function keeps its own body and gets no empty one; the edit function's empty body
    // comes last.
    const std::string tail = Crlf(
        "\n//@MethodImplement\nint counter;\nvoid ID_BTN_1_click(void){ counter++; }\n"
        "void edit_func_click(void){\n\t//insert your own control code\n}\n");
    // If the file were shorter than the tail, the unsigned subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(func.size(), tail.size());
    // Comparing the very end of the file also shows that nothing follows the appended body.
    EXPECT_EQ(func.substr(func.size() - tail.size()), tail);
    // The marker tells the user's part from the tables, so the old file is not put aside.
    EXPECT_FALSE(GenFileExists("UserFunction.c.bak"));
    // A second run keeps it all once more.
    Run();
    // Equal bytes mean that the body added by the first run is now found and not added a second
    // time.
    EXPECT_EQ(ReadGenFile("UserFunction.c"), func);
}

// Without the marker the run cannot tell tables from the user's code. It carries nothing over,
// saves the old file whole and starts a new one.
TEST_F(SourceFilesTest, FileWithoutMarkerIsKeptAsBackup) {
    MakeProject();
    const std::string old = "void ID_BTN_1_click(void){ hand_written(); }\r\n";
    WriteGenFile(*this, m_dir.file("UserFunction.c"), old);
    Run();
    EXPECT_EQ(ReadGenFile("UserFunction.c.bak"), old);
    const std::string func = ReadGenFile("UserFunction.c");
    // The new file has an empty body for the function, although the old file had one: code in the
    // backup does not count as present.
    EXPECT_NE(func.find("//@MethodImplement\r\n//below you can write method implement and "
                        "declare\r\nvoid ID_BTN_1_click(void){\r\n"),
              std::string::npos);
}

// Setting a note turns "UserFunction.c" into a wrapper, so the user's code has to move to the file
// named after the note in that same run.
TEST_F(SourceFilesTest, UserCodeMovesIntoTheFunctionFileWhenANoteIsFirstSet) {
    MakeProject();
    Run();
    std::string func = ReadGenFile("UserFunction.c");
    const std::string mine = "\r\n/* mine */\r\n";
    // The tables name the function without "void" in front, so the first match is the body after
    // the marker. The insertion thus lands in the part that is kept.
    func.insert(func.find("void ID_BTN_1_click"), mine);
    WriteGenFile(*this, m_dir.file("UserFunction.c"), func);

    // The first page carries the note, as in the other tests of the note.
    m_pages[0]->m_strProjDesc = "AB";
    Run();
    // The old file had the marker, yet it is saved, because the wrapper is about to take its
    // place.
    EXPECT_EQ(ReadGenFile("UserFunction.c.bak"), func);
    const std::string moved = ReadGenFile("UserFunction_AB.c");
    EXPECT_NE(moved.find(mine + "void ID_BTN_1_click(void){"), std::string::npos);
    // Exactly one body.
    EXPECT_EQ(moved.find("void ID_BTN_1_click(void){"), moved.rfind("void ID_BTN_1_click(void){"));
    // From now on the function file itself keeps it.
    Run();
    // In this run "UserFunction.c" is a wrapper without the marker, so the code can no longer come
    // from there. Equal bytes show that it was read from "UserFunction_AB.c".
    EXPECT_EQ(ReadGenFile("UserFunction_AB.c"), moved);
}

// The folder and the file name must be joined with a separator. Plain joining would put
// "outUserFunction.h" beside the folder, which the last check rules out. The test does not create
// "out" itself.
TEST_F(SourceFilesTest, FolderWithoutTrailingSeparator) {
    MakeProject();
    theApp.m_strGenCDir = CString((m_dir.path() / "out").string().c_str());
    Run();
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "out" / "UserFunction.h"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "out" / "SysConfig.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "outUserFunction.h"));
}

TEST_F(SourceFilesTest, WindowsFolderOfAProjectMadeOnWindows) {
    MakeProject();
    // HOME points into the test's own folder and must be set before Run, since the Windows path is
    // placed below it.
    ScopedEnv home("HOME", m_dir.path().string());
    // The drive letter is dropped and the backslashes become folder levels, so "D:\gen\src\" leads
    // to "gen/src" under HOME.
    theApp.m_strGenCDir = "D:\\gen\\src\\";
    Run();
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "gen" / "src" / "UserFunction.h"));
}

// Page ordinals run from 0 to 255, which makes 256 pages the most a run accepts. The test goes one
// page over the limit and then exactly up to it.
TEST_F(SourceFilesTest, MoreThan256PagesAreRefused) {
    for (int i = 0; i < 257; ++i)
        AddPage("p" + std::to_string(i));
    Run();
    EXPECT_TRUE(m_gen->WasStopped());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "工程有 257 个页面，最多只能生成256个页面。");
    // The refusal leaves no configuration data behind that could be downloaded.
    EXPECT_TRUE(theApp.m_arrConfigData.IsEmpty());
    m_pages.pop_back();  // 256 pages: the last ordinal is 255
    m_prompt.m_asked.clear();
    const std::string text = Run();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // The last page has ordinal 255 and, having no controls, a controlIndex of -1.
    EXPECT_NE(text.find("<255 controlIndex=\"-1\">"), std::string::npos);
}

// Code page bytes of a text written in UTF-8 here.
std::string Gbk(const char* utf8) {
    // The cast picks the CString constructor for UTF-8 text, the same one the u8 literals use, and
    // str() then gives the code page bytes.
    return CString(reinterpret_cast<const char8_t*>(utf8)).str();
}

// Each case has one name that C cannot take. That name costs its define or its function and is
// listed in a message, while the configuration is still made and sent.
TEST_F(SourceFilesTest, NamesThatCannotStandInCAreLeftOutAndTheRunGoesOn) {
    // The page, item, func and note fields build the project, and key names a user parameter with
    // the value 7.
    struct Case {
        std::string page;
        std::string item;
        std::string func;
        std::string note;
        const char* key;
        const char* listed;  // the line of the message after the run
    };
    // Some of the listed texts are cut short, as they are searched for and not compared whole. A
    // name is refused when it is no identifier, is a keyword like int, or is taken by the header's
    // own defines or a user parameter. A function may not share a define's name either: with K
    // defined as 7, the preprocessor would turn "void K(void);" into "void 7(void);".
    const Case cases[] = {
        {Gbk("主页"), "ID_BTN_1", "f(void)", "", "K",
         "页面 主页.pgs：名字 PAGE_主页 不能用作C语言标识符，没有写#define。"},
        {"main", "ID BTN", "f(void)", "", "K",
         "页面 main.pgs：名字 ID BTN 不能用作C语言标识符，没有写#define。"},
        {"main", "int", "f(void)", "", "K", "页面 main.pgs：名字 int 不能用作C语言标识符"},
        {"main", "CTOTAL_PAGE", "f(void)", "", "K",
         "页面 main.pgs：名字 CTOTAL_PAGE 已经用过，没有写#define。"},
        {"main", "K", "f(void)", "", "K", "页面 main.pgs：名字 K 已经用过"},
        {"main", "ID_BTN_1", "f(void); system(x)", "", "K",
         "页面 main.pgs：事件函数 f(void); system(x) "
         "不是无参数的C语言函数（例如 name(void)），没有写声明和函数体。"},
        {"main", "ID_BTN_1", Gbk("按钮_click(void)"), "", "K",
         "页面 main.pgs：事件函数 按钮_click(void) 不是无参数的C语言函数"},
        {"main", "ID_BTN_1", "f(int a)", "", "K",
         "页面 main.pgs：事件函数 f(int a) 不是无参数的C语言函数"},
        {"main", "ID_BTN_1", "K(void)", "", "K",
         "页面 main.pgs：事件函数 K(void) 与#define的名字相同，没有写声明和函数体。"},
        {"main", "ID_BTN_1", "CTOTAL_PAGE()", "", "K",
         "页面 main.pgs：事件函数 CTOTAL_PAGE() 与#define的名字相同"},
        {"main", "ID_BTN_1", "f(void)", Gbk("中文"), "K",
         "工程说明 中文 的前两个字符不能用在C文件名和C字符常量里"},
        {"main", "ID_BTN_1", "f(void)", "", "1K",
         "参数 #1K 的名字不能用作C语言标识符或已经用过，没有写#define。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        // All cases run in one fixture, so pages, open documents, parameters and files are cleared
        // each time. A function file left over would bring its kept bodies into the next case.
        m_pages.clear();
        theApp.m_arrOpenDocs.clear();
        theApp.m_arrUserFuncs.RemoveAll();
        for (const char* file : {"UserFunction.c", "UserFunction.h", "SysConfig.txt"})
            std::filesystem::remove(m_dir.file(file));
        UnitProperties pair;
        pair.m_strKey = c.key;
        pair.m_strValue = "7";
        theApp.m_arrUserFuncs.Add(pair);
        CZarnDoc* pPage = AddPage(c.page);
        pPage->m_strProjDesc = CString(c.note);
        SetFunction(AddItem(pPage, kind::Button, 1, 1, 5, 5, c.item), c.func);
        m_prompt.m_asked.clear();
        bool bSent = false;
        // The sender is set anew for each case, because the lambda refers to the bSent of this
        // pass of the loop.
        m_sender = [&bSent] { bSent = true; };
        const std::string text = Run(1);

        // The configuration and its download do not depend on C names.
        EXPECT_FALSE(m_gen->WasStopped());
        EXPECT_TRUE(bSent);
        // The button has its record whether or not its name or its function could be used in C.
        EXPECT_NE(text.find("<0 btnIndex=\"0\">"), std::string::npos);
        EXPECT_EQ(ReadGenFile("SysConfig.txt"), text);
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        // Searching backwards from position 0 can match there alone, so this tests that the
        // message starts with the heading.
        EXPECT_EQ(m_prompt.m_asked[0].text.rfind("生成的C语言源文件略去了以下内容", 0), 0u);
        // The line feed in front makes sure that the entry begins a line of its own.
        EXPECT_NE(m_prompt.m_asked[0].text.find(std::string("\n") + c.listed), std::string::npos)
            << m_prompt.m_asked[0].text;
        // The C sources compile; a function left out has no entry in the event table.
        const std::string funcs = ReadGenFile("UserFunction.c");
        // The cases about an event function are known by that word in their message. The button
        // then keeps its row, with 0 in place of a function that is declared nowhere.
        if (std::string(c.listed).find("事件函数") != std::string::npos) {
            EXPECT_NE(funcs.find("pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={{0,},"),
                      std::string::npos)
                << funcs;
        }
        // On a machine without a C compiler the text checks above still count.
        if (!HaveCCompiler())
            continue;
        std::string log;
        // With -c the file is compiled but not linked, so the library functions behind the
        // included headers are not needed.
        EXPECT_EQ(CompileGenerated("-c UserFunction.c", &log), 0) << log;
    }
}

// The first control with a name keeps it. Each later one gets a line in a single message that
// comes after the run.
TEST_F(SourceFilesTest, DuplicateNamesAreListedOnceAfterTheRun) {
    CZarnDoc* p1 = AddPage("one");
    CZarnDoc* p2 = AddPage("two");
    CZarnDoc* p3 = AddPage("three");
    AddItem(p1, kind::Bitmap, 1, 1, 5, 5, "ID_X");
    // Blanks around a name do not make it a different one: this control is reported as ID_X.
    AddItem(p2, kind::Bitmap, 1, 1, 5, 5, " ID_X ");
    AddItem(p3, kind::Bitmap, 1, 1, 5, 5, "ID_X");
    AddItem(p3, kind::Bitmap, 6, 1, 9, 5, "ID_Y");
    // Nobody answers: nothing is asked during the run.
    m_prompt.Answer(IDABORT);
    bool bSent = false;
    m_sender = [&bSent] { bSent = true; };
    Run(1);
    EXPECT_FALSE(m_gen->WasStopped());
    EXPECT_TRUE(bSent);
    // All four bitmaps are counted, as losing the name in C does not cost a control its record.
    EXPECT_EQ(m_gen->Total(record::Bmp), 4);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // Three controls share the name, which makes two lines, both pointing to page "one" where it
    // came first.
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
              "页面 two.pgs，唯一值 ID_X 与页面 one.pgs出现重复！请重新命名。\n"
              "页面 three.pgs，唯一值 ID_X 与页面 one.pgs出现重复！请重新命名。");
    // The first of them names its control in C.
    const std::string header = ReadGenFile("UserFunction.h");
    EXPECT_NE(header.find("#define ID_X 0\r\n"), std::string::npos);
    // The second search starts one character after the first match and must find nothing, or the
    // name would be defined twice.
    EXPECT_EQ(header.find("#define ID_X", header.find("#define ID_X") + 1), std::string::npos);
    // The number is the page ordinal times 256 plus the place among the page's bitmaps: 2 * 256 +
    // 1 = 513. The repeated ID_X on that page therefore still takes place 0.
    EXPECT_NE(header.find("#define ID_Y 513\r\n"), std::string::npos);

    // The next run lists them again, once.
    m_prompt.m_asked.clear();
    Run();
    // The list starts afresh with each run; otherwise the names met by the first run would be
    // reported again on top.
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
}

// The sender notes the state at the moment of sending. The start values are the opposite of what
// is expected, so the checks fail if it is never called.
TEST_F(SourceFilesTest, ConfigurationIsSentBeforeTheFilesAreWritten) {
    MakeProject();
    int nKind = -1;
    size_t nBytes = 0;
    bool bFileThere = true;
    m_sender = [&] {
        nKind = theApp.m_iDownKind;
        nBytes = theApp.m_arrConfigData.GetSize();
        bFileThere = GenFileExists("SysConfig.txt");
    };
    const std::string text = Run(1);
    EXPECT_EQ(nKind, DOWN_CONFIG);
    // The data to send is longer than the configuration text alone.
    EXPECT_GT(nBytes, text.size());
    EXPECT_FALSE(bFileThere);
    EXPECT_TRUE(GenFileExists("SysConfig.txt"));

    // Without the flag nothing is sent.
    nKind = -1;
    // The sender is still in place, so an unchanged -1 means that it was not called.
    Run(0);
    EXPECT_EQ(nKind, -1);
}

// A plain file stands where the output folder should be, so no folder can be made there on any
// platform.
TEST_F(SourceFilesTest, UnwritableFolderIsReported) {
    MakeProject();
    WriteGenFile(*this, m_dir.file("plain"), "x");
    theApp.m_strGenCDir = CString(m_dir.file("plain").c_str());
    Run();
    // One message is expected, although several files could not be written.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "创建文件失败：" + m_dir.file("plain") + "\n路径中有一部分不是文件夹");
    // The configuration itself is whole.
    EXPECT_FALSE(m_gen->WasStopped());
    EXPECT_FALSE(theApp.m_arrConfigData.IsEmpty());
}

}  // namespace
