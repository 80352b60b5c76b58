/*
 * Pins down the application object's helpers: cutting paths and lists apart, comparing page names,
 * looking numbers up in header text, baud and screen codes, preview scale, item names, combo rows
 * and copying text. The helpers without state are called as static functions; tests that need
 * members make their own CZarnApp, so flags set in one test do not reach the next. Within a test
 * the order matters, since later checks build on values set earlier. The clipboard is installed
 * from outside the object, through SetClipboard, and has to be taken out again by the test that
 * sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Clipboard.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"

TEST(Helpers, FileNamePieces) {
    struct Case {
        const char* path;
        const char* title;
        const char* name;
    };
    // The name is what follows the last separator, of either kind. The title ends at the last '.',
    // so "btn.up.bmp" gives "btn.up", and without a '.' it is empty, not the whole name.
    const Case cases[] = {
        {"C:\\pic\\btn.up.bmp", "btn.up", "btn.up.bmp"},
        {"C:\\pic\\noext", "", "noext"},
        {"/home/u/pic/a.png", "a", "a.png"},
        {"C:\\pic.d\\file", "pic", "file"},  // a '.' in a folder name cuts there
        {"plain.txt", "plain", "plain.txt"},
        {"", "", ""},
        {"dir\\", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CZarnApp::GetFileTitleFromPath(c.path), c.title) << c.path;
        EXPECT_EQ(CZarnApp::GetFileNameFromPath(c.path), c.name) << c.path;
    }
    // A backslash that is the trail byte of a double-byte character is no separator.
    const CString gbk("C:\\pic\\a\x95\x5C.bmp");
    // 0x5C is the backslash byte; a search byte by byte would cut inside the character and leave
    // ".bmp" as the name.
    EXPECT_EQ(CZarnApp::GetFileNameFromPath(gbk), CString("a\x95\x5C.bmp"));
    EXPECT_EQ(CZarnApp::GetFileTitleFromPath(gbk), CString("a\x95\x5C"));
}

TEST(Helpers, PageFileNames) {
    // An ending in .pg only gains an 's', whatever its case. "a.Pgs" in mixed case does not count
    // as having the extension, so a second one is appended.
    const std::pair<const char*, const char*> made[] = {
        {"main", "main.pgs"},   {"old.pg", "old.pgs"},
        {"OLD.PG", "OLD.PGs"},  {"MAIN.PGS", "MAIN.PGS"},
        {"a.Pgs", "a.Pgs.pgs"}, {"x.pgs", "x.pgs"},
        {"", ".pgs"},
    };
    for (const auto& [title, name] : made)
        EXPECT_EQ(CZarnApp::MakePageFileName(title), name) << title;

    // Case and a missing extension are ignored on either side, but the rest must match in full.
    EXPECT_TRUE(CZarnApp::IsSamePageName("Main", "main.PGS"));
    EXPECT_TRUE(CZarnApp::IsSamePageName("MAIN.pgs", "main"));
    EXPECT_TRUE(CZarnApp::IsSamePageName("a", "A"));
    EXPECT_FALSE(CZarnApp::IsSamePageName("main", "main2.pgs"));

    EXPECT_TRUE(CZarnApp::IsSameTextNoCase("Page1.PGS", "page1.pgs"));
    EXPECT_FALSE(CZarnApp::IsSameTextNoCase("page1", "page1 "));
    // 0x81 0x41 and 0x81 0x61 are two different characters, not one in two cases.
    EXPECT_FALSE(CZarnApp::IsSameTextNoCase(CString("\x81\x41"), CString("\x81\x61")));
    EXPECT_TRUE(CZarnApp::IsSameTextNoCase(CString(u8"页面A"), CString(u8"页面a")));
}

TEST(Helpers, SemicolonSplits) {
    // The preset texts show that an empty source clears both halves.
    CString left("x"), right("y");
    CZarnApp::SplitAtSemicolon("", &left, &right);
    EXPECT_EQ(left, "");
    EXPECT_EQ(right, "");
    CZarnApp::SplitAtSemicolon("page2", &left, &right);
    EXPECT_EQ(left, "page2");
    EXPECT_EQ(right, "");
    // Only the first ';' cuts; later ones stay in the right half.
    CZarnApp::SplitAtSemicolon("page2;a+b;c", &left, &right);
    EXPECT_EQ(left, "page2");
    EXPECT_EQ(right, "a+b;c");

    CString src("n1;n2;;n4");
    CString out;
    std::vector<std::string> fields;
    // Each call takes one field off the front of src: "n2;;n4", then ";n4", then "n4". The loop
    // counts the fields, because the last one stays in src and waiting for an empty source would
    // never end.
    for (int i = 0; i < 4; ++i)
        fields.push_back(CZarnApp::PopSemicolonField(&out, src).str());
    EXPECT_EQ(fields, (std::vector<std::string>{"n1", "n2", "", "n4"}));
    // The last field has no ';': it is copied and the source stays.
    EXPECT_EQ(src, "n4");
    CString empty;
    out = "stale";
    EXPECT_EQ(CZarnApp::PopSemicolonField(&out, empty), "");
    EXPECT_EQ(out, "");
}

TEST(Helpers, SplitAtCommasGrowsTheResult) {
    CStringArray out;
    CZarnApp::SplitAtCommas("1,,22,333,", out);
    // Four commas make five fields; the empty ones, including the one after the last comma, keep
    // their places.
    ASSERT_EQ(out.GetSize(), 5);
    EXPECT_EQ(out[0], "1");
    EXPECT_EQ(out[1], "");
    EXPECT_EQ(out[2], "22");
    EXPECT_EQ(out[3], "333");
    EXPECT_EQ(out[4], "");

    // A longer array keeps its size; entries after the last field stay as they were.
    out.RemoveAll();
    for (const char* s : {"a", "b", "c", "d"})
        out.Add(s);
    CZarnApp::SplitAtCommas("x", out);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out[0], "x");
    EXPECT_EQ(out[1], "b");

    CStringArray none;
    CZarnApp::SplitAtCommas("", none);
    // An empty text is one empty field, so a size of 0 is not the sign of empty input.
    ASSERT_EQ(none.GetSize(), 1);
    EXPECT_EQ(none[0], "");
}

TEST(Helpers, NumbersAndLookups) {
    EXPECT_EQ(CZarnApp::IntToString(-42), "-42");
    EXPECT_EQ(CZarnApp::IntToString(0), "0");

    const CString keys[] = {"btn", "bmp", "btn"};
    const CString values[] = {"1", "2", "3"};
    // The first argument limits how many entries are searched, and the first of two equal keys
    // wins. A failed lookup gives the text "39321", not an empty one.
    EXPECT_EQ(CZarnApp::LookupString(3, "btn", keys, values), "1");
    EXPECT_EQ(CZarnApp::LookupString(3, "bmp", keys, values), "2");
    EXPECT_EQ(CZarnApp::LookupString(1, "bmp", keys, values), "39321");  // only the first counts
    EXPECT_EQ(CZarnApp::LookupString(3, "none", keys, values), "39321");
    EXPECT_EQ(CZarnApp::LookupString(0, "btn", keys, values), "39321");
}

TEST(Helpers, GetIntByKeyMatchesWholeNames) {
    CZarnApp app;
    // The longer ID_BMP_10 stands before ID_BMP_1, so a match on the beginning of a name would
    // give 7 instead of 12.
    app.m_strGenHeaderText =
        "#define ID_BMP_10 7\r\n#define ID_BMP_1 12\r\n#define BIG 70000\r\n#define NEG -2\r\n"
        "#define LAST 9";
    EXPECT_EQ(app.GetIntByKey("ID_BMP_1"), 12);
    EXPECT_EQ(app.GetIntByKey("ID_BMP_10"), 7);
    EXPECT_EQ(app.GetIntByKey("ID_BMP"), -1);
    EXPECT_EQ(app.GetIntByKey("BMP_1"), -1);
    EXPECT_EQ(app.GetIntByKey("MISSING"), -1);
    // The value is narrowed to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(app.GetIntByKey("BIG"), static_cast<short>(70000 & 0xFFFF));
    EXPECT_EQ(app.GetIntByKey("NEG"), -2);
    EXPECT_EQ(app.GetIntByKey("LAST"), 9);  // no line end after the last value
    EXPECT_EQ(app.GetIntByKey(""), -1);
}

TEST(Helpers, FindFunctionName) {
    const CString text = "void a_click(void){\r\n}\r\nvoid xb_click(void) {\r\n}\r\nb_click(void)x";
    // The result is 0 for found and -1 for not found, never a position: this name starts at offset
    // 5.
    EXPECT_EQ(CZarnApp::FindFunctionName(text, "a_click(void)", 0), 0);
    // The first occurrence has an 'x' before it, as part of xb_click, and the last has an 'x'
    // after it; neither counts as the whole name.
    EXPECT_EQ(CZarnApp::FindFunctionName(text, "b_click(void)", 0), -1);  // only inside others
    EXPECT_EQ(CZarnApp::FindFunctionName(text, "xb_click(void)", 0), 0);
    // The search starts at offset 10, already past the name at 5.
    EXPECT_EQ(CZarnApp::FindFunctionName(text, "a_click(void)", 10), -1);
    EXPECT_EQ(CZarnApp::FindFunctionName("f {", "f", 0), 0);  // at position 0
    EXPECT_EQ(CZarnApp::FindFunctionName("f", "f", 0), -1);   // nothing follows
    EXPECT_EQ(CZarnApp::FindFunctionName("g f f{", "f", 0), 0);
    EXPECT_EQ(CZarnApp::FindFunctionName("abc", "", 0), -1);
}

TEST(Helpers, BaudTables) {
    CZarnApp app;
    EXPECT_EQ(app.GetBaudTable(), app.m_arrBaudA);
    EXPECT_EQ(app.GetBaudRateAt(8), 0);  // m_iRateStart was 0 when the tables were filled
    // The valid indexes are 0 to 8; -1 stands for an index outside them as well as for a rate that
    // is not in the table.
    EXPECT_EQ(app.GetBaudRateAt(9), -1);
    EXPECT_EQ(app.GetBaudRateAt(-1), -1);
    EXPECT_EQ(app.GetBaudRateAt(5), 256000);
    EXPECT_EQ(app.FindBaudIndex(115200), 4);
    EXPECT_EQ(app.FindBaudIndex(265625), -1);
    EXPECT_EQ(app.FindBaudIndex(0), 8);

    app.m_bBaudTableB = 1;
    app.m_iRateStart = 2000000;
    // The last entry takes m_iRateStart at the moment of filling, so the tables must be filled
    // again after it changes.
    app.InitBaudTables();
    EXPECT_EQ(app.GetBaudTable(), app.m_arrBaudB);
    EXPECT_EQ(app.GetBaudRateAt(5), 265625);
    EXPECT_EQ(app.GetBaudRateAt(7), 1062500);
    EXPECT_EQ(app.GetBaudRateAt(8), 2000000);
    EXPECT_EQ(app.FindBaudIndex(265625), 5);
    // The search covers the selected table alone; 256000 is in the other one.
    EXPECT_EQ(app.FindBaudIndex(256000), -1);
}

TEST(Helpers, ScreenTypeCode) {
    struct Case {
        int cx, cy;
        int b24, b18, vert;
        int code;
    };
    // The colour bits are added to the size code: 0x80 for 24 bits, 0x40 for 18, and 24 wins if
    // both are set. So 800x480 gives 0x07 | 0x80 = 0x87. A vertical screen is looked up with its
    // sides swapped: 320x240 becomes 240x320, 0x1C | 0x40 = 0x5C. Yet 480x1280 gets no size code
    // even when vertical, and an unlisted size leaves the colour bits alone.
    const Case cases[] = {
        {800, 480, 0, 0, 0, 0x07},  {800, 480, 1, 0, 0, 0x87},  {800, 480, 0, 1, 0, 0x47},
        {800, 480, 1, 1, 0, 0x87},  {1024, 600, 1, 0, 0, 0x8A}, {1024, 768, 0, 0, 0, 0x0F},
        {480, 272, 0, 0, 0, 0x04},  {640, 480, 0, 0, 0, 0x38},  {1280, 480, 0, 0, 0, 0x0D},
        {800, 600, 0, 0, 0, 0x0E},  {240, 320, 0, 0, 0, 0x1C},  {272, 480, 0, 0, 0, 0x00},
        {272, 480, 0, 0, 1, 0x04},  {480, 800, 0, 0, 1, 0x07},  {480, 800, 0, 0, 0, 0x00},
        {480, 1280, 0, 0, 1, 0x00}, {480, 1280, 1, 0, 1, 0x80}, {320, 240, 0, 1, 1, 0x5C},
        {123, 45, 0, 1, 0, 0x40},
    };
    CZarnApp app;
    EXPECT_EQ(app.GetScreenTypeCode(), 0x00);  // no main frame: colour bits alone
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    // The frame and the application are reused, so each row sets all five inputs.
    for (const Case& c : cases) {
        frame.m_nLcdWidth = c.cx;
        frame.m_nLcdHeight = c.cy;
        app.m_b24Bit = c.b24;
        app.m_b18Bit = c.b18;
        app.m_bVertScreen = c.vert;
        EXPECT_EQ(app.GetScreenTypeCode(), c.code) << c.cx << "x" << c.cy << " vert " << c.vert;
    }
}

TEST(Helpers, ColourCodes) {
    CZarnApp app;
    EXPECT_EQ(app.GetColourFormatCode(), 3);
    app.m_b16Bit = 1;
    EXPECT_EQ(app.GetColourFormatCode(), 2);
    // The 16-bit flag is still set here: the 24-bit flag takes precedence.
    app.m_b24Bit = 1;
    EXPECT_EQ(app.GetColourFormatCode(), 1);

    EXPECT_EQ(CZarnApp::SwapRedBlue(0x000000FF), 0x00FF0000u);
    EXPECT_EQ(CZarnApp::SwapRedBlue(0x00123456), 0x00563412u);
    EXPECT_EQ(CZarnApp::SwapRedBlue(0xAA123456), 0x00563412u);  // the high byte is dropped
}

TEST(Helpers, FormatKeyFunctions) {
    CZarnApp app;
    CString text("stale");
    app.FormatKeyFunctions(&text);
    // Six places, each ended by a comma, stand for functions 1, 2, 3, 4, 5 and 7; each holds the
    // number of the key with that function, or 0.
    EXPECT_EQ(text, "0,0,0,0,0,0,");

    app.m_key3Func = 1;
    app.m_key1Func = 7;
    app.FormatKeyFunctions(&text);
    EXPECT_EQ(text, "3,0,0,0,0,1,");

    // The first key with a function wins; function 6 is not listed.
    app.m_key5Func = 1;
    app.m_key2Func = 6;
    app.m_key7Func = 5;
    app.m_key4Func = 2;
    app.FormatKeyFunctions(&text);
    // Key 3 keeps function 1 ahead of key 5, key 4 has function 2, key 7 function 5 and key 1
    // function 7; key 2 with function 6 appears nowhere.
    EXPECT_EQ(text, "3,4,0,0,7,1,");
}

TEST(Helpers, PreviewScale) {
    // The smaller of the two side ratios is taken: 100 / 80 = 1.25 against 50 / 60, so the height
    // decides.
    EXPECT_FLOAT_EQ(CZarnApp::GetPreviewScale(CRect(0, 0, 100, 50), 80, 60), 50.0f / 60.0f);
    EXPECT_FLOAT_EQ(CZarnApp::GetPreviewScale(CRect(0, 0, 100, 50), 100, 50), 1.0f);
    // The rectangle's size counts, not its corners: 100 / 400 = 0.25.
    EXPECT_FLOAT_EQ(CZarnApp::GetPreviewScale(CRect(10, 10, 110, 60), 400, 20), 0.25f);
    // A zero side sets no limit; the other one decides, 50 / 100.
    EXPECT_FLOAT_EQ(CZarnApp::GetPreviewScale(CRect(0, 0, 100, 50), 0, 100), 0.5f);
    EXPECT_FLOAT_EQ(CZarnApp::GetPreviewScale(CRect(0, 0, 0, 0), 10, 10), 0.0f);
}

TEST(Helpers, ItemNames) {
    CZarnApp app;
    app.AddUniqueName("ID_LIST_1");
    app.AddUniqueName("ID_LIST_2");
    app.AddUniqueName("ID_LIST_1");
    EXPECT_EQ(app.m_vecItemNames, (std::vector<CString>{"ID_LIST_1", "ID_LIST_2"}));
    app.ReplaceUniqueName("ID_LIST_1", "renamed");
    // The new name goes to the end, not into the old one's place, and it is added even when the
    // old name is absent.
    EXPECT_EQ(app.m_vecItemNames, (std::vector<CString>{"ID_LIST_2", "renamed"}));
    app.ReplaceUniqueName("absent", "new");
    EXPECT_EQ(app.m_vecItemNames, (std::vector<CString>{"ID_LIST_2", "renamed", "new"}));
}

TEST(Helpers, FreePixelCacheKeepsTheEntries) {
    CZarnApp app;
    app.m_mapPixelCache["a.bmp"] = std::vector<COLORREF>(1000, 0xFF);
    app.m_mapPixelCache["b.png"] = std::vector<COLORREF>(10, 1);
    app.FreePixelCache();
    ASSERT_EQ(app.m_mapPixelCache.size(), 2u);
    for (const auto& entry : app.m_mapPixelCache) {
        EXPECT_TRUE(entry.second.empty());
        // Clearing a vector would keep its memory; a capacity of 0 shows that it was given back.
        // The keys remain, so finding a path in the map does not mean that its pixels are loaded.
        EXPECT_EQ(entry.second.capacity(), 0u);
    }
}

TEST(Helpers, ComboRows) {
    CZarnApp app;
    CStringArray rows;
    rows.Add(CString(u8"无"));
    rows.Add("1");
    app.FillUserFunctionCombo(rows);  // no user functions: the rows stay
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[1], "1");

    app.m_arrUserFuncs.Add(UnitProperties{"beep", "1"});
    app.m_arrUserFuncs.Add(UnitProperties{"light_on", ""});
    app.FillUserFunctionCombo(rows);
    // The first row stays and the old "1" is replaced: one row plus two functions.
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0], CString(u8"无"));
    EXPECT_EQ(rows[1], "beep");
    EXPECT_EQ(rows[2], "light_on");

    CStringArray sizes;
    app.FillFontSizeCombo(sizes);
    ASSERT_EQ(sizes.GetSize(), 3);
    EXPECT_EQ(sizes[0], "16X16 pixel");
    EXPECT_EQ(sizes[2], "32X32 pixel");

    app.m_iFontTypeDown = 0x87;
    CStringArray small;
    app.FillFontSizeCombo(small);
    // The font type selects the list: fifteen rows for this value instead of three, and not evenly
    // spaced.
    ASSERT_EQ(small.GetSize(), 15);
    EXPECT_EQ(small[0], "6 pixel");
    EXPECT_EQ(small[2], "12 pixel");
    EXPECT_EQ(small[3], "16 pixel");
    EXPECT_EQ(small[14], "60 pixel");
}

namespace {

class FakeClipboard : public IClipboard {
public:
    bool SetText(const CString& strTextGbk) override {
        // The text is recorded before the answer, so refused copies are listed too.
        m_texts.push_back(strTextGbk);
        return m_bAvailable;
    }
    bool m_bAvailable = true;
    std::vector<CString> m_texts;
};

}  // namespace

TEST(Helpers, CopyTextToClipboard) {
    CZarnApp app;
    EXPECT_FALSE(app.CopyTextToClipboard("x"));  // no clipboard installed

    FakeClipboard clipboard;
    SetClipboard(&clipboard);
    EXPECT_TRUE(app.CopyTextToClipboard("1B 01 02"));
    // The explicit length puts the zero byte and "cd" into the string; a plain literal would
    // already end at "ab".
    EXPECT_TRUE(app.CopyTextToClipboard(CString("ab\0cd", 5)));
    clipboard.m_bAvailable = false;
    EXPECT_FALSE(app.CopyTextToClipboard("busy"));
    // The fake lives on this test's stack, so it is taken out before the scope ends, and before
    // the ASSERT below, which leaves the test when it fails.
    SetClipboard(nullptr);

    ASSERT_EQ(clipboard.m_texts.size(), 3u);
    EXPECT_EQ(clipboard.m_texts[0], "1B 01 02");
    EXPECT_EQ(clipboard.m_texts[1], "ab");  // the text ends at its terminating zero
}
