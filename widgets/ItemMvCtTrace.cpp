// The moving picture's track tracer: it follows the near-black line of the page as the canvas
// shows it, from m_ptTraceStart, one neighbour pixel at a time.

#include <QImage>
#include <algorithm>

#include "app/ZarnApp.h"
#include "items/ItemPageHost.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/GdiTypes.h"
#include "widgets/ItemMvCt.h"

namespace {

// A pixel value below this is part of the track (the start pixel may equal it).
constexpr COLORREF kTrackLimit = 5;
// How far the tracer steps back along its track to look for a way on.
constexpr int kBackTrackSteps = 6;

// Neighbour codes: 0 down, 1 down-left, 2 down-right, 3 left, 4 right, 5 up-left, 6 up-right,
// 7 up.
constexpr int kDx[8] = {0, -1, 1, -1, 1, -1, 1, 0};
constexpr int kDy[8] = {1, 1, 1, 0, 0, -1, -1, -1};

// The order in which the neighbours are tried, by movement direction.
const int* NeighbourOrder(BYTE cOri) {
    static constexpr int kUp[8] = {7, 5, 6, 3, 4, 1, 2, 0};
    static constexpr int kRight[8] = {4, 6, 2, 7, 0, 5, 1, 3};
    static constexpr int kLeft[8] = {3, 5, 1, 7, 0, 6, 2, 4};
    static constexpr int kDown[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    switch (cOri) {
        case 1:
            return kUp;
        case 2:
            return kRight;
        case 3:
            return kLeft;
        default:
            return kDown;
    }
}

// Whether the neighbour of (x, y) in direction code lies within the item (the upward limits
// are strict, as the tracer always had them).
bool InBounds(int code, int x, int y, const CRect& rc) {
    // The trace starts at a stored point, which may lie anywhere: 32-bit wrap.
    const bool down = wrapint::Add(y, 1) < rc.bottom;
    const bool left = wrapint::Sub(x, 1) >= rc.left;
    const bool right = wrapint::Add(x, 1) < rc.right;
    const int above = wrapint::Sub(y, 1);
    switch (code) {
        case 0:
            return down;
        case 1:
            return left && down;
        case 2:
            return right && down;
        case 3:
            return left;
        case 4:
            return right;
        case 5:
            return left && above >= rc.top;
        case 6:
            return right && above > rc.top;
        default:
            return above > rc.top;
    }
}

// The straight direction a move sets (0 down, 1 up, 2 right, 3 left), -1 for a diagonal one.
int StraightDirection(int code) {
    switch (code) {
        case 0:
            return 0;
        case 7:
            return 1;
        case 4:
            return 2;
        case 3:
            return 3;
        default:
            return -1;
    }
}

bool SamePoint16(CPoint a, CPoint b) {
    return static_cast<short>(a.x) == static_cast<short>(b.x) &&
           static_cast<short>(a.y) == static_cast<short>(b.y);
}

}  // namespace

BOOL CItemMvCt::IsRecentPoint(int x, int y) const {
    const CPoint pt(x, y);
    const int last = std::min(pointsLen, kMaxTrackPoints - 1);
    for (int i = last; i >= 0 && i >= last - 11; --i)
        if (SamePoint16(m_ptTrack[i], pt))
            return TRUE;
    return FALSE;
}

bool CItemMvCt::AppendPoint(CPoint pt) {
    if (pointsLen + 1 >= kMaxTrackPoints)
        return false;
    ++pointsLen;
    m_ptTrack[pointsLen] = pt;
    return true;
}

int CItemMvCt::TraceTrack() {
    QImage image;
    IItemPageHost* pHost = ItemPageHostOf(m_pDoc);
    if (pHost != nullptr)
        pHost->CopyFirstViewImage(&image);
    return TraceTrack([&image](int x, int y) -> COLORREF {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return CLR_INVALID;
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    });
}

int CItemMvCt::TraceTrack(const PixelReader& pixelAt) {
    const CItemBase* pMoving = theApp.FindPictureItemByName(m_strRefName);
    if (pMoving == nullptr) {
        AfxMessageBox(u8"请先把移动图片的参数设置一下！");
        return 0;
    }
    pointsLen = 0;
    m_iBackTrack = -1;
    CPoint cur = m_ptTraceStart;
    m_ptTrack[0] = cur;
    if (pixelAt(cur.x, cur.y) > kTrackLimit) {
        AfxMessageBox("input the value color less than 5");
        return 0;
    }

    const CRect rc(m_ptTopLeft, m_ptBottomRight);
    const int* order = NeighbourOrder(m_iMvOri);
    iRectLen = 1;
    int nStraight = m_iMvOri;
    for (;;) {
        bool bTaken = false;
        CPoint next;
        for (int i = 0; i < 8 && !bTaken; ++i) {
            const int code = order[i];
            if (!InBounds(code, cur.x, cur.y, rc))
                continue;
            next = cur + CPoint(kDx[code], kDy[code]);
            if (pixelAt(next.x, next.y) >= kTrackLimit || IsRecentPoint(next.x, next.y))
                continue;
            bTaken = true;
            const int nDir = StraightDirection(code);
            if (nDir >= 0 && nDir != nStraight) {
                nStraight = nDir;
                ++iRectLen;
            }
        }
        if (bTaken) {
            // A closed track ends where it began.
            if (pointsLen > 10 &&
                (SamePoint16(next, m_ptTrack[0]) || SamePoint16(next, m_ptTrack[1]) ||
                 SamePoint16(next, m_ptTrack[2])))
                break;
            m_iBackTrack = -1;
            // A full list ends the track.
            if (!AppendPoint(next))
                break;
            cur = next;
            continue;
        }
        if (m_iBackTrack == -1)
            m_iBackTrack = pointsLen;
        if (m_iBackTrack >= 1 && pointsLen - m_iBackTrack < kBackTrackSteps) {
            --m_iBackTrack;
            cur = m_ptTrack[m_iBackTrack];
            continue;
        }
        break;
    }
    ExtendTrack(*pMoving);
    return 1;
}

void CItemMvCt::ExtendTrack(const CItemBase& moving) {
    if (m_iMvPath == 0 || m_iMvOri > 3 || pointsLen <= 5)
        return;
    // Corners and track points are stored values: the sums and differences wrap at 32 bits.
    using wrapint::Add;
    using wrapint::Sub;
    const int L = m_ptTopLeft.x;
    const int T = m_ptTopLeft.y;
    const int R = m_ptBottomRight.x;
    const int B = m_ptBottomRight.y;
    const auto touchesFarSide = [&](CPoint p) {
        switch (m_iMvOri) {
            case 0:
                return p.y == Sub(B, 2);
            case 1:
                return p.y == Add(T, 2);
            case 2:
                return p.x == Sub(R, 2);
            default:
                return p.x == Add(L, 2);
        }
    };
    if (!touchesFarSide(m_ptTrack[pointsLen]) && !touchesFarSide(m_ptTrack[pointsLen - 1]) &&
        !touchesFarSide(m_ptTrack[pointsLen - 2]))
        return;
    const int h = Sub(moving.m_ptBottomRight.y, moving.m_ptTopLeft.y);
    const int w = Sub(moving.m_ptBottomRight.x, moving.m_ptTopLeft.x);
    int limit = 0;
    switch (m_iMvOri) {
        case 0:
            limit = static_cast<short>(Sub(B, h));
            break;
        case 1:
            limit = static_cast<short>(Add(T, h));
            break;
        case 2:
            limit = static_cast<short>(Sub(R, w));
            break;
        default:
            limit = static_cast<short>(Add(L, w));
            break;
    }
    const auto beyond = [&](CPoint p) {
        switch (m_iMvOri) {
            case 0:
                return p.y > limit;
            case 1:
                return p.y < limit;
            case 2:
                return p.x > limit;
            default:
                return p.x < limit;
        }
    };
    // Point 0 is never passed: a track wholly beyond the limit repeats itself whole.
    int k = pointsLen;
    while (k > 0 && beyond(m_ptTrack[k]))
        --k;
    const int n = pointsLen - k;
    const short dx = static_cast<short>(Sub(m_ptTrack[pointsLen].x, m_ptTrack[k].x));
    const short dy = static_cast<short>(Sub(m_ptTrack[pointsLen].y, m_ptTrack[k].y));
    for (int j = 1; j <= n; ++j) {
        const CPoint p = m_ptTrack[k + j];
        if (!AppendPoint(
                CPoint(static_cast<short>(Add(p.x, dx)), static_cast<short>(Add(p.y, dy)))))
            break;
    }
}
