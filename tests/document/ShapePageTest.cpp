// The page document with the real shape items: their records in a page file of either format,
// their rescaling while a page of another size loads, the popup page's rectangle in the page
// record, and the fill items that go with a deleted shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ByteImage.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemRectangle.h"
#include "tests/document/DocTestSupport.h"

namespace {

// A main page of 320 x 240 pixels, 256 colours, nothing else set.
std::vector<BYTE> MainPageHead() {
    // The start of a stored main page, up to the item count. It must agree with FillMainPage: 40
    // 01 00 00 is the width of 320 with its low byte first, and F0 is the height of 240. The 40 in
    // the colour field is what sets the current format apart from the old one.
    return Cat({
        Hex("03"),
        Ascii("DEV"),
        Hex("00 01 00 40"),  // 256 colours, current format
        Hex("00 00 00 00 00 00 50 40  00 00 00 00 00 00 44 40"),
        Hex("40 01 00 00  F0 00 00 00"),
        Hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00"),
        Hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"),
        Hex("00 00 00 00  00 00 00 00  00 00 00 00  FF FF FF FF"),
        Hex("00  00  01 00 00 00  00  00  0A 00 00 00  00"),
    });
}

// Sets only what MainPageHead writes as non-default. The remaining bytes there come from the
// defaults of CZarnDoc, so a changed default breaks the golden bytes as well.
void FillMainPage(CZarnDoc& doc) {
    doc.m_strDeviceName = "DEV";
    doc.m_nColorNum = 256;
    doc.m_dPhyWidth = 64.0;
    doc.m_dPhyHeight = 40.0;
    doc.m_nWidth = 320;
    doc.m_nHeight = 240;
}

class ShapePageTest : public DocTest {
protected:
    // Goes through a real file in the test's directory because the document opens by path. A
    // second call overwrites the file of the first.
    BOOL Load(CZarnDoc& doc, const std::vector<BYTE>& bytes) {
        const std::string path = m_dir.file("page.pgs");
        WriteFile(path, bytes);
        return doc.OnOpenDocument(path.c_str());
    }

    std::vector<BYTE> Record(CZarnDoc& doc) {
        const int size = doc.GetPageDataSize();
        CByteArray out;
        out.SetSize(size);
        // allSizeIndex is a global write position that BuildPageData moves forward. It has to
        // start at 0 for each record, and it must end at the announced size, which proves that the
        // size calculation and the writer agree.
        allSizeIndex = 0;
        EXPECT_EQ(doc.BuildPageData(&out), 0);
        EXPECT_EQ(allSizeIndex, size);
        return out.vec();
    }
};

}  // namespace

TEST_F(ShapePageTest, GoldenBytesWithShapeItems) {
    CZarnDoc doc;
    FillMainPage(doc);
    // The last argument chooses the kind: 1 gives the filled rectangle, stored as 2, and 0 the
    // hollow one, stored as 3 with anti-aliasing on.
    auto pFilled = std::make_unique<CItemRectangle>(10, 20, 30, 40, 0xFF, 0, 1);
    pFilled->m_cColorCol = 5;
    pFilled->m_cColorRow = 3;
    doc.GetCurrentList().Add(std::move(pFilled));
    // The corners are given in reverse on purpose: (70, 80) and (50, 60) must be stored as (50,
    // 60) and (70, 80).
    doc.GetCurrentList().Add(std::make_unique<CItemRectangle>(70, 80, 50, 60, 0, 0, 0));
    auto pEllipse = std::make_unique<CItemEllipse>();
    pEllipse->m_nItemType = kind::EllipseHollow;
    pEllipse->m_ptBottomRight = CPoint(200, 100);
    pEllipse->m_clrColor = 0xFF00;
    doc.GetCurrentList().Add(std::move(pEllipse));
    auto pFill = std::make_unique<CItemFill>();
    pFill->m_nItemType = kind::Fill;
    pFill->m_ptSeed = CPoint(15, 25);
    pFill->m_clrFill = 0x0000FF;
    pFill->m_clrBorder = 0xFFFFFF;
    // Four different values, so that a swapped pair would show. The record holds the border's
    // column and row before those of the fill: 03 04 01 02.
    pFill->m_cFillCol = 1;
    pFill->m_cFillRow = 2;
    pFill->m_cBorderCol = 3;
    pFill->m_cBorderRow = 4;
    doc.GetCurrentList().Add(std::move(pFill));

    // Classes and items share one numbering in the archive. A class is written by name at its
    // first use, and later as its number with the high bit set, so the second rectangle begins
    // with 01 80. Inserting an item shifts the numbers of those after it.
    const std::vector<BYTE> expected = Cat({
        MainPageHead(),
        Hex("04 00"),
        Hex("FF FF 01 00 0E 00"),
        Ascii("CItemRectangle"),  // class 1, item 2
        Hex("02 00 00 00  0A 00 00 00 14 00 00 00  1E 00 00 00 28 00 00 00"),
        Hex("FF 00 00 00  00 00 00 00  01 00 00 00  05  03  01 00 00 00  00 00 00 00"),
        Hex("01 80"),  // class 1 again, item 3; corners normalised, hollow with anti-aliasing
        Hex("03 00 00 00  32 00 00 00 3C 00 00 00  46 00 00 00 50 00 00 00"),
        Hex("00 00 00 00  00 00 00 00  00 00 00 00  00  00  01 00 00 00  01 00 00 00"),
        Hex("FF FF 01 00 0C 00"),
        Ascii("CItemEllipse"),  // class 4, item 5
        Hex("05 00 00 00  00 00 00 00 00 00 00 00  C8 00 00 00 64 00 00 00"),
        Hex("00 FF 00 00  00 00 00 00  00 00 00 00  00  00  01 00 00 00  00 00 00 00"),
        Hex("FF FF 01 00 09 00"),
        Ascii("CItemFill"),  // class 6, item 7
        Hex("11 00 00 00  FF 00 00 00  FF FF FF 00  0F 00 00 00 19 00 00 00  03 04 01 02"),
    });
    const std::vector<BYTE> bytes = StoreToBytes(doc);
    EXPECT_EQ(bytes, expected) << FirstDifference(bytes, expected) << "\n" << ToHex(bytes);

    CZarnDoc back;
    ASSERT_TRUE(Load(back, bytes));
    ASSERT_EQ(back.GetCurrentList().GetSize(), 4);
    EXPECT_TRUE(back.GetCurrentList()[0]->IsKindOf(RUNTIME_CLASS(CItemRectangle)));
    EXPECT_TRUE(back.GetCurrentList()[2]->IsKindOf(RUNTIME_CLASS(CItemEllipse)));
    EXPECT_EQ(static_cast<CItemFill*>(back.GetCurrentList()[3])->m_ptSeed, CPoint(15, 25));
    for (CItemBase* p : back.GetCurrentList())
        EXPECT_EQ(p->m_pDoc, &back);
    // Storing the loaded page again must give the same bytes, which covers the fields not compared
    // one by one above.
    EXPECT_EQ(StoreToBytes(back), expected);
}

TEST_F(ShapePageTest, OldFormatRecordsEndEarlier) {
    // An old page: 8 colours, then the old fields; its rectangle record has no pen width and
    // no anti-alias flag, which the item learns from the page being read.
    const std::vector<BYTE> bytes = Cat({
        Hex("03"),
        Ascii("OLD"),
        Hex("08 00 00 00"),
        Hex("00 00 00 00 00 00 50 40  00 00 00 00 00 00 44 40"),
        Hex("40 01 00 00  F0 00 00 00"),
        Hex("0A 00 00 00  00 00 00 00  00 00 00 00  00  00"),
        Hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"),
        Hex("01 00  FF FF 01 00 0E 00"),
        Ascii("CItemRectangle"),
        Hex("02 00 00 00  0A 00 00 00 14 00 00 00  1E 00 00 00 28 00 00 00"),
        Hex("FF 00 00 00  00 00 00 00  01 00 00 00  05  03"),
    });
    CZarnDoc doc;
    ASSERT_TRUE(Load(doc, bytes));
    ASSERT_EQ(doc.GetCurrentList().GetSize(), 1);
    const CItemBase* p = doc.GetCurrentList()[0];
    EXPECT_EQ(p->m_ptBottomRight, CPoint(30, 40));
    EXPECT_EQ(p->m_iPenWidth, 1);
    EXPECT_EQ(p->m_bAntiAlias, 0);
}

TEST_F(ShapePageTest, ItemsOfAPageOfAnotherWidthAreScaled) {
    CZarnDoc doc;
    FillMainPage(doc);
    doc.GetCurrentList().Add(std::make_unique<CItemRectangle>(100, 50, 140, 80, 0, 0, 1));
    const std::vector<BYTE> bytes = StoreToBytes(doc);

    // The bytes are stored before these switches are set, so only the loading is affected. Both
    // flags are cleared so that this does not count as the first page loaded.
    m_frame.m_bNoPageLoaded = 0;
    CZarnDoc::s_bFirstPageLoad = 0;
    theApp.m_iScreenWidth = 160;
    theApp.m_bScaleOnLoad = 1;
    CZarnDoc back;
    ASSERT_TRUE(Load(back, bytes));
    const CItemBase* p = back.GetCurrentList()[0];
    // The page is 320 wide and the screen 160, a factor of one half. It applies to the position
    // only: (100, 50) becomes (50, 25), while the size stays 40 by 30, which puts the far corner
    // at (90, 55).
    EXPECT_EQ(p->m_ptTopLeft, CPoint(50, 25));
    EXPECT_EQ(p->m_ptBottomRight, CPoint(90, 55));

    theApp.m_bScaleOnLoad = 0;
    CZarnDoc unscaled;
    ASSERT_TRUE(Load(unscaled, bytes));
    EXPECT_EQ(unscaled.GetCurrentList()[0]->m_ptTopLeft, CPoint(100, 50));
}

TEST_F(ShapePageTest, PopupPageRectangle) {
    struct Case {
        const char* what;
        BYTE col;
        CRect range;
        const char* rect;
    };
    // The palette byte holds the row in its upper half and the column in its lower half: row 1 and
    // column 2 give 12. Column 7F selects the full colour instead, written from its high byte down
    // as 33 22 11. Coordinates are two bytes each, low byte first, so 300 is 2C 01.
    const Case cases[] = {
        {"palette colour", 2, CRect(10, 20, 300, 200), "1B 41 12 0A 00 14 00 2C 01 C8 00 01 00"},
        {"corners given the other way round", 2, CRect(300, 200, 10, 20),
         "1B 41 12 0A 00 14 00 2C 01 C8 00 01 00"},
        {"24-bit colour", 0x7F, CRect(10, 20, 300, 200),
         "1B 34 33 22 11 00 0A 00 14 00 2C 01 C8 00 01 00"},
        {"no extent", 2, CRect(5, 5, 5, 5), ""},
    };
    CZarnDoc doc;
    doc.SetTitle("pop.pgs");
    doc.m_nPageNo = 3;
    doc.m_iPageType = 1;
    doc.m_clrBack = 0x00332211;
    doc.m_cBackRow = 1;
    for (const Case& c : cases) {
        doc.m_cBackCol = c.col;
        doc.m_rcPage = c.range;
        const std::vector<BYTE> head = Hex(std::string("1B 56 03 01 ") + c.rect + " 1B 50 FF");
        std::vector<BYTE> expected = head;
        // Behind the four bytes of the head the record is filled with FF up to 512 bytes, so even
        // a page without a rectangle has the full length.
        expected.resize(4 + 512, 0xFF);
        EXPECT_EQ(Record(doc), expected) << c.what;
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(ShapePageTest, DeletingAShapeTakesTheFillInsideIt) {
    struct Case {
        const char* what;
        std::vector<CPoint> seeds;
        std::vector<CPoint> remaining;
    };
    // The seed must lie strictly inside: x 10 is on the edge of the rectangle from 10 to 100 and
    // does not count. In the last case the search passes over (200, 200), removes (20, 20) and
    // stops, so (30, 30) stays.
    const std::vector<Case> cases = {
        {"a seed inside", {{50, 50}}, {}},
        {"a seed on the edge stays", {{10, 50}}, {{10, 50}}},
        {"a seed on the far corner stays", {{100, 100}}, {{100, 100}}},
        {"only the first fill inside goes",
         {{200, 200}, {20, 20}, {30, 30}},
         {{200, 200}, {30, 30}}},
    };
    for (const Case& c : cases) {
        CZarnDoc doc;
        doc.GetCurrentList().Add(std::make_unique<CItemRectangle>(10, 10, 100, 100, 0, 0, 1));
        for (const CPoint& seed : c.seeds) {
            auto pFill = std::make_unique<CItemFill>();
            pFill->m_nItemType = kind::Fill;
            pFill->m_ptSeed = seed;
            doc.GetCurrentList().Add(std::move(pFill));
        }
        EXPECT_EQ(theApp.DeleteSelectedObjects(&doc, kind::RectFilled, 0), 1) << c.what;
        std::vector<CPoint> left;
        // The rectangle is gone by now and the list holds nothing but fills, which is what makes
        // the cast valid.
        for (const CItemBase* p : doc.GetCurrentList())
            left.push_back(static_cast<const CItemFill*>(p)->m_ptSeed);
        EXPECT_EQ(left, c.remaining) << c.what;
    }
}
