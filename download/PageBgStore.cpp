#include "download/PageBgStore.h"

#include <algorithm>

#include "app/ZarnApp.h"
#include "platform/gdi/Dib.h"

CPageBgStore::CPageBgStore() {
    // A background picture has the screen's size: a screen beyond the picture limits has none
    // to hold, and its slices would only take memory.
    if (!gdi::BitmapSizeAllowed(theApp.m_iScreenWidth, theApp.m_iScreenHeight)) {
        theApp.m_pPageBgPixels = nullptr;
        return;
    }
    const size_t nSlice = static_cast<size_t>(std::max(theApp.m_iScreenWidth, 0)) *
                          static_cast<size_t>(std::max(theApp.m_iScreenHeight, 0));
    m_pixels.assign(nSlice * static_cast<size_t>(std::max(theApp.m_nBgPicCount, 0)), 0);
    theApp.m_pPageBgPixels = m_pixels.empty() ? nullptr : m_pixels.data();
}

CPageBgStore::~CPageBgStore() {
    theApp.m_pPageBgPixels = nullptr;
    theApp.m_pPageBgCur = nullptr;
}
