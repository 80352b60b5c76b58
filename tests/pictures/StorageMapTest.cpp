// Flash pages of pictures and the storage map.

#include <gtest/gtest.h>

#include <QImage>

#include "pictures/BmpObj.h"
#include "platform/gdi/DC.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// The map shows one block of 256 pages as 16 x 16 cells. The tests place a picture by block and
// page, draw into an image or only into the array of used pages, and look at single cells.
class StorageMap : public PictureTest {
protected:
    // A bitmap object whose item is w x h pixels (the picture itself is 2 x 2).
    std::unique_ptr<CBmpObj> Picture(int w, int h, bool png = false) {
        const std::string path =
            png ? WritePng("p.png", 2, 2, [](int, int) { return qRgba(1, 2, 3, 4); })
                : WriteFixture("p.bmp", Bmp24(2, 2, [](int, int) { return RGB(1, 2, 3); }).Bytes());
        CItemBase* item = NewItem(0, 0);
        auto obj = std::make_unique<CBmpObj>(CString(path.c_str()), item);
        // The item starts at 0, 0, so this corner is its size. It is set once the object exists,
        // and page counts then follow it instead of the 2 x 2 file.
        item->m_ptBottomRight = CPoint(w, h);
        return obj;
    }

    // The mask removes the alpha byte, so pixels compare equal to plain 0xRRGGBB constants.
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    // Centre pixel of the map cell of a page.
    static QRgb Cell(const QImage& image, int page) {
        // Cells are 20 pixels wide and start at 20, 20; page 37 is column 5, row 2, with its
        // centre at 130, 70.
        return At(image, 30 + 20 * (page % 16), 30 + 20 * (page / 16));
    }
};

constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kWhite = 0xFFFFFF;

}  // namespace

// Page counts are bytes divided by the flash page size, rounded up. At 24 bits 15000 / 512 gives
// 30, and a kept alpha channel adds a byte a pixel: 20000 / 512 gives 40. With 8 colours a pixel
// still counts as a whole byte here.
TEST_F(StorageMap, PageCountsByModeAndPageSize) {
    struct Case {
        const char* name;
        int bits;
        int nColors;
        bool png;
        BYTE alphaMode;
        int pages512, pages2048;
    };
    // A 100 x 50 picture: 5000 pixels.
    const Case cases[] = {
        {"24 bit", 24, 0, false, 0, 30, 8},
        {"18 bit", 18, 0, false, 0, 30, 8},
        {"16 bit", 16, 0, false, 0, 20, 5},
        {"256 colours", 0, 256, false, 0, 10, 3},
        {"8 colours", 0, 8, false, 0, 10, 3},
        {"colour count 14", 0, 14, false, 0, 20, 5},
        {"PNG 24 bit alpha kept", 24, 0, true, 1, 40, 10},
        {"PNG 16 bit alpha kept", 16, 0, true, 1, 30, 8},
        {"PNG 16 bit blended", 16, 0, true, 0, 20, 5},
        {"BMP, alpha mode 1 ignored", 16, 0, false, 1, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetColourBits(c.bits);
        // The colour count lives in the page and decides the mode only in the rows with 0 bits.
        CZarnDoc* doc = m_host.AddPage({c.nColors, 0, {}, {}});
        auto obj = Picture(100, 50, c.png);
        obj->m_pItem->m_pDoc = doc;
        obj->m_byAlphaMode = c.alphaMode;
        theApp.m_iPageBytes = 512;
        EXPECT_EQ(obj->GetPageCount(), c.pages512);
        // The same object is asked again, so the count must follow the setting and not be
        // remembered.
        theApp.m_iPageBytes = 2048;
        EXPECT_EQ(obj->GetPageCount(), c.pages2048);
    }
}

// The constructor takes the next free place and moves the application's running position on by the
// picture's page count.
TEST_F(StorageMap, NewPicturesFollowEachOtherAcrossBlocks) {
    theApp.m_iPageBytes = 2048;
    SetColourBits(24);
    const std::string path =
        WriteFixture("q.bmp", Bmp24(64, 64, [](int, int) { return RGB(0, 0, 0); }).Bytes());
    theApp.m_iNextBlock = 4;
    theApp.m_iNextPage = 240;
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < 3; ++i) {  // 64 x 64 x 3 bytes = 6 pages of 2048 each
        // The item is handed over as 0 x 0, so the six pages come from the size of the file's
        // picture.
        auto obj = std::make_unique<CBmpObj>(CString(path.c_str()), NewItem(0, 0));
        EXPECT_EQ(obj->GetPageCount(), 6);
        places.emplace_back(obj->m_iBlock, obj->m_iPage);
    }
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{4, 240}, {4, 246}, {4, 252}}));
    // The third picture starts at 252 and runs past the block's end: 252 + 6 = 258, which is page
    // 2 of block 5.
    EXPECT_EQ(theApp.m_iNextBlock, 5);
    EXPECT_EQ(theApp.m_iNextPage, 2);
}

// From page 100 on, 600 pages split into 156 in block 2, 256 in block 3 and 188 in block 4. The
// offset says which of the picture's blocks is being shown.
TEST_F(StorageMap, APictureOverThreeBlocks) {
    theApp.m_iPageBytes = 512;
    SetColourBits(16);
    auto obj = Picture(480, 320);  // 480 x 320 x 2 = 600 pages
    ASSERT_EQ(obj->GetPageCount(), 600);
    obj->m_iBlock = 2;
    obj->m_iPage = 100;
    const CRect map(0, 0, 320, 320);
    struct Case {
        BYTE offset;
        int first, last;
    };
    for (const Case& c : {Case{0, 100, 255}, Case{1, 0, 255}, Case{2, 0, 187}}) {
        SCOPED_TRACE(static_cast<int>(c.offset));
        // Cleared for each block: marks left from the block before would make shared page numbers
        // look like an overlap.
        BYTE used[256] = {};
        BOOL overlap = FALSE;
        // Without a device context nothing is painted, yet the array is still filled.
        EXPECT_EQ(obj->DrawBlockPages(nullptr, map, used, &overlap, c.offset, 2 + c.offset), 0);
        for (int p = 0; p < 256; ++p)
            EXPECT_EQ(used[p], p >= c.first && p <= c.last ? 1 : 0) << p;
        EXPECT_FALSE(overlap);
    }
}

TEST_F(StorageMap, OverlapsAreDrawnRed) {
    theApp.m_iPageBytes = 512;
    SetColourBits(0);
    CZarnDoc* doc = m_host.AddPage({256, 0, {}, {}});
    auto a = Picture(512, 8);  // 8 pages
    auto b = Picture(512, 4);  // 4 pages
    a->m_pItem->m_pDoc = b->m_pItem->m_pDoc = doc;
    a->m_iPage = 0;
    b->m_iPage = 7;
    QImage image(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    const CRect map(0, 0, 320, 320);
    // Both pictures get the same array; the marks of the first are how the second finds the
    // collision, so the order of the calls matters.
    BYTE used[256] = {};
    BOOL overlap = FALSE;
    a->DrawBlockPages(&dc, map, used, &overlap, 0, 0);
    EXPECT_FALSE(overlap);
    b->DrawBlockPages(&dc, map, used, &overlap, 0, 0);
    EXPECT_TRUE(overlap);
    EXPECT_EQ(Cell(image, 0), kGreen);
    EXPECT_EQ(Cell(image, 6), kGreen);
    EXPECT_EQ(Cell(image, 7), kRed);  // painted again by the second picture
    // Page 7 alone is shared, but the second picture's whole run, 7 to 10, turns red, while the
    // first one's other cells stay green.
    EXPECT_EQ(Cell(image, 10), kRed);
    EXPECT_EQ(Cell(image, 11), kWhite);
}

TEST_F(StorageMap, RunsWrapAtTheRowEnd) {
    theApp.m_iPageBytes = 512;
    SetColourBits(0);
    CZarnDoc* doc = m_host.AddPage({256, 0, {}, {}});
    auto obj = Picture(512, 20);  // 20 pages
    obj->m_pItem->m_pDoc = doc;
    // Page 58 is row 3, column 10: six cells fit up to the row's end, and the other 14 begin the
    // next row.
    obj->m_iPage = 3 * 16 + 10;
    QImage image(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    BYTE used[256] = {};
    BOOL overlap = FALSE;
    obj->DrawBlockPages(&dc, CRect(0, 0, 320, 320), used, &overlap, 0, 0);
    // (220, 80)-(340, 100) and (20, 100)-(300, 120), outlined by the context's black pen.
    EXPECT_EQ(At(image, 220, 90), 0u);
    EXPECT_EQ(At(image, 221, 81), kGreen);
    EXPECT_EQ(At(image, 338, 98), kGreen);
    // The right edge at 340 is exclusive, so the outline's last column is 339.
    EXPECT_EQ(At(image, 339, 90), 0u);
    EXPECT_EQ(At(image, 215, 90), kWhite);
    EXPECT_EQ(At(image, 21, 101), kGreen);
    EXPECT_EQ(At(image, 298, 118), kGreen);
    EXPECT_EQ(At(image, 299, 110), 0u);
    EXPECT_EQ(At(image, 305, 110), kWhite);
    EXPECT_EQ(At(image, 30, 130), kWhite);

    // The selection outlines the same run in blue.
    QImage selected(360, 360, QImage::Format_RGB32);
    // A fresh image, so that the blue cannot come from the earlier drawing.
    selected.fill(Qt::white);
    CDC dc2(&selected);
    obj->DrawSelection(&dc2, CRect(0, 0, 320, 320), used);
    EXPECT_EQ(At(selected, 220, 90), 0x0000FFu);
    EXPECT_EQ(At(selected, 215, 90), kWhite);
}

// SelectAtPoint returns 1 when the map has to be repainted and 0 when nothing visible changed. The
// picture covers pages 5 to 7 of block 1; the last argument is the block on show.
TEST_F(StorageMap, ClicksSelectAndMove) {
    theApp.m_iPageBytes = 512;
    SetColourBits(0);
    CZarnDoc* doc = m_host.AddPage({256, 0, {}, {}});
    auto obj = Picture(512, 3);  // 3 pages
    obj->m_pItem->m_pDoc = doc;
    obj->m_iBlock = 1;
    obj->m_iPage = 5;
    const CPoint origin(20, 20);
    // A point 5 pixels inside the cell, not on a border between two cells.
    auto cellPoint = [](int page) { return CPoint(25 + 20 * (page % 16), 25 + 20 * (page / 16)); };
    // Nothing selected, a click beside it: nothing to repaint.
    EXPECT_EQ(obj->SelectAtPoint(origin, cellPoint(9).x, cellPoint(9).y, 1), 0);
    EXPECT_FALSE(obj->m_bSelected);
    // A click on its last page selects it; again keeps it selected without a repaint.
    EXPECT_EQ(obj->SelectAtPoint(origin, cellPoint(7).x, cellPoint(7).y, 1), 1);
    EXPECT_TRUE(obj->m_bSelected);
    EXPECT_EQ(obj->SelectAtPoint(origin, cellPoint(5).x, cellPoint(5).y, 1), 0);
    EXPECT_TRUE(obj->m_bSelected);
    // An empty cell of the same block deselects it.
    EXPECT_EQ(obj->SelectAtPoint(origin, cellPoint(8).x, cellPoint(8).y, 1), 1);
    EXPECT_FALSE(obj->m_bSelected);
    // Any click on another block answers with a repaint.
    EXPECT_EQ(obj->SelectAtPoint(origin, cellPoint(5).x, cellPoint(5).y, 2), 1);
    // Moving: the cell under the point becomes the first page.
    obj->SetPageFromPoint(origin, cellPoint(37).x, cellPoint(37).y);
    EXPECT_EQ(obj->m_iPage, 37);
    EXPECT_EQ(obj->m_iBlock, 1);
}

TEST_F(StorageMap, AStoredPageOutsideTheBlockStaysInTheArray) {
    theApp.m_iPageBytes = 512;
    SetColourBits(0);
    CZarnDoc* doc = m_host.AddPage({256, 0, {}, {}});
    auto obj = Picture(512, 4);
    obj->m_pItem->m_pDoc = doc;
    // Only the middle third is handed over as the map's array. Page -10 would mark entries 246 to
    // 249 and page 300 entries 556 to 559, so a stray write lands in a guard third and shows up.
    BYTE guard[3 * 256] = {};
    BYTE* used = guard + 256;
    BOOL overlap = FALSE;
    obj->m_iPage = -10;
    obj->DrawBlockPages(nullptr, CRect(0, 0, 320, 320), used, &overlap, 0, 0);
    obj->m_iPage = 300;
    obj->DrawBlockPages(nullptr, CRect(0, 0, 320, 320), used, &overlap, 0, 0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(guard[i], 0);
        EXPECT_EQ(guard[512 + i], 0);
    }
}
