#pragma once
// Reading records of the dot-matrix font files in tests: as text for failure messages, and their
// ink extent.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/fontgen/FontFileLayout.h"

namespace fontgen::test {

// The record as rows of '#' (dot) and '.' (no dot), one line per row.
std::string RecordText(const FontFileLayout& layout, std::span<const uint8_t> record);

// Rows and columns holding dots; empty (dots == 0) for a blank record.
struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;
    int dots = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};
Ink RecordInk(const FontFileLayout& layout, std::span<const uint8_t> record);

// Record `index` of a whole file's bytes.
std::span<const uint8_t> Record(const FontFileLayout& layout, const std::vector<uint8_t>& file,
                                size_t index);

std::vector<uint8_t> ReadFile(const std::string& path);

const FontFileLayout& Layout(const std::string& name);

}  // namespace fontgen::test
