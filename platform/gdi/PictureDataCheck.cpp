#include "platform/gdi/PictureDataCheck.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gdi/Dib.h"

namespace gdi {

namespace {

unsigned long long Le32(const uchar* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}
unsigned Le16(const uchar* p) {
    return p[0] | (p[1] << 8);
}

// Whether the runs of RLE pixels (nBits 8 or 4) of width x rows end before the picture does:
// the data runs out before the end of the last row and without an end-of-picture mark.
bool RunsEndEarly(const uchar* p, size_t n, long long width, long long rows, int nBits) {
    long long x = 0;
    long long y = 0;
    size_t i = 0;
    while (y < rows) {
        if (n - i < 2)
            return y < rows - 1 || x < width;
        const uchar count = p[i];
        const uchar code = p[i + 1];
        i += 2;
        if (count > 0) {  // count pixels of one value (RLE8) or of two alternating ones (RLE4)
            x += count;
            continue;
        }
        switch (code) {
            case 0:  // end of the row
                x = 0;
                ++y;
                break;
            case 1:  // end of the picture; what no run reached stays as it is
                return false;
            case 2:  // a jump right and down
                if (n - i < 2)
                    return true;
                x += p[i];
                y += p[i + 1];
                i += 2;
                break;
            default: {  // code pixels as they are, padded to a 16-bit boundary
                const size_t bytes = nBits == 8 ? code : (code + 1u) / 2;
                if (n - i < bytes)
                    return true;
                i += std::min(n - i, (bytes + 1) & ~size_t{1});
                x += code;
                break;
            }
        }
    }
    return false;
}

bool BmpHoldsLess(const uchar* p, size_t n) {
    const size_t kCoreEnd = 14 + 12;
    if (n < kCoreEnd)
        return true;
    const unsigned long long fileSize = Le32(p + 2);
    const unsigned long long offBits = Le32(p + 10);
    const unsigned long long headerSize = Le32(p + 14);
    if (fileSize > n || offBits > n || 14 + headerSize > n)
        return true;
    long long width = 0;
    long long height = 0;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    unsigned long long sizeImage = 0;
    if (headerSize == 12) {
        width = Le16(p + 18);
        height = Le16(p + 20);
        bitCount = static_cast<int>(Le16(p + 24));
    } else {
        if (n < 14 + 40)
            return true;
        width = static_cast<LONG>(Le32(p + 18));
        height = static_cast<LONG>(Le32(p + 22));
        bitCount = static_cast<int>(Le16(p + 28));
        compression = static_cast<DWORD>(Le32(p + 30));
        sizeImage = Le32(p + 34);
    }
    const unsigned long long available = n - offBits;
    const long long rows = height < 0 ? -height : height;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        return sizeImage > available ||
               RunsEndEarly(p + offBits, available, width, rows, compression == BI_RLE8 ? 8 : 4);
    }
    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return sizeImage > available;
    const unsigned long long stride =
        (static_cast<unsigned long long>(std::max(width, 0LL)) * bitCount + 31) / 32 * 4;
    return rows != 0 && stride > available / static_cast<unsigned long long>(rows);
}

// Reads the data sub-blocks at *pAt up to their terminator, adding their bytes to pData when
// given. False when the file ends first.
bool ReadSubBlocks(const uchar* p, size_t n, size_t* pAt, std::vector<uchar>* pData) {
    size_t i = *pAt;
    while (i < n) {
        const size_t size = p[i++];
        if (size == 0) {
            *pAt = i;
            return true;
        }
        if (n - i < size)
            return false;
        if (pData)
            pData->insert(pData->end(), p + i, p + i + size);
        i += size;
    }
    return false;
}

// The pixels that a GIF image's LZW codes give (codes of nMinBits + 1 bits and more, least
// significant bit first), up to its end code, the end of its data or nWanted pixels. A code the
// table does not hold yet ends them too.
unsigned long long LzwPixels(const std::vector<uchar>& data, int nMinBits,
                             unsigned long long nWanted) {
    const int clear = 1 << nMinBits;
    const int end = clear + 1;
    constexpr int kTableSize = 4096;
    // The length of each table entry's string; single pixels below the clear code.
    std::array<unsigned, kTableSize> lengths;
    lengths.fill(1);
    int codeBits = nMinBits + 1;
    int next = clear + 2;
    int prev = -1;
    unsigned long long pixels = 0;
    const size_t nBits = data.size() * 8;
    size_t bit = 0;
    while (pixels < nWanted && nBits - bit >= static_cast<size_t>(codeBits)) {
        int code = 0;
        for (int k = 0; k < codeBits; ++k, ++bit)
            code |= ((data[bit >> 3] >> (bit & 7)) & 1) << k;
        if (code == clear) {
            codeBits = nMinBits + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end)
            break;
        unsigned length = 0;
        if (prev < 0 && code < clear)
            length = 1;
        else if (prev >= 0 && code < next)
            length = lengths[code];
        else if (prev >= 0 && code == next)
            length = lengths[prev] + 1;
        else
            break;
        pixels += length;
        if (prev >= 0 && next < kTableSize) {
            lengths[next] = lengths[prev] + 1;
            ++next;
            if (next == (1 << codeBits) && codeBits < 12)
                ++codeBits;
        }
        prev = code;
    }
    return pixels;
}

// The first image is the picture Qt reads from a GIF.
bool GifHoldsLess(const uchar* p, size_t n) {
    const size_t kScreenEnd = 6 + 7;
    if (n < kScreenEnd)
        return true;
    size_t i = kScreenEnd;
    if (p[10] & 0x80)
        i += size_t{3} << ((p[10] & 7) + 1);
    while (i < n) {
        const uchar block = p[i++];
        if (block == 0x21) {  // an extension: its label, then its sub-blocks
            if (i >= n)
                return true;
            ++i;
            if (!ReadSubBlocks(p, n, &i, nullptr))
                return true;
            continue;
        }
        if (block != 0x2C)  // the trailer, or no GIF block: no image the reader could make up
            return false;
        if (n - i < 9)
            return true;
        const unsigned long long nPixels =
            static_cast<unsigned long long>(Le16(p + i + 4)) * Le16(p + i + 6);
        const uchar flags = p[i + 8];
        i += 9;
        if (flags & 0x80)
            i += size_t{3} << ((flags & 7) + 1);
        if (i >= n)
            return true;
        const int nMinBits = p[i++];
        std::vector<uchar> data;
        if (!ReadSubBlocks(p, n, &i, &data))
            return true;
        // A code size no encoder writes: the reader refuses the image itself.
        if (nMinBits < 1 || nMinBits > 11)
            return false;
        return LzwPixels(data, nMinBits, nPixels) < nPixels;
    }
    return true;
}

bool StartsWith(const uchar* p, size_t n, const char* text) {
    const size_t k = std::strlen(text);
    return n >= k && std::memcmp(p, text, k) == 0;
}

}  // namespace

bool HoldsLessThanItDeclares(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 nSize = file.size();
    const uchar* p = nSize > 0 ? file.map(0, nSize) : nullptr;
    if (p == nullptr)
        return false;
    const size_t n = static_cast<size_t>(nSize);
    if (StartsWith(p, n, "BM"))
        return BmpHoldsLess(p, n);
    if (StartsWith(p, n, "GIF87a") || StartsWith(p, n, "GIF89a"))
        return GifHoldsLess(p, n);
    return false;
}

}  // namespace gdi
