#pragma once
// Bytes for the download image tests: written as hex text, joined, or made up.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace image_bytes {

using Bytes = std::vector<BYTE>;

// "1B 20 04" → {0x1B, 0x20, 0x04}; blanks are optional.
inline Bytes Hex(const std::string& text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<BYTE>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// n bytes that differ from their neighbours, starting at seed.
inline Bytes Content(int n, int seed) {
    Bytes out(n);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<BYTE>(seed + i * 7);
    return out;
}

}  // namespace image_bytes
