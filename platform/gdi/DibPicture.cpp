#include "platform/gdi/DibPicture.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/Colour.h"
#include "platform/gdi/JpegImage.h"
#include "platform/gdi/PictureDataCheck.h"

namespace gdi {

namespace {

DWORD Le32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD Le16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
void Put32(BYTE* p, DWORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}
void Put16(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

}  // namespace

void PackInfoHeader(const BITMAPINFOHEADER& h, BYTE* out) {
    Put32(out + 0, h.biSize);
    Put32(out + 4, static_cast<DWORD>(h.biWidth));
    Put32(out + 8, static_cast<DWORD>(h.biHeight));
    Put16(out + 12, h.biPlanes);
    Put16(out + 14, h.biBitCount);
    Put32(out + 16, h.biCompression);
    Put32(out + 20, h.biSizeImage);
    Put32(out + 24, static_cast<DWORD>(h.biXPelsPerMeter));
    Put32(out + 28, static_cast<DWORD>(h.biYPelsPerMeter));
    Put32(out + 32, h.biClrUsed);
    Put32(out + 36, h.biClrImportant);
}

BITMAPINFOHEADER UnpackInfoHeader(const BYTE* in) {
    BITMAPINFOHEADER h;
    h.biSize = Le32(in + 0);
    h.biWidth = static_cast<LONG>(Le32(in + 4));
    h.biHeight = static_cast<LONG>(Le32(in + 8));
    h.biPlanes = Le16(in + 12);
    h.biBitCount = Le16(in + 14);
    h.biCompression = Le32(in + 16);
    h.biSizeImage = Le32(in + 20);
    h.biXPelsPerMeter = static_cast<LONG>(Le32(in + 24));
    h.biYPelsPerMeter = static_cast<LONG>(Le32(in + 28));
    h.biClrUsed = Le32(in + 32);
    h.biClrImportant = Le32(in + 36);
    return h;
}

}  // namespace gdi

namespace {

using Status = CDibPicture::Status;

// Whether the file is a PNG of colour type 0 (grey samples without alpha): its IHDR chunk comes
// first, the colour type at byte 25.
bool IsGreyPng(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(26);
    return head.size() == 26 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" &&
           head[25] == 0;
}

// A picture file as Qt's reader reads it, noting whether the reader asked for bytes past its end:
// a reader whose data runs out makes up the rest of the picture, and some say nothing of it.
class CWatchedPictureFile : public QFile {
public:
    using QFile::QFile;
    bool ReadPastEnd() const { return m_bReadPastEnd; }
    void ForgetReads() { m_bReadPastEnd = false; }

protected:
    qint64 readData(char* pData, qint64 nMax) override {
        const qint64 n = QFile::readData(pData, nMax);
        if (n == 0 && nMax > 0)
            m_bReadPastEnd = true;
        return n;
    }

private:
    bool m_bReadPastEnd = false;
};

// Whether the file holds a JPEG picture (SOI and a first marker).
bool IsJpegFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

// A JPEG picture: its reader refuses one that its data does not hold whole.
Status ReadJpegPicture(const char* utf8Path, QImage* pImage) {
    CJpegImage jpeg;
    switch (jpeg.DecodeFile(utf8Path)) {
        case CJpegImage::Status::Ok:
            *pImage = jpeg.Image();
            return Status::Ok;
        case CJpegImage::Status::TooLarge:
            return Status::TooLarge;
        default:
            return Status::Damaged;
    }
}

// A picture of any other format Qt reads.
Status ReadQtPicture(const QString& path, QImage* pImage) {
    CWatchedPictureFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::Damaged;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Our own limit decides what is too large, not the reader's default: room for the biggest
    // picture we hold as 32-bit pixels, in MiB (the reader counts 32 bits a pixel whatever the
    // picture's own depth).
    reader.setAllocationLimit(static_cast<int>((gdi::kMaxBitmapPixels * 4 >> 20) + 1));
    const QSize size = reader.size();
    if (size.isValid() && !gdi::BitmapSizeAllowed(size.width(), size.height()))
        return Status::TooLarge;
    // Finding the size may look through the whole file (a GIF's frames); what counts is what
    // reading the picture asks for.
    file.ForgetReads();
    *pImage = reader.read();
    return pImage->isNull() || file.ReadPastEnd() ? Status::Damaged : Status::Ok;
}

// Qt reads a grey PNG's transparent grey as the colour 0 with alpha 0; RGB and palette pictures
// keep the colour of their transparent pixels, and so does a grey one here: the grey of each
// table entry (a ramp from black to white) with alpha 0.
void KeepTransparentGreys(QImage& image) {
    const int nColours = image.colorCount();
    if (nColours < 2)
        return;
    for (int i = 0; i < nColours; ++i) {
        if (qAlpha(image.color(i)) != 0)
            continue;
        const int grey = i * 255 / (nColours - 1);
        image.setColor(i, qRgba(grey, grey, grey, 0));
    }
}

// Whether the header describes pixels of a size we hold (positive width, non-zero height).
bool DimensionsAllowed(const BITMAPINFOHEADER& h) {
    const long long absHeight = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    return gdi::BitmapSizeAllowed(h.biWidth, absHeight);
}

// Which depths and compressions a DIB section takes; the sides are checked separately.
bool FormatSupported(const BITMAPINFOHEADER& h) {
    if (h.biPlanes != 1)
        return false;
    switch (h.biBitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
            return h.biCompression == BI_RGB;
        case 16:
        case 32:
            return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
        default:
            return false;
    }
}

// The depths held without conversion.
bool IsHeldForm(const BITMAPINFOHEADER& h) {
    return h.biCompression == BI_RGB &&
           (h.biBitCount == 8 || h.biBitCount == 24 || h.biBitCount == 32);
}

// Colour table entry i of a 1-, 4- or 8-bit row.
int IndexAt(const BYTE* row, int x, int bitCount) {
    switch (bitCount) {
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        default:
            return row[x];
    }
}

}  // namespace

CDibPicture::~CDibPicture() = default;

void CDibPicture::Reset() {
    m_pPng.reset();
    m_pDib.reset();
    m_pngBits.clear();
    m_pngBits.shrink_to_fit();
    m_bPng = false;
    m_width = m_height = m_stride = 0;
    m_header = BITMAPINFOHEADER{};
    m_colours.clear();
    m_masks[0] = m_masks[1] = m_masks[2] = 0;
    m_bPendingNormalise = false;
    m_pBits = nullptr;
    m_nBits = 0;
}

Status CDibPicture::MakeDib(const BITMAPINFOHEADER& header, std::vector<RGBQUAD> colours) {
    std::vector<BYTE> info(40 + 4 * colours.size());
    gdi::PackInfoHeader(header, info.data());
    for (size_t i = 0; i < colours.size(); ++i) {
        BYTE* e = info.data() + 40 + 4 * i;
        e[0] = colours[i].rgbBlue;
        e[1] = colours[i].rgbGreen;
        e[2] = colours[i].rgbRed;
        e[3] = colours[i].rgbReserved;
    }
    auto dib = std::make_unique<CBitmap>();
    void* bits = nullptr;
    if (!dib->CreateDIBSection(info.data(), info.size(), &bits) || bits == nullptr)
        return Status::OutOfMemory;
    m_pDib = std::move(dib);
    m_bPng = false;
    m_header = header;
    m_colours = std::move(colours);
    m_width = header.biWidth;
    m_height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    m_stride = gdi::DibStride(m_width, header.biBitCount);
    m_pBits = static_cast<BYTE*>(bits);
    m_nBits = m_stride * m_height;
    return Status::Ok;
}

Status CDibPicture::ReadBmp(const BYTE* p, size_t n, BITMAPFILEHEADER* pFileHeader) {
    Reset();
    if (p == nullptr || n < 14)
        return Status::NotBmp;
    BITMAPFILEHEADER fh;
    fh.bfType = gdi::Le16(p);
    fh.bfSize = gdi::Le32(p + 2);
    fh.bfReserved1 = gdi::Le16(p + 6);
    fh.bfReserved2 = gdi::Le16(p + 8);
    fh.bfOffBits = gdi::Le32(p + 10);
    if (fh.bfType != 0x4D42)
        return Status::NotBmp;
    if (fh.bfSize != n)
        return Status::SizeMismatch;
    if (fh.bfOffBits < 14 + 4 || fh.bfOffBits > n)
        return Status::Damaged;
    const BYTE* info = p + 14;
    const size_t infoLen = fh.bfOffBits - 14;
    const DWORD headerSize = gdi::Le32(info);
    if (headerSize == 12)
        return Status::Unsupported;  // the old core header
    if (headerSize < 40 || headerSize > infoLen)
        return Status::Damaged;
    BITMAPINFOHEADER header = gdi::UnpackInfoHeader(info);
    if (!DimensionsAllowed(header))
        return Status::Damaged;
    if (!FormatSupported(header))
        return Status::Unsupported;
    if (header.biBitCount <= 8 && header.biClrUsed > (1u << header.biBitCount))
        return Status::Damaged;
    gdi::DibFormat format;
    if (!gdi::ReadDibFormat(info, infoLen, &format))
        return Status::Damaged;  // masks missing from the block
    const size_t imageBytes = format.ImageBytes();
    if (n - fh.bfOffBits < imageBytes)
        return Status::Damaged;
    const BYTE* pixels = p + fh.bfOffBits;

    // The colour table as stored, entries missing from the block left black.
    std::vector<RGBQUAD> colours;
    if (header.biBitCount <= 8) {
        const size_t declared = header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount);
        const size_t tableStart = headerSize;
        const size_t available = (infoLen - std::min(infoLen, tableStart)) / 4;
        colours.assign(256, RGBQUAD{});
        for (size_t i = 0; i < std::min(declared, available); ++i) {
            const BYTE* e = info + tableStart + 4 * i;
            colours[i] = RGBQUAD{e[0], e[1], e[2], e[3]};
        }
    }

    BITMAPINFOHEADER held = header;
    held.biSize = 40;
    Status st;
    if (IsHeldForm(header)) {
        if (header.biBitCount != 8)
            colours.clear();
        st = MakeDib(held, std::move(colours));
        if (st == Status::Ok)
            std::memcpy(m_pBits, pixels, imageBytes);
    } else if (header.biBitCount < 8) {
        held.biBitCount = 8;
        held.biClrUsed = 0;
        held.biClrImportant = 0;
        held.biSizeImage = static_cast<DWORD>(gdi::DibStride(header.biWidth, 8)) * format.height;
        st = MakeDib(held, std::move(colours));
        if (st == Status::Ok) {
            for (int row = 0; row < format.height; ++row) {
                const BYTE* src = pixels + static_cast<size_t>(row) * format.stride;
                BYTE* dst = m_pBits + static_cast<size_t>(row) * m_stride;
                for (int x = 0; x < m_width; ++x)
                    dst[x] = static_cast<BYTE>(IndexAt(src, x, header.biBitCount));
            }
        }
    } else {
        // 16 bits or colour masks: to 24 bits through the masks.
        const QImage decoded = gdi::DecodeDib(format, pixels);
        if (decoded.isNull())
            return Status::OutOfMemory;
        held.biBitCount = 24;
        held.biCompression = BI_RGB;
        held.biClrUsed = 0;
        held.biClrImportant = 0;
        held.biSizeImage = static_cast<DWORD>(gdi::DibStride(header.biWidth, 24)) * format.height;
        st = MakeDib(held, {});
        if (st == Status::Ok) {
            for (int y = 0; y < m_height; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
                BYTE* dst = const_cast<BYTE*>(Row(y));
                for (int x = 0; x < m_width; ++x) {
                    dst[3 * x] = static_cast<BYTE>(qBlue(src[x]));
                    dst[3 * x + 1] = static_cast<BYTE>(qGreen(src[x]));
                    dst[3 * x + 2] = static_cast<BYTE>(qRed(src[x]));
                }
            }
        }
    }
    if (st != Status::Ok) {
        Reset();
        return st;
    }
    if (pFileHeader) {
        fh.bfReserved2 = 0;
        fh.bfOffBits = static_cast<DWORD>(14 + InfoBytes());
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(m_nBits);
        *pFileHeader = fh;
    }
    return Status::Ok;
}

Status CDibPicture::CreatePng(int nWidth, int nHeight) {
    Reset();
    if (!gdi::BitmapSizeAllowed(nWidth, nHeight))
        return Status::Damaged;
    try {
        m_pngBits.assign(static_cast<size_t>(nWidth) * nHeight * 4, 0);
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    m_bPng = true;
    m_width = nWidth;
    m_height = nHeight;
    m_stride = nWidth * 4;
    m_pBits = m_pngBits.data();
    m_nBits = static_cast<int>(m_pngBits.size());
    m_header = BITMAPINFOHEADER{};
    m_header.biSize = 40;
    m_header.biWidth = nWidth;
    m_header.biHeight = nHeight;
    m_header.biPlanes = 1;
    m_header.biBitCount = 32;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(m_stride);
    m_pPng = std::make_unique<Gdiplus::Bitmap>(nWidth, nHeight, m_stride,
                                               Gdiplus::PixelFormat32bppARGB, m_pBits);
    if (m_pPng->GetLastStatus() != Gdiplus::Ok) {
        Reset();
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

Status CDibPicture::ReadPng(const char* utf8Path) {
    Reset();
    const QString path = QString::fromUtf8(utf8Path ? utf8Path : "");
    // The picture is taken for what it holds, whatever its name says, and is damaged when its
    // data cannot hold the picture it declares: the reader then makes up the rest.
    if (gdi::HoldsLessThanItDeclares(path))
        return Status::Damaged;
    QImage image;
    const Status read =
        IsJpegFile(path) ? ReadJpegPicture(utf8Path, &image) : ReadQtPicture(path, &image);
    if (read != Status::Ok)
        return read;
    if (IsGreyPng(path))
        KeepTransparentGreys(image);
    image = image.convertToFormat(QImage::Format_ARGB32);
    const Status st = CreatePng(image.width(), image.height());
    if (st != Status::Ok)
        return st;
    // Format_ARGB32 words are 0xAARRGGBB: in memory blue, green, red, alpha on this platform.
    for (int y = 0; y < m_height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        BYTE* dst = m_pBits + static_cast<size_t>(y) * m_stride;
        for (int x = 0; x < m_width; ++x) {
            dst[4 * x] = static_cast<BYTE>(qBlue(src[x]));
            dst[4 * x + 1] = static_cast<BYTE>(qGreen(src[x]));
            dst[4 * x + 2] = static_cast<BYTE>(qRed(src[x]));
            dst[4 * x + 3] = static_cast<BYTE>(qAlpha(src[x]));
        }
    }
    return Status::Ok;
}

Status CDibPicture::CreateBmp(const BITMAPINFOHEADER& stored, const BYTE* pColourTable) {
    Reset();
    BITMAPINFOHEADER header = stored;
    header.biSize = 40;
    if (!DimensionsAllowed(header))
        return Status::Damaged;
    if (!FormatSupported(header))
        return Status::Unsupported;
    std::vector<RGBQUAD> colours;
    if (header.biBitCount == 8) {
        colours.assign(256, RGBQUAD{});
        if (pColourTable) {
            for (int i = 0; i < 256; ++i) {
                const BYTE* e = pColourTable + 4 * i;
                colours[i] = RGBQUAD{e[0], e[1], e[2], e[3]};
            }
        }
    }
    if (IsHeldForm(header))
        return MakeDib(header, std::move(colours));

    // Pixels of another depth wait in a plain buffer for Normalise().
    m_bPendingNormalise = true;
    m_header = header;
    m_width = header.biWidth;
    m_height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    m_stride = gdi::DibStride(m_width, header.biBitCount);
    if (header.biBitCount == 16 && header.biCompression == BI_BITFIELDS) {
        // A record keeps no masks; take the panel's own 5-6-5 layout.
        m_masks[0] = 0xF800;
        m_masks[1] = 0x07E0;
        m_masks[2] = 0x001F;
    } else if (header.biBitCount == 32 && header.biCompression == BI_BITFIELDS) {
        m_masks[0] = 0x00FF0000;
        m_masks[1] = 0x0000FF00;
        m_masks[2] = 0x000000FF;
    }
    try {
        m_pngBits.assign(static_cast<size_t>(m_stride) * m_height, 0);
    } catch (const std::bad_alloc&) {
        Reset();
        return Status::OutOfMemory;
    }
    m_pBits = m_pngBits.data();
    m_nBits = static_cast<int>(m_pngBits.size());
    return Status::Ok;
}

Status CDibPicture::Normalise() {
    if (!m_bPendingNormalise)
        return Status::Ok;
    // Rebuild the picture as a BMP file in memory and read it the way files are read.
    const int tableEntries = m_header.biBitCount <= 8 ? (1 << m_header.biBitCount) : 0;
    const bool masks = m_header.biCompression == BI_BITFIELDS;
    const size_t infoLen = 40 + (masks ? 12 : 0) + 4 * static_cast<size_t>(tableEntries);
    std::vector<BYTE> file(14 + infoLen + m_pngBits.size(), 0);
    BYTE* p = file.data();
    gdi::Put16(p, 0x4D42);
    gdi::Put32(p + 2, static_cast<DWORD>(file.size()));
    gdi::Put32(p + 10, static_cast<DWORD>(14 + infoLen));
    BITMAPINFOHEADER h = m_header;
    h.biClrUsed = 0;
    gdi::PackInfoHeader(h, p + 14);
    if (masks) {
        for (int i = 0; i < 3; ++i)
            gdi::Put32(p + 14 + 40 + 4 * i, m_masks[i]);
    }
    std::memcpy(p + 14 + infoLen, m_pngBits.data(), m_pngBits.size());
    return ReadBmp(file.data(), file.size(), nullptr);
}

namespace {

// n pixels of blue, green, red (and for 4 bytes a pixel a fourth byte) to colour values. Read as
// a little-endian word, a pixel's bytes reversed and shifted are the colour value; the last pixel
// of 3 bytes is read byte by byte, as its word would reach past the row.
void BgrToColours(const BYTE* row, int bytesPerPixel, int n, COLORREF* pOut) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const int words = bytesPerPixel == 4 ? n : n - 1;
        for (; x < words; ++x, row += bytesPerPixel) {
            uint32_t v;
            std::memcpy(&v, row, 4);
            pOut[x] = __builtin_bswap32(v) >> 8;
        }
    }
    for (; x < n; ++x, row += bytesPerPixel)
        pOut[x] = RGB(row[2], row[1], row[0]);
}

}  // namespace

void CDibPicture::ReadRow(int y, COLORREF* pOut) const {
    if (y < 0 || y >= m_height || m_pBits == nullptr) {
        std::fill(pOut, pOut + m_width, COLORREF{0});
        return;
    }
    const BYTE* row = Row(y);
    if (m_bPng) {
        BgrToColours(row, 4, m_width, pOut);
        return;
    }
    switch (m_header.biBitCount) {
        case 8:
            for (int x = 0; x < m_width; ++x) {
                const RGBQUAD& c = m_colours[row[x]];
                pOut[x] = RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
            }
            break;
        case 24:
            BgrToColours(row, 3, m_width, pOut);
            break;
        case 32:
            BgrToColours(row, 4, m_width, pOut);
            break;
        default:
            std::fill(pOut, pOut + m_width, COLORREF{0});
            break;
    }
}

COLORREF CDibPicture::GetColour(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pBits == nullptr)
        return 0;
    const BYTE* row = Row(y);
    if (m_bPng)
        return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    switch (m_header.biBitCount) {
        case 8: {
            const RGBQUAD& c = m_colours[row[x]];
            return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
        case 24:
            return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        case 32:
            return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        default:
            return 0;
    }
}

QImage CDibPicture::ToImage() const {
    if (IsNull() || m_pBits == nullptr)
        return {};
    QImage image(m_width, m_height, m_bPng ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    std::vector<COLORREF> row(m_width);
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (m_bPng) {
            const BYTE* src = Row(y);
            for (int x = 0; x < m_width; ++x)
                line[x] = qRgba(src[4 * x + 2], src[4 * x + 1], src[4 * x], src[4 * x + 3]);
        } else {
            ReadRow(y, row.data());
            for (int x = 0; x < m_width; ++x)
                line[x] = qRgb(GetRValue(row[x]), GetGValue(row[x]), GetBValue(row[x]));
        }
    }
    return image;
}
