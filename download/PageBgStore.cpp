#include "download/PageBgStore.h"

#include <algorithm>

#include "app/ZarnApp.h"

CPageBgStore::CPageBgStore() {
    const size_t nSlice = static_cast<size_t>(std::max(theApp.m_iScreenWidth, 0)) *
                          static_cast<size_t>(std::max(theApp.m_iScreenHeight, 0));
    m_pixels.assign(nSlice * static_cast<size_t>(std::max(theApp.m_nBgPicCount, 0)), 0);
    theApp.m_pPageBgPixels = m_pixels.empty() ? nullptr : m_pixels.data();
}

CPageBgStore::~CPageBgStore() {
    theApp.m_pPageBgPixels = nullptr;
    theApp.m_pPageBgCur = nullptr;
}
