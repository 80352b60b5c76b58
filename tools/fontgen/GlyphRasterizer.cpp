/*
 * Opens one face of a font file with FreeType and turns its characters into one-byte-per-dot
 * glyphs. Open comes first, then SetPixelSize; the metrics and Render work on whatever size was
 * chosen last, because that size is kept in the shared FT_Face. Render looks up the character,
 * loads it, rasterises outlines and copies the result out, so a returned Glyph does not depend on
 * the face any more.
 */
#include "tools/fontgen/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

namespace fontgen {

struct GlyphRasterizer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphRasterizer::GlyphRasterizer() : m_impl(std::make_unique<Impl>()) {}

// The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so releasing
// one afterwards would touch freed memory.
GlyphRasterizer::~GlyphRasterizer() {
    if (m_impl->face)
        FT_Done_Face(m_impl->face);
    if (m_impl->library)
        FT_Done_FreeType(m_impl->library);
}

bool GlyphRasterizer::Open(const std::string& path, const std::string& family, std::string& error) {
    if (!m_impl->library && FT_Init_FreeType(&m_impl->library) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    FT_Long faces = 1;
    for (FT_Long i = 0; i < faces; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(m_impl->library, path.c_str(), i, &face) != 0) {
            error = "cannot open font file " + path;
            return false;
        }
        // The count is known only once a face is open, so the loop starts with a bound of 1 and
        // widens it here; a collection of three is then searched up to index 2.
        faces = face->num_faces;
        if (family.empty() || (face->family_name && family == face->family_name)) {
            // Render passes Unicode code points to FT_Get_Char_Index, which needs this map
            // selected.
            if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
                FT_Done_Face(face);
                error = "font file " + path + " has no Unicode character map";
                return false;
            }
            m_impl->face = face;
            return true;
        }
        FT_Done_Face(face);
    }
    error = "font file " + path + " holds no face of the family \"" + family + "\"";
    return false;
}

bool GlyphRasterizer::SetPixelSize(int ppem) {
    FT_Face face = m_impl->face;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        // y_ppem is in 64ths of a pixel and is rounded to the nearest: 1000 gives 1032 / 64 = 16.
        if ((face->available_sizes[i].y_ppem + 32) / 64 == ppem && FT_Select_Size(face, i) == 0) {
            m_strike = true;
            return true;
        }
    }
    m_strike = false;
    // A width of 0 tells FreeType to use the same value as the height.
    return FT_IS_SCALABLE(face) && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) == 0;
}

int GlyphRasterizer::Ascender() const {
    // Rounded up to whole rows: 900 / 64 becomes 963 / 64 = 15.
    return static_cast<int>((m_impl->face->size->metrics.ascender + 63) / 64);
}

int GlyphRasterizer::Descender() const {
    // FreeType's descender is negative below the baseline, so it is negated first: −200 gives 263
    // / 64 = 4.
    return static_cast<int>((-m_impl->face->size->metrics.descender + 63) / 64);
}

bool GlyphRasterizer::HasGlyph(char32_t cp) const {
    return FT_Get_Char_Index(m_impl->face, cp) != 0;
}

std::optional<Glyph> GlyphRasterizer::Render(char32_t cp) const {
    FT_Face face = m_impl->face;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0)
        return std::nullopt;
    // Monochrome hinting and rendering: outlines snap to whole dots and FreeType's dropout
    // control keeps thin strokes, which a grey-level threshold would lose or thicken.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    // Strike glyphs arrive as bitmaps and skip rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return std::nullopt;
    }

    // Whatever depth the glyph came in (1-bit strike, grey strike), make it one byte a dot.
    FT_Bitmap bytes;
    FT_Bitmap_Init(&bytes);
    if (FT_Bitmap_Convert(m_impl->library, &slot->bitmap, &bytes, 1) != 0) {
        FT_Bitmap_Done(m_impl->library, &bytes);
        return std::nullopt;
    }
    Glyph glyph;
    glyph.width = static_cast<int>(bytes.width);
    glyph.height = static_cast<int>(bytes.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>((slot->advance.x + 32) / 64);
    glyph.dots.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    // Converted values run 0 .. num_grays − 1; a dot is set from half intensity up.
    int grays = bytes.num_grays > 1 ? bytes.num_grays : 2;
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bytes.buffer + static_cast<ptrdiff_t>(y) * bytes.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // With 2 levels the value 1 sets the dot; with 256 levels 128 does and 127 does not.
            glyph.dots[static_cast<size_t>(y * glyph.width + x)] = row[x] * 2 >= grays ? 1 : 0;
        }
    }
    FT_Bitmap_Done(m_impl->library, &bytes);
    return glyph;
}

}  // namespace fontgen
