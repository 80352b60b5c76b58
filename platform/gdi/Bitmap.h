#pragma once

#include <QImage>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"

// A bitmap that device contexts draw into and copy from. Two kinds:
// - a compatible bitmap: 32-bit pixels that a memory context draws into (starts black);
// - a DIB section: pixel memory in the DIB layout of its information header (any depth that
//   ReadDibFormat accepts), which the owner fills through the pointer it gets. A context that
//   selects it sees the pixels as they are at that moment; drawing through a context into a
//   DIB section does not change its pixel memory (pictures are sources, never targets).
class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}

    // A bitmap of nWidth x nHeight black pixels. FALSE for a side below 1 or beyond the limits
    // of Dib.h, or when memory runs out. Every surface is 32-bit, so pDC is not consulted.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);

    // A DIB section from an information block (header, masks, colour table; see
    // gdi::ReadDibFormat). *ppvBits receives the zeroed pixel memory (stride x height bytes),
    // owned by the bitmap. FALSE, with *ppvBits null, when the block describes pixels a DIB
    // section cannot hold.
    BOOL CreateDIBSection(const void* pInfo, size_t nInfoBytes, void** ppvBits);

    // Size and layout; returns sizeof(BITMAP), or 0 for an empty bitmap.
    int GetBitmap(BITMAP* pBitmap) const;
    int GetWidth() const;
    int GetHeight() const;

    // A copy of the pixels as a Format_RGB32 image (DIB sections decoded); null when empty.
    QImage ToImage() const;

private:
    friend class CDC;
    // The empty bitmap a memory context starts with: selectable, without pixels.
    static CBitmap* Stock();
    // The 32-bit pixels a context works on; a DIB section is decoded into it first.
    std::shared_ptr<QImage> Surface();
    void Release() override;

    std::shared_ptr<QImage> m_surface;
    bool m_bDib = false;
    gdi::DibFormat m_dibFormat;
    std::vector<BYTE> m_dibBits;
};
