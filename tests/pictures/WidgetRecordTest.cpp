// The stored records of the widget picture objects: current layouts round trip, old layouts hand
// their item properties over, damaged records are refused.

#include <gtest/gtest.h>

#include <functional>

#include "items/ItemLoadContext.h"
#include "pictures/BarObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/GridObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/PictureClasses.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "pictures/VideoObj.h"
#include "platform/core/File.h"
#include "tests/pictures/PictureTestSupport.h"
#include "tests/pictures/RecordBytes.h"

namespace {

// Writes picture objects to an in-memory archive and checks the bytes, then loads records back,
// both freshly stored ones and ones built byte by byte. Store gives an object's record as bytes;
// LoadInto reads one with the four bytes of this constant behind it and expects to find them next.
// A loader that consumes one byte too few or too many therefore fails there, even in a test that
// checks few fields. Item properties found in old records end up in m_pLegacyItem, which is read
// by position in stored order.
constexpr int kTrailer = 0x1234ABCD;

std::vector<BYTE> Store(CBaseObj& obj) {
    CMemFile file;
    {
        // The inner scope closes and destroys the archive before the file's bytes are taken, so
        // nothing it still buffers is missing from the returned record.
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

// Reads a record that must be followed by the trailer int.
void LoadInto(CBaseObj& obj, const std::vector<BYTE>& bytes) {
    std::vector<BYTE> data = bytes;
    // The trailer constant in little-endian order, as the archive reads an int: CD AB 34 12
    // becomes 0x1234ABCD.
    data.insert(data.end(), {0xCD, 0xAB, 0x34, 0x12});
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    obj.Serialize(ar);
    // Starts at 0 so that a read which delivers nothing can't pass for the trailer.
    int next = 0;
    ar >> next;
    EXPECT_EQ(next, kTrailer);
}

// One row of the table that drives the tests running over many classes. The name has to be the
// runtime class name, because Empty looks the class up by it, and the version is what a newly
// stored record carries at offset 6.
struct ClassCase {
    const char* name;
    WORD version;
    // True where the record has one extra byte between the page number and the picture name, which
    // moves the name from offset 66 to 67.
    bool flagByte;
    std::function<std::unique_ptr<CBaseObj>(const CString&, CItemBase*)> make;
};

// Gives the two-argument constructors one common signature so that they fit in ClassCase::make.
// The grid takes a third argument and so has its own lambda in the table.
template <typename T>
std::unique_ptr<CBaseObj> Make(const CString& path, CItemBase* item) {
    return std::make_unique<T>(path, item);
}

const ClassCase kClasses[] = {
    {"CButtonObj", 2, true, Make<CButtonObj>},
    {"CCartoonObj", 2, true, Make<CCartoonObj>},
    {"CSliderObj", 2, true, Make<CSliderObj>},
    {"CBarObj", 2, false, Make<CBarObj>},
    {"CCtrlLineObj", 1, false, Make<CCtrlLineObj>},
    {"CDialObj", 2, false, Make<CDialObj>},
    {"CGridObj", 1, false,
     [](const CString& p, CItemBase* i) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CGridObj>(p, i, FALSE);
     }},
    {"CListObj", 1, true, Make<CListObj>},
    {"CTableObj", 2, false, Make<CTableObj>},
    {"CMvCtObj", 1, false, Make<CMvCtObj>},
};

// Supplies the two pictures and the empty objects. The base names "frame" and "knob" differ in
// length on purpose of the checks: a stored name starts with its length byte, 5 or 4.
class WidgetRecord : public PictureTest {
protected:
    // Three 24-bit pixels take 9 bytes, padded to a 12-byte row, so two rows give the 24 pixel
    // bytes the round trip test expects.
    std::string Bmp() {
        return WriteFixture(
            "frame.bmp", Bmp24(3, 2, [](int x, int y) { return RGB(10 * x, 20 * y, 7); }).Bytes());
    }
    // Four pixels of 4 bytes give a pixel length of 16. The set top byte makes them half
    // transparent, so the picture really needs its alpha channel.
    std::string Png() {
        return WritePng("knob.png", 2, 2,
                        [](int x, int y) { return 0x80000000u | (x * 0x40u) | (y * 0x4000u); });
    }
    // Creates an object through its runtime class, without a picture or item, as the target of a
    // load. The caller owns it. The cast is unchecked, so the name must belong to a class derived
    // from CBaseObj.
    std::unique_ptr<CBaseObj> Empty(const char* name) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        EXPECT_NE(cls, nullptr) << name;
        return std::unique_ptr<CBaseObj>(static_cast<CBaseObj*>(cls->CreateObject()));
    }
};

}  // namespace

// Checks the name in both directions: the lookup has to find the class, and the object it creates
// has to report the same name. CVideoObj takes part here although it has no row in kClasses.
TEST_F(WidgetRecord, EveryClassIsStoredUnderItsName) {
    RegisterPictureClasses();
    for (const char* name :
         {"CButtonObj", "CCartoonObj", "CSliderObj", "CBarObj", "CCtrlLineObj", "CDialObj",
          "CGridObj", "CListObj", "CTableObj", "CMvCtObj", "CVideoObj"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        std::unique_ptr<CObject> obj(cls->CreateObject());
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, name);
    }
}

TEST_F(WidgetRecord, CurrentRecordsRoundTripInEveryClass) {
    for (const ClassCase& c : kClasses) {
        for (bool png : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (png ? " png" : " bmp"));
            FakeOwnerItem* item = NewOwnerItem(5, 6, 3, 2);
            auto obj = c.make(CString((png ? Png() : Bmp()).c_str()), item);
            // Block, page, alpha mode and second flag get different values for the PNG, so two
            // fields swapped in the record would show up.
            obj->m_iBlock = 4;
            obj->m_iPage = 201;
            obj->m_byAlphaMode = png ? 1 : 0;
            obj->m_byFlag2 = 2;
            const std::vector<BYTE> bytes = Store(*obj);
            // The record starts like a BMP file: "BM" at offset 0, then the two reserved words of
            // the file header at 6 and 8, used here for the record version and the PNG mark (80,
            // or 0 for a BMP).
            EXPECT_EQ(Le16(bytes, 0), 0x4D42);
            EXPECT_EQ(Le16(bytes, 6), c.version);
            EXPECT_EQ(Le16(bytes, 8), png ? 80 : 0);
            // 54 is the 14-byte file header plus the 40-byte info header. The grid puts its own
            // fields there, so 0 skips these offset checks for it; GridFieldsSurviveTheRecord
            // covers its layout.
            const size_t middle = std::string(c.name) == "CGridObj" ? 0 : 54;
            if (middle) {
                EXPECT_EQ(Le32(bytes, middle), png ? 16u : 24u);  // m_iPixelLen
                EXPECT_EQ(Le32(bytes, middle + 4), 4u);
                EXPECT_EQ(Le32(bytes, middle + 8), 201u);
                const size_t name = middle + 12 + (c.flagByte ? 1 : 0);
                EXPECT_EQ(bytes[name], png ? 4 : 5);  // "knob" or "frame"
                if (c.flagByte) {
                    const bool listByte = std::string(c.name) == "CListObj";
                    // In the classes other than the list the byte packs two values: m_byFlag2 in
                    // the high four bits and the alpha mode in the low four, so 2 and 1 give 0x21.
                    // The list's byte is just 1 or 0.
                    EXPECT_EQ(bytes[middle + 12], listByte ? (png ? 1 : 0) : (png ? 0x21 : 0x20));
                }
            }
            auto back = Empty(c.name);
            LoadInto(*back, bytes);
            EXPECT_EQ(back->m_iBlock, 4);
            EXPECT_EQ(back->m_iPage, 201);
            EXPECT_EQ(back->m_bPng, png ? 1 : 0);
            EXPECT_EQ(back->GetBmpWidth(), png ? 2 : 3);
            // Storing the loaded object again has to give identical bytes, which also covers
            // stored fields that have no expectation of their own.
            EXPECT_EQ(Store(*back), bytes);
        }
    }
}

TEST_F(WidgetRecord, AlphaFlagsOfBmpRecordsByClass) {
    // The button forgets the alpha mode of a BMP picture; the animation and slider keep it.
    struct Case {
        const char* name;
        // The alpha mode expected after loading a record that was stored with mode 3.
        BYTE expected;
    } cases[] = {{"CButtonObj", 0}, {"CCartoonObj", 3}, {"CSliderObj", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = Empty(c.name);
        obj = nullptr;
        // The object to store comes from the table's factory, since one made by Empty has no
        // picture. It gets no owner item.
        for (const ClassCase& k : kClasses)
            if (std::string(k.name) == c.name)
                obj = k.make(CString(Bmp().c_str()), nullptr);
        obj->m_byAlphaMode = 3;
        auto back = Empty(c.name);
        LoadInto(*back, Store(*obj));
        EXPECT_EQ(back->m_byAlphaMode, c.expected);
    }
}

TEST_F(WidgetRecord, GridFieldsSurviveTheRecord) {
    FakeOwnerItem* item = NewOwnerItem(0, 0, 3, 2);
    CGridObj grid(CString(Bmp().c_str()), item, FALSE);
    grid.m_strGridName = "ID_GRID_7";
    grid.m_iGridValue1 = -5;
    grid.m_iGridValue2 = 123456;
    grid.m_bPicNote = 1;
    grid.m_iPicNoteX = 11;
    grid.m_iPicNoteY = 12;
    grid.m_strPicNote = CString(u8"说明");
    grid.m_clrNoteFont = RGB(1, 2, 3);
    grid.m_cNoteFontRow = 4;
    grid.m_cNoteFontCol = 5;
    grid.m_clrNoteBack = RGB(6, 7, 8);
    grid.m_cNoteBackRow = 9;
    grid.m_cNoteBackCol = 10;
    grid.m_strClickFunc = "frame_click(void)";
    grid.m_wGridMode = 2;
    const std::vector<BYTE> bytes = Store(grid);
    // The grid fields sit between the header and the pixel length.
    Bytes expected;
    // The order of these calls is the layout being tested. Strings carry a length byte in front,
    // and -5 is stored as its 32-bit two's complement, 0xFFFFFFFB.
    expected.str("ID_GRID_7").u32(static_cast<DWORD>(-5)).u32(123456).u32(1).u32(11).u32(12);
    // Text is stored in GBK, not UTF-8: two characters take two bytes each, hence the length 4.
    expected.u8(4).raw({0xCB, 0xB5, 0xC3, 0xF7});  // GBK
    expected.u32(RGB(1, 2, 3)).u8(4).u8(5).u32(RGB(6, 7, 8)).u8(9).u8(10).str("frame_click(void)");
    // Here the common part begins: pixel length, block, page and picture name, then the grid mode
    // as a 16-bit value. Block and page are taken from the object because the test leaves them as
    // constructed.
    expected.u32(24).u32(static_cast<DWORD>(grid.m_iBlock)).u32(static_cast<DWORD>(grid.m_iPage));
    expected.str("frame").u16(2);
    // Has to stop the test when the record is too short, because the next statement forms
    // iterators at 54 plus the expected size.
    ASSERT_GE(bytes.size(), 54 + expected.v.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 54, bytes.begin() + 54 + expected.v.size()),
              expected.v);
    CGridObj back;
    LoadInto(back, bytes);
    EXPECT_EQ(back.m_strGridName, "ID_GRID_7");
    EXPECT_EQ(back.m_iGridValue1, -5);
    EXPECT_EQ(back.m_iGridValue2, 123456);
    EXPECT_EQ(back.m_strPicNote, CString(u8"说明"));
    EXPECT_EQ(back.m_clrNoteBack, RGB(6, 7, 8));
    EXPECT_EQ(back.m_cNoteBackCol, 10);
    EXPECT_EQ(back.m_wGridMode, 2);
    EXPECT_EQ(Store(back), bytes);
}

// Each character that can't stand in an identifier becomes one underscore, so ");" turns into two,
// and a leading digit gets an underscore in front. The suffix "_click(void)" follows.
TEST_F(WidgetRecord, GridClickFunctionIsACIdentifier) {
    const std::pair<const char*, const char*> cases[] = {
        {"frame", "frame_click(void)"},
        {"my pic-1", "my_pic_1_click(void)"},
        {"3d", "_3d_click(void)"},
        {"a(b);c", "a_b__c_click(void)"},
    };
    for (const auto& [title, func] : cases) {
        CGridObj grid;
        grid.m_strBmpName = title;
        grid.MakeClickFunc();
        EXPECT_EQ(grid.m_strClickFunc, func) << title;
    }
}

// ---- old layouts --------------------------------------------------------------------------

namespace {

// A 2 x 1 24-bit head (stride 8) for hand-made old records.
Bytes OldHead(WORD version) {
    Bytes b;
    b.head(version, 0, 54, 24, 2, 1);
    return b;
}

}  // namespace

TEST_F(WidgetRecord, ButtonVersion4HandsItsItemFieldsOver) {
    Bytes b = OldHead(4);
    // The 16-bit -3 has to come back sign-extended as -3, not 65533. The name "next.pg" gets its
    // missing "s" on loading.
    b.u16(0x0105).u8(7).str("next.pg").str("two").u16(static_cast<WORD>(-3)).u16(4).u16(150);
    b.u8(1).u8(2).u8(3).str("btn").u8(9);
    // This version counts two bytes more than there are pixels: 10 becomes 8, and the two bytes
    // behind the pixels still have to be skipped. The two packed ints hold block and page in their
    // low bits (0x1A3 and 0x1FF) and an item value in their high 16.
    b.u32(10).u32((0x0011u << 16) | (5u << 10) | 0x1A3).u32((0x0022u << 16) | 0x1FF).str("pic");
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});     // 10 counted, 8 pixel bytes
    b.u8(0xEE).u8(0xEE);                 // the two counted bytes
    b.u32(3).str("tail").u16(0).u16(0);  // field (above 2: 0), string, two empty string arrays
    CButtonObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iPixelLen, 8);
    EXPECT_EQ(obj.m_iBlock, 0x1A3);
    EXPECT_EQ(obj.m_iPage, 0x1FF);
    EXPECT_EQ(obj.m_byAlphaMode, 0);  // a BMP picture
    EXPECT_EQ(obj.m_strBmpName, "pic");
    ASSERT_TRUE(obj.m_pLegacyItem);
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    EXPECT_EQ(f.Int(0), 0x0105);
    EXPECT_EQ(f.Str(2), "next.pgs");
    EXPECT_EQ(f.Int(4), -3);
    EXPECT_EQ(f.Int(6), 15);  // W / 10
    EXPECT_EQ(f.Str(10), "btn");
    EXPECT_EQ(f.Int(12), 0x11);  // A >> 16
    EXPECT_EQ(f.Int(13), 0x22);  // B >> 16
    EXPECT_EQ(f.Int(14), 0);
    EXPECT_EQ(f.Int(15), 1);  // tag below 0x2000
    EXPECT_EQ(f.Int(16), 0);  // 3 is above 2
    EXPECT_EQ(f.Str(17), "tail");
}

TEST_F(WidgetRecord, ButtonOtherVersionsCarryTheKeepAlphaFlag) {
    Bytes b = OldHead(3);
    // Fields that version 4 lacks come in between, so item positions shift: the page name moves
    // from 2 to 5, and the values taken from the packed ints move by five, from 14 to 19 for
    // example.
    b.u16(0x2004).u32(2).str("page").u32(1).u8(7).str("x.pgs").str("two").u16(1).u16(2);
    b.u16(250).u8(1).u8(2).u8(3).str("btn").u8(9).u32(1).u8(6);
    // The length 8 is exact in this version, with no extra bytes behind the pixels. The block, 5,
    // shares its int with 3 in bits 13 to 15 and 1 from bit 10.
    b.u32(8).u32((3u << 13) | (1u << 10) | 5).u32(6).str("pic");
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CButtonObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iBlock, 5);
    EXPECT_EQ(obj.m_iPage, 6);
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    EXPECT_EQ(f.Str(5), "x.pgs");  // already ".pgs"
    EXPECT_EQ(f.Int(9), 10);       // 250 / 10 is above 20
    EXPECT_EQ(f.Int(15), 1);       // keep-alpha flag
    EXPECT_EQ(f.Int(16), 6);       // page index
    EXPECT_EQ(f.Int(19), 3);       // (A >> 13) & 7
    EXPECT_EQ(f.Int(20), 0);       // tag 0x2004 is not below 0x2000
}

TEST_F(WidgetRecord, AnimationOldRecordsFixTheirTags) {
    // A referenced animation is remembered; a later copy above 0x2FFF takes its low bits.
    Bytes first = OldHead(1);
    // The tag 0x2007 is remembered beyond this object, so this record has to load before the
    // second one, whose tag 0x3000 then becomes 7, the low bits of 0x2007. The small tag 0x0042
    // passes unchanged.
    first.u32(0x2007).str("anim");
    for (int i = 0; i < 8; ++i)
        first.u32(i == 3 ? 125 : i);
    first.str("s").u32(1).u8(2).u8(3).u32(4).u8(5).u8(6).str("t");
    // Again 10 counted bytes for 8 pixels. The first packed int splits into alpha mode 2 (from bit
    // 10) and block 0x11; the mode stays although the picture is a BMP.
    first.u32(10).u32((2u << 10) | 0x11).u32(33).str("f0").u16(3);
    first.raw({1, 2, 3, 4, 5, 6, 7, 8}).u8(0).u8(0);
    CCartoonObj a;
    LoadInto(a, first.v);
    EXPECT_EQ(a.m_iPixelLen, 8);
    EXPECT_EQ(a.m_byAlphaMode, 2);
    EXPECT_EQ(a.m_iBlock, 0x11);
    EXPECT_EQ(a.m_iPage, 33);
    EXPECT_EQ(a.m_pLegacyItem->Int(0), 0x2007);
    EXPECT_EQ(a.m_pLegacyItem->Int(5), 12);  // the fourth int divided by 10

    Bytes second = OldHead(0);
    second.u16(0x3000).u32(1).str("p").u32(1).str("anim2");
    for (int i = 0; i < 8; ++i)
        second.u32(0);
    second.str("s").u32(1).u8(2).u8(3).u32(4).u8(5).u8(6).str("t").str("u").u8(4).str("v");
    // Version 0 counts the 8 pixel bytes exactly, so none follow them.
    second.u32(8).u32(0x12).u32(34).str("f1").u16(3);
    second.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CCartoonObj b;
    LoadInto(b, second.v);
    EXPECT_EQ(b.m_pLegacyItem->Int(0), 0x0007);
    EXPECT_EQ(b.m_iPage, 34);
    EXPECT_EQ(CCartoonObj::FixLoadedTag(0x0042), 0x0042);
}

TEST_F(WidgetRecord, SliderOldRecordCarriesRoleAndAlphaMode) {
    Bytes b = OldHead(1);
    b.u16(0x0003).u32(1).str("p").u32(1).str("sl").u32(7).u16(2).u32(8).u32(9).str("a").str("b");
    b.u32(10).u8(3);
    // Block and page are plain ints here, with nothing packed above them, and the length is exact.
    b.u32(8).u32(2).u32(40).str("knob").u8(1).u8(2).u32(3).u8(1).u16(5);
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CSliderObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iBlock, 2);
    EXPECT_EQ(obj.m_iPage, 40);
    EXPECT_EQ(obj.m_byAlphaMode, 1);
    EXPECT_EQ(obj.m_pLegacyItem->Int(6), 2);   // picture role
    EXPECT_EQ(obj.m_pLegacyItem->Int(16), 5);  // record version
}

TEST_F(WidgetRecord, BarRecordOfAnOldPage) {
    // Version 2 is also what current bar records carry, so the version alone doesn't select the
    // old layout; this load context does. It has to stay alive until LoadInto returns.
    CItemLoadScope oldPage(nullptr, FALSE);
    Bytes b = OldHead(2);
    b.u32(1).u8(2).str("bar").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(11);
    // The first packed int is the block in the low 8 bits and 0xABCD above them. The second has
    // the page in the low 9 bits, then two 8-bit values from bits 9 and 17 and a 7-bit one from
    // bit 25.
    b.u32(10).u32(0x00ABCD00u | 0x12).u32((0x15u << 25) | (0x66u << 17) | (0x77u << 9) | 0x34);
    b.str("bg").u8(2);
    for (int s = 0; s < 2; ++s)
        b.u16(1).u16(2).u16(3).u16(4).u32(5).u8(6).u8(7);
    b.u16(99);
    b.raw({1, 2, 3, 4, 5, 6, 7, 8}).u8(0xEE).u8(0xEE);
    CBarObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iPixelLen, 8);
    EXPECT_EQ(obj.m_iBlock, 0x12);
    EXPECT_EQ(obj.m_iPage, 0x34);
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    EXPECT_EQ(f.Int(10), 11);
    EXPECT_EQ(f.Int(11), 0xABCD);
    EXPECT_EQ(f.Int(12), 0x77);
    EXPECT_EQ(f.Int(13), 0x66);
    EXPECT_EQ(f.Int(14), 0x15);
    EXPECT_EQ(f.Int(15), 2);
    // Looked up from the end, because the number of fields before it depends on the section count.
    EXPECT_EQ(f.Int(f.Count() - 1), 99);
}

TEST_F(WidgetRecord, OldBarPixelLengthsOfTwoOrLessStay) {
    CItemLoadScope oldPage(nullptr, FALSE);
    Bytes b;
    b.head(2, 0, 54, 24, 0, 0);
    b.u32(1).u8(2).str("").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(11);
    // Taking two off a length of 2 would leave 0, and the loader would stop two bytes early. The
    // length stays 2, and the two extra bytes are skipped as well. The trailer check in LoadInto
    // is what decides this test.
    b.u32(2).u32(0).u32(0).str("bg").u8(0).u16(0);
    b.raw({1, 2}).u8(0xEE).u8(0xEE);
    CBarObj obj;
    LoadInto(obj, b.v);
}

TEST_F(WidgetRecord, DialOldRecord) {
    Bytes b = OldHead(1);
    b.u32(1).u8(2).str("dial").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(3);
    // Each packed int has its number in the low 10 bits and an item value above. Block 0x101
    // doesn't fit in 8 bits, so a narrower mask would show as 1.
    b.u32(8).u32((0xBu << 10) | 0x101).u32((0x5u << 10) | 0x0FF).str("face").u16(2);
    b.u16(1).u16(2).u16(3).u16(4);
    b.str("g").u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u32(8).u8(9).u8(10).u16(11);
    b.u16(12).u32(13).u8(14).u8(15).u16(16).u16(6);
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CDialObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iBlock, 0x101);
    EXPECT_EQ(obj.m_iPage, 0xFF);
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    EXPECT_EQ(f.Int(10), 3);  // page index
    EXPECT_EQ(f.Int(11), 0xB);
    EXPECT_EQ(f.Int(12), 0x5);
    EXPECT_EQ(f.Int(13), 2);
    EXPECT_EQ(f.Int(f.Count() - 1), 6);
}

TEST_F(WidgetRecord, TableOldRecordFillsTheFields) {
    Bytes b = OldHead(1);
    b.u16(1).str("s").str("tbl");
    for (int i = 0; i < 3; ++i)
        b.u32(4).u8(5).u8(6);
    b.u16(7).u16(8).u16(9).u16(10).u8(2);
    // This word, 0x242, fills three item fields: 0x42 at 17, 0 at 18 and bit 9 as 1 at 19.
    b.u16((1u << 9) | 0x42).u16(3);
    b.u32(8).u32(1).u32(2).str("grid").u16(2);
    // Each table field takes four item places: its name, its two numbers and an added 0. The
    // second name is therefore at 22 + 4 = 26.
    b.str("f1").u16(11).u16(12).str("f2").u16(21).u16(22);
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CTableObj obj;
    LoadInto(obj, b.v);
    EXPECT_EQ(obj.m_iBlock, 1);
    EXPECT_EQ(obj.m_iPage, 2);
    EXPECT_EQ(obj.m_strBmpName, "grid");
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    EXPECT_EQ(f.Int(0), 1);  // picture-off switch
    EXPECT_EQ(f.Str(2), "tbl");
    EXPECT_EQ(f.Int(16), 2);  // page index
    EXPECT_EQ(f.Int(17), 0x42);
    EXPECT_EQ(f.Int(18), 0);
    EXPECT_EQ(f.Int(19), 1);
    EXPECT_EQ(f.Int(21), 2);  // field count
    EXPECT_EQ(f.Str(22), "f1");
    EXPECT_EQ(f.Int(24), 12);
    EXPECT_EQ(f.Int(25), 0);
    EXPECT_EQ(f.Str(26), "f2");
}

// ---- damaged records ------------------------------------------------------------------------

TEST_F(WidgetRecord, RecordsCutShortAreRefused) {
    for (const ClassCase& c : kClasses) {
        for (bool png : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (png ? " png" : " bmp"));
            auto obj = c.make(CString((png ? Png() : Bmp()).c_str()), nullptr);
            const std::vector<BYTE> bytes = Store(*obj);
            // Cuts the record at each length from 0 to one byte short of whole. Serialize is
            // called directly because LoadInto would append its trailer, and those bytes could
            // stand in for the missing ones. Each cut gets a new object, so nothing from a failed
            // load carries over.
            for (size_t n = 0; n < bytes.size(); ++n) {
                CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.begin() + n));
                CArchive ar(&file, CArchive::load);
                auto back = Empty(c.name);
                EXPECT_THROW(back->Serialize(ar), CArchiveException) << n;
            }
        }
    }
}

TEST_F(WidgetRecord, OldCountsAboveWhatTheItemHoldsAreRefused) {
    Bytes bar = OldHead(2);
    bar.u32(1).u8(2).str("").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(11);
    // The bar record really holds the 13 sections it counts and the bytes after them, so the
    // refusal comes from the count, not from running out of data.
    bar.u32(0).u32(0).u32(0).str("").u8(13);
    for (int s = 0; s < 13; ++s)
        bar.u16(1).u16(2).u16(3).u16(4).u32(5).u8(6).u8(7);
    bar.u16(0).u8(0).u8(0);
    {
        // The braces end the old-page context before the dial and the table are loaded.
        CItemLoadScope oldPage(nullptr, FALSE);
        CBarObj obj;
        EXPECT_THROW(LoadInto(obj, bar.v), CArchiveException);
    }
    Bytes dial = OldHead(1);
    dial.u32(1).u8(2).str("").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(3);
    dial.u32(0).u32(0).u32(0).str("").u16(21);
    for (int i = 0; i < 21; ++i)
        dial.u16(1).u16(2);
    CDialObj d;
    EXPECT_THROW(LoadInto(d, dial.v), CArchiveException);
    Bytes table = OldHead(1);
    table.u16(1).str("").str("");
    for (int i = 0; i < 3; ++i)
        table.u32(4).u8(5).u8(6);
    // With pixel length 0, the 21 counted fields are the last thing in the table record.
    table.u16(7).u16(8).u16(9).u16(10).u8(2).u16(0).u16(3).u32(0).u32(0).u32(0).str("").u16(21);
    for (int i = 0; i < 21; ++i)
        table.str("f").u16(1).u16(2);
    CTableObj t;
    EXPECT_THROW(LoadInto(t, table.v), CArchiveException);
}
