// The edit box in the canvas: its frame and background, the preview of its value in the
// dot-matrix fonts, and the value drawn as animation pictures in preview mode.

#include <string_view>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "items/PoolPictures.h"
#include "platform/core/Trace.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

namespace {

// Offsets of a comma-separated list: a value counts only with a ',' after it; each value is
// read from at most kMaxOffsetText characters; at most kMaxOffsets values.
std::vector<int> ParseOffsets(const CString& strList) {
    std::vector<int> values;
    const std::string& s = strList.str();
    size_t start = 0;
    // An empty entry still takes a place and reads as 0, so "3,,5," gives 3, 0, 5. In "4,-2,7" the
    // 7 has no comma behind it and is dropped.
    while (static_cast<int>(values.size()) < CItemEdite::kMaxOffsets) {
        const size_t comma = s.find(',', start);
        if (comma == std::string::npos)
            break;
        const size_t n = std::min(comma - start, static_cast<size_t>(CItemEdite::kMaxOffsetText));
        values.push_back(CItemEdite::ParseDecimal(std::string_view(s).substr(start, n)));
        start = comma + 1;
    }
    return values;
}

// Offset k of a list: a single value repeats for every character; past the list it is 0.
long long OffsetAt(const std::vector<int>& values, size_t k) {
    if (values.size() == 1)
        return values[0];
    return k < values.size() ? values[k] : 0;
}

// The default also covers stored sizes outside 0 to 2, in step with FontSizeIndex().
int CellPixels(int nFontSize) {
    switch (nFontSize) {
        case 1:
            return 24;
        case 2:
            return 32;
        default:
            return 16;
    }
}

}  // namespace

void CItemEdite::Draw(CDC* pDC, CZarnDoc*) {
    if (theApp.m_bTraceItems) {
        trace::Printf("Edit %d,%d,%d,%d,%s ;", m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                      m_ptBottomRight.y, m_strFormat.GetString());
    }
    // Hidden boxes are skipped in preview mode only; outside it they are still drawn.
    if (theApp.m_bPreview && !m_bShow)
        return;

    CPen pen(PS_SOLID, 1, m_clrBox);
    CBrush brush(m_clrBg);
    CPen* oldPen = pDC->SelectObject(&pen);
    // With a page or picture background the null brush leaves what lies under the box visible;
    // only type 0 fills it.
    CGdiObject* oldBrush =
        m_cCtrlBgType != 0 ? pDC->SelectStockObject(NULL_BRUSH) : pDC->SelectObject(&brush);
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    // The old tools go back before pen and brush are destroyed on return, because a context must
    // not keep a destroyed object selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    // Without an initial value there is no preview, even for a time mask, which would not read the
    // value.
    if (m_strInitValue.IsEmpty())
        return;

    const CString text = GetDisplayText();
    const long long cw = static_cast<long long>(m_cScaleX) * CellPixels(m_iFontSize);
    const long long ch = static_cast<long long>(m_cScaleY) * CellPixels(m_iFontSize);
    const long long left = m_ptTopLeft.x;
    const long long right = m_ptBottomRight.x;
    // One unit of text length counts as half a cell. Four digits at 16 pixels and scale 1 take 4 *
    // 16 / 2 = 32 pixels, so in a box from 100 to 200 centred text starts at (300 - 32) / 2 = 134
    // and right-aligned text at 200 - 32 - 1 = 167.
    const long long half = text.GetLength() * cw / 2;
    long long x = left + 1;
    long long aligned = x;
    if (m_iAlignType == 1)
        aligned = (left + right - half) / 2;
    else if (m_iAlignType == 2)
        aligned = right - half - 1;
    // A text wider than the box starts at its left edge.
    if (aligned > x)
        x = aligned;
    const long long y = (static_cast<long long>(m_ptTopLeft.y) + m_ptBottomRight.y - ch) / 2;

    if (theApp.m_bPreview && m_cCtrlBgType >= 2) {
        ParseNumberLists(pDC, wrapint::Sat(x), wrapint::Sat(y), text);
    } else {
        theApp.AddTextChars(pDC, text, wrapint::Sat(x), wrapint::Sat(y), m_clrFg, m_iFontSize,
                            m_cScaleX, m_cScaleY);
    }
}

// ---- Digit pictures ----

int CItemEdite::DigitFrame(const CString& strText, int k, bool* pbLeading) {
    // Frames 0 to 9 are the digits. A zero is leading while only zeros stand before it: "007"
    // gives 11, 11, 7, and "000" gives 11, 11, 0 because the last zero has nothing after it. "0.5"
    // keeps its 0 because a point follows.
    const char c = strText[k];
    if (c == '0') {
        const char next = strText[k + 1];  // 0 past the end
        if (*pbLeading && next != '.' && next != ' ' && next != '\0')
            return 11;  // a blank picture
        return 0;
    }
    *pbLeading = false;
    switch (c) {
        case '.':
        case ':':
        case '*':
            return 10;
        case '-':
            return 11;
        case ' ':
            return -1;
        default:
            // A character below '0', such as ',', gives a negative frame, which the caller skips
            // like the -1 of a space.
            return static_cast<BYTE>(c) - '0';
    }
}

void CItemEdite::ParseNumberLists(CDC* pDC, int x, int, const CString& strText) {
    const std::vector<int> xs = ParseOffsets(m_strOffsetXs);
    const std::vector<int> ys = ParseOffsets(m_strOffsetYs);
    // One x value is a fixed step after each character; a list places each character.
    const bool bStep = xs.size() == 1;
    long long penX = bStep ? x : m_ptTopLeft.x;
    long long penY = m_ptTopLeft.y;
    bool bLeading = true;
    for (int k = 0; k < strText.GetLength(); ++k) {
        const long long dx = OffsetAt(xs, static_cast<size_t>(k));
        const long long dy = OffsetAt(ys, static_cast<size_t>(k));
        // List offsets add up and apply before their character: from a left edge of 100,
        // "0,20,20," places characters at 100, 120 and 140, and x stays at 140 past the list. The
        // single step "16," from x 134 gives 134, 150, 166.
        if (!bStep) {
            penX = wrapint::Sat(penX + dx);
            penY = wrapint::Sat(penY + dy);
        }
        const int frame = DigitFrame(strText, k, &bLeading);
        // A space draws nothing but still uses up its offset, so the characters after it keep
        // their places.
        if (frame >= 0) {
            const CPoint pen(static_cast<int>(penX), static_cast<int>(penY));
            CRect rc(pen, pen);
            FindCartoonByName(pDC, &rc, frame);
        }
        if (bStep) {
            penX = wrapint::Sat(penX + dx);
            penY = wrapint::Sat(penY + dy);
        }
    }
}

int CItemEdite::FindCartoonByName(CDC* pDC, CRect* pRect, int nFrame) {
    IPoolPictures* pPictures = GetPoolPictures();
    if (pPictures == nullptr || nFrame < 0)
        return 0;
    CObArray& pool = theApp.m_bmpObjArray;
    auto animationOwner = [&](int i) -> CItemBase* {
        CItemBase* pItem = pPictures->GetOwnerItem(pool[i]);
        return (pItem != nullptr && pItem->m_nItemType == kind::Animation) ? pItem : nullptr;
    };
    const int n = pool.GetSize();
    int first = 0;
    CItemBase* pFirst = nullptr;
    // The first match in pool order is frame 0. The name and the limit on y are tested for this
    // entry only; later frames are found by tag.
    for (; first < n; ++first) {
        CItemBase* pItem = animationOwner(first);
        if (pItem != nullptr && pItem->m_ptTopLeft.y < 2000 && pItem->m_strName == m_strCartoonId) {
            pFirst = pItem;
            break;
        }
    }
    if (pFirst == nullptr)
        return 0;

    // Frame f is the f-th later picture of the same animation group.
    int use = first;
    CItemBase* pOwner = pFirst;
    if (nFrame > 0) {
        // Only the low 13 bits of the first tag are kept, but they are compared with the whole tag
        // of later owners: a first tag of 0x2005 finds owners tagged 5. Pool order therefore
        // decides the frame numbers.
        const WORD tag = pFirst->m_SeqTag & 0x1FFF;
        int seen = 0;
        pOwner = nullptr;
        for (int i = first + 1; i < n && pOwner == nullptr; ++i) {
            CItemBase* pItem = animationOwner(i);
            if (pItem != nullptr && pItem->m_SeqTag == tag && ++seen == nFrame) {
                use = i;
                pOwner = pItem;
            }
        }
        if (pOwner == nullptr)
            return 0;
    }
    // The size is that of the item owning the chosen frame, so frames of one group may differ in
    // size; the caller's top-left corner stays put.
    const long long w = static_cast<long long>(pOwner->m_ptBottomRight.x) - pOwner->m_ptTopLeft.x;
    const long long h = static_cast<long long>(pOwner->m_ptBottomRight.y) - pOwner->m_ptTopLeft.y;
    pRect->right = wrapint::Sat(pRect->left + w);
    pRect->bottom = wrapint::Sat(pRect->top + h);
    pPictures->DrawPicture(pool[use], pDC, *pRect);
    return 1;
}
