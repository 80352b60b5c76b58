// The whole generator over a project with items of every kind: the configuration text with a
// record section for every kind, its download frames, the C sources, and those sources compiled
// and linked with the system's C compiler.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "items/ItemMarquee.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "tests/support/EveryKindProject.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"

namespace {

constexpr const char* kApiStub =
    "#ifndef VQ_LCD_API_H\n"
    "#define VQ_LCD_API_H\n"
    "extern int lcd_calls;\n"
    "#endif\n";

// The identifiers the header gives: page P's K-th record of a kind is P * 256 + K.
constexpr const char* kMain =
    "#include \"vq_lcd_api.h\"\n"
    "#include \"UserFunction.h\"\n"
    "_Static_assert(CTOTAL_PAGE == 3, \"pages\");\n"
    "_Static_assert(PAGE_MAIN == 0 && PAGE_SETUP == 1 && PAGE_POPUP == 2, \"pages\");\n"
    "_Static_assert(ID_BTN_SETUP == 0 && ID_EDIT_VALUE == 0 && ID_EDIT_ROW == 512, \"rows\");\n"
    "_Static_assert(ID_LIST_MENU == 512 && ID_TABLE_LOG == 512 && ID_VIDEO_INTRO == 512,\n"
    "               \"popup page\");\n"
    "_Static_assert(ID_DIAL_SPEED == 256 && ID_BAR_LEVEL == 256 && ID_CURVE_TEMP == 256 &&\n"
    "               ID_MV_CT_CAR == 256 && ID_SLIDER_VOLUME == 256, \"setup page\");\n"
    "_Static_assert(ID_MARQUEE_NEWS == 0 && ID_BMP_LOGO == 0, \"main page\");\n"
    "extern void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void);\n"
    "int lcd_calls;\n"
    "int main(void) {\n"
    "    if (pageBtnCounts[0] != 1 || pageEditeCounts[2] != 1)\n"
    "        return 1;\n"
    "    pageBtnEvents[0][0]();\n"
    "    return 0;\n"
    "}\n";

class EveryKindTest : public GeneratorTest {
protected:
    EveryKindTest() {
        m_writers = CRecordWriters::Standard();
        theApp.m_iBootVer = 20;
    }

    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // The text of the first record of section k.
    std::string Section(record::Kind k) { return m_gen->Section(k).str(); }

    EveryKindProject m_project;
};

TEST_F(EveryKindTest, EveryKindWritesItsRecordsFramesAndSources) {
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // One record of every kind with a section (two edit boxes); each section in the text.
    for (int k = 0; k < record::SectionCount; ++k) {
        const auto kind = static_cast<record::Kind>(k);
        const std::string name = record::SectionName(kind);
        SCOPED_TRACE(name);
        EXPECT_EQ(m_gen->Total(kind), kind == record::Edite ? 2 : 1);
        EXPECT_TRUE(Has(text, "<" + name + ">") && Has(text, "</" + name + ">"));
    }
    EXPECT_TRUE(Has(text, "<CTOTAL_PAGE>3</>"));
    EXPECT_TRUE(Has(text, "<CLIST_MAX>1</>"));
    EXPECT_TRUE(Has(text, "<CLIST_ROWS_CNT>1</>"));

    // The list names its row box (the second edit box) and its pages; the row box its list.
    const std::string list = Section(record::List);
    EXPECT_TRUE(Has(list, "<2 listIndex=\"0\">")) << list;
    EXPECT_TRUE(Has(list, "<firstEditIndex>1</firstEditIndex><showSize>4</showSize>")) << list;
    EXPECT_TRUE(Has(list, "<toPageIndexs>0,1,</toPageIndexs>")) << list;
    EXPECT_TRUE(Has(Section(record::Edite), "<toHrefList>0</>"));
    EXPECT_TRUE(Has(Section(record::Button), "<toPageIndex>1</>"));

    // Frames: the moving picture's track, the logo frame, then the text header and the text.
    const std::vector<BYTE> data = ConfigData();
    const std::string bytes(data.begin(), data.end());
    EXPECT_TRUE(Has(bytes, std::string("\x1B\x2E\x06", 3)));
    EXPECT_TRUE(Has(bytes, text));

    // The C sources: the identifiers and event functions (texts have no identifier in C).
    const std::string header = ReadGenFile("UserFunction.h");
    for (const char* id : {"ID_CARTOON_RUN", "ID_MARQUEE_NEWS", "ID_LIST_MENU", "ID_DIAL_SPEED",
                           "ID_VIDEO_INTRO", "ID_SLIDER_VOLUME"})
        EXPECT_TRUE(Has(header, std::string("#define ") + id)) << id;
    const std::string functions = ReadGenFile("UserFunction.c");
    for (const char* func : {"ID_BTN_SETUP_click(void)", "news_click(void)", "value_changed(void)",
                             "menu_list_click(void)"})
        EXPECT_TRUE(Has(functions, std::string("void ") + func)) << func;
}

TEST_F(EveryKindTest, TheSourcesCompileAndLink) {
    if (std::system("cc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no C compiler";
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    std::ofstream(m_dir.file("vq_lcd_api.h"), std::ios::binary) << kApiStub;
    std::ofstream(m_dir.file("main.c"), std::ios::binary) << kMain;
    const std::string cmd = "cd '" + m_dir.path().string() +
                            "' && cc -std=c11 -Wall -Werror -o every UserFunction.c main.c "
                            ">compile.log 2>&1 && ./every";
    const int rc = std::system(cmd.c_str());
    std::ifstream log(m_dir.file("compile.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(rc, 0) << text;
}

// A project whose pages have Chinese names and whose event functions are written without "void":
// the configuration is whole, the C sources leave out only the page names and compile.
TEST_F(EveryKindTest, ChinesePageNamesAndFunctionsWithoutVoidCompile) {
    m_project.Page(0)->SetTitle(CString(u8"主页.pgs"));
    m_project.Page(1)->SetTitle(CString(u8"设置"));
    for (size_t p = 0; p < m_project.PageCount(); ++p) {
        for (CItemBase* pItem : m_project.Page(p)->GetCurrentList()) {
            if (auto* pButton = dynamic_cast<CItemButton*>(pItem))
                pButton->m_strClickFunc = "go()";
            if (auto* pEdit = dynamic_cast<CItemEdite*>(pItem))
                pEdit->m_strEventFunc = "go (void)";
        }
    }
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_TRUE(Has(text, "<CTOTAL_PAGE>3</>"));
    for (int k = 0; k < record::SectionCount; ++k)
        EXPECT_GT(m_gen->Total(static_cast<record::Kind>(k)), 0) << k;
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
              "页面 主页.pgs：名字 PAGE_主页 不能用作C语言标识符，没有写#define。\n"
              "页面 设置.pgs：名字 PAGE_设置 不能用作C语言标识符，没有写#define。");
    const std::string functions = ReadGenFile("UserFunction.c");
    EXPECT_TRUE(Has(functions, "(*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={{go,},"));
    EXPECT_TRUE(Has(functions, "(*pageEditeEvents[CTOTAL_PAGE][CEDITE_MAX])(void)={{go,},"));
    // "go (void)" and "go()" are one function: one body.
    const std::vector<std::string> bodies = DefinedFunctions();
    EXPECT_EQ(std::count_if(bodies.begin(), bodies.end(),
                            [](const std::string& f) { return f.rfind("go", 0) == 0; }),
              1);

    if (!HaveCCompiler())
        GTEST_SKIP() << "no C compiler";
    std::ofstream(m_dir.file("main.c"), std::ios::binary)
        << "#include \"vq_lcd_api.h\"\n"
           "#include \"UserFunction.h\"\n"
           "extern void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void);\n"
           "extern void (*pageEditeEvents[CTOTAL_PAGE][CEDITE_MAX])(void);\n"
           "int lcd_calls;\n"
           "int main(void) {\n"
           "    if (pageBtnEvents[0][0] != go || pageEditeEvents[0][0] != go)\n"
           "        return 1;\n"
           "    pageBtnEvents[0][0]();\n"
           "    return 0;\n"
           "}\n";
    std::string log;
    EXPECT_EQ(CompileGenerated("-o every UserFunction.c main.c && ./every", &log), 0) << log;
}

// The marquee, camera window, slider and list declare and define their functions with the
// parameters typed; a text that is no function stays out. A button named like its click function
// keeps the function and its table entry, and C names the button by its number. A project note
// of punctuation names the function file. The sources compile, link and run.
TEST_F(EveryKindTest, FunctionsWithParametersAndAButtonNamedLikeItsFunctionCompile) {
    m_project.Page(0)->m_strProjDesc = "#-";
    for (size_t p = 0; p < m_project.PageCount(); ++p) {
        for (CItemBase* pItem : m_project.Page(p)->GetCurrentList()) {
            if (auto* pMarquee = dynamic_cast<CItemMarquee*>(pItem))
                pMarquee->m_strEventFunc = "news_scroll(int n)";
            if (auto* pCams = dynamic_cast<CItemCams*>(pItem))
                pCams->m_strEventFunc = "cam_switch( unsigned char on , int *pState )";
            if (auto* pSlider = dynamic_cast<CItemSlider*>(pItem))
                pSlider->m_strMoveFunc = "volume_moved(int value)";
            if (auto* pList = dynamic_cast<CItemList*>(pItem))
                pList->m_strClickFunc = "menu_pick(int row, const char *text)";
            if (auto* pMv = dynamic_cast<CItemMvCt*>(pItem))
                pMv->m_strTriggerFunc = "car at end";
            if (auto* pButton = dynamic_cast<CItemButton*>(pItem)) {
                pButton->m_strName = "OK";
                pButton->m_strClickFunc = "OK(void)";
            }
        }
    }
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
              "页面 main.pgs：名字 OK 与事件函数同名，没有写#define，C语言里用它的编号 0。\n"
              "页面 setup.pgs：事件函数 car at end 不是C语言的函数（例如 name(int n)），"
              "没有写声明和函数体。");
    const std::string header = ReadGenFile("UserFunction.h");
    // The line stays as a comment, where the page list's call frames find the number.
    EXPECT_TRUE(Has(header, "\r\n//#define OK 0\r\n"));
    EXPECT_EQ(theApp.GetIntByKey("OK"), 0);
    for (const char* decl :
         {"void OK(void);", "void news_scroll(int n);",
          "void cam_switch( unsigned char on , int *pState );", "void volume_moved(int value);",
          "void menu_pick(int row, const char *text);"})
        EXPECT_TRUE(Has(header, std::string(decl) + "\r\n")) << decl;
    EXPECT_FALSE(Has(header, "car at end"));
    const std::string functions = ReadGenFile("UserFunction_#-.c");
    EXPECT_TRUE(Has(functions, "(*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={{OK,},"));
    EXPECT_TRUE(Has(functions, "{\r\n{0,1,},\r\n},\r\n")) << functions;
    EXPECT_TRUE(Has(functions, "void news_scroll(int n){\r\n\t//insert your own control code"));

    if (!HaveCCompiler())
        GTEST_SKIP() << "no C compiler";
    std::ofstream(m_dir.file("main.c"), std::ios::binary)
        << "#include \"vq_lcd_api.h\"\n"
           "#include \"UserFunction.h\"\n"
           "_Static_assert(PROJ_MARK_CHAR1 == '#' && PROJ_MARK_CHAR2 == '-', \"mark\");\n"
           "extern void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void);\n"
           "int lcd_calls;\n"
           "int main(void) {\n"
           "    int state = 0;\n"
           "    if (pageBtnEvents[0][0] != OK || ButtonStruct[0][0].pKey != 0)\n"
           "        return 1;\n"
           "    pageBtnEvents[0][0]();\n"
           "    news_scroll(3);\n"
           "    cam_switch(1, &state);\n"
           "    volume_moved(5);\n"
           "    menu_pick(1, \"row\");\n"
           "    return 0;\n"
           "}\n";
    std::string log;
    EXPECT_EQ(CompileGenerated("-o every UserFunction.c main.c && ./every", &log), 0) << log;
}

// Function texts whose parameters have no names are declared and defined whole, as C takes them,
// and compile; a later text with another parameter list for a function already declared stays
// out, named in the message.
TEST_F(EveryKindTest, FunctionsWithUnnamedParametersAreWrittenWholeAndCompile) {
    for (size_t p = 0; p < m_project.PageCount(); ++p) {
        for (CItemBase* pItem : m_project.Page(p)->GetCurrentList()) {
            if (auto* pMarquee = dynamic_cast<CItemMarquee*>(pItem))
                pMarquee->m_strEventFunc = "news_scroll(int)";
            if (auto* pCams = dynamic_cast<CItemCams*>(pItem))
                pCams->m_strEventFunc = "cam_name(const char *)";
            if (auto* pSlider = dynamic_cast<CItemSlider*>(pItem))
                pSlider->m_strMoveFunc = "news_scroll(int n)";
        }
    }
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
    for (const auto& asked : m_prompt.m_asked)
        EXPECT_EQ(asked.text,
                  "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
                  "页面 setup.pgs：事件函数 news_scroll(int n) 与前面的同名函数参数不同，"
                  "没有写声明和函数体。");
    const std::string header = ReadGenFile("UserFunction.h");
    const std::string functions = ReadGenFile("UserFunction.c");
    for (const char* func : {"news_scroll(int)", "cam_name(const char *)"}) {
        EXPECT_TRUE(Has(header, "void " + std::string(func) + ";\r\n")) << func;
        EXPECT_TRUE(Has(functions, "void " + std::string(func) +
                                       "{\r\n\t//insert your own control code\r\n}\r\n"))
            << func;
    }
    EXPECT_FALSE(Has(header + functions, "news_scroll(int n)"));

    if (!HaveCCompiler())
        GTEST_SKIP() << "no C compiler";
    std::ofstream(m_dir.file("main.c"), std::ios::binary) << "#include \"vq_lcd_api.h\"\n"
                                                             "#include \"UserFunction.h\"\n"
                                                             "int lcd_calls;\n"
                                                             "int main(void) {\n"
                                                             "    news_scroll(3);\n"
                                                             "    cam_name(\"front\");\n"
                                                             "    return 0;\n"
                                                             "}\n";
    std::string log;
    EXPECT_EQ(CompileGenerated("-o every UserFunction.c main.c && ./every", &log), 0) << log;
}

}  // namespace
