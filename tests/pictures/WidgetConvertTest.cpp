// Conversion of the widget picture objects: golden bytes of small pictures in every colour
// mode, the measure equal to the bytes appended over a table of cases, and the backgrounds the
// PNG pictures are blended over.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "items/ByteImage.h"
#include "pictures/BarObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/GridObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "platform/core/Trace.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

using Maker = std::function<std::unique_ptr<CBaseObj>(const CString&, CItemBase*)>;

// Gives the classes whose constructor takes just a path and an item one common signature, so the
// tables below can hold them as Maker values. The result is handed back as a pointer to the base
// class, which is all the tests use.
template <typename T>
std::unique_ptr<CBaseObj> Make(const CString& path, CItemBase* item) {
    return std::make_unique<T>(path, item);
}

// The grid's constructor takes a third argument, so the template above does not fit it and it
// needs a function of its own.
std::unique_ptr<CBaseObj> MakeGrid(const CString& path, CItemBase* item) {
    return std::make_unique<CGridObj>(path, item, FALSE);
}

// Ten classes, looked up by name in the golden tables and walked as a whole in the measure test. A
// class added here joins that walk at once, but gets golden bytes only when rows are written for
// it.
const std::pair<const char*, Maker> kMakers[] = {
    {"button", Make<CButtonObj>}, {"cartoon", Make<CCartoonObj>},   {"slider", Make<CSliderObj>},
    {"bar", Make<CBarObj>},       {"ctrlline", Make<CCtrlLineObj>}, {"dial", Make<CDialObj>},
    {"grid", MakeGrid},           {"list", Make<CListObj>},         {"table", Make<CTableObj>},
    {"mvct", Make<CMvCtObj>},
};

// Searches the table in order and returns a copy of the maker. An unknown name records a failure
// and returns an empty function, and calling that throws std::bad_function_call, so a misspelt
// name in a case table cannot pass unnoticed.
Maker MakerOf(const std::string& name) {
    for (const auto& [n, m] : kMakers)
        if (name == n)
            return m;
    ADD_FAILURE() << name;
    return nullptr;
}

class WidgetConvert : public PictureTest {
protected:
    // Adds the blue page record that the blended results depend on. The tests address it as record
    // 0, and a record added later by a test becomes record 1. The colour depth of 1 gives the low
    // byte first in 16-bit pixels; tests that need another order set it themselves.
    WidgetConvert() {
        CPageProps record;
        record.m_clrBack = RGB(0, 0, 255);
        theApp.m_arrPageProps.Add(record);
        theApp.m_iColorDepth = 1;
    }
    // A 2 x 1 BMP: red, blue.
    std::string Bmp() {
        return WriteFixture("rb.bmp", Bmp24(2, 1, [](int x, int) {
                                          return x == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
                                      }).Bytes());
    }
    // A 2 x 1 PNG: opaque green, transparent red.
    std::string Png() {
        return WritePng("gr.png", 2, 1,
                        [](int x, int) { return x == 0 ? 0xFF00FF00u : 0x00FF0000u; });
    }
    // Places an item at (10, 20) on a new page with the given number of colours. The default size
    // of 2 x 1 matches the two small pictures above.
    FakeOwnerItem* Item(int nColors, int w = 2, int h = 1) {
        FakeOwnerItem* item = NewOwnerItem(10, 20, w, h);
        item->m_pDoc = m_host.AddPage({nColors, 0, CSize(), {}});
        return item;
    }
    // Converts at (w, h) and checks the measure.
    static std::vector<BYTE> Convert(CBaseObj& obj, int nColors, int w = -1, int h = -1) {
        CByteArray out;
        // The counter is global and grows as bytes are appended, so it has to start at zero for
        // the comparison with the returned length to mean anything.
        allSizeIndex = 0;
        const int n = obj.ConvertPixels(&out, nColors, w, h, nullptr);
        EXPECT_EQ(n, allSizeIndex);
        // Measuring comes after converting and must give the same number, since a caller that
        // reserves room by the measure would otherwise be out of step with the bytes written.
        EXPECT_EQ(obj.GetDataSize(nColors, w, h), n);
        // The lower bound of zero keeps a negative return from forming an end pointer before the
        // start of the array.
        return std::vector<BYTE>(out.GetData(), out.GetData() + std::max(n, 0));
    }
};

}  // namespace

// Converts the red and blue pixel in each mode. At 24 bits the order is blue, green, red, so red
// gives 0, 0, 255. At 18 bits each channel loses its two low bits: 255 becomes 0xFC. At 16 bits
// red is 0xF800, stored as 00 F8 at colour depth 1 and as F8 00 at depth 0 with 14 colours. With
// 256 colours a pixel takes one byte, and with 8 colours both pixels share one.
TEST_F(WidgetConvert, GoldenBytesOfBmpPictures) {
    struct Case {
        const char* cls;
        int bits;
        int nColors;
        int colorDepth;
        std::vector<BYTE> expected;
    } cases[] = {
        {"button", 24, 0, 1, {0, 0, 255, 255, 0, 0}},
        {"button", 16, 0, 1, {0x00, 0xF8, 0x1F, 0x00}},
        {"button", 18, 0, 2, {0, 0, 0xFC, 0xFC, 0, 0}},
        {"button", 0, 14, 1, {0x00, 0xF8, 0x1F, 0x00}},
        {"button", 0, 14, 0, {0xF8, 0x00, 0x00, 0x1F}},
        {"button", 0, 256, 0, {0xE0, 0x03}},
        {"button", 0, 64, 0, {0x11, 0x44}},
        {"button", 0, 8, 0, {0x41}},
        {"cartoon", 16, 0, 1, {0x00, 0xF8, 0x1F, 0x00}},
        {"slider", 24, 0, 1, {0, 0, 255, 255, 0, 0}},
        {"bar", 18, 0, 2, {0, 0, 0xFC, 0xFC, 0, 0}},
        {"ctrlline", 0, 256, 0, {0xE0, 0x03}},
        {"dial", 16, 0, 1, {0x00, 0xF8, 0x1F, 0x00}},
        {"list", 0, 64, 0, {0x11, 0x44}},
        {"table", 24, 0, 1, {0, 0, 255, 255, 0, 0}},
        // The grid packs by truncation without dithering, byte order by the colour depth.
        {"grid", 16, 0, 1, {0x00, 0xF8, 0x1F, 0x00}},
        {"grid", 18, 0, 2, {0xF8, 0x00, 0x00, 0x1F}},
        {"grid", 24, 0, 3, {0, 0, 255, 255, 0, 0}},
        {"grid", 0, 8, 0, {0x41}},
        {"mvct", 24, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.bits) + "/" +
                     std::to_string(c.nColors));
        // The colour bits and the depth are globals read during conversion, so both are set anew
        // for each row and no row depends on the one before it.
        SetColourBits(c.bits);
        theApp.m_iColorDepth = c.colorDepth;
        auto obj = MakerOf(c.cls)(CString(Bmp().c_str()), Item(c.nColors));
        EXPECT_EQ(Convert(*obj, c.nColors), c.expected);
    }
}

// Checks which classes blend a PNG over the page and which keep its alpha. The choice depends on
// the class, the alpha mode, the item's keep-alpha flag and, for the slider, the role. Bar and
// ctrlline blend even with alpha mode 1, while dial and grid keep the alpha with mode 0.
TEST_F(WidgetConvert, GoldenBytesOfPngPictures) {
    // Green over the page's blue background colour, then the transparent pixel: blue.
    const std::vector<BYTE> blended24 = {0, 255, 0, 255, 0, 0};
    // Kept pixels are blue, green, red, alpha. The second one keeps its red although its alpha is
    // 0. At 16 bits the layout differs: all colours come first and the alpha bytes follow, so E0
    // 07 00 F8 is followed by FF 00.
    const std::vector<BYTE> kept24 = {0, 255, 0, 255, 0, 0, 255, 0};
    const std::vector<BYTE> blended16 = {0xE0, 0x07, 0x1F, 0x00};
    struct Case {
        const char* cls;
        int bits;
        BYTE alphaMode;
        std::function<void(FakeOwnerItem&)> setup;
        std::vector<BYTE> expected;
    } cases[] = {
        {"button", 24, 0, nullptr, blended24},
        {"button", 24, 1, nullptr, kept24},
        {"button", 24, 0, [](FakeOwnerItem& i) { i.m_byKeepAlpha = 1; }, kept24},
        // The keep-alpha flag alone keeps the colours but appends no alpha bytes.
        {"button", 16, 0, [](FakeOwnerItem& i) { i.m_byKeepAlpha = 1; }, {0xE0, 0x07, 0x00, 0xF8}},
        {"button", 16, 1, nullptr, {0xE0, 0x07, 0x00, 0xF8, 0xFF, 0x00}},
        {"button", 18, 1, nullptr, {0, 0xFC, 0, 0xFF, 0, 0, 0xFC, 0}},
        {"cartoon", 24, 0, nullptr, blended24},
        {"cartoon", 24, 2, nullptr, blended24},
        {"slider", 24, 0, nullptr, blended24},
        {"slider", 24, 0, [](FakeOwnerItem& i) { i.m_nRole = 1; }, kept24},
        {"slider",
         16,
         0,
         [](FakeOwnerItem& i) { i.m_nRole = 2; },
         {0xE0, 0x07, 0x00, 0xF8, 0xFF, 0}},
        {"bar", 24, 1, nullptr, blended24},
        {"bar", 16, 1, nullptr, blended16},
        {"ctrlline", 24, 1, nullptr, blended24},
        {"dial", 24, 0, nullptr, kept24},
        {"dial", 16, 0, nullptr, {0xE0, 0x07, 0x00, 0xF8, 0xFF, 0x00}},
        {"list", 24, 0, nullptr, blended24},
        {"list", 24, 1, nullptr, kept24},
        {"table", 24, 0, nullptr, blended24},
        {"table", 16, 0, nullptr, blended16},
        {"grid", 24, 0, nullptr, kept24},
        {"grid", 16, 0, nullptr, {0xE0, 0x07, 0x00, 0xF8, 0xFF, 0x00}},
        {"grid", 18, 0, nullptr, {0xE0, 0x07, 0x00, 0xF8, 0xFF, 0x00}},
        {"mvct", 24, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.bits) + " alpha " +
                     std::to_string(c.alphaMode));
        SetColourBits(c.bits);
        FakeOwnerItem* item = Item(0);
        // Rows without a setup hold an empty function, which must not be called.
        if (c.setup)
            c.setup(*item);
        auto obj = MakerOf(c.cls)(CString(Png().c_str()), item);
        // The mode is a field of the picture and not of the item, so it can be set only once the
        // object exists, and must be set before converting.
        obj->m_byAlphaMode = c.alphaMode;
        EXPECT_EQ(Convert(*obj, 0), c.expected);
    }
}

// Checks agreement between measure and output, not the bytes themselves. The product is 10 classes
// x 2 files x 8 modes x 3 alpha modes x 4 variants x 4 sizes = 7680 cases.
TEST_F(WidgetConvert, MeasuredEqualsAppendedOverEveryCase) {
    const std::string bmp = WriteFixture(
        "m.bmp", Bmp24(5, 3, [](int x, int y) { return RGB(40 * x, 70 * y, 9); }).Bytes());
    // The alpha rises by column, 0, 60, 120, 180, 240, so the picture holds fully transparent and
    // partly transparent pixels but no fully opaque one.
    const std::string png =
        WritePng("m.png", 5, 3, [](int x, int y) { return ((x * 60u) << 24) | (y * 0x10203u); });
    const std::pair<int, int> modes[] = {{24, 0}, {18, 0}, {16, 0},  {0, 14},
                                         {0, 8},  {0, 64}, {0, 256}, {0, 3}};
    // The default pair, the picture's own 5 x 3, a smaller size and a larger one, so that both
    // shrinking and stretching are measured.
    const std::pair<int, int> sizes[] = {{-1, -1}, {5, 3}, {3, 2}, {7, 4}};
    int cases = 0;
    for (const auto& [name, make] : kMakers)
        for (const std::string& path : {bmp, png})
            for (const auto& [bits, nColors] : modes)
                for (BYTE alphaMode : {0, 1, 2})
                    for (int variant = 0; variant < 4; ++variant)
                        for (const auto& [w, h] : sizes) {
                            SCOPED_TRACE(std::string(name) + " " + path + " " +
                                         std::to_string(bits) + "/" + std::to_string(nColors) +
                                         " alpha " + std::to_string(alphaMode) + " variant " +
                                         std::to_string(variant) + " " + std::to_string(w));
                            SetColourBits(bits);
                            FakeOwnerItem* item = Item(nColors, 4, 3);
                            // The variant number is also the role, and each variant above 0
                            // changes one flag: 1 keeps the alpha, 2 takes away the alpha picture,
                            // 3 switches the picture off.
                            item->m_byKeepAlpha = variant == 1;
                            item->m_nRole = variant;
                            item->m_bHasAlphaPicture = variant != 2;
                            item->m_wPictureOff = variant == 3;
                            auto obj = make(CString(path.c_str()), item);
                            obj->m_byAlphaMode = alphaMode;
                            Convert(*obj, nColors, w, h);
                            // The page's own measure and write agree as well.
                            CByteArray out;
                            // Convert has left its own total in the counter, so it is cleared
                            // again before the second write.
                            allSizeIndex = 0;
                            const int written = obj->WriteToFile(&out);
                            EXPECT_EQ(written, allSizeIndex);
                            EXPECT_EQ(obj->GetDataSizeForDoc(), written);
                            ++cases;
                        }
    // Guards the loops themselves: if a table were emptied or cut down by mistake, the test would
    // otherwise pass while checking little or nothing.
    EXPECT_GT(cases, 5000);
}

// A button at x = 2100 lies far outside the 64-pixel screen, so its own position has no background
// to read. With a referring item on the page the background comes from that item's position;
// without one it comes from the screen's top left corner and an error line is traced.
TEST_F(WidgetConvert, OffPageButtonTakesThePlaceOfTheItemReferringToIt) {
    theApp.m_iScreenWidth = 64;
    theApp.m_iScreenHeight = 80;
    std::vector<COLORREF> store(64 * 80, RGB(1, 1, 1));
    // The store is row by row, so index 60 * 64 + 40 is the point (40, 60), where the referring
    // item will stand. The corner gets another colour, so the result tells which place was read.
    store[60 * 64 + 40] = RGB(200, 100, 50);
    store[0] = RGB(7, 8, 9);
    theApp.m_pPageBgPixels = store.data();
    theApp.m_nBgPicCount = 1;
    theApp.m_arrPageProps[0].m_iPageBgIndex = 0;
    SetColourBits(24);
    // A fully transparent pixel lets the background through unchanged, so the converted bytes are
    // the background colour itself.
    const std::string png = WritePng("t.png", 1, 1, [](int, int) { return 0x00FFFFFFu; });

    for (bool referred : {true, false}) {
        SCOPED_TRACE(referred);
        // The objects of the previous round are deleted before the pointers are dropped. Without
        // this the referring button of the first round would still be found in the second.
        for (CObject* p : theApp.m_bmpObjArray)
            delete p;
        theApp.m_bmpObjArray.RemoveAll();
        FakeOwnerItem* button = Item(0, 1, 1);
        button->m_ptTopLeft = CPoint(2100, 50);
        button->m_SeqTag = 0x0012;
        button->m_strName = "key";
        auto* obj = new CButtonObj(CString(png.c_str()), button);
        theApp.m_bmpObjArray.Add(obj);
        if (referred) {
            FakeOwnerItem* referring = Item(0, 1, 1);
            referring->m_ptTopLeft = CPoint(40, 60);
            // The tag equals the button's 0x0012 apart from the bit 0x2000, and that is how the
            // two items are matched.
            referring->m_SeqTag = 0x2012;
            theApp.m_bmpObjArray.Add(new CButtonObj(CString(png.c_str()), referring));
        }
        std::vector<std::string> lines;
        // The sink holds a reference to a local vector, so it is removed again before the vector
        // goes out of scope and before any assertion can leave the test.
        trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
        trace::SetConsoleOpen(true);
        theApp.m_bTraceItems = 1;
        const std::vector<BYTE> bytes = Convert(*obj, 0, 1, 1);
        trace::SetConsoleOpen(false);
        trace::SetSink(nullptr);
        if (referred) {
            EXPECT_EQ(bytes, (std::vector<BYTE>{50, 100, 200}));
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(bytes, (std::vector<BYTE>{9, 8, 7}));
            // Convert both converts and measures, yet just one line may appear, so the error must
            // not be reported twice. The 18 in the text is the tag 0x0012 in decimal.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(" ERROR btnKey ########## key 18"), std::string::npos);
        }
    }
    theApp.m_pPageBgPixels = nullptr;
}

// Two sliders refer to the same part, at (10, 10) and (20, 20), each over its own grey. The
// expected 20, 20, 20 shows that the later one in the object array wins; the first would give 10,
// and an unmarked place 0.
TEST_F(WidgetConvert, SelectedPartOfASliderTakesTheLastReferringItem) {
    theApp.m_iScreenWidth = 30;
    theApp.m_iScreenHeight = 30;
    std::vector<COLORREF> store(30 * 30, 0);
    store[10 * 30 + 10] = RGB(10, 10, 10);
    store[20 * 30 + 20] = RGB(20, 20, 20);
    theApp.m_pPageBgPixels = store.data();
    theApp.m_nBgPicCount = 1;
    theApp.m_arrPageProps[0].m_iPageBgIndex = 0;
    SetColourBits(24);
    const std::string png = WritePng("t.png", 1, 1, [](int, int) { return 0x00FFFFFFu; });
    FakeOwnerItem* part = Item(0, 1, 1);
    part->m_ptTopLeft = CPoint(2100, 0);
    part->m_SeqTag = 5;
    part->m_nRole = 3;
    auto* obj = new CSliderObj(CString(png.c_str()), part);
    theApp.m_bmpObjArray.Add(obj);
    for (int at : {10, 20}) {
        FakeOwnerItem* slider = Item(0, 1, 1);
        slider->m_ptTopLeft = CPoint(at, at);
        slider->m_SeqTag = 0x2005;
        theApp.m_bmpObjArray.Add(new CSliderObj(CString(png.c_str()), slider));
    }
    EXPECT_EQ(Convert(*obj, 0, 1, 1), (std::vector<BYTE>{20, 20, 20}));
    theApp.m_pPageBgPixels = nullptr;
}

TEST_F(WidgetConvert, ChartsBlendOverThePageOfTheirCommandIndex) {
    CPageProps second;
    second.m_clrBack = RGB(0, 255, 0);
    theApp.m_arrPageProps.Add(second);
    SetColourBits(24);
    FakeOwnerItem* item = Item(0);
    // The low byte, 1, selects the green record, while the other index names the blue record 0.
    // The transparent second pixel therefore has to come out as 0, 255, 0; a result of 255, 0, 0
    // would mean the wrong index was used.
    item->m_iCmdIndex = 0x0301;  // page-table record 1
    item->m_cPageTableIndex = 0;
    CBarObj bar(CString(Png().c_str()), item);
    EXPECT_EQ(Convert(bar, 0), (std::vector<BYTE>{0, 255, 0, 0, 255, 0}));
}

TEST_F(WidgetConvert, SliderRecordsItsAlphaDecisionInTheItem) {
    SetColourBits(24);
    FakeOwnerItem* item = Item(0);
    CSliderObj obj(CString(Png().c_str()), item);
    for (int role : {0, 1, 2, 3}) {
        item->m_nRole = role;
        // The value 7 is neither of the expected results, so the check shows that converting
        // writes the flag for each role and does not just leave it alone.
        item->m_byKeepAlpha = 7;
        Convert(obj, 0);
        EXPECT_EQ(item->m_byKeepAlpha, role == 1 || role == 2 ? 1 : 0) << role;
    }
}

TEST_F(WidgetConvert, PicturesLeftOutOfTheImage) {
    SetColourBits(24);
    // A dial with its own BMP picture, a list or table with the picture switched off.
    FakeOwnerItem* dialItem = Item(0);
    dialItem->m_bHasAlphaPicture = false;
    CDialObj dial(CString(Bmp().c_str()), dialItem);
    FakeOwnerItem* listItem = Item(0);
    listItem->m_wPictureOff = 1;
    CListObj list(CString(Bmp().c_str()), listItem);
    FakeOwnerItem* tableItem = Item(0);
    tableItem->m_wPictureOff = 1;
    CTableObj table(CString(Bmp().c_str()), tableItem);
    CListObj orphan(CString(Bmp().c_str()), Item(0));
    // The item is detached after construction, which gives a picture with no owner; it has to
    // count as zero bytes as well.
    orphan.LinkOwnerItem(nullptr);
    // The list type is spelled out because the pointers are of different classes and a plain
    // braced list would have no common type to deduce.
    for (CBaseObj* obj : std::initializer_list<CBaseObj*>{&dial, &list, &table, &orphan}) {
        CByteArray out;
        allSizeIndex = 0;
        EXPECT_EQ(obj->WriteToFile(&out), 0);
        EXPECT_EQ(obj->GetDataSizeForDoc(), 0);
        EXPECT_EQ(allSizeIndex, 0);
    }
    EXPECT_TRUE(Convert(dial, 0).empty());
    EXPECT_TRUE(Convert(list, 0).empty());
}

TEST_F(WidgetConvert, GridSmallerThanItsPictureConvertsItsTopLeftPart) {
    SetColourBits(24);
    FakeOwnerItem* item = Item(0);
    const std::string bmp = WriteFixture(
        "q.bmp", Bmp24(4, 4, [](int x, int y) { return RGB(x * 60, y * 60, 0); }).Bytes());
    CGridObj grid(CString(bmp.c_str()), item, FALSE);
    // This must follow the constructor, which sets the item to the picture's full size. From here
    // on the item covers 2 x 2 of the 4 x 4 picture, and that quarter is stretched to the 4 x 4
    // output. Using the whole picture would give a red of 60 at the second pixel instead of 0.
    item->m_ptBottomRight = item->m_ptTopLeft + CPoint(2, 2);
    const std::vector<BYTE> bytes = Convert(grid, 0, 4, 4);
    ASSERT_EQ(bytes.size(), 48u);
    // Row 0: (0,0) (0,0) (60,0) (60,0); row 2 repeats source row 1.
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[8], 60);
    EXPECT_EQ(bytes[11], 60);
    EXPECT_EQ(bytes[2 * 12 + 1], 60);
}

TEST_F(WidgetConvert, BackgroundReadsStayInsideTheScreen) {
    // A list picture reaching past the screen's right and bottom edges takes the page's colour
    // there instead of reading past the page background store.
    theApp.m_iScreenWidth = 12;
    theApp.m_iScreenHeight = 21;
    std::vector<COLORREF> store(12 * 21, RGB(50, 60, 70));
    theApp.m_pPageBgPixels = store.data();
    theApp.m_nBgPicCount = 1;
    theApp.m_arrPageProps[0].m_iPageBgIndex = 0;
    SetColourBits(24);
    const std::string png = WritePng("t.png", 2, 2, [](int, int) { return 0x00FFFFFFu; });
    FakeOwnerItem* item = Item(0, 2, 2);
    // On the 12 x 21 screen just the first of the four pixels is inside, at index 20 * 12 + 11 =
    // 251, the last element of the store. It gives 70, 60, 50; the other three fall back to the
    // page's blue.
    item->m_ptTopLeft = CPoint(11, 20);
    CListObj list(CString(png.c_str()), item);
    EXPECT_EQ(Convert(list, 0, 2, 2),
              (std::vector<BYTE>{70, 60, 50, 255, 0, 0, 255, 0, 0, 255, 0, 0}));
    // The store is a local vector, so the application must not keep a pointer to it after the test
    // ends.
    theApp.m_pPageBgPixels = nullptr;
}
