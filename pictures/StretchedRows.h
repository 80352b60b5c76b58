#pragma once
// Rows of a picture's top-left srcW x srcH pixels stretched to w x h by picking the source pixel
// under the centre of each destination pixel (as CDC::StretchBlt does). Where the source reaches
// past the picture the pixels are black, as in a fresh compatible bitmap.

#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gdi/DibPicture.h"

class CStretchedRows {
public:
    CStretchedRows(const CDibPicture& pic, int w, int h, int srcW, int srcH);

    // Colours of destination row y (red in the low byte), w of them; valid until the next call.
    const COLORREF* Row(int y);
    // All h rows, one after another, into out (w * h colours). Bands of rows are read on the
    // shared threads.
    static void ReadAll(const CDibPicture& pic, int w, int h, int srcW, int srcH, COLORREF* out);
    // The pixel bytes of destination row y when the picture is 24-bit and the row is a plain
    // copy of a picture row; otherwise null.
    const BYTE* Raw24(int y) const;

private:
    int SourceRow(int y) const;

    const CDibPicture& m_pic;
    int m_w, m_h, m_srcW, m_srcH;
    bool m_bEmpty = false;
    bool m_bIdentityX = false;
    std::vector<int> m_xmap;
    std::vector<COLORREF> m_src;
    std::vector<COLORREF> m_row;
    int m_cachedRow = -1;
};
