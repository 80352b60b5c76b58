#pragma once
// The page background store of one build: a slice of the screen's size for every page
// background picture of the page table, which the page background converters fill and the
// partial-picture converters blend over. Allocated for the life of this object and published
// through CZarnApp::m_pPageBgPixels; the pointer is cleared again when it goes. A screen larger
// than a picture may be gets no store (no background picture can fill it).

#include <vector>

#include "platform/core/WinTypes.h"

class CPageBgStore {
public:
    CPageBgStore();
    ~CPageBgStore();
    CPageBgStore(const CPageBgStore&) = delete;
    CPageBgStore& operator=(const CPageBgStore&) = delete;

private:
    std::vector<COLORREF> m_pixels;
};
