// The Intel HEX converter: records into a 0xFF-filled image, the refusals with their messages,
// and agreement with srec_cat (Debian's srecord) on a set of generated files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "download/HexConverter.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<BYTE>;

// One record with its checksum: ":" count address type data sum.
std::string Record(int nAddress, const Bytes& data, int nType = 0, const char* pszEnd = "\r\n",
                   bool bLower = false) {
    Bytes rec{static_cast<BYTE>(data.size()), static_cast<BYTE>(nAddress >> 8),
              static_cast<BYTE>(nAddress), static_cast<BYTE>(nType)};
    rec.insert(rec.end(), data.begin(), data.end());
    BYTE bySum = 0;
    for (BYTE b : rec)
        bySum = static_cast<BYTE>(bySum - b);
    rec.push_back(bySum);
    std::string text = ":";
    char hex[3];
    for (BYTE b : rec) {
        std::snprintf(hex, sizeof hex, bLower ? "%02x" : "%02X", b);
        text += hex;
    }
    return text + pszEnd;
}

const std::string kEnd = ":00000001FF\r\n";

struct Result {
    int nLength;
    Bytes image;
    std::string error;
};

Result Convert(const std::string& text) {
    Result r;
    r.nLength = CHexConverter::Convert(text.data(), text.size(), &r.image, &r.error);
    return r;
}

TEST(HexConverterTest, RecordsGoToTheirAddressesAndGapsStayFF) {
    Result r = Convert(":0400000001020304F2\r\n:00000001FF\r\n");
    EXPECT_EQ(r.nLength, 4);
    EXPECT_EQ(r.image, (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(r.error.empty());

    // A record at 0010 after one at 0000: 4 bytes, 12 bytes FF, 2 bytes.
    r = Convert(Record(0, {1, 2, 3, 4}) + Record(0x10, {5, 6}) + kEnd);
    Bytes expected{1, 2, 3, 4};
    expected.insert(expected.end(), 12, 0xFF);
    expected.insert(expected.end(), {5, 6});
    EXPECT_EQ(r.nLength, 18);
    EXPECT_EQ(r.image, expected);

    // Lower-case digits, LF line ends, records out of order, an empty data record, text after
    // the end record, and a record that ends at the last address.
    r = Convert(Record(0xFFFE, {0xAB, 0xCD}, 0, "\n", true) + Record(2, {7}, 0, "\n", true) +
                Record(0x20, {}, 0, "\n") + kEnd + "garbage:0400000001020304F2");
    EXPECT_EQ(r.nLength, 0x10000);
    EXPECT_EQ(r.image[2], 7);
    EXPECT_EQ(r.image[0xFFFE], 0xAB);
    EXPECT_EQ(r.image[0xFFFF], 0xCD);
    EXPECT_EQ(std::count(r.image.begin(), r.image.end(), 0xFF), 0x10000 - 3);
}

TEST(HexConverterTest, AddressRecordsWithinTheFirst64KiBAreTaken) {
    // Extended linear address 0 (as srec_cat writes it first), a start address record of each
    // kind, and segment bases that keep the data below 64 KiB.
    Result r = Convert(":020000040000FA\r\n" + Record(0, {1, 2, 3, 4}) +
                       Record(0, {0x00, 0x00, 0x01, 0x00}, 3) +
                       Record(0, {0x00, 0x00, 0x00, 0x00}, 5) + kEnd);
    EXPECT_EQ(r.nLength, 4) << r.error;
    EXPECT_EQ(r.image, (Bytes{1, 2, 3, 4}));

    // Segment 0x0010 puts offset 0 at 0x100; linear address 0 again goes back to 0.
    r = Convert(Record(0, {0x00, 0x10}, 2) + Record(0, {5, 6}) + Record(0, {0x00, 0x00}, 4) +
                Record(0x10, {7}) + kEnd);
    ASSERT_EQ(r.nLength, 0x102) << r.error;
    EXPECT_EQ(r.image[0x10], 7);
    EXPECT_EQ(r.image[0x100], 5);
    EXPECT_EQ(r.image[0x101], 6);

    // The last byte below 64 KiB through a segment base.
    r = Convert(Record(0, {0x0F, 0xFF}, 2) + Record(0x0F, {9}) + kEnd);
    ASSERT_EQ(r.nLength, 0x10000) << r.error;
    EXPECT_EQ(r.image[0xFFFF], 9);
}

TEST(HexConverterTest, MalformedTextIsRefusedWithItsMessage) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"no end record", Record(0, {1, 2}), CHexConverter::kNoEndRecord},
        {"end record only", kEnd, CHexConverter::kBadRecord},
        {"not a hex digit", ":04000000010203G4F2\r\n" + kEnd, CHexConverter::kBadCharacter},
        {"a blank in a record", ":0400 000001020304F2\r\n" + kEnd, CHexConverter::kBadCharacter},
        {"hex before the first ':'", "0102" + Record(0, {1}) + kEnd, CHexConverter::kBadRecord},
        {"record of four bytes", ":01000000\r\n" + kEnd, CHexConverter::kBadRecord},
        {"count past the record", ":0500000001020304F1\r\n" + kEnd, CHexConverter::kBadRecord},
        {"no checksum byte", ":0400000001020304\r\n" + kEnd, CHexConverter::kBadRecord},
        {"wrong checksum", ":0400000001020304F3\r\n" + kEnd, CHexConverter::kBadRecord},
        {"bytes after the checksum", ":0400000001020304F200\r\n" + kEnd, CHexConverter::kBadRecord},
        {"past 0x10000", Record(0xFFFE, {1, 2, 3}) + kEnd, CHexConverter::kBadRecord},
        // Data addressed beyond 64 KiB, by either kind of address record.
        {"data in the second 64 KiB", Record(0, {0x00, 0x01}, 4) + Record(0, {1}) + kEnd,
         CHexConverter::kOver64K},
        {"data past 64 KiB in a segment",
         Record(0, {0x0F, 0xFF}, 2) + Record(0x0F, {1}) + Record(0x10, {2}) + kEnd,
         CHexConverter::kOver64K},
        {"data across 64 KiB", Record(0, {0x00, 0x10}, 2) + Record(0xFFF0, {1}) + kEnd,
         CHexConverter::kOver64K},
        // Address records alone write nothing.
        {"address records only", Record(0, {0x00, 0x00}, 4) + Record(0, {0, 0, 0, 0}, 5) + kEnd,
         CHexConverter::kBadRecord},
        {"address record of one byte", Record(0, {0x00}, 4) + Record(0, {1}) + kEnd,
         CHexConverter::kBadRecord},
        {"start address of two bytes", Record(0, {0, 0}, 3) + Record(0, {1}) + kEnd,
         CHexConverter::kBadRecord},
        {"record type 06", Record(0, {1}, 6) + Record(0, {1}) + kEnd, CHexConverter::kBadRecord},
        {"a good record, then a bad one", Record(0, {1}) + ":01000100FF\r\n" + kEnd,
         CHexConverter::kBadRecord},
    };
    for (const Case& c : cases) {
        const Result r = Convert(c.text);
        EXPECT_EQ(r.nLength, 0) << c.name;
        EXPECT_TRUE(r.image.empty()) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
    }
}

TEST(HexConverterTest, HexPairs) {
    BYTE b = 0;
    EXPECT_TRUE(CHexConverter::HexPairToByte('a', 'F', &b));
    EXPECT_EQ(b, 0xAF);
    EXPECT_TRUE(CHexConverter::HexPairToByte('0', '9', &b));
    EXPECT_EQ(b, 0x09);
    for (auto [hi, lo] : {std::pair{'g', '0'}, {'0', ':'}, {' ', '1'}, {'1', '\n'}})
        EXPECT_FALSE(CHexConverter::HexPairToByte(hi, lo, &b)) << hi << lo;
}

bool HaveSrecCat() {
    return std::system("command -v srec_cat >/dev/null 2>&1") == 0;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HexConverterTest, AgreesWithSrecCat) {
    if (!HaveSrecCat())
        GTEST_SKIP() << "srec_cat is not installed (Debian package srecord): the comparison "
                        "with it is skipped";
    TempDir dir;
    std::mt19937 rng(27);
    for (int nFile = 0; nFile < 8; ++nFile) {
        // Records of 0 to 32 bytes at rising, non-overlapping addresses, sometimes with gaps;
        // the last file reaches the end of the address space.
        std::string text;
        int nAddress = static_cast<int>(rng() % 64);
        const int nRecords = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < nRecords; ++i) {
            int nCount = static_cast<int>(rng() % 33);
            if (nFile == 7 && i == nRecords - 1)
                nAddress = 0x10000 - (nCount = 16);
            if (nAddress + nCount > 0x10000)
                break;
            Bytes data(nCount);
            for (BYTE& b : data)
                b = static_cast<BYTE>(rng());
            text += Record(nAddress, data, 0, nFile % 2 ? "\n" : "\r\n", nFile % 3 == 0);
            nAddress += nCount + (rng() % 4 == 0 ? static_cast<int>(rng() % 300) : 0);
        }
        text += kEnd;
        const std::string hex = dir.file("f" + std::to_string(nFile) + ".hex");
        const std::string bin = dir.file("f" + std::to_string(nFile) + ".bin");
        std::ofstream(hex, std::ios::binary) << text;

        const Result r = Convert(text);
        ASSERT_GT(r.nLength, 0) << hex << ": " << r.error;
        const std::string command = "srec_cat '" + hex +
                                    "' -Intel -fill 0xFF 0 -maximum-address '" + hex +
                                    "' -Intel -o '" + bin + "' -Binary 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(r.image, ReadFile(bin)) << hex;
    }
}

}  // namespace
