/*
 * Stretches a picture row by row: each destination row maps to a source row, which is read once
 * into m_src and then picked apart through a column map built in the constructor. When no
 * horizontal scaling is needed the map is skipped and m_src is returned directly. ReadAll splits
 * the height into bands and runs them as independent tasks, each with its own object because Row
 * changes the cached row.
 */
#include "pictures/StretchedRows.h"

#include <algorithm>
#include <cstring>

#include "pictures/OrderedTaskPool.h"

namespace {

// Takes the centre of destination pixel i, (i + 0.5) * srcCount / count, in whole numbers.
// Stretching 2 to 4 gives 0, 0, 1, 1; shrinking 4 to 2 gives 1 and 3. For i below count the result
// stays below srcCount.
int Nearest(int i, int count, int srcCount) {
    return static_cast<int>((static_cast<long long>(2 * i + 1) * srcCount) / (2LL * count));
}

}  // namespace

CStretchedRows::CStretchedRows(const CDibPicture& pic, int w, int h, int srcW, int srcH)
    : m_pic(pic), m_w(w), m_h(h), m_srcW(srcW), m_srcH(srcH), m_row(std::max(w, 0)) {
    m_bEmpty = srcW <= 0 || srcH <= 0 || w <= 0 || h <= 0;
    // The width test matters because Row then hands out m_src, which holds only the picture's own
    // width.
    m_bIdentityX = !m_bEmpty && srcW == w && w <= pic.Width();
    if (!m_bEmpty && !m_bIdentityX) {
        m_xmap.resize(w);
        for (int x = 0; x < w; ++x)
            m_xmap[x] = Nearest(x, w, srcW);
    }
    m_src.resize(pic.Width());
}

int CStretchedRows::SourceRow(int y) const {
    if (m_bEmpty)
        return -1;
    const int sy = m_srcH == m_h ? y : Nearest(y, m_h, m_srcH);
    return sy < m_pic.Height() ? sy : -1;
}

const BYTE* CStretchedRows::Raw24(int y) const {
    if (!m_bIdentityX || m_pic.IsPng() || m_pic.Header()->biBitCount != 24)
        return nullptr;
    const int sy = SourceRow(y);
    return sy < 0 ? nullptr : m_pic.Row(sy);
}

const COLORREF* CStretchedRows::Row(int y) {
    const int sy = SourceRow(y);
    if (sy < 0) {
        std::fill(m_row.begin(), m_row.end(), COLORREF{0});
        return m_row.data();
    }
    // Enlarging maps neighbouring destination rows to one source row, so the repeat costs no
    // second read.
    if (sy != m_cachedRow) {
        m_pic.ReadRow(sy, m_src.data());
        m_cachedRow = sy;
    }
    if (m_bIdentityX)
        return m_src.data();
    const int picW = m_pic.Width();
    for (int x = 0; x < m_w; ++x) {
        const int sx = m_xmap[x];
        m_row[x] = sx < picW ? m_src[sx] : 0;
    }
    return m_row.data();
}

void CStretchedRows::ReadAll(const CDibPicture& pic, int w, int h, int srcW, int srcH,
                             COLORREF* out) {
    if (w <= 0 || h <= 0)
        return;
    constexpr int kBand = 32;
    struct Job {
        const CDibPicture& pic;
        int w, h, srcW, srcH;
        COLORREF* out;
        static void Band(void* context, int band) {
            const auto* job = static_cast<const Job*>(context);
            CStretchedRows rows(job->pic, job->w, job->h, job->srcW, job->srcH);
            // The last band may be short: 70 rows make 3 bands, and the last covers rows 64 to 69.
            const int y1 = std::min(job->h, (band + 1) * kBand);
            for (int y = band * kBand; y < y1; ++y)
                std::memcpy(job->out + static_cast<size_t>(y) * job->w, rows.Row(y),
                            sizeof(COLORREF) * job->w);
        }
    } job{pic, w, h, srcW, srcH, out};
    // The job can live on this stack because Run returns only after every band has; the bands
    // write separate rows of out.
    COrderedTaskPool::Shared().Run((h + kBand - 1) / kBand, &Job::Band, &job);
}
