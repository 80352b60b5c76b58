// Conversion of pictures to the panel's colour formats.

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "pictures/Dither.h"
#include "pictures/ImageAppender.h"
#include "pictures/OrderedTaskPool.h"
#include "pictures/PictureHost.h"
#include "pictures/StretchedRows.h"

using pixfmt::Mode;

namespace {

// Turns a held picture into bytes in the panel's colour format and, separately, computes how many
// bytes that takes. ConvertPixels settles size and mode, then hands a BMP picture to ConvertBmp,
// which stretches it, and a PNG picture to ConvertPng, which blends it over what FindBackground
// finds or keeps its alpha. Dithered modes first gather the whole picture behind m_pClrBuf and
// m_pAlphaBuf, which are lent for one conversion and read by DitherTo565 and DitherTo666.
// GetDataSize repeats the byte arithmetic without converting, so a change of layout has to be made
// in both paths.
BYTE Blend(int c, int a, int bg) {
    // Integer division drops the fraction: c 200, a 128 over bg 100 gives 38300 / 255 = 150. Alpha
    // 255 returns c and alpha 0 returns bg exactly.
    return static_cast<BYTE>((c * a + bg * (255 - a)) / 255);
}

}  // namespace

// ---- the quantised rows -------------------------------------------------------------------------

void CBaseObj::DitherTo565(CByteArray* pOut, int w, int h) {
    const long long n = static_cast<long long>(w) * h;
    // Cleared before the check, so an early return leaves a count of 0 and not that of the
    // previous picture.
    m_iClrCount = 0;
    if (n <= 0 || m_pClrBuf == nullptr)
        return;
    // This appender is separate from the caller's, yet the caller reports the total with its own
    // Appended(); both must therefore follow the same write position of the array.
    BYTE* p = CImageAppender(pOut).Take(static_cast<int>(2 * n));
    dither::To565(m_pClrBuf, w, h, p);
    m_iClrCount = static_cast<int>(n);
}

void CBaseObj::DitherTo666(CByteArray* pOut, int w, int h) {
    const long long n = static_cast<long long>(w) * h;
    m_iClrCount = 0;
    if (n <= 0 || m_pClrBuf == nullptr)
        return;
    // The alpha pointer alone decides between three and four bytes a pixel, so a pointer left from
    // an earlier picture would change the layout.
    BYTE* p = CImageAppender(pOut).Take(static_cast<int>((m_pAlphaBuf ? 4 : 3) * n));
    dither::To666(m_pClrBuf, w, h, m_pAlphaBuf, p);
    m_iClrCount = static_cast<int>(n);
}

// Rows are written back to back without padding, so the caller only has to pass them from top to
// bottom.
void CBaseObj::AppendQuantisedRow(CImageAppender& out, Mode mode, const COLORREF* row, int w) {
    switch (mode) {
        case Mode::Bgr24: {
            BYTE* p = out.Take(3 * w);
            for (int x = 0; x < w; ++x, p += 3) {
                p[0] = GetBValue(row[x]);
                p[1] = GetGValue(row[x]);
                p[2] = GetRValue(row[x]);
            }
            break;
        }
        case Mode::Rgb565Plain: {
            // The setting selects the byte order of each word: 0x1234 goes out as 34 12 when it is
            // 1, otherwise as 12 34.
            const bool lowByteFirst = theApp.m_iColorDepth == 1;
            BYTE* p = out.Take(2 * w);
            for (int x = 0; x < w; ++x, p += 2) {
                const WORD word = pixfmt::ColorTo565(row[x]);
                p[0] = lowByteFirst ? LOBYTE(word) : HIBYTE(word);
                p[1] = lowByteFirst ? HIBYTE(word) : LOBYTE(word);
            }
            break;
        }
        case Mode::Pal256: {
            BYTE* p = out.Take(w);
            for (int x = 0; x < w; ++x)
                p[x] = pixfmt::ColorTo256(row[x]);
            break;
        }
        case Mode::Pal64: {
            BYTE* p = out.Take(w);
            for (int x = 0; x < w; ++x)
                p[x] = pixfmt::ColorTo64(row[x]);
            break;
        }
        case Mode::Pal8: {
            // The byte follows each odd column: an odd last column is dropped.
            BYTE* p = out.Take(w / 2);
            // The even column takes the low four bits: codes 3 and 5 in columns 0 and 1 give 0x53.
            // With w = 5 two bytes are written.
            for (int x = 0; x + 1 < w; x += 2)
                p[x / 2] = static_cast<BYTE>(pixfmt::ColorTo8(row[x]) |
                                             (pixfmt::ColorTo8(row[x + 1]) << 4));
            break;
        }
        case Mode::Bgr18:
        case Mode::Rgb565:
        case Mode::None:
            break;  // dithered after the last row, or no format
    }
}

int CBaseObj::ConvertBmp(CByteArray* pOut, Mode mode, int w, int h, int srcW, int srcH) {
    CImageAppender out(pOut);
    if (mode == Mode::None || w == 0 || h == 0)
        return 0;
    // Error diffusion carries rounding errors on to neighbouring pixels, so these modes need the
    // picture gathered first; the others go out row by row.
    if (pixfmt::IsDithered(mode)) {
        // The colours are gathered in a buffer the thread keeps: pictures are converted one
        // after another, and a fresh buffer of this size costs more to map and clear than the
        // rows cost to read. Every row is read into it.
        thread_local std::vector<COLORREF> scratch;
        // The buffer only grows, so it may be longer than this picture; use w * h, not its size,
        // as the pixel count.
        if (scratch.size() < static_cast<size_t>(w) * h)
            scratch.resize(static_cast<size_t>(w) * h);
        m_pClrBuf = scratch.data();
        CStretchedRows::ReadAll(*m_pPicture, w, h, srcW, srcH, m_pClrBuf);
        m_iClrCount = w * h;
        if (mode == Mode::Bgr18)
            DitherTo666(pOut, w, h);
        else
            DitherTo565(pOut, w, h);
        // The buffer belongs to the thread and the next conversion reuses it, so the member must
        // not keep pointing there.
        m_pClrBuf = nullptr;
        return out.Appended();
    }
    CStretchedRows rows(*m_pPicture, w, h, srcW, srcH);
    for (int y = 0; y < h; ++y) {
        if (mode == Mode::Bgr24) {
            // A non-null result is a row already in blue, green, red order and is copied whole;
            // null sends the row through AppendQuantisedRow, which writes the same 3 * w bytes.
            if (const BYTE* raw = rows.Raw24(y)) {
                std::memcpy(out.Take(3 * w), raw, 3 * static_cast<size_t>(w));
                continue;
            }
        }
        AppendQuantisedRow(out, mode, rows.Row(y), w);
    }
    return out.Appended();
}

namespace {

// Output pixels of a PNG picture: blue, green, red and alpha, blended over the background unless
// the alpha is kept. Pixels beyond the picture read as transparent: the picture is not scaled.
template <typename Background>
class CPngPixels {
public:
    CPngPixels(const CDibPicture& pic, bool kept, const Background& bg)
        : m_pic(pic), m_kept(kept), m_bg(bg) {}

    void At(int x, int y, BYTE* bgra) const {
        static const BYTE kTransparent[4] = {0, 0, 0, 0};
        // The bounds test comes before the row is addressed. Outside the picture alpha is 0, so
        // blending gives the plain background, while kept alpha gives four zero bytes.
        const BYTE* s =
            y < m_pic.Height() && x < m_pic.Width() ? m_pic.Row(y) + 4 * x : kTransparent;
        const int a = s[3];
        bgra[3] = static_cast<BYTE>(a);
        if (m_kept) {
            bgra[0] = s[0];
            bgra[1] = s[1];
            bgra[2] = s[2];
            return;
        }
        const COLORREF under = m_bg.At(x, y);
        bgra[0] = Blend(s[0], a, GetBValue(under));
        bgra[1] = Blend(s[1], a, GetGValue(under));
        bgra[2] = Blend(s[2], a, GetRValue(under));
    }

private:
    const CDibPicture& m_pic;
    bool m_kept;
    const Background& m_bg;
};

}  // namespace

int CBaseObj::ConvertPng(CByteArray* pOut, Mode mode, int w, int h) {
    CImageAppender out(pOut);
    // No format is defined for PNG pictures in the palette modes.
    if (mode != Mode::Bgr24 && mode != Mode::Bgr18 && mode != Mode::Rgb565)
        return 0;
    if (w == 0 || h == 0)
        return 0;
    const bool kept = IsAlphaKept();
    Background bg;
    // With kept alpha At returns before it looks at the background, so the search is skipped and
    // bg stays at its defaults.
    if (!kept)
        FindBackground(&bg);
    const CPngPixels pixels(*m_pPicture, kept, bg);
    if (mode == Mode::Bgr24) {
        BYTE bgra[4];
        for (int y = 0; y < h; ++y) {
            BYTE* p = out.Take((kept ? 4 : 3) * w);
            for (int x = 0; x < w; ++x) {
                pixels.At(x, y, bgra);
                std::memcpy(p, bgra, kept ? 4 : 3);
                p += kept ? 4 : 3;
            }
        }
        return out.Appended();
    }

    // Dithered: the colours (and the kept alpha) are gathered first, in bands of rows on the
    // shared threads, into buffers the thread keeps (see ConvertBmp).
    const size_t n = static_cast<size_t>(w) * h;
    thread_local std::vector<COLORREF> colours;
    thread_local std::vector<BYTE> alphas;
    if (colours.size() < n)
        colours.resize(n);
    if (kept && alphas.size() < n)
        alphas.resize(n);
    m_pClrBuf = colours.data();
    m_pAlphaBuf = kept ? alphas.data() : nullptr;
    constexpr int kBand = 32;
    struct Job {
        const CPngPixels<Background>& pixels;
        int w, h;
        // The buffers are passed as pointers because the vectors in ConvertPng are thread_local: a
        // worker thread naming them would get its own empty ones.
        COLORREF* colours;
        BYTE* alphas;
        static void Band(void* context, int band) {
            const auto* job = static_cast<const Job*>(context);
            BYTE bgra[4];
            // Each band writes only its own rows, so bands can run at once without locking. The
            // last may be short: h = 100 makes 4 bands, the last covering rows 96 to 99.
            for (int y = band * kBand; y < std::min(job->h, (band + 1) * kBand); ++y)
                for (int x = 0; x < job->w; ++x) {
                    const size_t i = static_cast<size_t>(y) * job->w + x;
                    job->pixels.At(x, y, bgra);
                    job->colours[i] = RGB(bgra[2], bgra[1], bgra[0]);
                    if (job->alphas)
                        job->alphas[i] = bgra[3];
                }
        }
    } job{pixels, w, h, m_pClrBuf, m_pAlphaBuf};
    // The dithering reads the filled buffers and job lives on this stack, so this relies on Run
    // returning only after the last band has finished.
    COrderedTaskPool::Shared().Run((h + kBand - 1) / kBand, &Job::Band, &job);
    m_iClrCount = static_cast<int>(n);
    if (mode == Mode::Bgr18) {
        DitherTo666(pOut, w, h);
    } else {
        DitherTo565(pOut, w, h);
        // The alpha bytes must follow all the words: a 10 x 4 picture gives 80 bytes of colour,
        // then 40 of alpha. If the hook says no, the kept alpha is not written.
        if (m_pAlphaBuf && IsAlphaPlaneAppended())
            std::memcpy(out.Take(static_cast<int>(n)), m_pAlphaBuf, n);
    }
    m_pClrBuf = nullptr;
    m_pAlphaBuf = nullptr;
    return out.Appended();
}

// ---- the class hooks ----------------------------------------------------------------------------

void CBaseObj::GetSourceSize(int* pw, int* ph) {
    *pw = GetItemWidth();
    *ph = GetItemHeight();
}

bool CBaseObj::IsAlphaKept() {
    return m_byAlphaMode == 1;
}

bool CBaseObj::IsAlphaPlaneAppended() {
    return m_byAlphaMode == 1;
}

CPoint CBaseObj::GetPictureOrigin() {
    return m_pItem ? m_pItem->m_ptTopLeft : CPoint(0, 0);
}

void CBaseObj::FindBackground(Background* pBg) {
    if (m_pItem == nullptr)
        return;  // black
    const CPoint origin = GetPictureOrigin();
    const CPageProps* pRecord = nullptr;
    if (m_pItem->m_cPageTableIndex < theApp.m_arrPageProps.GetSize())
        pRecord = &theApp.m_arrPageProps[m_pItem->m_cPageTableIndex];
    // Set before the search for a cover, so pixels that the cover does not reach still get the
    // page's colour.
    if (pRecord)
        pBg->colour = pRecord->m_clrBack;

    // a. A bitmap marked as covering background that encloses the picture.
    if (m_pItem->m_pDoc) {
        CItemBase* pCover = GetPictureHost().FindBitmapItemUnder(
            m_pItem->m_pDoc, origin.x, origin.x + GetItemWidth(), origin.y,
            origin.y + GetItemHeight());
        const int index = pCover ? pCover->m_iBmpIndex : -1;
        if (index >= 0 && index < theApp.m_bmpObjArray.GetSize()) {
            if (auto* pCoverObj = dynamic_cast<CBmpObj*>(theApp.m_bmpObjArray[index])) {
                std::vector<COLORREF> owned;
                const COLORREF* pixels = pCoverObj->GetPixelArray(nullptr, &owned);
                if (pixels) {
                    pBg->owned = std::move(owned);
                    // The pixels are either lent by the cover object or built in the vector. The
                    // address is taken after the move, so built pixels live as long as the
                    // Background.
                    pBg->pPixels = pBg->owned.empty() ? pixels : pBg->owned.data();
                    // At multiplies by rowLength, so it must equal the row length of the array
                    // GetPixelArray delivers, which differs between PNG and BMP covers.
                    if (pCoverObj->m_bPng) {
                        pBg->rowLength = pCover->m_rcDraw.Width();
                        pBg->rows = pCover->m_rcDraw.Height();
                    } else {
                        pBg->rowLength = pCoverObj->GetItemWidth();
                        pBg->rows = pCoverObj->GetItemHeight();
                    }
                    // A picture at x = 120 over a cover at x = 100 gets dx = 20, so its column 0
                    // reads the cover's column 20.
                    pBg->dx = origin.x - pCover->m_ptTopLeft.x;
                    pBg->dy = origin.y - pCover->m_ptTopLeft.y;
                    return;
                }
            }
        }
    }
    // b. and c.: the page's own background.
    FindPageBackground(pBg, m_pItem->m_cPageTableIndex, origin);
}

void CBaseObj::FindPageColour(Background* pBg) {
    if (m_pItem && m_pItem->m_cPageTableIndex < theApp.m_arrPageProps.GetSize())
        pBg->colour = theApp.m_arrPageProps[m_pItem->m_cPageTableIndex].m_clrBack;
}

void CBaseObj::FindPageBackground(Background* pBg, int nRecord, CPoint origin) {
    const CPageProps* pRecord = nullptr;
    if (nRecord >= 0 && nRecord < theApp.m_arrPageProps.GetSize())
        pRecord = &theApp.m_arrPageProps[nRecord];
    // Without a valid record pBg stays as the caller set it, which for a fresh Background means
    // black.
    if (pRecord == nullptr)
        return;
    pBg->colour = pRecord->m_clrBack;
    // The store holds the screen only: reads outside it take the colour (Background::At).
    if (pRecord->m_iPageBgIndex >= 0 && pRecord->m_iPageBgIndex < theApp.m_nBgPicCount &&
        theApp.m_pPageBgPixels && theApp.m_iScreenWidth > 0 && theApp.m_iScreenHeight > 0) {
        // Background pictures lie one after another, each a full screen: at 320 x 234 a slice is
        // 74880 colours and index 2 starts at 149760. The cast keeps the product out of int.
        const size_t slice = static_cast<size_t>(theApp.m_iScreenWidth) * theApp.m_iScreenHeight;
        pBg->pPixels = theApp.m_pPageBgPixels + pRecord->m_iPageBgIndex * slice;
        pBg->rowLength = theApp.m_iScreenWidth;
        pBg->rows = theApp.m_iScreenHeight;
        pBg->dx = origin.x;
        pBg->dy = origin.y;
    }
}

void CBaseObj::FindChartBackground(Background* pBg) {
    if (m_pItem == nullptr)
        return;
    // Only the low byte counts: 0x0203 selects record 3. FindPageBackground checks it against the
    // table's size.
    FindPageBackground(pBg, m_pItem->m_iCmdIndex & 0xFF, m_pItem->m_ptTopLeft);
}

CItemBase* CBaseObj::FindReferringItem(bool bLast) const {
    if (m_pItem == nullptr)
        return nullptr;
    CItemBase* pFound = nullptr;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        auto* pObj = static_cast<CBaseObj*>(theApp.m_bmpObjArray[i]);
        if (pObj == nullptr || pObj->m_pItem == nullptr)
            continue;
        const WORD tag = pObj->m_pItem->m_SeqTag;
        // An item with tag 5 is matched by 0x2005. If this item's own tag is 0x2000 or more,
        // nothing can match, since the masked value stays below that.
        if (tag >= 0x2000 && (tag & 0x1FFF) == m_pItem->m_SeqTag) {
            pFound = pObj->m_pItem;
            if (!bLast)
                break;
        }
    }
    return pFound;
}

// ---- the slots ----------------------------------------------------------------------------------

int CBaseObj::ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* /*pDC*/) {
    // Tested before the picture, so a left-out item gives 0 and not the failure value -1, even
    // when it holds no picture.
    if (IsPictureLeftOut())
        return 0;
    if (!m_pPicture || pOut == nullptr)
        return -1;
    // ConvertBmp never sets this pointer, but DitherTo666 reads it; a stale one would add an alpha
    // byte to every BMP pixel.
    m_pAlphaBuf = nullptr;
    int srcW = 0, srcH = 0;
    GetSourceSize(&srcW, &srcH);
    // Only the pair -1, -1 asks for the source size; a single negative side falls through to the
    // check below and converts nothing.
    if (w == -1 && h == -1) {
        w = srcW;
        h = srcH;
    }
    if (w < 0 || h < 0)
        return 0;
    if (!ConversionSizeAllowed(w, h))
        return -1;
    const Mode mode = CurrentMode(nColors);
    return m_pPicture->IsPng() ? ConvertPng(pOut, mode, w, h)
                               : ConvertBmp(pOut, mode, w, h, srcW, srcH);
}

int CBaseObj::GetDataSize(int nColors, int w, int h) {
    if (!m_pPicture || IsPictureLeftOut())
        return 0;
    if (w == -1 && h == -1)
        GetSourceSize(&w, &h);
    // Sizes over the limit measure as 0 here, whereas ConvertPixels answers them with -1.
    if (w < 0 || h < 0 || !ConversionSizeAllowed(w, h))
        return 0;
    const Mode mode = CurrentMode(nColors);
    if (!m_pPicture->IsPng())
        return static_cast<int>(pixfmt::DataSize(mode, w, h, false));
    const long long n = static_cast<long long>(w) * h;
    const bool kept = IsAlphaKept();
    // These factors mirror what ConvertPng writes, including nothing for the modes it refuses. A
    // 10 x 4 picture in Rgb565 takes 80 bytes, or 120 with the alpha plane.
    switch (mode) {
        case Mode::Bgr24:
        case Mode::Bgr18:
            return static_cast<int>(n * (kept ? 4 : 3));
        case Mode::Rgb565:
            return static_cast<int>(n * (kept && IsAlphaPlaneAppended() ? 3 : 2));
        default:
            return 0;
    }
}

int CBaseObj::WriteToFile(CByteArray* pOut) {
    if (m_pItem == nullptr)
        return -1;
    if (IsPictureLeftOut())
        return 0;
    const int nColors = GetPictureHost().GetPageColorNum(m_pItem->m_pDoc);
    return ConvertPixels(pOut, nColors, m_pItem->m_rcDraw.Width(), m_pItem->m_rcDraw.Height(),
                         nullptr);
}

// Uses the same colour count and draw rectangle as WriteToFile, so the two agree on size; without
// an item it gives 0 where WriteToFile gives -1.
int CBaseObj::GetDataSizeForDoc() {
    if (m_pItem == nullptr || IsPictureLeftOut())
        return 0;
    const int nColors = GetPictureHost().GetPageColorNum(m_pItem->m_pDoc);
    return GetDataSize(nColors, m_pItem->m_rcDraw.Width(), m_pItem->m_rcDraw.Height());
}
