/*
 * Routes questions about pages through one program-wide host pointer and falls back to a built-in
 * object, so callers of GetPictureHost need no null test.
 */
#include "pictures/PictureHost.h"

namespace {

class NoPages : public IPictureHost {
public:
    int GetPageColorNum(const CZarnDoc*) override { return 0; }
    int GetPageNo(const CZarnDoc*) override { return 0; }
    CSize GetPageViewSize(const CZarnDoc*) override { return {}; }
    int GetActivePageIndex() override { return -1; }
    CItemBase* FindBitmapItemUnder(CZarnDoc*, int, int, int, int) override { return nullptr; }
};

NoPages g_noPages;
IPictureHost* g_pHost = nullptr;

}  // namespace

// The pointer is borrowed, so the host must stay alive until another one or null replaces it.
void SetPictureHost(IPictureHost* pHost) {
    g_pHost = pHost;
}

IPictureHost& GetPictureHost() {
    return g_pHost ? *g_pHost : g_noPages;
}

// A null page is rejected before the host is asked.
bool IsEightColourSmallPage(const CZarnDoc* pDoc) {
    IPictureHost& host = GetPictureHost();
    return pDoc != nullptr && host.GetPageColorNum(pDoc) == 8 &&
           host.GetPageSize(pDoc) == CSize(320, 234);
}
