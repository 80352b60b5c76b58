// The diagnostics window's text parsers, its date conversion and its BMP writer, without a
// window or a link.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "download/ComtestModel.h"
#include "download/HexText.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<BYTE>;

// Pins the exact output of CHexText and CComtestModel, mostly by running tables of input and
// expected result through one loop. Parsed command bytes pass through ToBytes first, so that gtest
// can compare and print them as vectors. The file tests work in a TempDir of their own, and the
// BMP is read back from disk to be compared byte by byte.
Bytes ToBytes(const CByteArray& arr) {
    return Bytes(arr.GetData(), arr.GetData() + arr.GetSize());
}

}  // namespace

// The two head tokens are read as hex and the later ones as decimal. In the first case 100 gives
// 0x64 and w300 gives 0x012C, stored as 2C 01, so the third byte is 3 and nCount is 3 + 3 = 6.
TEST(HexTextTest, CommandTextCountsItsBytesIntoTheThirdByte) {
    struct Case {
        const char* text;
        Bytes bytes;
        int nCount;
    };
    const Case cases[] = {
        {"1B 2F 100 w300", {0x1B, 0x2F, 0x03, 0x64, 0x2C, 0x01}, 6},
        {"1B 2F 5", {0x1B, 0x2F, 0x01, 0x05}, 4},
        {"1B 2F", {0x1B, 0x2F, 0x00}, 3},
        // A word token of any letter; its value low byte first.
        {"1B 83 x65535 7", {0x1B, 0x83, 0x03, 0xFF, 0xFF, 0x07}, 6},
        // An unreadable head token counts but leaves a byte fewer before the length byte.
        {"zz 2F 1", {0x2F, 0x01, 0x01}, 4},
        // A trailing blank closes the text.
        {"1B 2F 9 ", {0x1B, 0x2F, 0x01, 0x09}, 4},
    };
    for (const Case& c : cases) {
        CByteArray arr;
        int nCount = 0;
        EXPECT_TRUE(CHexText::ParseCommandText(c.text, arr, &nCount)) << c.text;
        EXPECT_EQ(ToBytes(arr), c.bytes) << c.text;
        EXPECT_EQ(nCount, c.nCount) << c.text;
    }
    for (const char* empty : {"", " "}) {
        CByteArray arr;
        int nCount = 0;
        EXPECT_FALSE(CHexText::ParseCommandText(empty, arr, &nCount));
        EXPECT_TRUE(arr.IsEmpty());
        EXPECT_EQ(nCount, 0);
    }
}

TEST(HexTextTest, WholeFilesAreReadUpToTheirLimit) {
    TempDir dir;
    const std::string path = dir.file("cmd.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "1B 2F";
    CString text;
    EXPECT_EQ(CHexText::ReadWholeFile(path.c_str(), &text, 5), CHexText::ReadResult::Ok);
    EXPECT_EQ(text, "1B 2F");
    // The limit is inclusive: five characters pass with 5 and are refused with 4.
    EXPECT_EQ(CHexText::ReadWholeFile(path.c_str(), &text, 4), CHexText::ReadResult::TooLong);
    EXPECT_EQ(CHexText::ReadWholeFile(dir.file("none.txt").c_str(), &text, 5),
              CHexText::ReadResult::OpenFailed);
}

TEST(ComtestDatesTest, DatesBecomeFourteenDigitsAndBadOnesAreRefused) {
    const std::pair<const char*, const char*> good[] = {
        {"2024-3-5 00:00:00", "20240305000000"},
        {"2024-12-31 23:59:59", "20241231235959"},
        {"2024/2/29 8:30:15", "20240229083015"},
        {" 2023.1.9", "20230109000000"},
    };
    for (const auto& [text, digits] : good) {
        CString out;
        EXPECT_TRUE(CComtestModel::FormatDateTime14(&out, text)) << text;
        EXPECT_EQ(out, digits) << text;
    }
    const char* bad[] = {"",          " 00:00:00",       "2023-2-29 00:00:00", "2024-13-1",
                         "2024-4-31", "2024-3-5x",       "2024-3/5",           "2024-3-5 24:00:00",
                         "abc",       "99999999999-1-1", "2024-3-5 1:2",       "2024-0-5"};
    for (const char* text : bad) {
        // The preset text shows that a refusal writes nothing, even when the fault comes last:
        // "2024-3-5 24:00:00" has a good date and only its hour is out of range.
        CString out = "keep";
        EXPECT_FALSE(CComtestModel::FormatDateTime14(&out, text)) << text;
        EXPECT_EQ(out, "keep");
    }
}

TEST(ComtestBmpTest, TheReceivedBytesFollowAFiftyFourByteTopDownHeader) {
    TempDir dir;
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
    const std::string path = dir.file("p.bmp");
    ASSERT_TRUE(CComtestModel::WriteBmp24(path.c_str(), pixels.data(), 2, 2));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size field 66 is 54 header bytes plus 12 pixel bytes. The height is -2, stored as FE FF
    // FF FF, and the minus sign marks the rows as running from the top down.
    const Bytes head = {'B',  'M',  66, 0, 0, 0, 0, 0, 0,    0,    54,   0,    0, 0,  // file header
                        40,   0,    0,  0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0,
                        24,   0,    0,  0, 0, 0, 0, 0, 0,    0,    0x88, 0x13, 0, 0,
                        0x88, 0x13, 0,  0, 0, 0, 0, 0, 0,    0,    0,    0};
    ASSERT_EQ(file.size(), 66u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), head);
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), pixels);
    EXPECT_FALSE(
        CComtestModel::WriteBmp24(dir.file("no/such/folder/p.bmp").c_str(), pixels.data(), 2, 2));
}
