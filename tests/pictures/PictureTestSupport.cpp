#include "tests/pictures/PictureTestSupport.h"

#include <QImage>
#include <QString>
#include <functional>

#include "pictures/BmpObj.h"
#include "pictures/CartoonObj.h"

// Searches from the last item added to the first, so the latest match wins. A match is a CBmpObj
// with m_iBgMode 1 whose item encloses the rectangle without being equal to it; an item therefore
// never finds itself. A null document gives null.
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

// The counters are globals shared by all tests, so their values are saved here and put back by the
// destructor.
PictureTest::PictureTest() : m_sizeIndex(allSizeIndex), m_sizeCount(allSizeCount) {
    CCartoonObj::SetRememberedTag(0);
    allSizeIndex = 0;
}

PictureTest::~PictureTest() {
    allSizeIndex = m_sizeIndex;
    allSizeCount = m_sizeCount;
    CCartoonObj::SetRememberedTag(0);
}

// At most one flag ends up set; 0 clears all three.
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

// The pointer stays valid while m_items grows, because the list moves its unique_ptrs and not the
// items.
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
    // Taken before the move, which empties `item`, and while the type is still FakeOwnerItem.
    FakeOwnerItem* p = item.get();
    m_items.push_back(std::move(item));
    return p;
}

std::string WritePngFile(const std::string& path, int w, int h,
                         const std::function<DWORD(int, int)>& argb) {
    // This format keeps colour and alpha apart, so a pixel with alpha 0 does not lose its colour.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, argb(x, y));
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
}

// Writes a GIF with one image at (0, 0) and no colour table. `data` must bring everything after
// the code size 2: the length-prefixed blocks, their terminator and the file trailer.
std::vector<BYTE> GifFile(int w, int h, const std::vector<BYTE>& data) {
    std::vector<BYTE> file = {'G', 'I', 'F', '8', '9', 'a'};
    const auto word = [&file](int v) {
        file.push_back(static_cast<BYTE>(v));
        file.push_back(static_cast<BYTE>(v >> 8));
    };
    word(w);
    word(h);
    file.insert(file.end(), {0, 0, 0, 0x2C});
    word(0);
    word(0);
    word(w);
    word(h);
    file.insert(file.end(), {0, 2});
    file.insert(file.end(), data.begin(), data.end());
    return file;
}
