/*
 * Turns images into palette indices as they are added and encodes them only when the bytes are
 * asked for. AddFrame reduces each pixel through Nearest and stores one index per pixel; Bytes
 * writes the header, palette and loop block, then compresses the stored indices of each frame with
 * Lzw. Nearest and the palette loops in Bytes share CubeLevel, GreyLevel and one index order, so a
 * change to one side must be matched in the other. Save calls Bytes afresh and leaves the frames
 * untouched.
 */
#include "tests/ui/GifWriter.h"

#include <QFile>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr int kCubeSteps = 6;
constexpr int kCubeSize = kCubeSteps * kCubeSteps * kCubeSteps;  // 216
constexpr int kGreys = 256 - kCubeSize;                          // 40

int CubeLevel(int i) {
    return i * 255 / (kCubeSteps - 1);
}

int GreyLevel(int i) {
    return i * 255 / (kGreys - 1);
}

// Rounds each channel to its closest cube step and the channel mean to its closest grey, then
// keeps the smaller squared error. For (128,128,128) the cube offers 153 (error 1875) and grey 20
// offers 130 (error 12), giving index 236. A tie goes to the cube: (100,100,100) has error 12 both
// ways and gives index 86.
unsigned char Nearest(QRgb rgb) {
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    const int ri = (r * (kCubeSteps - 1) + 127) / 255;
    const int gi = (g * (kCubeSteps - 1) + 127) / 255;
    const int bi = (b * (kCubeSteps - 1) + 127) / 255;
    const auto sq = [](int d) { return d * d; };
    const int cubeErr = sq(r - CubeLevel(ri)) + sq(g - CubeLevel(gi)) + sq(b - CubeLevel(bi));
    const int grey = (r + g + b) / 3;
    const int gri = (grey * (kGreys - 1) + 127) / 255;
    const int greyErr = sq(r - GreyLevel(gri)) + sq(g - GreyLevel(gri)) + sq(b - GreyLevel(gri));
    if (greyErr < cubeErr)
        return static_cast<unsigned char>(kCubeSize + gri);
    return static_cast<unsigned char>((ri * kCubeSteps + gi) * kCubeSteps + bi);
}

// Low byte first, as GIF stores its numbers; bits above the sixteenth are dropped.
void Word(std::vector<unsigned char>& out, int n) {
    out.push_back(static_cast<unsigned char>(n & 0xFF));
    out.push_back(static_cast<unsigned char>((n >> 8) & 0xFF));
}

// LZW with 8-bit symbols as GIF wants it: clear code 256, end code 257, codes of 9 to 12 bits
// packed from the low bit, a clear when the table is full.
std::vector<unsigned char> Lzw(const std::vector<unsigned char>& symbols) {
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    std::vector<unsigned char> bytes;
    std::uint32_t bits = 0;
    int nBits = 0;
    int codeSize = 9;
    const auto put = [&](int code) {
        // At most 7 bits wait here before a code of up to 12 is added, so 32 bits are enough.
        bits |= static_cast<std::uint32_t>(code) << nBits;
        nBits += codeSize;
        while (nBits >= 8) {
            bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            nBits -= 8;
        }
    };
    std::unordered_map<std::uint32_t, int> table;
    int maxCode = kEnd;
    put(kClear);
    if (symbols.empty()) {
        put(kEnd);
    } else {
        int prefix = symbols[0];
        for (size_t i = 1; i < symbols.size(); ++i) {
            // The prefix code stays below 4096 and the symbol fills the low 8 bits, so each pair
            // has its own key.
            const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | symbols[i];
            auto it = table.find(key);
            if (it != table.end()) {
                prefix = it->second;
                continue;
            }
            put(prefix);
            table[key] = ++maxCode;
            // Codes widen once the newest entry needs the extra bit: adding entry 512 makes the
            // next code 10 bits long.
            if (maxCode >= (1 << codeSize))
                ++codeSize;
            if (maxCode == 4095) {
                // Must go out at the old 12-bit width, before codeSize is reset, because the
                // reader changes width only after seeing it.
                put(kClear);
                table.clear();
                codeSize = 9;
                maxCode = kEnd;
            }
            prefix = symbols[i];
        }
        // The loop leaves the last matched run pending, so it is written here.
        put(prefix);
        put(kEnd);
    }
    if (nBits > 0)
        bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
    return bytes;
}

}  // namespace

void GifWriter::AddFrame(const QImage& image, int nDelayCs) {
    if (m_frames.empty()) {
        m_nWidth = image.width();
        m_nHeight = image.height();
    }
    // RGB32 lets each scan line be read as QRgb below; copy crops a larger image and pads a
    // smaller one to the first frame's size.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32).copy(0, 0, m_nWidth, m_nHeight);
    Frame frame;
    frame.nDelayCs = nDelayCs;
    frame.indices.reserve(static_cast<size_t>(m_nWidth) * m_nHeight);
    for (int y = 0; y < m_nHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < m_nWidth; ++x)
            frame.indices.push_back(Nearest(line[x]));
    }
    m_frames.push_back(std::move(frame));
}

std::vector<unsigned char> GifWriter::Bytes() const {
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    Word(out, m_nWidth);
    Word(out, m_nHeight);
    out.push_back(0xF7);  // global palette of 256 colours
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < kCubeSize; ++i) {
        // Red is the slowest digit and blue the fastest, matching Nearest: entry 86 is steps 2, 2,
        // 2, or 102 in each channel.
        out.push_back(static_cast<unsigned char>(CubeLevel(i / (kCubeSteps * kCubeSteps))));
        out.push_back(static_cast<unsigned char>(CubeLevel(i / kCubeSteps % kCubeSteps)));
        out.push_back(static_cast<unsigned char>(CubeLevel(i % kCubeSteps)));
    }
    for (int i = 0; i < kGreys; ++i)
        for (int c = 0; c < 3; ++c)
            out.push_back(static_cast<unsigned char>(GreyLevel(i)));
    // Loop for ever.
    const unsigned char loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                                  'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
    out.insert(out.end(), std::begin(loop), std::end(loop));
    for (const Frame& frame : m_frames) {
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00});
        Word(out, frame.nDelayCs);
        out.insert(out.end(), {0x00, 0x00});
        out.push_back(0x2C);
        Word(out, 0);
        Word(out, 0);
        Word(out, m_nWidth);
        Word(out, m_nHeight);
        out.push_back(0x00);
        out.push_back(8);  // LZW minimum code size
        const std::vector<unsigned char> data = Lzw(frame.indices);
        // Each block is preceded by its length in one byte, hence the limit of 255: 600 bytes
        // become blocks of 255, 255 and 90. The zero length after the loop ends the frame's data.
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            out.push_back(static_cast<unsigned char>(n));
            out.insert(out.end(), data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + n));
        }
        out.push_back(0x00);
    }
    out.push_back(0x3B);
    return out;
}

bool GifWriter::Save(const QString& path) const {
    const std::vector<unsigned char> bytes = Bytes();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, just like a file that can't be opened.
    const auto n = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), n) == n;
}
