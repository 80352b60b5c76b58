#pragma once
// A JPEG picture over libjpeg: decoded from a file or a memory buffer into 32-bit pixels, encoded
// again into a memory buffer, and drawn into a device context. A file that libjpeg refuses, or
// decodes only with complaints (cut short, damaged entropy data), is refused as a whole: nothing
// half decoded is ever kept or drawn.

#include <QImage>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CDC;

class CJpegImage {
public:
    enum class Status { Ok, CannotOpen, Damaged, TooLarge };

    CJpegImage() = default;
    // Pixels to be encoded (any format; held as Format_RGB32).
    explicit CJpegImage(const QImage& image);

    // Reads and decodes a whole file; on failure the image is empty.
    Status DecodeFile(const char* utf8Path);
    Status Decode(const BYTE* pData, size_t nData);
    // Baseline JPEG of the held pixels (quality 0..100); false for an empty image.
    bool Encode(std::vector<BYTE>* pOut, int nQuality = 90) const;
    // Draws the picture stretched (nearest pixel) into rc.
    void Draw(CDC* pDC, const CRect& rc) const;

    bool IsValid() const { return !m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // The pixels (Format_RGB32), or a null image.
    const QImage& Image() const { return m_image; }
    // libjpeg's text for the last refusal, empty after success.
    const std::string& LastError() const { return m_strError; }

private:
    QImage m_image;
    std::string m_strError;
};
