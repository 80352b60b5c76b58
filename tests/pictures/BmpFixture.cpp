/*
 * Builds picture files as byte vectors, field by field, so that a test can set each header value
 * and then patch or cut the result before writing it to disk. The helpers append little-endian
 * numbers. Bytes() and RleBmp() first build the information header with what follows it, then put
 * a 14-byte file header in front, because the pixel offset and file size are known only then.
 * WriteFileBytes() stores such bytes, and WriteJpegFile() passes its encoded picture through it.
 */
#include "tests/pictures/BmpFixture.h"

#include <QImage>
#include <fstream>
#include <string>

#include "platform/gdi/JpegImage.h"

namespace {

// Lowest byte first, as BMP fields are stored: 2835 (0x0B13) becomes 13 0B 00 00.
void Put32(std::vector<BYTE>& v, DWORD x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, WORD x) {
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

}  // namespace

std::vector<BYTE> BmpFixture::Bytes() const {
    std::vector<BYTE> info;
    Put32(info, static_cast<DWORD>(headerSize));
    Put32(info, static_cast<DWORD>(width));
    Put32(info, static_cast<DWORD>(topDown ? -height : height));
    Put16(info, 1);
    Put16(info, static_cast<WORD>(bitCount));
    Put32(info, compression);
    Put32(info, static_cast<DWORD>(Stride() * height));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, clrUsed);
    Put32(info, 0);
    // Masks and colours come after this, so the header must reach its full length first.
    info.resize(headerSize, 0);
    if (headerSize == 40) {
        for (DWORD m : masks)
            Put32(info, m);
    } else {
        // In a larger header the masks lie inside it, from byte 40, so headerSize must leave room
        // for four bytes a mask.
        for (size_t i = 0; i < masks.size(); ++i)
            for (int k = 0; k < 4; ++k)
                info[40 + 4 * i + k] = static_cast<BYTE>(masks[i] >> (8 * k));
    }
    for (const RGBQUAD& c : colours) {
        info.push_back(c.rgbBlue);
        info.push_back(c.rgbGreen);
        info.push_back(c.rgbRed);
        info.push_back(c.rgbReserved);
    }
    std::vector<BYTE> pixels;
    for (int i = 0; i < height; ++i) {
        // Bottom-up files store the lowest row first: with height 3, i = 0 takes rows[2]. Too few
        // rows make at() throw.
        const std::vector<BYTE>& row = rows.at(topDown ? i : height - 1 - i);
        std::vector<BYTE> padded = row;
        padded.resize(Stride(), 0);
        pixels.insert(pixels.end(), padded.begin(), padded.end());
    }
    pixels.resize(pixels.size() + trailingBytes, 0xEE);
    std::vector<BYTE> file;
    const DWORD offBits = static_cast<DWORD>(14 + info.size());
    Put16(file, 0x4D42);
    Put32(file, static_cast<DWORD>(offBits + pixels.size()));
    Put16(file, 0);
    Put16(file, 0);
    Put32(file, offBits);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::vector<BYTE> RleBmp(int width, int height, int bitCount, const std::vector<BYTE>& runs) {
    const int nColours = 1 << bitCount;
    std::vector<BYTE> info;
    Put32(info, 40);
    Put32(info, static_cast<DWORD>(width));
    Put32(info, static_cast<DWORD>(height));
    Put16(info, 1);
    Put16(info, static_cast<WORD>(bitCount));
    Put32(info, bitCount == 8 ? BI_RLE8 : BI_RLE4);
    // The fields left at zero include the image size and the colour count; a zero count means the
    // full table of 2^bitCount entries.
    info.resize(40, 0);
    // Equal channels give grey: at 4 bits, entry 1 is 255 / 15 = 17, stored as 0x111111.
    for (int i = 0; i < nColours; ++i)
        Put32(info, static_cast<DWORD>(i * 255 / (nColours - 1)) * 0x010101u);
    std::vector<BYTE> file;
    const DWORD offBits = static_cast<DWORD>(14 + info.size());
    Put16(file, 0x4D42);
    Put32(file, static_cast<DWORD>(offBits + runs.size()));
    Put32(file, 0);
    Put32(file, offBits);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here as false, since the write then does nothing.
    return static_cast<bool>(out);
}

bool WriteJpegFile(const std::string& path, int w, int h, unsigned int argb) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(argb);
    std::vector<BYTE> bytes;
    // If encoding fails, no file is created.
    return CJpegImage(image).Encode(&bytes) && WriteFileBytes(path, bytes);
}
