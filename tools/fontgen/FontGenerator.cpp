#include "tools/fontgen/FontGenerator.h"

#include <iconv.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>
#include <system_error>

#include "tools/fontgen/GlyphRasterizer.h"

namespace fontgen {
namespace {

// Characters whose ink spans the font's full extent, used to choose the size and the baseline:
// boxy ideographs for the GB2312 files; caps, descenders and brackets for the single-byte ones.
constexpr std::u32string_view kCjkReference = U"国图回田圃赢亨京事亭高膏掌";
constexpr std::u32string_view kLatinReference = U"HMWgjpqy|()[]{}@";

// A GB2312 code to the Unicode character the designer's GBK conversion gives for it.
class GbDecoder {
public:
    GbDecoder() : m_cd(iconv_open("UTF-32LE", "CP936")) {}
    ~GbDecoder() {
        if (Ok())
            iconv_close(m_cd);
    }
    GbDecoder(const GbDecoder&) = delete;
    GbDecoder& operator=(const GbDecoder&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // 0 for positions without a character. Private-use characters (the user-defined areas of
    // the code page) count as none: no font draws them.
    char32_t Decode(uint16_t code) {
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        unsigned char out[8] = {};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0 || sizeof out - outLeft != 4) {
            return 0;
        }
        char32_t cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        if (cp < 0x20 || (cp >= 0xE000 && cp <= 0xF8FF))
            return 0;
        return cp;
    }

private:
    iconv_t m_cd;
};

// Ink extent of a set of glyphs in pen coordinates: columns from the cell's left edge, rows
// relative to the baseline (negative above it).
struct InkBox {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool Empty() const { return left > right; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Pen position that centres a glyph's advance in a cell `cellWidth` dots wide.
int PenX(const Glyph& glyph, int cellWidth) {
    return (cellWidth - glyph.advance) / 2;
}

InkBox GlyphInk(const Glyph& glyph, int cellWidth) {
    InkBox box;
    int pen = PenX(glyph, cellWidth);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (!glyph.Dot(x, y))
                continue;
            box.left = std::min(box.left, pen + glyph.left + x);
            box.right = std::max(box.right, pen + glyph.left + x);
            box.top = std::min(box.top, y - glyph.top);
            box.bottom = std::max(box.bottom, y - glyph.top);
        }
    }
    return box;
}

InkBox ReferenceInk(const GlyphRasterizer& raster, std::u32string_view reference, int cellWidth,
                    int* widestAdvance) {
    InkBox box;
    *widestAdvance = 0;
    for (char32_t cp : reference) {
        auto glyph = raster.Render(cp);
        if (!glyph)
            continue;
        InkBox one = GlyphInk(*glyph, cellWidth);
        *widestAdvance = std::max(*widestAdvance, glyph->advance);
        if (one.Empty())
            continue;
        box.left = std::min(box.left, one.left);
        box.right = std::max(box.right, one.right);
        box.top = std::min(box.top, one.top);
        box.bottom = std::max(box.bottom, one.bottom);
    }
    return box;
}

// Chooses the rasteriser's size for a cell and returns the baseline row (rows of the cell above
// the baseline). A bitmap strike exactly as tall as the cell keeps its maker's baseline; any
// other size is the largest whose reference glyphs fit the cell, with their ink centred
// vertically. -1 when nothing fits.
int FitCell(GlyphRasterizer& raster, std::u32string_view reference, const FontFileLayout& layout,
            bool fixedAdvance) {
    int advance = 0;
    if (raster.SetPixelSize(layout.height) && raster.UsesStrike()) {
        if (raster.Ascender() + raster.Descender() == layout.height)
            return raster.Ascender();
        InkBox box = ReferenceInk(raster, reference, layout.width, &advance);
        if (!box.Empty())
            return (layout.height - box.Height()) / 2 - box.top;
    }
    for (int ppem = layout.height; ppem >= layout.height / 2; --ppem) {
        if (!raster.SetPixelSize(ppem))
            continue;
        InkBox box = ReferenceInk(raster, reference, layout.width, &advance);
        if (box.Empty())
            return -1;
        if (box.Width() > layout.width || box.Height() > layout.height)
            continue;
        // A monospace font's cells must not overlap: its advance has to fit too.
        if (fixedAdvance && advance > layout.width)
            continue;
        return (layout.height - box.Height()) / 2 - box.top;
    }
    return -1;
}

// Sets the glyph's dots into the record. Ink that would stick out of the cell is moved in when
// it fits; only ink wider or taller than the cell is cut.
void PlaceGlyph(const Glyph& glyph, const FontFileLayout& layout, int baseline, uint8_t* record) {
    InkBox box = GlyphInk(glyph, layout.width);
    if (box.Empty())
        return;
    auto shiftInto = [](int first, int last, int size) {
        if (last - first + 1 > size)
            return -(first + last + 1 - size) / 2;  // centre, then cut
        if (first < 0)
            return -first;
        if (last >= size)
            return size - 1 - last;
        return 0;
    };
    int dx = shiftInto(box.left, box.right, layout.width);
    int dy = shiftInto(baseline + box.top, baseline + box.bottom, layout.height);
    int pen = PenX(glyph, layout.width);
    for (int y = 0; y < glyph.height; ++y) {
        int row = baseline - glyph.top + y + dy;
        if (row < 0 || row >= layout.height)
            continue;
        for (int x = 0; x < glyph.width; ++x) {
            int col = pen + glyph.left + x + dx;
            if (col < 0 || col >= layout.width || !glyph.Dot(x, y))
                continue;
            record[row * layout.bytesPerRow + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
        }
    }
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp);
        return false;
    }
    return true;
}

}  // namespace

FontGenerator::FontGenerator(FontGenOptions options) : m_options(std::move(options)) {}

bool FontGenerator::BuildFile(const FontFileLayout& layout, std::vector<uint8_t>& bytes,
                              std::string& error) {
    const FontSource& source = layout.doubleByte ? m_options.cjk : m_options.latin;
    GlyphRasterizer raster;
    if (!raster.Open(source.path, source.family, error))
        return false;
    std::u32string_view reference = layout.doubleByte ? kCjkReference : kLatinReference;
    int baseline = FitCell(raster, reference, layout, !layout.doubleByte);
    if (baseline < 0) {
        error = "font " + source.path + " has no size that fits the " +
                std::to_string(layout.width) + "x" + std::to_string(layout.height) + " cells of " +
                layout.name;
        return false;
    }

    // (code, character) pairs to draw; the record index follows from the code.
    std::vector<std::pair<int, char32_t>> chars;
    if (layout.doubleByte) {
        GbDecoder decoder;
        if (!decoder.Ok()) {
            error = "iconv cannot convert CP936";
            return false;
        }
        std::vector<uint16_t> codes;
        if (m_options.gbCodes) {
            codes = *m_options.gbCodes;
        } else {
            for (int row = kGbFirstRow; row <= kGbLastRow; ++row) {
                for (int col = kGbFirstCol; col <= kGbLastCol; ++col) {
                    codes.push_back(static_cast<uint16_t>(row << 8 | col));
                }
            }
        }
        for (uint16_t code : codes) {
            int row = code >> 8, col = code & 0xFF;
            if (row < kGbFirstRow || row > kGbLastRow || col < kGbFirstCol || col > kGbLastCol) {
                continue;
            }
            if (char32_t cp = decoder.Decode(code)) {
                chars.emplace_back(
                    GbRecordIndex(static_cast<uint8_t>(row), static_cast<uint8_t>(col)), cp);
            }
        }
    } else {
        for (int code = 0x20; code <= 0x7E; ++code) {
            if (!m_options.ascCodes ||
                std::find(m_options.ascCodes->begin(), m_options.ascCodes->end(), code) !=
                    m_options.ascCodes->end()) {
                chars.emplace_back(code, static_cast<char32_t>(code));
            }
        }
    }

    bytes.assign(static_cast<size_t>(RecordCount(layout)) * layout.recordSize, 0);
    for (auto [index, cp] : chars) {
        auto glyph = raster.Render(cp);
        if (!glyph)
            continue;  // the font lacks it: the position stays blank
        PlaceGlyph(*glyph, layout, baseline,
                   bytes.data() + static_cast<size_t>(index) * layout.recordSize);
    }
    return true;
}

bool FontGenerator::Run(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.outDir, ec);
    if (ec) {
        error = "cannot create " + m_options.outDir.string() + ": " + ec.message();
        return false;
    }
    for (const FontFileLayout& layout : kFontFiles) {
        std::vector<uint8_t> bytes;
        if (!BuildFile(layout, bytes, error))
            return false;
        if (!WriteFileAtomically(m_options.outDir / layout.name, bytes, error))
            return false;
    }
    return true;
}

}  // namespace fontgen
