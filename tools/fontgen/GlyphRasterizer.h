#pragma once
// One face of a font file, rendered to 1-bit glyphs through FreeType.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fontgen {

// A rendered glyph, placed relative to the pen position on the baseline.
struct Glyph {
    int width = 0;                    // dots per row of `dots`
    int height = 0;                   // rows of `dots`
    int left = 0;                     // columns from the pen position to the bitmap's first column
    int top = 0;                      // rows from the baseline up to the bitmap's first row
    int advance = 0;                  // pen advance in dots
    std::vector<unsigned char> dots;  // width × height, row-major, 1 = dot

    bool Dot(int x, int y) const { return dots[static_cast<size_t>(y * width + x)] != 0; }
};

class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Opens the face whose family name is `family` (the first face when empty) in the font file
    // at `path`; a collection (.ttc) is searched face by face. False with `error` set on failure.
    bool Open(const std::string& path, const std::string& family, std::string& error);

    // Chooses the size: the face's own bitmap strike of exactly `ppem` rows when it has one
    // (hand-made bitmaps beat rasterised outlines at small sizes), else outlines scaled to
    // `ppem`. False when the face has neither.
    bool SetPixelSize(int ppem);
    bool UsesStrike() const { return m_strike; }
    // Line metrics of the current size in dots: rows above and below the baseline.
    int Ascender() const;
    int Descender() const;

    bool HasGlyph(char32_t cp) const;
    // The glyph of `cp` as dots, or nullopt when the face has none.
    std::optional<Glyph> Render(char32_t cp) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_strike = false;
};

}  // namespace fontgen
