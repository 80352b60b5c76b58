// Page background pictures in the download image and the picture-to-data tool's conversion.

#include <cstring>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/BmpObj.h"
#include "pictures/Dither.h"
#include "pictures/ImageAppender.h"
#include "pictures/PictureHost.h"
#include "pictures/StretchedRows.h"

using pixfmt::Mode;

namespace {

// The display's small page form: 8 colours on 320 x 234 pixels sends half widths as bytes.
bool IsSmallEightColourPage(int nColors, int w, int h) {
    return nColors == 8 && w == 320 && h == 234;
}

// Bytes needed to fill the last flash page. With pages of 256 bytes, 600 bytes leave 88 in the
// last page and need 168 more; the outer remainder turns a full 256 into 0 when the data already
// ends on a page boundary.
int PaddingToPages(int nBytes) {
    const int page = theApp.m_iPageBytes;
    if (page <= 0 || nBytes <= 0)
        return 0;
    return (page - nBytes % page) % page;
}

}  // namespace

const CPageProps* CBmpObj::PageRecord() const {
    if (m_iPageTableIndex < 0 || m_iPageTableIndex >= theApp.m_arrPageProps.GetSize())
        return nullptr;
    return &theApp.m_arrPageProps[m_iPageTableIndex];
}

// The store is one run of screen-sized slices: index 2 on an 800 x 480 screen starts 768000 pixels
// in. The index is checked against m_nBgPicCount before it becomes an offset.
COLORREF* CBmpObj::PageBgSlice() const {
    const CPageProps* pRecord = PageRecord();
    const int W = theApp.m_iScreenWidth, H = theApp.m_iScreenHeight;
    if (pRecord == nullptr || theApp.m_pPageBgPixels == nullptr || W <= 0 || H <= 0 ||
        pRecord->m_iPageBgIndex < 0 || pRecord->m_iPageBgIndex >= theApp.m_nBgPicCount)
        return nullptr;
    return theApp.m_pPageBgPixels + static_cast<size_t>(pRecord->m_iPageBgIndex) * W * H;
}

// Works on m_pPageBgCur, which ConvertFullBmp must have set, and covers the whole screen whatever
// size was converted. Without a slice nothing is appended and m_iClrCount is left at 0.
void CBmpObj::DitherPageBg(CByteArray* pOut, bool b565) {
    const int W = theApp.m_iScreenWidth, H = theApp.m_iScreenHeight;
    const COLORREF* slice = theApp.m_pPageBgCur;
    m_iClrCount = 0;
    if (slice == nullptr || W <= 0 || H <= 0)
        return;
    const int n = W * H;
    if (b565)
        dither::To565(slice, W, H, CImageAppender(pOut).Take(2 * n));
    else
        dither::To666(slice, W, H, nullptr, CImageAppender(pOut).Take(3 * n));
    m_iClrCount = n;
}

void CBmpObj::DitherPageBg565(CByteArray* pOut) {
    DitherPageBg(pOut, true);
}

void CBmpObj::DitherPageBg666(CByteArray* pOut) {
    DitherPageBg(pOut, false);
}

int CBmpObj::ConvertFullBmp(CByteArray* pOut, int nColors, int w, int h, CDC* /*pDC*/,
                            CZarnDoc* /*pDoc*/, bool bAppend) {
    if (m_hBitmap == nullptr || !m_pPicture || pOut == nullptr)
        return -1;
    // -1 for both sides asks for the picture's own size; other negative sizes give 0 bytes, not
    // the failure value.
    if (w == -1 && h == -1) {
        w = GetBmpWidth();
        h = GetBmpHeight();
    }
    if (w < 0 || h < 0)
        return 0;
    if (!ConversionSizeAllowed(w, h))
        return -1;
    // The screen's size is checked apart from w x h because the temporary slice and the dithering
    // are sized by it.
    const int W = theApp.m_iScreenWidth, H = theApp.m_iScreenHeight;
    if (W > 0 && H > 0 && !ConversionSizeAllowed(W, H))
        return -1;
    std::vector<COLORREF> temporary;
    COLORREF* slice = PageBgSlice();
    // A page without a slice in the store still needs one as the source for dithering, so a black
    // one stands in during this call.
    if (slice == nullptr && W > 0 && H > 0) {
        temporary.assign(static_cast<size_t>(W) * H, 0);
        slice = temporary.data();
    }
    theApp.m_pPageBgCur = slice;

    const Mode mode = CurrentMode(nColors);
    CImageAppender out(pOut);
    CStretchedRows rows(*m_pPicture, w, h, GetBmpWidth(), GetBmpHeight());
    for (int y = 0; y < h; ++y) {
        // Slice rows are W pixels apart whatever w is. A 1024-pixel row on an 800-pixel screen
        // keeps its first 800 in the slice, while the full w goes to AppendQuantisedRow; a
        // narrower row leaves the rest of the slice row as it was.
        const COLORREF* row = rows.Row(y);
        // The store keeps the screen's pixels; a picture of another size is cut to it.
        if (slice && y < H)
            std::memcpy(slice + static_cast<size_t>(y) * W, row, sizeof(COLORREF) * std::min(w, W));
        if (bAppend)
            AppendQuantisedRow(out, mode, row, w);
    }
    // Dithering has to wait until the loop has filled the slice, since it reads the slice as a
    // whole.
    if (bAppend && theApp.m_bFullBmp) {
        if (mode == Mode::Rgb565)
            DitherPageBg565(pOut);
        else if (mode == Mode::Bgr18)
            DitherPageBg666(pOut);
    }
    // The temporary slice is freed on return, so the shared pointer must not keep its address. A
    // slice of the store stays current.
    if (!temporary.empty())
        theApp.m_pPageBgCur = nullptr;
    return out.Appended();
}

int CBmpObj::WriteFullBmpImpl(CByteArray* pOut, CZarnDoc* pDoc, bool bWholeFrame) {
    CImageAppender out(pOut);
    const bool bOn = theApp.m_bFullBmp != 0;
    if (bOn) {
        const BYTE pageNo = static_cast<BYTE>(GetPictureHost().GetPageNo(pDoc));
        const BYTE cmd = theApp.m_bSeriCmdO ? 0x20 : 0x0F;
        std::vector<BYTE> head = {0x1B, cmd};
        switch (theApp.m_bLongCmd) {
            case 2:
                head.insert(head.end(), {0x0A, 0xA0, 0x0A, pageNo, 0x00});
                break;
            case 1:
                // The sixth byte is the low byte of the sum of those before it: 0x1C already joins
                // 0x1B and 0x01. For command 0x0F and page 3 it is 0x2E.
                head.insert(head.end(),
                            {0x01, pageNo, 0x00, static_cast<BYTE>(0x1C + cmd + pageNo), 0x00});
                break;
            default:
                head.insert(head.end(), {pageNo, 0x00});
                break;
        }
        std::memcpy(out.Take(static_cast<int>(head.size())), head.data(), head.size());
    }
    const int nColors = GetPictureHost().GetPageColorNum(pDoc);
    // Runs with full-screen pictures switched off too, because it also fills the page background
    // store; bOn then keeps it from appending.
    int pixels = ConvertFullBmp(pOut, nColors, theApp.m_iScreenWidth, theApp.m_iScreenHeight,
                                nullptr, pDoc, bOn);
    if (!bOn)
        return 0;
    // The head is already in the output when the conversion fails, so a failure counts as no
    // pixels and the frame is the head alone.
    if (pixels < 0)
        pixels = 0;
    // Padding is reckoned from the pixel bytes only, without the head; GetFullBmpSize must do the
    // same.
    const int pad = PaddingToPages(pixels);
    std::memset(out.Take(pad), 0xFF, pad);
    return bWholeFrame ? out.Appended() : pixels + pad;
}

int CBmpObj::WriteFullBmp(CByteArray* pOut, CZarnDoc* pDoc) {
    return WriteFullBmpImpl(pOut, pDoc, false);
}

int CBmpObj::WriteFullBmpFrame(CByteArray* pOut, CZarnDoc* pDoc) {
    return WriteFullBmpImpl(pOut, pDoc, true);
}

int CBmpObj::GetFullBmpSize(CZarnDoc* pDoc) {
    if (!theApp.m_bFullBmp)
        return 0;
    // Must follow the heads built in WriteFullBmpImpl: 7 bytes for long commands 1 and 2,
    // otherwise 4. A change to one needs the same change in the other.
    const int head = (theApp.m_bLongCmd == 1 || theApp.m_bLongCmd == 2) ? 2 + 4 + 1 : 2 + 1 + 1;
    // Measured at the size WriteFullBmpFrame converts at: the screen's.
    const int data = m_hBitmap ? GetDataSize(GetPictureHost().GetPageColorNum(pDoc),
                                             theApp.m_iScreenWidth, theApp.m_iScreenHeight)
                               : 0;
    return head + data + PaddingToPages(data);
}

int CBmpObj::BuildFullScreenFrame(CByteArray* pOut, CZarnDoc* pDoc) {
    const CSize view = GetPictureHost().GetPageViewSize(pDoc);
    const int w = view.cx, h = view.cy;
    const int nColors = GetPictureHost().GetPageColorNum(pDoc);
    CImageAppender out(pOut);
    const BYTE head[6] = {0x1B, 0x18, 0, 0, 0, 0};
    std::memcpy(out.Take(6), head, 6);
    if (IsSmallEightColourPage(nColors, w, h)) {
        BYTE* p = out.Take(2);
        // A width of 320 does not fit in a byte, but its half, 160, does, as does the height of
        // 234.
        p[0] = static_cast<BYTE>(w / 2);
        p[1] = static_cast<BYTE>(h);
    } else {
        BYTE* p = out.Take(4);
        // Low byte first: a width of 800, 0x0320, goes out as 0x20, 0x03.
        p[0] = LOBYTE(w);
        p[1] = HIBYTE(w);
        p[2] = LOBYTE(h);
        p[3] = HIBYTE(h);
    }
    // The result leaves out the 8 or 10 bytes put before the pixels, whereas
    // GetFullScreenFrameSize counts them.
    return ConvertPixels(pOut, nColors, w, h, nullptr);
}

int CBmpObj::GetFullScreenFrameSize(CZarnDoc* pDoc) {
    const CSize view = GetPictureHost().GetPageViewSize(pDoc);
    const int nColors = GetPictureHost().GetPageColorNum(pDoc);
    return 6 + (IsSmallEightColourPage(nColors, view.cx, view.cy) ? 2 : 4) +
           GetDataSize(nColors, view.cx, view.cy);
}

// A BMP picture is converted through ConvertBmp with the item's size as its source. A PNG picture
// is not stretched: its top-left w x h pixels are taken, filled up with transparent black where
// the size passes the picture. GetConvertedSize must follow the same cases.
int CBmpObj::ExtractPixels(CByteArray* pOut, int nColors, int w, int h, CDC* /*pDC*/) {
    // Cleared first so that a run without alpha does not see a buffer left from elsewhere.
    m_pAlphaBuf = nullptr;
    if (!m_pPicture || pOut == nullptr)
        return -1;
    const Mode mode = CurrentMode(nColors);
    if (!m_pPicture->IsPng()) {
        const int srcW = GetItemWidth(), srcH = GetItemHeight();
        if (w == -1 && h == -1) {
            w = srcW;
            h = srcH;
        }
        if (w < 0 || h < 0)
            return 0;
        if (!ConversionSizeAllowed(w, h))
            return -1;
        return ConvertBmp(pOut, mode, w, h, srcW, srcH);
    }
    if (w == -1 && h == -1) {
        w = GetBmpWidth();
        h = GetBmpHeight();
    }
    if (w < 0 || h < 0)
        return 0;
    if (!ConversionSizeAllowed(w, h))
        return -1;
    CImageAppender out(pOut);
    if (mode != Mode::Bgr24 && mode != Mode::Bgr18 && mode != Mode::Rgb565)
        return 0;
    // The alpha bytes go with the data when the tool asks for them (a PNG file).
    const bool alpha = m_iDataAlpha != 0;
    const bool dithered = mode != Mode::Bgr24;
    const size_t n = static_cast<size_t>(w) * h;
    // The dithered modes need the picture's colours gathered before they start, so pixels are
    // collected in buffers; Bgr24 is written straight to the output row by row.
    if (dithered) {
        m_clrStore.assign(n, 0);
        m_pClrBuf = m_clrStore.data();
        m_iClrCount = 0;
        if (alpha) {
            m_alphaStore.assign(n, 0);
            m_pAlphaBuf = m_alphaStore.data();
        }
    }
    const CDibPicture& pic = *m_pPicture;
    static const BYTE kTransparent[4] = {0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        const BYTE* row = y < pic.Height() ? pic.Row(y) : nullptr;
        // Nothing else is appended while p is in use, since growing the output could move its
        // bytes.
        BYTE* p = dithered ? nullptr : out.Take((alpha ? 4 : 3) * w);
        for (int x = 0; x < w; ++x) {
            const BYTE* s = row && x < pic.Width() ? row + 4 * x : kTransparent;
            if (dithered) {
                // Picture bytes lie as blue, green, red, alpha, hence the reversed indices; the
                // Bgr24 branch copies them in their own order.
                m_pClrBuf[m_iClrCount] = RGB(s[2], s[1], s[0]);
                if (alpha)
                    m_pAlphaBuf[m_iClrCount] = s[3];
                ++m_iClrCount;
            } else {
                p[0] = s[0];
                p[1] = s[1];
                p[2] = s[2];
                if (alpha)
                    p[3] = s[3];
                p += alpha ? 4 : 3;
            }
        }
    }
    if (mode == Mode::Bgr18) {
        // No alpha is appended here for Bgr18, though GetConvertedSize counts a fourth byte a
        // pixel with it; that byte has to come from DitherTo666 by way of m_pAlphaBuf.
        DitherTo666(pOut, w, h);
    } else if (mode == Mode::Rgb565) {
        DitherTo565(pOut, w, h);
        // For Rgb565 the alpha bytes follow as a block of their own: 100 x 50 pixels give 10000
        // colour bytes, then 5000 of alpha.
        if (alpha)
            std::memcpy(out.Take(static_cast<int>(n)), m_pAlphaBuf, n);
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. The two
    // pointers led into these buffers, so they are reset as well.
    std::vector<COLORREF>().swap(m_clrStore);
    std::vector<BYTE>().swap(m_alphaStore);
    m_pClrBuf = nullptr;
    m_pAlphaBuf = nullptr;
    return out.Appended();
}

int CBmpObj::GetConvertedSize(int nColors, int w, int h) {
    if (!m_pPicture)
        return 0;
    const Mode mode = CurrentMode(nColors);
    if (!m_pPicture->IsPng()) {
        if (w == -1 && h == -1) {
            w = GetItemWidth();
            h = GetItemHeight();
        }
        if (w < 0 || h < 0 || !ConversionSizeAllowed(w, h))
            return 0;
        return static_cast<int>(pixfmt::DataSize(mode, w, h, false));
    }
    if (w == -1 && h == -1) {
        w = GetBmpWidth();
        h = GetBmpHeight();
    }
    if (w < 0 || h < 0 || !ConversionSizeAllowed(w, h))
        return 0;
    const long long n = static_cast<long long>(w) * h;
    const bool alpha = m_iDataAlpha != 0;
    // Other modes give 0 for a PNG picture, as ExtractPixels appends nothing for them.
    switch (mode) {
        case Mode::Bgr24:
        case Mode::Bgr18:
            return static_cast<int>(n * (alpha ? 4 : 3));
        case Mode::Rgb565:
            return static_cast<int>(n * (alpha ? 3 : 2));
        default:
            return 0;
    }
}
