/*
 * Builds records byte by byte through chained calls that append to one vector, so the order of the
 * calls is the layout. The two readers take values back out at fixed offsets without a range
 * check.
 */
#pragma once
// Little-endian bytes for hand-made picture records, and readers of stored ones.

#include <cstring>
#include <vector>

#include "platform/core/WinTypes.h"

struct Bytes {
    std::vector<BYTE> v;
    Bytes& u8(BYTE b) {
        v.push_back(b);
        return *this;
    }
    Bytes& u16(WORD w) { return u8(static_cast<BYTE>(w)).u8(static_cast<BYTE>(w >> 8)); }
    Bytes& u32(DWORD d) { return u16(static_cast<WORD>(d)).u16(static_cast<WORD>(d >> 16)); }
    // The length goes into a single byte, so the text has to stay short: 256 characters would
    // announce 0.
    Bytes& str(const char* s) {
        const size_t n = std::strlen(s);
        u8(static_cast<BYTE>(n));
        v.insert(v.end(), s, s + n);
        return *this;
    }
    Bytes& raw(const std::vector<BYTE>& b) {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    // File header and the eleven information-header members in stored order.
    Bytes& head(WORD version, WORD reserved2, DWORD offBits, WORD bits, int width, int height,
                DWORD compression = 0, DWORD sizeImage = 0) {
        // Always 54 bytes: 14 of file header and 40 of information header, so record fields start
        // at offset 54.
        u16(0x4D42).u32(0).u16(version).u16(reserved2).u32(offBits);
        return u16(bits)
            .u32(0)
            .u32(0)
            .u32(compression)
            .u32(static_cast<DWORD>(height))
            .u16(1)
            .u32(40)
            .u32(sizeImage)
            .u32(static_cast<DWORD>(width))
            .u32(0)
            .u32(0);
    }
};

inline DWORD Le32(const std::vector<BYTE>& b, size_t at) {
    // The top byte is widened before the shift, since a value from 0x80 up would reach the sign
    // bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}
inline WORD Le16(const std::vector<BYTE>& b, size_t at) {
    return static_cast<WORD>(b[at] | b[at + 1] << 8);
}
