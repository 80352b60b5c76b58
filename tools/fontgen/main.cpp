// zarn_fontgen: writes the dot-matrix font files hzk16, hzk24, hzk32, ASC16, ASC24 and ASC32.
//
//   zarn_fontgen --out DIR --cjk-font FILE [--cjk-family NAME]
//                --latin-font FILE [--latin-family NAME]
//                [--gb CODES] [--asc CODES]
//
// CODES is a comma-separated list of hexadecimal codes (GB2312 as four digits, "B0A1"; single
// bytes as two, "41"); without it every GB2312 position, or all of printable ASCII, is drawn.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fontgen/FontGenerator.h"

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "zarn_fontgen: %s\n"
                 "usage: zarn_fontgen --out DIR --cjk-font FILE [--cjk-family NAME]\n"
                 "                    --latin-font FILE [--latin-family NAME]\n"
                 "                    [--gb HEX,HEX,...] [--asc HEX,HEX,...]\n",
                 problem.c_str());
    return 2;
}

// "B0A1,41" into numbers no larger than `max`; false on anything else.
template <typename T>
bool ParseCodes(const std::string& text, unsigned long max, std::vector<T>& codes) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item.empty() || item.size() > 4)
            return false;
        char* end = nullptr;
        unsigned long value = std::strtoul(item.c_str(), &end, 16);
        if (*end != '\0' || value > max)
            return false;
        codes.push_back(static_cast<T>(value));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fontgen::FontGenOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage("missing value after " + arg);
        std::string value = argv[++i];
        if (arg == "--out") {
            options.outDir = value;
        } else if (arg == "--cjk-font") {
            options.cjk.path = value;
        } else if (arg == "--cjk-family") {
            options.cjk.family = value;
        } else if (arg == "--latin-font") {
            options.latin.path = value;
        } else if (arg == "--latin-family") {
            options.latin.family = value;
        } else if (arg == "--gb") {
            options.gbCodes.emplace();
            if (!ParseCodes(value, 0xFFFF, *options.gbCodes))
                return Usage("bad --gb " + value);
        } else if (arg == "--asc") {
            options.ascCodes.emplace();
            if (!ParseCodes(value, 0xFF, *options.ascCodes))
                return Usage("bad --asc " + value);
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (options.outDir.empty() || options.cjk.path.empty() || options.latin.path.empty()) {
        return Usage("--out, --cjk-font and --latin-font are required");
    }
    std::string error;
    if (!fontgen::FontGenerator(options).Run(error)) {
        std::fprintf(stderr, "zarn_fontgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
