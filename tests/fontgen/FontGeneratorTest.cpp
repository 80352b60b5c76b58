// The font file generator on a handful of codes: layouts, record positions, blank positions,
// glyph placement, the command-line tool and its failures.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fontgen/FontRecordText.h"
#include "tests/support/TempDir.h"
#include "tools/fontgen/FontGenerator.h"

namespace fontgen::test {
namespace {

// Runs the generator over a short list of codes, reads the files back as records and checks which
// records hold ink and where it lies. Two table tests first fix the layouts and the index
// arithmetic by which the later tests find a record. The fixture supplies the options and a folder
// for each test; the generator fills its "out" subfolder and Generated reads from there. The last
// tests start the built executable through a shell and judge its exit code and printed text.
TEST(FontFileLayoutTest, FilesHaveTheirGeometry) {
    struct Expected {
        const char* name;
        int width, height, bytesPerRow, recordSize, records;
    };
    // A record takes bytesPerRow times height: ASC24 rounds its 12 dots up to 2 bytes a row, so 2
    // x 24 = 48. The 8178 records are 87 rows (0xA1 to 0xF7) of 94 columns, and 256 is one record
    // for each byte value.
    const Expected expected[] = {
        {"hzk16", 16, 16, 2, 32, 8178},  {"hzk24", 24, 24, 3, 72, 8178},
        {"hzk32", 32, 32, 4, 128, 8178}, {"ASC16", 8, 16, 1, 16, 256},
        {"ASC24", 12, 24, 2, 48, 256},   {"ASC32", 16, 32, 2, 64, 256},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const FontFileLayout& layout = Layout(e.name);
        EXPECT_EQ(layout.width, e.width);
        EXPECT_EQ(layout.height, e.height);
        EXPECT_EQ(layout.bytesPerRow, e.bytesPerRow);
        EXPECT_EQ(layout.recordSize, e.recordSize);
        EXPECT_EQ(RecordCount(layout), e.records);
    }
}

// Inside the area the index is 94 times the first byte's distance from 0xA1 plus the second
// byte's. For 0xD2 0xBA that is 49 x 94 + 25 = 4631. The function does not limit its result to the
// file, so a caller has to compare it with the record count.
TEST(FontFileLayoutTest, GbRecordIndexWrapsInSixteenBits) {
    struct Case {
        uint8_t first, second;
        uint16_t index;
    };
    const Case cases[] = {
        {0xA1, 0xA1, 0},      // first position
        {0xA1, 0xFE, 93},     // end of the first row
        {0xA2, 0xA1, 94},     // start of the second row
        {0xB0, 0xA1, 1410},   // first level-1 hanzi
        {0xD2, 0xBA, 4631},   // 液
        {0xF7, 0xFE, 8177},   // last record of the files
        {0xF8, 0xA1, 8178},   // first code past the files' end
        {0xA1, 0xA0, 65535},  // column below the area: (0 − 1) wraps
        {0xA0, 0xA1, 65442},  // row below the area: −94 wraps
        {0x41, 0x42, 15107},  // ASCII pair: the code difference wraps first
        {0xFF, 0xFF, 8930},
    };
    for (const Case& c : cases) {
        // The casts to int make the bytes print as numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(GbRecordIndex(c.first, c.second), c.index)
            << std::hex << int(c.first) << ' ' << int(c.second);
    }
}

class FontGeneratorTest : public ::testing::Test {
protected:
    // Two of the codes have no record: 0xF8A1 gives index 8178, one past the end, and 0xA1A0 wraps
    // to 65535. The tests expect the run to succeed all the same, with nothing drawn for them.
    FontGenOptions Options() const {
        FontGenOptions options;
        options.cjk = {ZARN_FONTGEN_CJK_FONT, ZARN_FONTGEN_CJK_FAMILY};
        options.latin = {ZARN_FONTGEN_LATIN_FONT, ZARN_FONTGEN_LATIN_FAMILY};
        options.outDir = m_dir.path() / "out";
        // 啊 液 Ａ, the ideographic space, an unassigned position and codes outside the files.
        options.gbCodes =
            std::vector<uint16_t>{0xB0A1, 0xD2BA, 0xA3C1, 0xA1A1, 0xAAA1, 0xF8A1, 0xA1A0};
        // A g, space, a control code and a lead byte.
        options.ascCodes = std::vector<uint8_t>{0x41, 0x67, 0x20, 0x01, 0xB0};
        return options;
    }

    std::vector<uint8_t> Generated(const std::string& name) const {
        return ReadFile((m_dir.path() / "out" / name).string());
    }

    TempDir m_dir;
};

TEST_F(FontGeneratorTest, WritesEveryFileWithItsFullSize) {
    std::string error;
    ASSERT_TRUE(FontGenerator(Options()).Run(error)) << error;
    // The size does not depend on how many codes were chosen: hzk16 is 8178 x 32 = 261696 bytes
    // even with a handful of glyphs.
    for (const FontFileLayout& layout : kFontFiles) {
        EXPECT_EQ(Generated(layout.name).size(),
                  static_cast<size_t>(RecordCount(layout) * layout.recordSize))
            << layout.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path() / "out")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
    }
}

TEST_F(FontGeneratorTest, DrawsTheChosenCodesAtTheirRecordsAndNothingElse) {
    std::string error;
    ASSERT_TRUE(FontGenerator(Options()).Run(error)) << error;
    // Only codes with a visible glyph are listed. The ideographic space (record 0), the unassigned
    // 0xAAA1 (record 846) and the ASCII space, control code and lead byte were asked for too, but
    // must stay blank.
    const std::vector<size_t> hzkInk = {GbRecordIndex(0xB0, 0xA1), GbRecordIndex(0xD2, 0xBA),
                                        GbRecordIndex(0xA3, 0xC1)};
    const std::vector<size_t> ascInk = {0x41, 0x67};
    for (const FontFileLayout& layout : kFontFiles) {
        std::vector<uint8_t> file = Generated(layout.name);
        const std::vector<size_t>& inked = layout.doubleByte ? hzkInk : ascInk;
        // Going through the whole file also catches a glyph drawn at a wrong index, which a look
        // at the chosen records alone would miss.
        for (size_t i = 0; i < static_cast<size_t>(RecordCount(layout)); ++i) {
            auto record = Record(layout, file, i);
            bool expectInk = std::find(inked.begin(), inked.end(), i) != inked.end();
            EXPECT_EQ(RecordInk(layout, record).dots > 0, expectInk)
                << layout.name << " record " << i << " at byte " << i * layout.recordSize << ":\n"
                << RecordText(layout, record);
        }
    }
}

TEST_F(FontGeneratorTest, GlyphsFillTheirCellsAndLineUp) {
    std::string error;
    ASSERT_TRUE(FontGenerator(Options()).Run(error)) << error;
    // The pairing relies on the order of kFontFiles: three hanzi files, then the three ASCII files
    // in the same order of height. Both cells of a pair are equally high, so their row numbers can
    // be compared directly.
    for (int size = 0; size < 3; ++size) {
        const FontFileLayout& hzk = kFontFiles[size];
        const FontFileLayout& asc = kFontFiles[size + 3];
        SCOPED_TRACE(hzk.name);
        std::vector<uint8_t> hzkFile = Generated(hzk.name);
        std::vector<uint8_t> ascFile = Generated(asc.name);
        auto ye = Record(hzk, hzkFile, GbRecordIndex(0xD2, 0xBA));
        auto a = Record(asc, ascFile, 'A');
        auto g = Record(asc, ascFile, 'g');
        Ink yeInk = RecordInk(hzk, ye);
        Ink aInk = RecordInk(asc, a);
        Ink gInk = RecordInk(asc, g);
        std::string picture =
            RecordText(hzk, ye) + "\n" + RecordText(asc, a) + "\n" + RecordText(asc, g);

        // A hanzi takes most of its square cell; a capital at least a third of its cell's
        // height and half its width.
        EXPECT_GE(yeInk.Width() * 4, hzk.width * 3) << picture;
        // Multiplying both sides keeps the three-quarters test in whole numbers: a 24-dot cell
        // needs at least 18 rows, as 18 x 4 = 24 x 3.
        EXPECT_GE(yeInk.Height() * 4, hzk.height * 3) << picture;
        EXPECT_GE(aInk.Height() * 3, asc.height) << picture;
        EXPECT_GE(aInk.Width() * 2, asc.width) << picture;
        // Mixed text lines up: Latin letters stand within the hanzi's rows and descenders
        // reach below the baseline.
        EXPECT_GE(aInk.top, yeInk.top) << picture;
        EXPECT_LE(aInk.bottom, yeInk.bottom) << picture;
        EXPECT_GT(gInk.bottom, aInk.bottom) << picture;
        EXPECT_LT(gInk.bottom, asc.height) << picture;
        // Distinct characters get distinct glyphs.
        auto ah = Record(hzk, hzkFile, GbRecordIndex(0xB0, 0xA1));
        // Both records come from the same layout and so have the same length, which this form of
        // std::equal needs because it is given no end for the second range.
        EXPECT_FALSE(std::equal(ye.begin(), ye.end(), ah.begin())) << picture;
    }
}

TEST_F(FontGeneratorTest, ReplacesAnEarlierFileWhole) {
    // The folder has to exist first, since an ofstream does not create one. The old file is longer
    // than the new 4096 bytes and all ones, so a tail left behind shows in the size and old
    // content shows as ink.
    std::filesystem::create_directories(m_dir.path() / "out");
    std::ofstream(m_dir.path() / "out" / "ASC16") << std::string(10000, '\xFF');
    std::string error;
    ASSERT_TRUE(FontGenerator(Options()).Run(error)) << error;
    std::vector<uint8_t> file = Generated("ASC16");
    ASSERT_EQ(file.size(), 256u * 16u);
    // Code 0x00 is not among the chosen ones, so its record must be blank.
    EXPECT_EQ(RecordInk(Layout("ASC16"), Record(Layout("ASC16"), file, 0)).dots, 0);
}

TEST_F(FontGeneratorTest, AFontThatCannotBeUsedFailsWithItsName) {
    struct Case {
        std::string path, family, expected;
    };
    const Case cases[] = {
        {(m_dir.path() / "missing.ttc").string(), "", "missing.ttc"},
        {ZARN_FONTGEN_CJK_FONT, "No Such Family", "No Such Family"},
    };
    for (const Case& c : cases) {
        FontGenOptions options = Options();
        options.cjk = {c.path, c.family};
        std::string error;
        EXPECT_FALSE(FontGenerator(options).Run(error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A bad font has to be noticed before the first file appears under its final name, so a
        // failed run leaves no hzk16 to be taken for a good one.
        EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "out" / "hzk16"));
    }
}

// The command-line tool, as the build runs it.
struct ToolRun {
    // Stays -1 if the tool could not be started or did not end by a normal exit.
    int exitCode;
    std::string output;
};

// The arguments reach the shell as they stand, so callers must quote paths and names that may hold
// blanks. Error output is merged into the same pipe, which lets the tests search one string for
// messages.
ToolRun RunTool(const std::string& arguments) {
    std::string command = std::string("'") + ZARN_FONTGEN_EXE + "' " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    // Reads to the end of the output before pclose, so the tool is neither blocked by a full pipe
    // nor cut off while still writing.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    // pclose returns a wait status, not the exit code, so it has to be decoded before it can be
    // compared with 1 or 2.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Makes one shell word of the text. The text itself must not contain a single quote, which would
// end the word early.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST(FontGenToolTest, WritesTheChosenCodes) {
    TempDir dir;
    ToolRun run =
        RunTool("--out " + Quoted(dir.file("seed")) + " --cjk-font " +
                Quoted(ZARN_FONTGEN_CJK_FONT) + " --cjk-family " + Quoted(ZARN_FONTGEN_CJK_FAMILY) +
                " --latin-font " + Quoted(ZARN_FONTGEN_LATIN_FONT) + " --latin-family " +
                Quoted(ZARN_FONTGEN_LATIN_FAMILY) + " --gb B0A1,d2ba --asc 41");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> hzk24 = ReadFile(dir.file("seed/hzk24"));
    std::vector<uint8_t> asc32 = ReadFile(dir.file("seed/ASC32"));
    EXPECT_GT(RecordInk(Layout("hzk24"), Record(Layout("hzk24"), hzk24, 1410)).dots, 0);
    EXPECT_GT(RecordInk(Layout("hzk24"), Record(Layout("hzk24"), hzk24, 4631)).dots, 0);
    // The neighbours 1411 and 0x42 were not asked for; ink there would mean that the code lists
    // were ignored or a glyph ran into the next record.
    EXPECT_EQ(RecordInk(Layout("hzk24"), Record(Layout("hzk24"), hzk24, 1411)).dots, 0);
    EXPECT_GT(RecordInk(Layout("ASC32"), Record(Layout("ASC32"), asc32, 0x41)).dots, 0);
    EXPECT_EQ(RecordInk(Layout("ASC32"), Record(Layout("ASC32"), asc32, 0x42)).dots, 0);
}

TEST(FontGenToolTest, ReportsBadUse) {
    TempDir dir;
    const std::string fonts = " --cjk-font " + Quoted(ZARN_FONTGEN_CJK_FONT) + " --latin-font " +
                              Quoted(ZARN_FONTGEN_LATIN_FONT);
    const std::string out = " --out " + Quoted(dir.file("seed"));
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // Exit code 2 stands for a command line that cannot be used, 1 for a run that fails later on.
    // The code lists are hex: B0G1 has a digit that is not hex, and 100 means 256, which does not
    // fit one byte.
    const Case cases[] = {
        {fonts, 2, "--out, --cjk-font and --latin-font are required"},
        {out + fonts + " --gb B0G1", 2, "bad --gb"},
        {out + fonts + " --asc 100", 2, "bad --asc"},
        {out + fonts + " --frobnicate 1", 2, "unknown option"},
        {out + fonts + " --gb", 2, "missing value"},
        {out + " --cjk-font /nonexistent/cjk.ttc --latin-font " + Quoted(ZARN_FONTGEN_LATIN_FONT),
         1, "cannot open font file /nonexistent/cjk.ttc"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
}

}  // namespace
}  // namespace fontgen::test
