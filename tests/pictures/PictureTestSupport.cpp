#include "tests/pictures/PictureTestSupport.h"

#include <QImage>
#include <QString>
#include <functional>

#include "pictures/BmpObj.h"
#include "pictures/CartoonObj.h"

CItemBase* FakePictureHost::FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                                int bottom) {
    if (pDoc == nullptr)
        return nullptr;
    const Page& page = PageOf(pDoc);
    for (auto it = page.items.rbegin(); it != page.items.rend(); ++it) {
        CItemBase* item = *it;
        if (item->m_iBmpIndex < 0 || item->m_iBmpIndex >= theApp.m_bmpObjArray.GetSize())
            continue;
        auto* obj = dynamic_cast<CBmpObj*>(theApp.m_bmpObjArray[item->m_iBmpIndex]);
        if (obj == nullptr || obj->m_iBgMode != 1)
            continue;
        const bool encloses = item->m_ptTopLeft.x <= left && item->m_ptTopLeft.y <= top &&
                              item->m_ptBottomRight.x >= right && item->m_ptBottomRight.y >= bottom;
        const bool same = item->m_ptTopLeft.x == left && item->m_ptTopLeft.y == top &&
                          item->m_ptBottomRight.x == right && item->m_ptBottomRight.y == bottom;
        if (encloses && !same)
            return item;
    }
    return nullptr;
}

struct PictureTest::Saved {
    int b16, b18, b24, colorDepth, pageBytes, bigPage, nextBlock, nextPage, screenW, screenH,
        fullBmp, longCmd, seriCmdO, bgPicCount, sizeIndex, sizeCount, hasLogo;
    BYTE traceItems, lastPicPng;
    WORD itemSeq;
    COLORREF* pageBg;
    COLORREF* pageBgCur;
};

PictureTest::PictureTest() : m_saved(std::make_unique<Saved>()) {
    *m_saved = {
        theApp.m_b16Bit,        theApp.m_b18Bit,        theApp.m_b24Bit,      theApp.m_iColorDepth,
        theApp.m_iPageBytes,    theApp.m_bBigPage,      theApp.m_iNextBlock,  theApp.m_iNextPage,
        theApp.m_iScreenWidth,  theApp.m_iScreenHeight, theApp.m_bFullBmp,    theApp.m_bLongCmd,
        theApp.m_bSeriCmdO,     theApp.m_nBgPicCount,   allSizeIndex,         allSizeCount,
        theApp.m_hasLogo,       theApp.m_bTraceItems,   theApp.m_bLastPicPng, theApp.m_wItemSeq,
        theApp.m_pPageBgPixels, theApp.m_pPageBgCur};
    CCartoonObj::SetRememberedTag(0);
    allSizeIndex = 0;
}

PictureTest::~PictureTest() {
    const Saved& s = *m_saved;
    theApp.m_b16Bit = s.b16;
    theApp.m_b18Bit = s.b18;
    theApp.m_b24Bit = s.b24;
    theApp.m_iColorDepth = s.colorDepth;
    theApp.m_iPageBytes = s.pageBytes;
    theApp.m_bBigPage = s.bigPage;
    theApp.m_iNextBlock = s.nextBlock;
    theApp.m_iNextPage = s.nextPage;
    theApp.m_iScreenWidth = s.screenW;
    theApp.m_iScreenHeight = s.screenH;
    theApp.m_bFullBmp = s.fullBmp;
    theApp.m_bLongCmd = s.longCmd;
    theApp.m_bSeriCmdO = s.seriCmdO;
    theApp.m_nBgPicCount = s.bgPicCount;
    theApp.m_pPageBgPixels = s.pageBg;
    theApp.m_pPageBgCur = s.pageBgCur;
    allSizeIndex = s.sizeIndex;
    allSizeCount = s.sizeCount;
    theApp.m_hasLogo = s.hasLogo;
    theApp.m_bTraceItems = s.traceItems;
    theApp.m_bLastPicPng = s.lastPicPng;
    theApp.m_wItemSeq = s.itemSeq;
    CCartoonObj::SetRememberedTag(0);
    theApp.m_arrPageProps.RemoveAll();
    for (CObject* p : theApp.m_bmpObjArray)
        delete p;
    theApp.m_bmpObjArray.RemoveAll();
    theApp.m_mapPixelCache.clear();
}

void PictureTest::SetColourBits(int nBits) {
    theApp.m_b24Bit = nBits == 24;
    theApp.m_b18Bit = nBits == 18;
    theApp.m_b16Bit = nBits == 16;
}

std::string PictureTest::WriteFixture(const std::string& name, const std::vector<BYTE>& bytes) {
    const std::string path = m_dir.file(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
}

CItemBase* PictureTest::NewItem(int x, int y, int w, int h) {
    auto item = std::make_unique<CItemBase>();
    item->m_nItemType = 16;
    item->m_ptTopLeft = CPoint(x, y);
    item->m_ptBottomRight = CPoint(x + w, y + h);
    item->m_rcDraw = CRect(x, y, x + w, y + h);
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

FakeOwnerItem* PictureTest::NewOwnerItem(int x, int y, int w, int h) {
    auto item = std::make_unique<FakeOwnerItem>();
    item->m_ptTopLeft = CPoint(x, y);
    item->m_ptBottomRight = CPoint(x + w, y + h);
    item->m_rcDraw = CRect(x, y, x + w, y + h);
    FakeOwnerItem* p = item.get();
    m_items.push_back(std::move(item));
    return p;
}

std::string WritePngFile(const std::string& path, int w, int h,
                         const std::function<DWORD(int, int)>& argb) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, argb(x, y));
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
}
