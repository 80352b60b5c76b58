/*
 * Turns the records of a font file into text and ink extents that tests can compare. A test finds
 * a layout by name, loads the file's bytes and takes a view of one record, which the text and ink
 * functions read dot by dot through RecordDot. That view borrows the byte vector, so the vector
 * has to outlive it.
 */
#include "tests/fontgen/FontRecordText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fontgen::test {

std::string RecordText(const FontFileLayout& layout, std::span<const uint8_t> record) {
    std::string text;
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x)
            text += RecordDot(layout, record, x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

Ink RecordInk(const FontFileLayout& layout, std::span<const uint8_t> record) {
    // Starting left and top at the layout's size and right and bottom at -1 lets the first dot set
    // all four.
    Ink ink{layout.width, layout.height, -1, -1, 0};
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            if (!RecordDot(layout, record, x, y))
                continue;
            ++ink.dots;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

std::span<const uint8_t> Record(const FontFileLayout& layout, const std::vector<uint8_t>& file,
                                size_t index) {
    size_t size = static_cast<size_t>(layout.recordSize);
    // Compares the record's end: with 16-byte records in 40 bytes, index 1 ends at 32 and passes,
    // index 2 ends at 48 and throws.
    if ((index + 1) * size > file.size())
        throw std::out_of_range("record past the file's end");
    return {file.data() + index * size, size};
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const FontFileLayout& Layout(const std::string& name) {
    for (const FontFileLayout& layout : kFontFiles) {
        if (name == layout.name)
            return layout;
    }
    throw std::invalid_argument("no font file " + name);
}

}  // namespace fontgen::test
