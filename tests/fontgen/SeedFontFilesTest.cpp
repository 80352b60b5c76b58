// The font files the build put into the seed of the data folder: complete, every character the
// designer can be asked for drawn, the unused positions and bits clear.

#include <gtest/gtest.h>

#include "tests/fontgen/FontRecordText.h"

namespace fontgen::test {
namespace {

std::vector<uint8_t> SeedFile(const FontFileLayout& layout) {
    return ReadFile(std::string(ZARN_BUILD_SEED_DIR) + "/" + layout.name);
}

TEST(SeedFontFilesTest, SingleByteFilesDrawPrintableAsciiOnly) {
    for (const FontFileLayout& layout : kFontFiles) {
        if (layout.doubleByte)
            continue;
        std::vector<uint8_t> file = SeedFile(layout);
        ASSERT_EQ(file.size(), static_cast<size_t>(256 * layout.recordSize)) << layout.name;
        for (size_t code = 0; code < 256; ++code) {
            auto record = Record(layout, file, code);
            bool printable = code > 0x20 && code < 0x7F;
            EXPECT_EQ(RecordInk(layout, record).dots > 0, printable)
                << layout.name << " code " << code << ":\n"
                << RecordText(layout, record);
        }
    }
}

TEST(SeedFontFilesTest, RowBytesHoldNoDotsPastTheGlyphWidth) {
    // Only ASC24 has spare bits: 12 dots in 2 bytes leave the low four bits of the second byte.
    const FontFileLayout& layout = Layout("ASC24");
    std::vector<uint8_t> file = SeedFile(layout);
    ASSERT_EQ(file.size(), static_cast<size_t>(256 * layout.recordSize));
    for (size_t row = 0; row < file.size() / 2; ++row) {
        EXPECT_EQ(file[row * 2 + 1] & 0x0F, 0)
            << "code " << row / 24 << ":\n"
            << RecordText(layout, Record(layout, file, row / 24));
    }
}

TEST(SeedFontFilesTest, DoubleByteFilesDrawEveryHanzi) {
    for (const FontFileLayout& layout : kFontFiles) {
        if (!layout.doubleByte)
            continue;
        SCOPED_TRACE(layout.name);
        std::vector<uint8_t> file = SeedFile(layout);
        ASSERT_EQ(file.size(), static_cast<size_t>(kGbRecords * layout.recordSize));
        int symbols = 0;
        for (int first = kGbFirstRow; first <= kGbLastRow; ++first) {
            for (int second = kGbFirstCol; second <= kGbLastCol; ++second) {
                auto record = Record(
                    layout, file,
                    GbRecordIndex(static_cast<uint8_t>(first), static_cast<uint8_t>(second)));
                bool inked = RecordInk(layout, record).dots > 0;
                // Hanzi: rows B0–F7, where D7FA–D7FE are unassigned. Rows AA–AF hold nothing;
                // A1A1 is the ideographic space.
                bool hanzi = first >= 0xB0 && !(first == 0xD7 && second >= 0xFA);
                bool empty = (first >= 0xAA && first <= 0xAF) || (first >= 0xB0 && !hanzi) ||
                             (first == 0xA1 && second == 0xA1);
                if (hanzi || empty) {
                    EXPECT_EQ(inked, hanzi) << std::hex << first << second << ":\n"
                                            << RecordText(layout, record);
                } else if (inked) {
                    ++symbols;
                }
            }
        }
        // Rows A1–A9 hold 682 symbols (punctuation, full-width Latin, kana, Greek, Cyrillic,
        // pinyin, box drawing); the font must draw nearly all of them.
        EXPECT_GE(symbols, 650);
    }
}

}  // namespace
}  // namespace fontgen::test
