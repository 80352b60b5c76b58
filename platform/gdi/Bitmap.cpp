/*
 * Builds each new surface in a local image and sets the members last, so a failed call leaves no
 * half-made bitmap behind. In a DIB section the bytes in m_dibBits are what counts, and m_surface
 * is a decoded picture of them that is refreshed whenever Surface() runs. ToImage() decodes afresh
 * and leaves that picture alone. Release() drops both stores, but a context that still shares the
 * image keeps it alive.
 */
#include "platform/gdi/Bitmap.h"

#include <new>

#include "platform/gdi/Surface.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    if (m_bCreated) {
        return FALSE;
    }
    auto image = std::make_shared<QImage>(gdi::NewSurface(nWidth, nHeight));
    if (image->isNull()) {
        return FALSE;
    }
    image->fill(0xFF000000u);
    m_surface = std::move(image);
    m_bDib = false;
    m_bCreated = true;
    return TRUE;
}

BOOL CBitmap::CreateDIBSection(const void* pInfo, size_t nInfoBytes, void** ppvBits) {
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    gdi::DibFormat format;
    if (m_bCreated || !gdi::ReadDibFormat(static_cast<const BYTE*>(pInfo), nInfoBytes, &format)) {
        return FALSE;
    }
    try {
        m_dibBits.assign(format.ImageBytes(), 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    auto image = std::make_shared<QImage>(gdi::NewSurface(format.width, format.height));
    if (image->isNull()) {
        m_dibBits.clear();
        return FALSE;
    }
    m_dibFormat = std::move(format);
    m_surface = std::move(image);
    m_bDib = true;
    m_bCreated = true;
    // The pointer handed out holds until Release(), because a second create call is refused before
    // it can resize m_dibBits.
    if (ppvBits != nullptr) {
        *ppvBits = m_dibBits.data();
    }
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitmap) const {
    if (!m_surface || pBitmap == nullptr) {
        return 0;
    }
    BITMAP bm;
    bm.bmWidth = GetWidth();
    bm.bmHeight = GetHeight();
    if (m_bDib) {
        bm.bmWidthBytes = m_dibFormat.stride;
        bm.bmBitsPixel = static_cast<WORD>(m_dibFormat.bitCount);
        bm.bmBits = const_cast<BYTE*>(m_dibBits.data());
    } else {
        // Rows of four-byte pixels have no padding, so a width of 3 gives 12 bytes.
        bm.bmWidthBytes = bm.bmWidth * 4;
        bm.bmBitsPixel = 32;
    }
    *pBitmap = bm;
    return static_cast<int>(sizeof(BITMAP));
}

int CBitmap::GetWidth() const {
    return m_surface ? m_surface->width() : 0;
}
int CBitmap::GetHeight() const {
    return m_surface ? m_surface->height() : 0;
}

QImage CBitmap::ToImage() const {
    if (!m_surface) {
        return {};
    }
    if (m_bDib) {
        return gdi::DecodeDib(m_dibFormat, m_dibBits.data());
    }
    return m_surface->copy();
}

CBitmap* CBitmap::Stock() {
    static CBitmap* const stock = [] {
        auto* b = new CBitmap;
        b->MakeStock();
        return b;
    }();
    return stock;
}

std::shared_ptr<QImage> CBitmap::Surface() {
    // Assigning through the pointer refills the image object that contexts already share, so they
    // see the new decode too.
    if (m_bCreated && m_bDib) {
        *m_surface = gdi::DecodeDib(m_dibFormat, m_dibBits.data());
    }
    return m_surface;
}

void CBitmap::Release() {
    m_surface.reset();
    m_dibBits.clear();
    m_dibBits.shrink_to_fit();
    m_dibFormat = {};
    m_bDib = false;
}
