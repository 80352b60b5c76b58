#pragma once
// The six dot-matrix font files the designer reads from its data folder, and where a character's
// record sits in them.
//
// Every file is a headerless run of fixed-size records. A record is the glyph row by row from
// the top; each row is `bytesPerRow` bytes left to right; within a byte the most significant bit
// is the leftmost dot; a set bit is a dot. Dots past `width` in a row's last byte are 0 (the
// 12-dot rows of "ASC24" leave the low four bits of their second byte unused).

#include <cstddef>
#include <cstdint>
#include <span>

namespace fontgen {

struct FontFileLayout {
    const char* name;
    int width;        // dots per row
    int height;       // rows
    int bytesPerRow;  // (width + 7) / 8
    int recordSize;   // bytesPerRow * height
    bool doubleByte;  // GB2312 records (hzk); else one record per byte value (ASC)
};

inline constexpr FontFileLayout kFontFiles[] = {
    {"hzk16", 16, 16, 2, 32, true},  {"hzk24", 24, 24, 3, 72, true},
    {"hzk32", 32, 32, 4, 128, true}, {"ASC16", 8, 16, 1, 16, false},
    {"ASC24", 12, 24, 2, 48, false}, {"ASC32", 16, 32, 2, 64, false},
};

// GB2312 positions held by the hzk files: rows 0xA1..0xF7, 94 columns 0xA1..0xFE each.
inline constexpr uint8_t kGbFirstRow = 0xA1;
inline constexpr uint8_t kGbLastRow = 0xF7;
inline constexpr uint8_t kGbFirstCol = 0xA1;
inline constexpr uint8_t kGbLastCol = 0xFE;
inline constexpr int kGbColumns = 94;
inline constexpr int kGbRecords = (kGbLastRow - kGbFirstRow + 1) * kGbColumns;  // 8178
inline constexpr int kAscRecords = 256;

// Record index of a GB2312 character: (first − 0xA1) × 94 + (second − 0xA1), computed in 16 bits
// without sign the way the display does, so bytes outside the GB2312 area fold to large indices
// past the end of the file instead of negative ones.
constexpr uint16_t GbRecordIndex(uint8_t first, uint8_t second) {
    uint16_t code = static_cast<uint16_t>(first * 256 + second - 0xA0A0);
    return static_cast<uint16_t>(((code >> 8) - 1) * kGbColumns + ((code & 0xFF) - 1));
}

inline int RecordCount(const FontFileLayout& layout) {
    return layout.doubleByte ? kGbRecords : kAscRecords;
}

// Dot (x, y) of a record; x < width, y < height.
inline bool RecordDot(const FontFileLayout& layout, std::span<const uint8_t> record, int x, int y) {
    uint8_t byte = record[static_cast<size_t>(y * layout.bytesPerRow + x / 8)];
    return (byte >> (7 - x % 8)) & 1;
}

}  // namespace fontgen
