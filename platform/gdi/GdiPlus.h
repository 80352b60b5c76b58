#pragma once
// The few GDI+ calls items use: anti-aliased lines and pictures with alpha drawn scaled or
// turned. Value types and enums here; Gdiplus::Bitmap and Gdiplus::Graphics in their own files.
// Coordinates are pixels; for lines an integer coordinate is a pixel's centre.

#include "platform/core/Colour.h"
#include "platform/core/WinTypes.h"

namespace Gdiplus {

using REAL = float;
using INT = int;
using ARGB = DWORD;  // alpha in bits 24-31, then red, green, blue
using PixelFormat = INT;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    WrongState = 8,
    FileNotFound = 10,
    UnknownImageFormat = 13,
};

enum SmoothingMode {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum Unit { UnitPixel = 2 };

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2 };

// 32 bits per pixel, bytes blue, green, red, alpha; not premultiplied.
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

class Color {
public:
    Color() = default;  // opaque black
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    explicit Color(ARGB argb) : m_argb(argb) {}

    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) |
               (static_cast<ARGB>(g) << 8) | b;
    }
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb); }
    ARGB GetValue() const { return m_argb; }
    // Opaque, with the red, green and blue of a colour value.
    void SetFromCOLORREF(COLORREF rgb) {
        m_argb = MakeARGB(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

private:
    ARGB m_argb = 0xFF000000;
};

struct Point {
    INT X = 0;
    INT Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
};

struct PointF {
    REAL X = 0;
    REAL Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
};

// A solid pen with a real width.
class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f) : m_color(color), m_width(width) {}
    Status GetColor(Color* color) const {
        if (color == nullptr) {
            return InvalidParameter;
        }
        *color = m_color;
        return Ok;
    }
    REAL GetWidth() const { return m_width; }

private:
    Color m_color;
    REAL m_width;
};

struct BitmapData {
    UINT Width = 0;
    UINT Height = 0;
    INT Stride = 0;
    Gdiplus::PixelFormat PixelFormat = PixelFormat32bppARGB;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

}  // namespace Gdiplus
