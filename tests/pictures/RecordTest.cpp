// The stored picture record of the bitmap object: current and older layouts.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "pictures/BmpObj.h"
#include "pictures/PictureClasses.h"
#include "platform/core/File.h"
#include "tests/pictures/PictureTestSupport.h"
#include "tests/pictures/RecordBytes.h"

namespace {

// Works on whole records in memory, so that a test can compare a stored record byte for byte,
// change it at a known offset or build one by hand and then read it.
class Record : public PictureTest {
protected:
    static std::vector<BYTE> Store(CBmpObj& obj) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            obj.Serialize(ar);
            // Closing flushes what the archive still buffers; the file's bytes are complete only
            // after that.
            ar.Close();
        }
        return file.Data();
    }
    // Reads a record followed by the int 0x1234ABCD, which must come next.
    static std::unique_ptr<CBmpObj> Load(const std::vector<BYTE>& bytes, bool trailer = true) {
        // The copy leaves the caller's bytes alone while the trailer is appended.
        std::vector<BYTE> data = bytes;
        if (trailer)
            data.insert(data.end(), {0xCD, 0xAB, 0x34, 0x12});
        CMemFile file(data);
        CArchive ar(&file, CArchive::load);
        auto obj = std::make_unique<CBmpObj>();
        obj->Serialize(ar);
        if (trailer) {
            int next = 0;
            // One byte too many or too few taken by Serialize shifts this int, so the check proves
            // that the record was consumed exactly.
            ar >> next;
            EXPECT_EQ(next, 0x1234ABCD);
        }
        return obj;
    }
    std::unique_ptr<CBmpObj> FromFile(const std::string& path) {
        // There is no owner item, so what these tests store comes from the picture and the members
        // they set.
        return std::make_unique<CBmpObj>(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    }
};

}  // namespace

// Pins the offsets of the current layout: 54 bytes of headers, then length, block and page as
// 32-bit values, a flag byte, the name with its length byte, and the pixels.
TEST_F(Record, A24BitPictureRoundTrips) {
    auto obj = FromFile(WriteFixture(
        "photo.bmp", Bmp24(100, 50, [](int x, int y) { return RGB(x, y, x + y); }).Bytes()));
    obj->m_iBlock = 3;
    obj->m_iPage = 77;
    const std::vector<BYTE> bytes = Store(*obj);
    EXPECT_EQ(Le16(bytes, 0), 0x4D42);
    // A row is 100 * 3 = 300 bytes, already a multiple of 4, so 50 rows make 15000 with no
    // padding.
    EXPECT_EQ(Le32(bytes, 2), 54u + 15000);
    EXPECT_EQ(Le16(bytes, 6), 2);  // version
    EXPECT_EQ(Le16(bytes, 8), 0);
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le16(bytes, 14), 24);      // biBitCount
    EXPECT_EQ(Le32(bytes, 28), 50u);     // biHeight
    EXPECT_EQ(Le32(bytes, 34), 40u);     // biSize
    EXPECT_EQ(Le32(bytes, 42), 100u);    // biWidth
    EXPECT_EQ(Le32(bytes, 54), 15000u);  // m_iPixelLen
    EXPECT_EQ(Le32(bytes, 58), 3u);      // m_iBlock
    EXPECT_EQ(Le32(bytes, 62), 77u);     // m_iPage
    EXPECT_EQ(bytes[66], 0);             // flags
    EXPECT_EQ(bytes[67], 5);             // name length
    EXPECT_EQ(bytes.size(), 67u + 1 + 5 + 15000);
    auto back = Load(bytes);
    EXPECT_EQ(back->m_iBlock, 3);
    EXPECT_EQ(back->m_iPage, 77);
    EXPECT_EQ(back->m_strBmpName, "photo");
    EXPECT_FALSE(back->m_bPng);
    // Storing the loaded object again must give the same bytes, which also covers the members not
    // compared one by one.
    EXPECT_EQ(Store(*back), bytes);
}

TEST_F(Record, An8BitPictureStoresItsColourTable) {
    BmpFixture b;
    b.bitCount = 8;
    b.width = 3;
    b.height = 2;
    for (int i = 0; i < 256; ++i)
        b.colours.push_back({static_cast<BYTE>(i), 1, 2, 0});
    b.rows = {{1, 2, 3}, {4, 5, 6}};
    auto obj = FromFile(WriteFixture("i.bmp", b.Bytes()));
    const std::vector<BYTE> bytes = Store(*obj);
    // The pixel offset includes the table: 54 + 256 * 4 = 1078.
    EXPECT_EQ(Le32(bytes, 10), 1078u);
    EXPECT_EQ(Le32(bytes, 2), 1078u + 8);  // two rows of 4 bytes
    const size_t table = 67 + 1 + 1;       // after the name "i"
    // Entries are 4 bytes each with the running value first, so entry 200 starts at 69 + 800 =
    // 869.
    EXPECT_EQ(bytes[table + 4 * 200], 200);
    EXPECT_EQ(bytes[table + 4 * 200 + 1], 1);
    EXPECT_EQ(bytes.size(), table + 1024 + 8);
    auto back = Load(bytes);
    EXPECT_EQ(Store(*back), bytes);
}

// A PNG picture is stored as decoded 32-bit pixels, not as the file's bytes: 3 * 2 * 4 = 24.
TEST_F(Record, APngPictureRoundTrips) {
    auto obj = FromFile(WritePng(
        "alpha.png", 3, 2, [](int x, int y) { return qRgba(x * 50, y * 60, 70, 40 * x + y); }));
    obj->m_byAlphaMode = 1;
    obj->m_byFlag2 = 2;
    obj->m_iBgMode = 1;
    const std::vector<BYTE> bytes = Store(*obj);
    // Unlike the 24-bit record, the size field leaves the pixel bytes out and stays at the 54
    // header bytes.
    EXPECT_EQ(Le32(bytes, 2), 54u);
    // The value 80 in the second reserved word marks the PNG kind; the hand-made PNG records below
    // set it too.
    EXPECT_EQ(Le16(bytes, 8), 80);
    EXPECT_EQ(Le16(bytes, 14), 32);
    EXPECT_EQ(Le32(bytes, 38), 12u);  // biSizeImage: the row stride
    EXPECT_EQ(Le32(bytes, 54), 24u);
    // m_byFlag2 sits in bits 4 and 5: 2 gives 0x20 here, and 3 gives 0x30 in the next test, where
    // the byte is 0x71. The other two modes, both 1, make up the remaining 0x41.
    EXPECT_EQ(bytes[66], 0x61);
    EXPECT_EQ(bytes.size(), 67u + 1 + 5 + 24);
    auto back = Load(bytes);
    EXPECT_TRUE(back->m_bPng);
    // Stops the test here, because the next line goes through the pointer.
    ASSERT_NE(back->m_pPngBitmap, nullptr);
    EXPECT_EQ(back->m_pPngBitmap->GetWidth(), 3u);
    EXPECT_EQ(back->m_byAlphaMode, 1);
    EXPECT_EQ(back->m_byFlag2, 2);
    EXPECT_EQ(back->m_iBgMode, 1);
    EXPECT_EQ(Store(*back), bytes);
}

TEST_F(Record, ABmpPictureDropsAlphaFlagsOnReading) {
    auto obj = FromFile(WriteFixture("b.bmp", Bmp24(2, 2, [](int, int) { return 0; }).Bytes()));
    obj->m_byAlphaMode = 1;
    obj->m_byFlag2 = 3;
    obj->m_iBgMode = 1;
    const std::vector<BYTE> bytes = Store(*obj);
    // The writer stores the alpha values even for a BMP; it is the reader that clears them, so the
    // two sides differ on purpose in this test.
    EXPECT_EQ(bytes[66], 0x71);
    auto back = Load(bytes);
    EXPECT_EQ(back->m_byAlphaMode, 0);
    EXPECT_EQ(back->m_byFlag2, 0);
    EXPECT_EQ(back->m_iBgMode, 1);  // the background mode stays
}

TEST_F(Record, ThroughTheObjectWriterUnderItsClassName) {
    // Reading through the archive operator creates the object from the class name in the stream,
    // so the classes have to be registered first.
    RegisterPictureClasses();
    auto obj = FromFile(WriteFixture("n.bmp", Bmp24(2, 1, [](int, int) { return 5; }).Bytes()));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << obj.get();
        ar.Close();
    }
    const std::vector<BYTE>& bytes = file.Data();
    // 0xFFFF announces a class that the stream has not named before; the schema, the name length
    // and the name's 7 characters follow, so the name ends before byte 13.
    EXPECT_EQ(Le16(bytes, 0), 0xFFFF);
    EXPECT_EQ(Le16(bytes, 2), 1);  // schema
    EXPECT_EQ(Le16(bytes, 4), 7);
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 13), "CBmpObj");
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CBmpObj* read = nullptr;
    ar >> read;
    // The archive hands over a new object that the caller must delete; taking ownership before the
    // assertion frees it on an early return too.
    const std::unique_ptr<CBmpObj> owned(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strBmpName, "n");
    EXPECT_EQ(read->GetBmpWidth(), 2);
}

TEST_F(Record, Version1RecordsHandTheItemItsName) {
    // A 2 x 1 picture of 24 bits (8 bytes a row) whose length counted two more bytes.
    const std::vector<BYTE> pixels = {1, 2, 3, 4, 5, 6, 0, 0};
    // Version 1 has no flag byte: the name follows the page directly. The announced length is 10
    // but the image needs 8, so the two 0xEE bytes must be skipped, or the first would be taken
    // for the length of the item's name.
    const Bytes rec = Bytes()
                          .head(1, 0, 54, 24, 2, 1)
                          .u32(10)
                          .u32(9)
                          .u32(200)
                          .str("old")
                          .raw(pixels)
                          .u8(0xEE)
                          .u8(0xEE)
                          .str("ID_BMP_7");
    auto obj = Load(rec.v);
    EXPECT_EQ(obj->m_iBlock, 9);
    EXPECT_EQ(obj->m_iPage, 200);
    EXPECT_EQ(obj->m_strBmpName, "old");
    EXPECT_EQ(obj->m_iPixelLen, 8);
    EXPECT_EQ(obj->m_pBits[3], 4);
    ASSERT_NE(obj->m_pLegacyItem, nullptr);
    EXPECT_EQ(obj->m_pLegacyItem->version, 1);
    EXPECT_EQ(obj->m_pLegacyItem->strName, "ID_BMP_7");
    // Written again it is a current record.
    const std::vector<BYTE> current = Store(*obj);
    // The rewritten record carries the corrected length, 8 instead of 10, and the item's name is
    // gone, which is why the second load finds no legacy fields.
    EXPECT_EQ(Le16(current, 6), 2);
    EXPECT_EQ(Le32(current, 54), 8u);
    auto again = Load(current);
    EXPECT_EQ(again->m_pLegacyItem, nullptr);
    EXPECT_EQ(again->m_iPage, 200);
}

TEST_F(Record, Version0RecordsUnpackTheirPlaceAndItemFields) {
    // A PNG picture keeps the alpha mode packed into the block word.
    const DWORD a = 0x1A5 | (1u << 10) | (9u << 18);
    const DWORD b = 0x0123 | (1u << 20);
    // Item fields come first here, then the pixel length and the two packed words, then the
    // picture's name and its pixels. Block 0x1A5 and page 0x123 need more than 8 bits, so a mask
    // of one byte would fail. Bit 10 of the first word is the alpha mode and the value from bit 18
    // up is 9; bit 20 of the second is bCtrl.
    const Bytes rec = Bytes()
                          .head(0, 80, 54, 32, 1, 1, 0, 4)
                          .u16(0x2005)
                          .u32(3)
                          .str("main.pgs")
                          .u32(1)
                          .str("ID_BMP_1")
                          .u8(4)
                          .u32(4)
                          .u32(a)
                          .u32(b)
                          .str("pic")
                          .raw({10, 20, 30, 40});
    auto obj = Load(rec.v);
    EXPECT_TRUE(obj->m_bPng);
    EXPECT_EQ(obj->m_iBlock, 0x1A5);
    EXPECT_EQ(obj->m_iPage, 0x123);
    EXPECT_EQ(obj->m_byAlphaMode, 1);
    EXPECT_EQ(obj->m_byFlag2, 0);
    EXPECT_EQ(obj->m_iBgMode, 0);
    EXPECT_EQ(obj->m_pBits[3], 40);
    // The fields of an old item are kept apart from the picture in their own structure, for the
    // item to pick up.
    ASSERT_NE(obj->m_pLegacyItem, nullptr);
    const CBmpLegacyItemFields& f = *obj->m_pLegacyItem;
    EXPECT_EQ(f.version, 0);
    EXPECT_EQ(f.wSeqTag, 0x2005);
    EXPECT_EQ(f.iPageBgIndex, 3);
    EXPECT_EQ(f.strPageName, "main.pgs");
    EXPECT_EQ(f.bShow, 1);
    EXPECT_EQ(f.strName, "ID_BMP_1");
    EXPECT_EQ(f.cPageIndex, 4);
    EXPECT_EQ(f.iFieldAfterTag, 9);
    EXPECT_EQ(f.bCtrl, 1);
}

TEST_F(Record, PixelLengthsThatDifferFromTheImage) {
    // Width x 3 bytes a row, as old writers counted: the padding is missing. The rest of the
    // image stays zero and the length becomes the image's.
    const Bytes shorter = Bytes()
                              .head(2, 0, 54, 24, 2, 2)
                              .u32(12)
                              .u32(0)
                              .u32(0)
                              .u8(0)
                              .str("s")
                              .raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    auto obj = Load(shorter.v);
    ASSERT_NE(obj->GetPicture(), nullptr);
    // 2 * 3 = 6 bytes pad to 8, and two rows make 16. The 12 stored bytes are copied in one piece,
    // so index 11 holds the last and 12 is the first zero.
    EXPECT_EQ(obj->m_iPixelLen, 16);
    EXPECT_EQ(obj->m_pBits[11], 12);
    EXPECT_EQ(obj->m_pBits[12], 0);
    // Longer: the extra bytes are read past.
    std::vector<BYTE> extra(20, 7);
    const Bytes longer =
        Bytes().head(2, 0, 54, 24, 2, 2).u32(20).u32(0).u32(0).u8(0).str("l").raw(extra);
    // Four of the 20 bytes are surplus; the trailer check inside Load shows that they were
    // consumed.
    auto obj2 = Load(longer.v);
    EXPECT_EQ(obj2->m_iPixelLen, 16);
    // Far fewer bytes than the picture needs: a damaged record, whatever it announces.
    const Bytes huge = Bytes()
                           .head(2, 0, 54, 24, 30000, 2000)
                           .u32(4)
                           .u32(0)
                           .u32(0)
                           .u8(0)
                           .str("h")
                           .raw({1, 2, 3, 4});
    // The image would need 90000 * 2000 = 180,000,000 bytes against 4 stored.
    EXPECT_THROW(Load(huge.v), CArchiveException);
    // A PNG picture gets no such filling up: it needs 2 * 8 = 16 bytes, and 15 are refused.
    const Bytes png = Bytes()
                          .head(2, 80, 54, 32, 2, 2, 0, 8)
                          .u32(15)
                          .u32(0)
                          .u32(0)
                          .u8(0)
                          .str("p")
                          .raw(std::vector<BYTE>(15, 1));
    EXPECT_THROW(Load(png.v), CArchiveException);
}

// Headers like these are no archive error: the object ends up empty, but its colour table and
// pixels are still read past, so that whatever follows in the archive is found.
TEST_F(Record, PicturesNoBitmapCanHoldAreDroppedInStep) {
    struct Case {
        const char* name;
        WORD bits;
        int width, height;
        DWORD compression;
    };
    const Case cases[] = {{"run-length coded", 8, 2, 2, 1},
                          {"width 0", 24, 0, 2, 0},
                          {"negative width", 24, -2, 2, 0},
                          {"height 0", 24, 2, 0, 0},
                          {"2 bits per pixel", 2, 2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes rec = Bytes().head(2, 0, 54, c.bits, c.width, c.height, c.compression);
        // After the head come 6 pixel bytes announced, block 1, page 2, no flags and the name.
        rec.u32(6).u32(1).u32(2).u8(0).str("x");
        if (c.bits == 8)
            rec.raw(std::vector<BYTE>(1024, 0));
        rec.raw({1, 2, 3, 4, 5, 6});
        auto obj = Load(rec.v);
        EXPECT_EQ(obj->GetPicture(), nullptr);
        EXPECT_EQ(obj->m_pBmpInfo, nullptr);
        EXPECT_EQ(obj->m_iPixelLen, 0);
        // Written again: an empty record that reads back the same way.
        const std::vector<BYTE> again = Store(*obj);
        // Load also checks the trailer, so the empty record has to be complete in itself.
        auto back = Load(again);
        EXPECT_EQ(back->GetPicture(), nullptr);
        EXPECT_EQ(Store(*back), again);
    }
}

TEST_F(Record, DamagedRecordsRaiseTheArchiveError) {
    auto obj = FromFile(WriteFixture("d.bmp", Bmp24(3, 3, [](int x, int) { return x; }).Bytes()));
    const std::vector<BYTE> good = Store(*obj);
    // Each shorter length is tried, from nothing at all to one byte missing.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + n);
        // No trailer here: its four bytes would stand in for the ones cut off and let a short
        // record pass.
        EXPECT_THROW(Load(cut, false), CArchiveException) << n;
    }
    std::vector<BYTE> negative = good;
    // The length is stored low byte first, so its top byte is at 54 + 3. The 3 x 3 picture has 36
    // pixel bytes, which turns 0x00000024 into 0x80000024.
    negative[54 + 3] = 0x80;  // m_iPixelLen below 0
    EXPECT_THROW(Load(negative, false), CArchiveException);
    std::vector<BYTE> huge = good;
    // 0x7F000024 is positive but about 2 GB, so it must be checked against the bytes left.
    huge[54 + 3] = 0x7F;  // more pixel bytes than the archive holds
    EXPECT_THROW(Load(huge, false), CArchiveException);
}
