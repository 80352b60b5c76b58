// The binary-file page: every button on real files in a temporary folder, the files chosen
// through a scripted file dialog, the messages through a scripted prompt.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "download/HexConverter.h"
#include "project/BinConvert.h"
#include "project/BinMadeModel.h"
#include "project/ToolOutput.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

// Runs the page's button handlers against real files in a temporary folder. A test writes its
// input, queues the paths the file dialog is to return, calls a handler, then compares the files
// left behind and the messages from Texts(). The dialog answers are used up in the order they are
// queued, so a handler that asks for input and output needs two. Conversions that need no file are
// checked directly on CBinConvert.
class BinMadeModelTest : public ProjectFolderTest {
protected:
    CString Path(const std::string& name) const { return CString(DataFile(name).c_str()); }
    // The message of a file that is not there.
    std::string Missing(const std::string& name) const {
        // Built from the same full path the model receives, so the comparison covers the whole
        // message, including the folder.
        const std::filesystem::path file = DataFile(name);
        return "打开文件失败：" + file.string() + "\n文件夹 " + file.parent_path().string() +
               " 中没有这个文件";
    }
    // Hands the characters over as bytes, so CR LF pairs and a missing last line end reach the
    // file as written in the test.
    void WriteText(const std::string& name, const std::string& text) const {
        WriteBytes(name, std::vector<BYTE>(text.begin(), text.end()));
    }
    std::string ReadText(const std::string& name) const {
        const std::vector<BYTE> b = ReadBytes(name);
        return std::string(b.begin(), b.end());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(DataFile(name)); }

    // Members are built in order of declaration, so the chooser exists before the model and
    // outlives it.
    CScriptedFileChooser m_chooser;
    CBinMadeModel m_model;
};

// The values go 3, 10, 17 and so on, modulo 256. As 7 is odd, they repeat only after 256 bytes, so
// the 300 bytes of the compile test contain every byte value.
std::vector<BYTE> Counting(size_t n) {
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(i * 7 + 3);
    return v;
}

}  // namespace

TEST_F(BinMadeModelTest, Type1HeadPrefixesTheFileAndPadsToWholePages) {
    struct Case {
        size_t nLength;
        int iType;
        std::vector<BYTE> head;
        size_t nPad;
    };
    // After three fixed bytes the head has the type, the count of 2048-byte pages and the sum of
    // the six bytes before it, the last two high byte first. For 3000 bytes of type 1 that is 2
    // pages, 0x9F + 1 + 2 = 0xA2, and 4096 - 3000 = 1096 bytes of padding. Type 0xFF shows the
    // carry: 0x019F. The head itself doesn't count towards the pages.
    const Case cases[] = {
        {3000, 1, {0x1B, 0x81, 0x03, 0x01, 0x00, 0x02, 0x00, 0xA2}, 1096},
        {0, 0, {0x1B, 0x81, 0x03, 0x00, 0x00, 0x00, 0x00, 0x9F}, 0},
        {2048, 0, {0x1B, 0x81, 0x03, 0x00, 0x00, 0x01, 0x00, 0xA0}, 0},
        // Only the number's low byte is the type.
        {1, 0x1FF, {0x1B, 0x81, 0x03, 0xFF, 0x00, 0x01, 0x01, 0x9F}, 2047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        const std::vector<BYTE> content = Counting(c.nLength);
        // Written anew for each case, because the button changes the file in place.
        WriteBytes("t.bin", content);
        m_model.m_iType1Value = c.iType;
        m_chooser.Answer(Path("t.bin"));
        m_model.OnBnClickedAddType1Header();
        std::vector<BYTE> want = c.head;
        want.insert(want.end(), content.begin(), content.end());
        want.insert(want.end(), c.nPad, 0xFF);
        EXPECT_EQ(ReadBytes("t.bin"), want);
    }
    ASSERT_FALSE(m_chooser.m_asked.empty());
    // The file is picked through a save dialog with its overwrite prompt, since the chosen file is
    // rewritten.
    EXPECT_FALSE(m_chooser.m_asked[0].bOpen);
    EXPECT_TRUE(m_chooser.m_asked[0].bOverwritePrompt);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, "");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BinMadeModelTest, Type1HeadNeedsAnExistingFileAndAPageCountThatFits) {
    m_chooser.Answer(Path("missing.bin"));
    m_model.OnBnClickedAddType1Header();
    EXPECT_FALSE(Exists("missing.bin"));
    EXPECT_EQ(Texts(), std::vector<std::string>{Missing("missing.bin")});

    // The head has two bytes for the page count, so 0xFFFF full pages are the most it can
    // describe. One byte more needs page 0x10000 and is refused with the output left empty.
    EXPECT_EQ(CBinConvert::PageCount(0xFFFFll * 2048), 0xFFFF);
    std::vector<BYTE> out;
    EXPECT_FALSE(CBinConvert::AddType1Head(std::vector<BYTE>(0xFFFF * 2048 + 1), 0, &out));
    EXPECT_TRUE(out.empty());
}

TEST_F(BinMadeModelTest, BinToArrayWritesSixteenValuesALine) {
    WriteBytes("in.bin", Counting(17));
    m_chooser.Answer(Path("in.bin"));
    m_chooser.Answer(Path("out.TXT"));
    m_model.OnBnClickedBinToArray();
    // The seventeenth byte shows the line break after sixteen values. The last value keeps its
    // comma as well, which C allows in an initialiser.
    EXPECT_EQ(ReadText("out.TXT"),
              "{\r\n0x03,0x0A,0x11,0x18,0x1F,0x26,0x2D,0x34,0x3B,0x42,0x49,0x50,0x57,0x5E,0x65,"
              "0x6C,\r\n0x73,\r\n}");
    ASSERT_EQ(m_chooser.m_asked.size(), 2u);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, CBinMadeModel::kBinFilter);
    EXPECT_EQ(m_chooser.m_asked[1].filterUtf8, CToolOutput::kTextFilter);
    EXPECT_EQ(CBinConvert::ArrayText({}), "{\r\n}");
}

TEST_F(BinMadeModelTest, BinToArrayTextCompilesToTheSameBytes) {
    // The test needs a gcc on the path and a POSIX shell; without gcc it is skipped, not failed.
    if (std::system("gcc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gcc is not installed";
    const std::vector<BYTE> bytes = Counting(300);
    WriteBytes("in.bin", bytes);
    m_chooser.Answer(Path("in.bin"));
    m_chooser.Answer(Path("arr.txt"));
    m_model.OnBnClickedBinToArray();
    // The text becomes the initialiser of an array without a given size, so sizeof also proves
    // that no value was lost or added. The program writes the array back for comparison with the
    // input.
    WriteText("main.c",
              "#include <stdio.h>\n"
              "static const unsigned char a[] =\n#include \"arr.txt\"\n;\n"
              "int main(int c, char** v) {\n"
              "  FILE* f = fopen(v[1], \"wb\");\n"
              "  return fwrite(a, 1, sizeof a, f) == sizeof a && fclose(f) == 0 ? 0 : 1;\n"
              "}\n");
    const std::string dir = m_dir.path().string();
    const std::string cmd =
        "cd '" + dir + "' && gcc -std=c99 -Wall -Werror -o arr main.c && ./arr back.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes("back.bin"), bytes);
}

TEST_F(BinMadeModelTest, BinToArrayNeverReplacesItsInputAndStopsOnCancel) {
    WriteBytes("in.bin", {1, 2});
    m_chooser.Answer(Path("in.bin"));
    m_chooser.Answer(Path("in.bin"));
    m_model.OnBnClickedBinToArray();
    EXPECT_EQ(ReadBytes("in.bin"), (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(Texts(), std::vector<std::string>{CToolOutput::kOutputIsInput});

    // Cancelling the second question ends the run, and so does cancelling the first, after which
    // no second is asked. That makes 2 + 2 + 1 = 5 questions, and no message beyond the earlier
    // one.
    m_chooser.Answer(Path("in.bin"));
    m_chooser.Cancel();
    m_model.OnBnClickedBinToArray();
    m_chooser.Cancel();
    m_model.OnBnClickedBinToArray();
    EXPECT_EQ(m_chooser.m_asked.size(), 5u);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(BinMadeModelTest, Rgb565ValuesBecomeRgb888AndTheRestIsCopied) {
    WriteText("colors.txt", "{0xF800, 0x07E0,\r\n 0x001F,0xffff, 0XF800}");
    m_chooser.Answer(Path("colors.txt"));
    m_model.OnBnClicked565To888();
    // The 5, 6 and 5 bits are shifted to the top of their bytes and the low bits stay 0, so full
    // red is 0xf8 and full green 0xfc, not 0xff. A value with a capital X isn't converted.
    EXPECT_EQ(ReadText("colors2.txt"), "{0xf80000, 0x00fc00,\r\n 0x0000f8,0xf8fcf8, 0XF800}");
    // Too few digits, or something other than digits, is copied; the scan stops at the end.
    EXPECT_EQ(CBinConvert::Rgb565To888("0x12g4,0x12"), "0x12g4,0x12");
    EXPECT_EQ(CBinConvert::Rgb565To888("0"), "0");
    EXPECT_EQ(CBinConvert::Rgb565To888("0x0"), "0x0");
}

TEST_F(BinMadeModelTest, ByteTextsBecomeBinaryFilesBesideTheText) {
    WriteText("one.txt", "{0x12,0xab}");
    m_chooser.Answer(Path("one.txt"));
    m_model.OnBnClicked1ByteToBin();
    EXPECT_EQ(ReadBytes("one.bin"), (std::vector<BYTE>{0x12, 0xAB}));

    WriteText("three.txt", "0x123456, 0XabCdEf");
    m_chooser.Answer(Path("three.txt"));
    m_model.OnBnClicked3ByteToBin();
    // Each value becomes four bytes, lowest first, with a 0 on top: 0x123456 gives 56 34 12 00.
    // The capital 0X counts as a prefix here.
    EXPECT_EQ(ReadBytes("three.bin"),
              (std::vector<BYTE>{0x56, 0x34, 0x12, 0x00, 0xEF, 0xCD, 0xAB, 0x00}));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BinMadeModelTest, MalformedByteTextsYieldOnlyTheirWholeValues) {
    struct Case {
        const char* text;
        std::vector<BYTE> one;
        std::vector<BYTE> three;
    };
    // The scan goes on after a failed prefix, so "0xg1,0x22" still gives 0x22 and "00x41" is found
    // at its second zero. "0x123456" read as single bytes gives just 0x12, as the digits behind it
    // have no prefix; "0x12345" is one digit short of three bytes.
    const Case cases[] = {
        {"", {}, {}},
        {"0x", {}, {}},
        {"0x1", {}, {}},
        {"0xg1,0x22", {0x22}, {}},
        {"00x41", {0x41}, {}},
        {"0x123456", {0x12}, {0x56, 0x34, 0x12, 0x00}},
        {"0x12345", {0x12}, {}},
        {"x12 0 x", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CBinConvert::OneByteValues(c.text), c.one);
        EXPECT_EQ(CBinConvert::ThreeByteValues(c.text), c.three);
    }
}

TEST_F(BinMadeModelTest, ATextConversionNeverReplacesItsInput) {
    // A file picked with "All Files" whose name already ends in ".bin".
    WriteText("data.bin", "0x41");
    m_chooser.Answer(Path("data.bin"));
    m_model.OnBnClicked1ByteToBin();
    EXPECT_EQ(ReadText("data.bin"), "0x41");
    EXPECT_EQ(Texts(), std::vector<std::string>{CToolOutput::kOutputIsInput});
}

TEST_F(BinMadeModelTest, HexBecomesABinaryImageBesideIt) {
    // Two records with a gap between them, the end record, then anything.
    WriteText("fw.hex", ":0200000012EA02\r\n:01000400AB50\r\n:00000001FF\r\ngarbage");
    m_chooser.Answer(Path("fw.hex"));
    m_model.OnBnClickedHexToBin();
    // The records fill addresses 0, 1 and 4; the gap at 2 and 3 is filled with 0xFF, and what
    // follows the end record is ignored.
    EXPECT_EQ(ReadBytes("fw2.bin"), (std::vector<BYTE>{0x12, 0xEA, 0xFF, 0xFF, 0xAB}));
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, CBinMadeModel::kHexFilter);
}

TEST_F(BinMadeModelTest, MalformedHexIsRefusedWithItsMessageAndWritesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The record at FFFF has a correct checksum, its bytes adding up to 0x300, but its second data
    // byte would lie beyond 0xFFFF. In the 64 KiB case the type 04 record raises the upper address
    // to 1 before the data comes.
    const Case cases[] = {
        {":0200000012EAEA\r\n", CHexConverter::kNoEndRecord},
        {":0200000012EAEB\r\n:00000001FF", CHexConverter::kBadRecord},
        {":02FFFF0012EA04\r\n:00000001FF", CHexConverter::kBadRecord},
        {":020000001ZEAEA\r\n:00000001FF", CHexConverter::kBadCharacter},
        // Data in the second 64 KiB.
        {":020000040001F9\r\n:0400000001020304F2\r\n:00000001FF", CHexConverter::kOver64K},
        {"", CHexConverter::kNoEndRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages pile up in the prompt, so they are cleared to compare each case with its own
        // message alone.
        m_prompt.m_asked.clear();
        WriteText("bad.hex", c.text);
        m_chooser.Answer(Path("bad.hex"));
        m_model.OnBnClickedHexToBin();
        EXPECT_FALSE(Exists("bad2.bin"));
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    }
}

TEST_F(BinMadeModelTest, HexImageNamesStayBesideTheInputAndNeverOnIt) {
    struct Case {
        const char* input;
        const char* output;
    };
    // Only the last extension of the file name is replaced, so a dot in a folder name doesn't
    // count and a leading dot belongs to the name. The added 2 keeps the image off its input even
    // when that already ends in ".bin".
    const Case cases[] = {
        {"/d/fw.hex", "/d/fw2.bin"}, {"/d/fw.v1.hex", "/d/fw.v12.bin"}, {"/d/fw", "/d/fw2.bin"},
        {"/d.x/fw", "/d.x/fw2.bin"}, {"/d/.hex", "/d/.hex2.bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CBinConvert::HexImagePath(c.input)), c.output) << c.input;
}

TEST_F(BinMadeModelTest, MergeAppendsTheSecondFileOnceUntilAFileIsChosenAgain) {
    WriteBytes("a.bin", {1, 2});
    WriteBytes("b.bin", {3});
    // Merging before the files are chosen gives a message and changes nothing.
    m_model.OnBnClickedMergeBins();
    EXPECT_EQ(Texts(), std::vector<std::string>{CBinMadeModel::kMergeEmpty});

    m_chooser.Answer(Path("a.bin"));
    m_model.OnBrowseMergeFile1();
    m_chooser.Answer(Path("b.bin"));
    m_model.OnBrowseMergeFile2();
    EXPECT_FALSE(m_chooser.m_asked[0].bOverwritePrompt);
    m_model.OnBnClickedMergeBins();
    // The first file is extended in place, so merging again would append the second once more; the
    // guard refuses that.
    EXPECT_EQ(ReadBytes("a.bin"), (std::vector<BYTE>{1, 2, 3}));
    m_model.OnBnClickedMergeBins();
    EXPECT_EQ(ReadBytes("a.bin"), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(Texts().back(), CBinMadeModel::kMergedBefore);

    // A cancelled choice keeps the merge guard; a made one clears it.
    m_chooser.Cancel();
    m_model.OnBrowseMergeFile2();
    EXPECT_TRUE(m_model.m_bMerged);
    // Choosing the same file again is enough to clear the guard, so the 3 is appended a second
    // time.
    m_chooser.Answer(Path("b.bin"));
    m_model.OnBrowseMergeFile2();
    m_model.OnBnClickedMergeBins();
    EXPECT_EQ(ReadBytes("a.bin"), (std::vector<BYTE>{1, 2, 3, 3}));
}

TEST_F(BinMadeModelTest, AnUnreadableInputIsReportedAndNothingIsWritten) {
    m_chooser.Answer(Path("nothing.txt"));
    m_model.OnBnClicked1ByteToBin();
    EXPECT_FALSE(Exists("nothing.bin"));
    EXPECT_EQ(Texts(), std::vector<std::string>{Missing("nothing.txt")});
}
