#pragma once
// The bitmap item tests run on real page documents with the document services installed (the
// pages answer colour count and size), with pictures written into the test's folder.

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "pictures/BmpObj.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/items/ShapeTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "widgets/ItemBmp.h"
#include "widgets/PictureItem.h"

namespace bmptest {

using shapetest::Bytes;

// Little-endian record bytes.
using Rec = shapetest::Record;

constexpr COLORREF kBmpColour = 0x00345678;  // red 0x78, green 0x56, blue 0x34

class BitmapItemTest : public PagesTest {
protected:
    BitmapItemTest() {
        theApp.m_iScreenWidth = 480;
        theApp.m_iScreenHeight = 272;
        // 16-bit colour: pictures convert to two bytes a pixel.
        theApp.m_b16Bit = 1;
    }

    // A 24-bit BMP of one colour.
    std::string SolidBmp(const std::string& name, int w, int h) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [](int, int) { return kBmpColour; }).Bytes()));
        return path;
    }
    // An opaque PNG of one colour (0xRRGGBB).
    std::string SolidPng(const std::string& name, int w, int h, unsigned rgb) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFF000000u | rgb);
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // A page of the given colour count and size, owned by the test.
    CZarnDoc* Page(int nColors, int w, int h) {
        CZarnDoc* pDoc = NewPage("p" + std::to_string(m_pages.size()));
        pDoc->m_nColorNum = nColors;
        pDoc->m_nWidth = w;
        pDoc->m_nHeight = h;
        return pDoc;
    }
    // A bitmap made by the tool at (x, y) on the page, owned by the test.
    CItemBmp* NewBitmap(int x, int y, const std::string& path, CZarnDoc* pDoc = nullptr) {
        m_items.push_back(std::make_unique<CItemBmp>(x, y, CString(path.c_str())));
        m_items.back()->m_pDoc = pDoc;
        return m_items.back().get();
    }
    CBmpObj* ObjectOf(const CItemBase& item) {
        return dynamic_cast<CBmpObj*>(pictureitem::PoolObject(item.m_iBmpIndex));
    }

    // Destroyed before the pages; their destructors look at the pool, which outlives the test.
    std::vector<std::unique_ptr<CItemBmp>> m_items;
};

}  // namespace bmptest
