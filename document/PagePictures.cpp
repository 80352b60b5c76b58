/*
 * Holds the installed picture implementation in one non-owning pointer, null at first.
 */
#include "document/PagePictures.h"

namespace {
IPagePictures* g_pPictures = nullptr;
}  // namespace

void SetPagePictures(IPagePictures* pPictures) {
    g_pPictures = pPictures;
}

IPagePictures* GetPagePictures() {
    return g_pPictures;
}
