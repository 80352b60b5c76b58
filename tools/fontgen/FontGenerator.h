#pragma once
// Makes the six dot-matrix font files (FontFileLayout.h) from two scalable or bitmap fonts: a
// CJK font for the GB2312 files and a Latin font for the single-byte files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontgen/FontFileLayout.h"

namespace fontgen {

struct FontSource {
    std::string path;    // font file (.ttf, .ttc, .otf, .otb, .pcf)
    std::string family;  // face to take from it; the first face when empty
};

struct FontGenOptions {
    FontSource cjk;
    FontSource latin;
    std::filesystem::path outDir;
    // GB2312 codes (first byte × 256 + second byte) to draw; every position when unset. Codes
    // outside the files' rows and columns are ignored. Positions not drawn stay blank.
    std::optional<std::vector<uint16_t>> gbCodes;
    // Single-byte codes to draw; all of printable ASCII when unset. Only printable ASCII
    // (0x20..0x7E) is ever drawn: the other byte values are control codes or GBK lead bytes.
    std::optional<std::vector<uint8_t>> ascCodes;
};

class FontGenerator {
public:
    explicit FontGenerator(FontGenOptions options);

    // Writes every file of kFontFiles into the output folder (made when missing). Each file is
    // replaced whole, so a failed run leaves the previous file. False with `error` set.
    bool Run(std::string& error);

    // The bytes of one file: RecordCount(layout) records.
    bool BuildFile(const FontFileLayout& layout, std::vector<uint8_t>& bytes, std::string& error);

private:
    FontGenOptions m_options;
};

}  // namespace fontgen
