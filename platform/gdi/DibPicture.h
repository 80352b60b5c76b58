#pragma once
// A picture as the picture objects keep it and store it:
// - from a BMP file: the information header, the colour table and the pixel rows byte for byte in
//   a DIB section (bottom-up or top-down as the file had them);
// - from a PNG file (or any picture Qt reads): 32-bit pixels, bytes blue, green, red, alpha, not
//   premultiplied, rows top to bottom without padding, with a GDI+ bitmap over them for drawing.
//
// Every BMP picture is held in one of the forms a stored picture record carries completely:
// 8 bits per pixel with a 256-entry colour table, or 24 or 32 (BI_RGB) bits per pixel without
// one, under a 40-byte information header. Pictures of 1, 4 and 16 bits per pixel, colour masks
// (BI_BITFIELDS), shorter colour tables and larger headers are brought into that form when they
// are read; pixel bytes beyond the image are dropped.

#include <QImage>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiPlusBitmap.h"

class CDibPicture {
public:
    enum class Status {
        Ok,
        NotBmp,        // the file does not start with "BM" (or is shorter than its header)
        SizeMismatch,  // the file header's size is not the file's length
        Damaged,       // offsets, header, colour table or pixel length do not fit the file
        Unsupported,   // a well-formed picture in a form a DIB section cannot hold (RLE, ...)
        OutOfMemory,
        TooLarge,  // a well-formed picture beyond the sides and pixel count we hold
    };

    CDibPicture() = default;
    ~CDibPicture();
    CDibPicture(const CDibPicture&) = delete;
    CDibPicture& operator=(const CDibPicture&) = delete;

    // Reads a whole BMP file. On Ok, *pFileHeader is the file's header with bfReserved2 0 and
    // bfOffBits and bfSize describing the picture as held (14 + header + colour table, plus the
    // pixel bytes).
    Status ReadBmp(const BYTE* pFile, size_t nFile, BITMAPFILEHEADER* pFileHeader);

    // Reads a picture file through Qt's decoders (a JPEG through CJpegImage), whatever its name
    // says it is. A picture whose data cannot hold what it declares is Damaged.
    Status ReadPng(const char* utf8Path);

    // An empty BMP picture for a stored record: the header's eleven fields as stored and, for 8
    // bits per pixel, the colour table (256 entries; null reads as black). The pixel bytes are
    // then written through Bits(). Pictures of other depths are taken as a DIB section would
    // take them and brought into the held form by Normalise() once their pixels are in.
    Status CreateBmp(const BITMAPINFOHEADER& header, const BYTE* pColourTable);
    // An empty PNG picture of width x height pixels (transparent black) for a stored record.
    Status CreatePng(int nWidth, int nHeight);
    // After CreateBmp and the pixels: converts 1-, 4- and 16-bit pixels and colour masks into the
    // held form. Nothing happens for pictures already in it.
    Status Normalise();

    bool IsPng() const { return m_bPng; }
    bool IsNull() const { return m_width == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }  // positive
    bool IsTopDown() const { return m_bPng || m_header.biHeight < 0; }

    // The information header as held (biSize 40). For a PNG picture: 32 bits, biSizeImage the row
    // stride in bytes.
    BITMAPINFOHEADER* Header() { return &m_header; }
    const BITMAPINFOHEADER* Header() const { return &m_header; }
    // 256 entries for 8-bit pictures (blue, green, red, reserved), else empty.
    const std::vector<RGBQUAD>& ColourTable() const { return m_colours; }
    // Bytes of the header and colour table as a file or record stores them.
    int InfoBytes() const { return 40 + 4 * static_cast<int>(m_colours.size()); }

    // Pixel memory: the DIB section's rows, or the PNG's 32-bit pixels.
    BYTE* Bits() { return m_pBits; }
    const BYTE* Bits() const { return m_pBits; }
    int BitsSize() const { return m_nBits; }
    int Stride() const { return m_stride; }
    // The bytes of row y counted from the top.
    const BYTE* Row(int y) const {
        const int fileRow = IsTopDown() ? y : m_height - 1 - y;
        return m_pBits + static_cast<size_t>(fileRow) * m_stride;
    }

    // The DIB section of a BMP picture, null for a PNG picture.
    CBitmap* Dib() const { return m_pDib.get(); }
    // The GDI+ bitmap over the pixels of a PNG picture, null for a BMP picture.
    Gdiplus::Bitmap* PngBitmap() const { return m_pPng.get(); }

    // Colours of row y (from the top) as colour values (red in the low byte), width entries. For
    // a PNG picture the alpha byte is dropped.
    void ReadRow(int y, COLORREF* pOut) const;
    // The colour of one pixel, 0 outside the picture.
    COLORREF GetColour(int x, int y) const;

    // A copy for drawing: Format_RGB32 for a BMP picture, Format_ARGB32 for a PNG picture.
    QImage ToImage() const;

private:
    Status MakeDib(const BITMAPINFOHEADER& header, std::vector<RGBQUAD> colours);
    void Reset();

    bool m_bPng = false;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    BITMAPINFOHEADER m_header;
    std::vector<RGBQUAD> m_colours;
    // Colour masks of a 16- or 32-bit record picture until Normalise() converts it.
    DWORD m_masks[3] = {0, 0, 0};
    bool m_bPendingNormalise = false;
    std::unique_ptr<CBitmap> m_pDib;
    std::vector<BYTE> m_pngBits;
    std::unique_ptr<Gdiplus::Bitmap> m_pPng;
    BYTE* m_pBits = nullptr;
    int m_nBits = 0;
};

namespace gdi {

// The 40-byte information header as stored, little-endian.
void PackInfoHeader(const BITMAPINFOHEADER& header, BYTE* out);
BITMAPINFOHEADER UnpackInfoHeader(const BYTE* in);

}  // namespace gdi
