// Flash pages of the widget picture objects, their places, and what their constructors do to
// their items.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/GridObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

using Maker = std::function<std::unique_ptr<CBaseObj>(const CString&, CItemBase*)>;

// Wraps a two-argument constructor in the common Maker signature, which lets the case tables name
// a class as a plain value.
template <typename T>
std::unique_ptr<CBaseObj> Make(const CString& path, CItemBase* item) {
    return std::make_unique<T>(path, item);
}

// Supplies the grid's extra constructor argument as FALSE. The test of the size messages passes
// TRUE and so builds its grids directly.
std::unique_ptr<CBaseObj> MakeGrid(const CString& path, CItemBase* item) {
    return std::make_unique<CGridObj>(path, item, FALSE);
}

// A u8 literal has the element type char8_t and does not convert to std::string. Viewing it as
// char is allowed and leaves the UTF-8 bytes unchanged.
std::string Utf8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

class WidgetFlash : public PictureTest {
protected:
    // The size is part of the file name, so pictures of different sizes stand side by side within
    // a test. One test also expects this name, without its extension, in the object.
    std::string Bmp(int w, int h) {
        return WriteFixture("p" + std::to_string(w) + "x" + std::to_string(h) + ".bmp",
                            Bmp24(w, h, [](int x, int y) { return RGB(x, y, 0); }).Bytes());
    }
    std::string Png(int w, int h) {
        return WritePng("p" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h,
                        [](int, int) { return 0x80FFFFFFu; });
    }
    // Puts the item at the origin, so its bottom right corner equals its size. The page gets no
    // size here; tests that depend on one set it through the host.
    FakeOwnerItem* Item(int nColors, int w, int h) {
        FakeOwnerItem* item = NewOwnerItem(0, 0, w, h);
        item->m_pDoc = m_host.AddPage({nColors, 0, CSize(), {}});
        return item;
    }
};

}  // namespace

// The expected count is 2 * bytesPerPixel because 16 * 16 = 256 pixels fill two 128-byte pages for
// each byte of a pixel. Keeping alpha adds one byte: a button PNG goes from 3 to 4 at 24 bits and
// from 2 to 3 at 16 bits. A button BMP at 16 bits stays at 2 even with alpha asked for, while a
// slider adds the byte for a BMP too.
TEST_F(WidgetFlash, PageCountsFollowEachClassRule) {
    // 16 x 16 pixels on 128-byte pages: two pages per byte a pixel.
    theApp.m_iPageBytes = 128;
    struct Case {
        const char* label;
        Maker make;
        bool png;
        int bits;
        int nColors;
        BYTE alphaMode;
        BYTE keep;
        int role;
        int bytesPerPixel;
    } cases[] = {
        {"button bmp", Make<CButtonObj>, false, 24, 0, 0, 0, 0, 3},
        {"button png", Make<CButtonObj>, true, 24, 0, 0, 0, 0, 3},
        {"button png alpha", Make<CButtonObj>, true, 24, 0, 1, 0, 0, 4},
        {"button png keep", Make<CButtonObj>, true, 24, 0, 0, 1, 0, 4},
        {"button png keep 16", Make<CButtonObj>, true, 16, 0, 0, 1, 0, 3},
        {"button bmp 16", Make<CButtonObj>, false, 16, 0, 1, 1, 0, 2},
        {"button 256", Make<CButtonObj>, false, 0, 256, 0, 0, 0, 1},
        {"button 14", Make<CButtonObj>, false, 0, 14, 0, 0, 0, 2},
        {"cartoon png alpha", Make<CCartoonObj>, true, 18, 0, 1, 0, 0, 4},
        {"cartoon png", Make<CCartoonObj>, true, 24, 0, 0, 0, 0, 3},
        {"slider bmp knob", Make<CSliderObj>, false, 24, 0, 0, 0, 1, 4},
        {"slider bmp base", Make<CSliderObj>, false, 24, 0, 0, 0, 0, 3},
        {"slider bmp alpha", Make<CSliderObj>, false, 16, 0, 1, 0, 0, 3},
        {"slider png pressed", Make<CSliderObj>, true, 16, 0, 0, 0, 2, 3},
        {"bar png alpha", Make<CBarObj>, true, 24, 0, 1, 0, 0, 3},
        {"bar png 16", Make<CBarObj>, true, 16, 0, 1, 0, 0, 2},
        {"ctrlline png", Make<CCtrlLineObj>, true, 18, 0, 1, 0, 0, 3},
        {"list png alpha", Make<CListObj>, true, 24, 0, 1, 0, 0, 3},
        {"table png", Make<CTableObj>, true, 16, 0, 0, 0, 0, 2},
        {"mvct bmp", Make<CMvCtObj>, false, 24, 0, 0, 0, 0, 3},
        {"dial png", Make<CDialObj>, true, 24, 0, 0, 0, 0, 4},
        {"dial bmp", Make<CDialObj>, false, 24, 0, 1, 0, 0, 3},
        {"dial png 16", Make<CDialObj>, true, 16, 0, 0, 0, 0, 3},
        {"grid png", MakeGrid, true, 24, 0, 0, 0, 0, 4},
        {"grid png 16", MakeGrid, true, 16, 0, 0, 0, 0, 3},
        {"grid bmp 16", MakeGrid, false, 16, 0, 0, 0, 0, 2},
        {"grid 64", MakeGrid, false, 0, 64, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetColourBits(c.bits);
        FakeOwnerItem* item = Item(c.nColors, 16, 16);
        item->m_byKeepAlpha = c.keep;
        item->m_nRole = c.role;
        auto obj = c.make(CString((c.png ? Png(16, 16) : Bmp(16, 16)).c_str()), item);
        // Set after construction and still expected to count, so the number of pages has to be
        // worked out when it is asked for and not fixed by the constructor.
        obj->m_byAlphaMode = c.alphaMode;
        EXPECT_EQ(obj->GetPageCount(), 2 * c.bytesPerPixel);
    }
}

// The 16 x 16 picture takes 768 bytes at 24 bits, or 6 pages. Starting at page 250 it ends exactly
// at 256, the size of a block, so the next free place becomes page 0 of block 3.
TEST_F(WidgetFlash, NewObjectsTakeTheNextFreePlace) {
    theApp.m_iPageBytes = 128;
    SetColourBits(24);
    theApp.m_iNextBlock = 2;
    theApp.m_iNextPage = 250;
    CButtonObj button(CString(Bmp(16, 16).c_str()), Item(0, 1, 1));  // 6 pages
    EXPECT_EQ(button.m_iBlock, 2);
    EXPECT_EQ(button.m_iPage, 250);
    EXPECT_EQ(theApp.m_iNextBlock, 3);
    EXPECT_EQ(theApp.m_iNextPage, 0);
    CCtrlLineObj line(CString(Bmp(16, 16).c_str()), nullptr);  // no item: no place
    EXPECT_EQ(theApp.m_iNextPage, 0);
}

// 100 x 50 pixels at two bytes are 10000 bytes, which round up to 5 pages of 2048, so the next
// page moves from 10 to 15. Switching the picture off changes neither this nor the image size of
// zero.
TEST_F(WidgetFlash, MovingPictureTakesPagesButNoImageBytes) {
    theApp.m_iPageBytes = 2048;
    SetColourBits(16);
    theApp.m_iNextPage = 10;
    for (WORD off : {0, 1}) {
        theApp.m_iNextPage = 10;
        FakeOwnerItem* item = Item(0, 1, 1);
        item->m_wPictureOff = off;
        CMvCtObj obj(CString(Bmp(100, 50).c_str()), item);
        EXPECT_EQ(obj.GetPageCount(), 5);
        EXPECT_EQ(theApp.m_iNextPage, 15);
        for (int bits : {24, 18, 16, 0}) {
            SetColourBits(bits);
            // The number of colours is given just for the palette mode, where the colour bits are
            // 0.
            EXPECT_EQ(obj.GetDataSize(bits ? 0 : 256, -1, -1), 0);
            EXPECT_EQ(obj.GetDataSizeForDoc(), 0);
        }
        // The inner loop ends with the bits at 0, and the page count of the next round needs 16
        // again.
        SetColourBits(16);
    }
}

// All rows use the same 768 bytes and vary the page size. At 128 bytes, 250 + 6 = 256 still fits.
// At 110 bytes 7 pages are needed and 250 + 7 = 257 does not, so the grid moves to block 1. At 1
// byte the 768 pages fill three whole blocks, 1 to 3, leaving block 4 as the next.
TEST_F(WidgetFlash, GridStartsANewBlockWhenItDoesNotFit) {
    SetColourBits(24);
    struct Case {
        int pageBytes;
        int pages;
        int block, page;
        int nextBlock, nextPage;
    } cases[] = {
        {128, 6, 0, 250, 1, 0},  // ends exactly at page 256: stays
        {110, 7, 1, 0, 1, 7},    // one page more: page 0 of the next block
        {1, 768, 1, 0, 4, 0},    // more than a block: the next place is carried on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        theApp.m_iPageBytes = c.pageBytes;
        theApp.m_iNextBlock = 0;
        theApp.m_iNextPage = 250;
        CGridObj grid(CString(Bmp(16, 16).c_str()), Item(0, 1, 1), FALSE);
        EXPECT_EQ(grid.GetPageCount(), c.pages);
        EXPECT_EQ(grid.m_iBlock, c.block);
        EXPECT_EQ(grid.m_iPage, c.page);
        EXPECT_EQ(theApp.m_iNextBlock, c.nextBlock);
        EXPECT_EQ(theApp.m_iNextPage, c.nextPage);
        // The next page has to stay within 0 to 255; a full block is carried into the block
        // number.
        EXPECT_LT(theApp.m_iNextPage, 256);
    }
}

// Two limits apply to width times height. The first is 131072 with 256 colours and 262144 with 8,
// and the big page setting in the first row leaves it out. The second is 116736. So 400 x 400 =
// 160000 with 8 colours breaks just the second, while 520 x 520 = 270400 breaks both, with the
// first message shown first.
TEST_F(WidgetFlash, GridSizeChecksReportAndGoOn) {
    const std::string first = Utf8(u8"位图大小越限,单个局部位图的 宽度*高度<=");
    const std::string second = Utf8(u8"图片大小越限,动态曲线底图的宽度*高度<=") + "116736," +
                               std::string(8, '\t') + "\r\n\r\n" +
                               Utf8(u8"请删除该加载图片，缩小位图并重新加载");
    struct Case {
        int nColors, bigPage, w, h;
        std::vector<std::string> messages;
    } cases[] = {
        {256, 1, 600, 300, {second}},
        {8, 0, 400, 400, {second}},
        {256,
         0,
         600,
         300,
         {first + "131072," + std::string(10, '\t') + "\r\n\r\n" +
              Utf8(u8"请用全屏位图或者缩小位图"),
          second}},
        {8,
         0,
         520,
         520,
         {first + "262144," + std::string(10, '\t') + "\r\n\r\n" +
              Utf8(u8"请用全屏位图或者缩小位图"),
          second}},
        {256, 0, 100, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        theApp.m_bBigPage = c.bigPage;
        // The prompt collects its messages over the whole test, so the list is emptied before each
        // grid is made.
        m_prompt.m_asked.clear();
        CGridObj grid(CString(Bmp(c.w, c.h).c_str()), Item(c.nColors, 1, 1), TRUE);
        std::vector<std::string> shown;
        for (const auto& asked : m_prompt.m_asked)
            shown.push_back(asked.text);
        // The whole list is compared, so the order, the number of tabs and the absence of further
        // messages are all part of the check.
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(grid.GetBmpWidth(), c.w);  // still made
    }
}

TEST_F(WidgetFlash, ConstructorsSetWhatTheirItemsNeed) {
    SetColourBits(24);
    // The index needs more than one byte, which shows below who keeps it whole: one item field
    // holds just the low byte 0x34, while the list's property holds 0x1234.
    m_host.m_nActivePageIndex = 0x1234;
    const CString bmp(Bmp(6, 4).c_str());
    const CString png(Png(6, 4).c_str());

    // Button and bar items take the picture's size; the others keep theirs.
    for (const auto& [make, sized] :
         std::initializer_list<std::pair<Maker, bool>>{{Make<CButtonObj>, true},
                                                       {Make<CBarObj>, true},
                                                       {MakeGrid, true},
                                                       {Make<CCartoonObj>, false},
                                                       {Make<CSliderObj>, false},
                                                       {Make<CDialObj>, false},
                                                       {Make<CListObj>, false},
                                                       {Make<CTableObj>, false},
                                                       {Make<CMvCtObj>, false},
                                                       {Make<CCtrlLineObj>, false}}) {
        FakeOwnerItem* item = Item(0, 1, 1);
        auto obj = make(bmp, item);
        // Each item starts as 1 x 1 at the origin, so (6, 4) can come only from the picture.
        EXPECT_EQ(item->m_ptBottomRight, sized ? CPoint(6, 4) : CPoint(1, 1));
        EXPECT_EQ(obj->m_strBmpName, "p6x4");
        EXPECT_EQ(obj->GetOwnerItem(), item);
    }
    // The active page's index goes into the item.
    for (const Maker& make : {Maker(Make<CSliderObj>), Maker(Make<CDialObj>),
                              Maker(Make<CTableObj>), Maker(Make<CMvCtObj>)}) {
        FakeOwnerItem* item = Item(0, 1, 1);
        // The returned object is dropped at once and destroyed, so the check that follows proves
        // that the index was stored in the item and that the item outlives its picture.
        make(bmp, item);
        EXPECT_EQ(item->m_cPageIndex, 0x34);
    }
    FakeOwnerItem* listItem = Item(0, 1, 1);
    CListObj list(bmp, listItem);
    EXPECT_EQ(listItem->m_nPageIndexProperty, 0x1234);

    // The animation panel offers the kind of the last animation picture first.
    CCartoonObj fromPng(png, Item(0, 1, 1));
    EXPECT_EQ(theApp.m_bLastPicPng, 1);
    CCartoonObj fromBmp(bmp, Item(0, 1, 1));
    EXPECT_EQ(theApp.m_bLastPicPng, 0);
}

// The half byte needs three things together: no colour bits, 8 colours and a 320 x 234 page. The
// other rows change one of them each, and the turned 234 x 320 page shows that width and height
// are not interchangeable.
TEST_F(WidgetFlash, EightColourSmallPageCountsHalfAByteAPixel) {
    // 16 x 16 pixels on 128-byte pages: 2 pages at a byte a pixel, 1 at half a byte. 17 x 16
    // pixels at half a byte fill 136 bytes: 2 pages. The bitmap counts a byte a pixel in the
    // palette modes on every page: 17 x 16 bytes fill 3 pages.
    theApp.m_iPageBytes = 128;
    const Maker halved[] = {Make<CButtonObj>,   Make<CCartoonObj>, Make<CSliderObj>, Make<CBarObj>,
                            Make<CCtrlLineObj>, Make<CDialObj>,    MakeGrid,         Make<CListObj>,
                            Make<CTableObj>,    Make<CMvCtObj>};
    struct Case {
        const char* label;
        int bits, nColors;
        CSize page;
        int w, h;
        int pages;        // the classes that halve the byte
        int bitmapPages;  // CBmpObj
    } cases[] = {
        {"8 colours 320x234", 0, 8, CSize(320, 234), 16, 16, 1, 2},
        {"8 colours 320x234 odd", 0, 8, CSize(320, 234), 17, 16, 2, 3},
        {"8 colours 480x272", 0, 8, CSize(480, 272), 16, 16, 2, 2},
        {"8 colours 234x320", 0, 8, CSize(234, 320), 16, 16, 2, 2},
        {"256 colours 320x234", 0, 256, CSize(320, 234), 16, 16, 2, 2},
        {"64 colours 320x234", 0, 64, CSize(320, 234), 16, 16, 2, 2},
        {"16-bit 8 colours 320x234", 16, 8, CSize(320, 234), 16, 16, 4, 4},
        {"24-bit 8 colours 320x234", 24, 8, CSize(320, 234), 16, 16, 6, 6},
    };
    const auto count = [&](const Case& c, const Maker& make) {
        FakeOwnerItem* item = Item(c.nColors, c.w, c.h);
        // The page size is set before the picture is made, because the constructor already counts
        // pages to reserve its place.
        m_host.SetPageSize(item->m_pDoc, c.page);
        auto obj = make(CString(Bmp(c.w, c.h).c_str()), item);
        item->m_ptBottomRight = CPoint(c.w, c.h);  // the classes that count the item's size
        return obj->GetPageCount();
    };
    for (const Case& c : cases) {
        SetColourBits(c.bits);
        SCOPED_TRACE(c.label);
        // The makers carry no name, so the position in the array is added to a failure message to
        // tell which class went wrong.
        for (size_t i = 0; i < std::size(halved); ++i)
            EXPECT_EQ(count(c, halved[i]), c.pages) << "class " << i;
        EXPECT_EQ(count(c, Make<CBmpObj>), c.bitmapPages) << "bitmap";
    }
}

TEST_F(WidgetFlash, PlacementAndStorageMapUseTheSmallPageCount) {
    // 32 x 32 pixels on 128-byte pages: 4 pages at half a byte, where a byte would take 8.
    theApp.m_iPageBytes = 128;
    SetColourBits(0);
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 10;
    FakeOwnerItem* item = Item(8, 1, 1);
    m_host.SetPageSize(item->m_pDoc, CSize(320, 234));
    CButtonObj button(CString(Bmp(32, 32).c_str()), item);
    EXPECT_EQ(button.m_iPage, 10);
    // 32 * 32 / 2 = 512 bytes are 4 pages, so the next free page is 14. Counting a full byte would
    // have moved it to 18 and left a gap.
    EXPECT_EQ(theApp.m_iNextPage, 14);

    BYTE used[256] = {};
    BOOL overlap = FALSE;
    // Marks the button's pages in an array with one entry for each of the 256 pages in a block.
    button.DrawBlockPages(nullptr, CRect(0, 0, 320, 320), used, &overlap, 0, 0);
    // The range runs one page past the button on both sides, so a page marked too early or too
    // late is caught as well.
    for (int page = 9; page <= 14; ++page)
        EXPECT_EQ(used[page], page >= 10 && page < 14 ? 1 : 0) << page;
}

TEST_F(WidgetFlash, APictureMadeBeforeItsItemIsOnAPageCountsForTheActivePage) {
    theApp.m_iPageBytes = 128;
    SetColourBits(0);
    CZarnDoc* pActive = m_host.AddPage({8, 0, CSize(), {}});
    m_host.SetPageSize(pActive, CSize(320, 234));
    // The active page has to be in place before the button is made, since its constructor reserves
    // pages while the item has no page to ask.
    m_host.m_pActivePage = pActive;
    theApp.m_iNextPage = 0;
    FakeOwnerItem* item = NewOwnerItem(0, 0, 1, 1);  // no page yet
    CButtonObj button(CString(Bmp(32, 32).c_str()), item);
    // The active page has 8 colours and the small size, so the 1024 pixels count as 512 bytes, or
    // 4 pages.
    EXPECT_EQ(theApp.m_iNextPage, 4);

    // Once the item is on its page, that page counts.
    item->m_pDoc = m_host.AddPage({256, 0, CSize(), {}});
    // The count follows the item's new page: with 256 colours a pixel takes a full byte, and 1024
    // / 128 = 8.
    EXPECT_EQ(button.GetPageCount(), 8);
}
