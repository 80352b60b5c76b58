// Stored records of the bitmap item: golden bytes of both layouts, the packed fields, the object
// that follows an owning item, what loading does to the pool and the application's counters.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "tests/widgets/BitmapTestSupport.h"

using namespace bmptest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

using BitmapRecordTest = BitmapItemTest;

// A bitmap that shares another's picture, with every stored field set.
CItemBmp SharingBitmap() {
    CItemBmp item;
    item.m_ptTopLeft = CPoint(10, 20);
    item.m_ptBottomRight = CPoint(110, 70);
    item.m_SeqTag = 0x0123;
    item.m_iPageBgIndex = 5;
    item.m_bTouch = 3;
    item.m_strPageName = "P.pgs";
    item.m_bShow = 0;
    item.m_cPageIndex = 4;
    item.m_bLangSwitch = 1;
    item.m_bCtrl = 1;
    item.iRefBmpIndex = pictureitem::kSharedRef;
    item.m_iBmpIndex = 2;
    item.m_iSharedKey = 2;  // its source is stored under the index of its picture
    item.m_iAddr = 5;
    item.m_iAddrBytes = 300;
    item.m_iAddrBit = 6;
    item.m_strName = "ID_BMP1_12";
    item.m_wRecordVersion = 9;
    return item;
}

// Values 1 to 15 of the current layout for SharingBitmap with the given iRefBmpIndex and
// m_iBmpIndex.
Rec SharingHead(int nRef, int nIndex) {
    Rec r;
    r.Pt(10, 20).Pt(110, 70).U16(0x0123).I32(0x00030005).Str("P.pgs").I32(0).U8(4).I32(1).I32(1);
    r.U16(nRef).I32(nIndex).I32(0x0500012C).I32(6).Str("ID_BMP1_12").U16(9);
    return r;
}

TEST_F(BitmapRecordTest, ASharingBitmapStoresTheFifteenValuesOnlyAndReadsThemBack) {
    CItemBmp item = SharingBitmap();
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, SharingHead(0x2FFF, 2).bytes());

    CZarnDoc* pPage = NewPage("load");
    theApp.m_wItemSeq = 1;
    std::unique_ptr<CItemBmp> back;
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemBmp>(bytes);
    }
    ASSERT_NE(back, nullptr);  // the archive was used up: no object followed
    EXPECT_EQ(back->m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(back->m_ptBottomRight, CPoint(110, 70));
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 110, 70));
    EXPECT_EQ(back->m_SeqTag, 0x0123);
    EXPECT_EQ(back->m_iPageBgIndex, 5);
    EXPECT_EQ(back->m_bTouch, 3);
    EXPECT_EQ(back->m_strPageName, "P.pgs");
    EXPECT_EQ(back->m_bShow, 0);
    EXPECT_EQ(back->m_cPageIndex, 4);
    EXPECT_EQ(back->m_bLangSwitch, 1);
    EXPECT_EQ(back->m_bCtrl, 1);
    EXPECT_EQ(back->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(back->m_iBmpIndex, 2);
    EXPECT_EQ(back->m_iAddr, 5);
    EXPECT_EQ(back->m_iAddrBytes, 300);
    EXPECT_EQ(back->m_iAddrBit, 6);
    EXPECT_EQ(back->m_strName, "ID_BMP1_12");
    EXPECT_EQ(back->m_wRecordVersion, 9);
    EXPECT_EQ(back->m_bSelected, 0);
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_nItemType, 16);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
    EXPECT_EQ(theApp.m_wItemSeq, 0x0123);
}

TEST_F(BitmapRecordTest, PackedFieldsKeepTheirStoredBits) {
    struct Case {
        int touch, pageBg, addr, addrBytes;
        DWORD packedTouch, packedAddr;
        int readTouch, readPageBg, readAddr, readAddrBytes;
    };
    const Case cases[] = {
        {3, 5, 5, 300, 0x00030005, 0x0500012C, 3, 5, 5, 300},
        {0, 0, 200, 5000, 0x00000000, 0xC8000388, 0, 0, 72, 904},
        {0x13, 0x12345, 1, 0xFFF, 0x00132345, 0x01000FFF, 3, 0x2345, 1, 0xFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addr);
        CItemBmp item = SharingBitmap();
        item.m_bTouch = c.touch;
        item.m_iPageBgIndex = c.pageBg;
        item.m_iAddr = c.addr;
        item.m_iAddrBytes = c.addrBytes;
        const Bytes bytes = StoreRecord(item);
        const auto at = [&](size_t off) {
            return static_cast<DWORD>(bytes[off] | bytes[off + 1] << 8 | bytes[off + 2] << 16 |
                                      static_cast<DWORD>(bytes[off + 3]) << 24);
        };
        // Value 4 follows the corners and the tag; value 12 follows the two indices.
        EXPECT_EQ(at(18), c.packedTouch);
        const size_t addrOff = 18 + 4 + 6 + 4 + 1 + 4 + 4 + 2 + 4;
        EXPECT_EQ(at(addrOff), c.packedAddr);
        std::unique_ptr<CItemBmp> back = LoadRecord<CItemBmp>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_bTouch, c.readTouch);
        EXPECT_EQ(back->m_iPageBgIndex, c.readPageBg);
        EXPECT_EQ(back->m_iAddr, c.readAddr);
        EXPECT_EQ(back->m_iAddrBytes, c.readAddrBytes);
    }
}

TEST_F(BitmapRecordTest, AnOwningBitmapStoresItsPictureObjectAfterTheFifteenValues) {
    theApp.m_iNextBlock = 3;
    theApp.m_iNextPage = 7;
    CItemBmp* pItem = NewBitmap(10, 20, SolidBmp("a.bmp", 6, 4));
    ASSERT_EQ(pItem->m_iBmpIndex, 0);
    const Bytes bytes = StoreRecord(*pItem);
    // Head: 16 + 2 + 4 + 1 + 4 + 1 + 4 + 4 + 2 + 4 + 4 + 4 + (1 + name) + 2.
    const size_t head = 52 + 1 + static_cast<size_t>(pItem->m_strName.GetLength());
    ASSERT_GT(bytes.size(), head + 13);
    const Bytes tag(bytes.begin() + head, bytes.begin() + head + 13);
    EXPECT_EQ(tag, (Bytes{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'C', 'B', 'm', 'p', 'O', 'b', 'j'}));

    // Read back with two entries in the pool already: the picture moves to index 2.
    theApp.m_bmpObjArray.Add(new CBmpObj());
    theApp.m_bmpObjArray.Add(new CBmpObj());
    theApp.m_iMaxFlashPos = 0;
    theApp.m_iMaxFlashPages = 0;
    theApp.m_bPoolIndexMoved = 0;
    std::unique_ptr<CItemBmp> back = LoadRecord<CItemBmp>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, 3);
    EXPECT_EQ(back->iRefBmpIndex, 0);  // the index it was stored with
    EXPECT_EQ(theApp.m_bPoolIndexMoved, 1);
    CBmpObj* pObj = ObjectOf(*back);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_pOwnerItem, back.get());
    EXPECT_EQ(pObj->GetBmpWidth(), 6);
    EXPECT_EQ(pCurItemBmp, back.get());
    // The flash high-water mark takes the picture's place and page count.
    EXPECT_EQ(theApp.m_iMaxFlashPos, 3 * 1024 + 7);
    EXPECT_EQ(theApp.m_iMaxFlashPages, pObj->GetPageCount());

    // A picture below the mark leaves it alone.
    theApp.m_iMaxFlashPos = 5000;
    theApp.m_iMaxFlashPages = 9;
    std::unique_ptr<CItemBmp> again = LoadRecord<CItemBmp>(bytes);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_iBmpIndex, 4);
    EXPECT_EQ(theApp.m_iMaxFlashPos, 5000);
    EXPECT_EQ(theApp.m_iMaxFlashPages, 9);
}

TEST_F(BitmapRecordTest, APictureReadWithItsPageCountsItsFlashPagesForThatPage) {
    // 64 x 16 pixels: two 512-byte pages at a byte a pixel (the 8-colour 320 x 234 page too:
    // a bitmap's flash area keeps a byte a pixel there), four at the two bytes of the 14-colour
    // page. The item has no page yet while its picture is read; the page being read is the one
    // the high-water mark counts for.
    theApp.m_b16Bit = 0;
    theApp.m_iPageBytes = 512;
    const Bytes bytes = StoreRecord(*NewBitmap(0, 0, SolidBmp("s.bmp", 64, 16)));
    struct Case {
        CZarnDoc* pPage;
        int pages;
    } cases[] = {
        {Page(8, 320, 234), 2}, {Page(14, 480, 272), 4}, {Page(8, 480, 272), 2}, {nullptr, 2}};
    for (const Case& c : cases) {
        theApp.m_iMaxFlashPos = 0;
        theApp.m_iMaxFlashPages = 0;
        CItemLoadScope scope(c.pPage, TRUE);
        std::unique_ptr<CItemBmp> back = LoadRecord<CItemBmp>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(theApp.m_iMaxFlashPages, c.pages);
    }
}

TEST_F(BitmapRecordTest, AnOwnerWithoutPoolObjectStoresANullReferenceAndLoadsWithoutPicture) {
    CItemBmp item = SharingBitmap();
    item.iRefBmpIndex = 1;
    item.m_iBmpIndex = 9;  // no such entry
    // The owner is stored under its key, which its copies name, whatever its pool index.
    Bytes expected = SharingHead(1, 1).bytes();
    expected.push_back(0x00);  // the null object tag
    expected.push_back(0x00);
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, expected);

    CZarnDoc* pPage = NewPage("load");
    theApp.m_wItemSeq = 0;
    std::unique_ptr<CItemBmp> back;
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemBmp>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 110, 70));
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(theApp.m_wItemSeq, 0x0123);
    // Without a picture the tree line takes its short form.
    shapetest::RecordingTree tree;
    back->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text, "位图：左上角(10,20)，右下角(110,70)");
}

TEST_F(BitmapRecordTest, OldLayoutPacksBothIndicesAndRestoresTheDefaults) {
    // A sharing record: bits 16-30 hold 0x2FFF, so no object follows.
    const Bytes sharing = Rec().Pt(1, 2).Pt(31, 22).I32(0x2FFF0003).bytes();
    std::unique_ptr<CItemBmp> back;
    {
        CItemLoadScope scope(nullptr, FALSE);
        back = LoadRecord<CItemBmp>(sharing);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, 3);
    EXPECT_EQ(back->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(back->m_bShow, 1);
    EXPECT_EQ(back->m_iAddr, 1);
    EXPECT_EQ(back->m_iAddrBytes, 0);
    EXPECT_EQ(back->m_iAddrBit, 0);
    EXPECT_EQ(back->m_bLangSwitch, 0);
    EXPECT_EQ(back->m_bCtrl, 0);
    EXPECT_EQ(back->m_bTouch, 0);
    EXPECT_TRUE(back->m_strName.IsEmpty());
    EXPECT_EQ(back->m_rcDraw, CRect(1, 2, 31, 22));

    // An owning record: the object follows the packed int; bit 15 and bit 31 are dropped.
    CBmpObj obj(CString(SolidBmp("old.bmp", 5, 5).c_str()), static_cast<CItemBase*>(nullptr));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CPoint(4, 4) << CPoint(9, 9) << static_cast<int>(0x80058005u);
        ar.WriteObject(&obj);
        ar.Close();
    }
    std::unique_ptr<CItemBmp> owner;
    {
        CItemLoadScope scope(nullptr, FALSE);
        owner = LoadRecord<CItemBmp>(file.Data());
    }
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->iRefBmpIndex, 5);
    EXPECT_EQ(owner->m_iBmpIndex, 0);
    ASSERT_NE(ObjectOf(*owner), nullptr);
    EXPECT_EQ(ObjectOf(*owner)->GetBmpWidth(), 5);
    EXPECT_EQ(ObjectOf(*owner)->m_pOwnerItem, owner.get());
}

// The file and information header of an old picture record (a 1 x 1 PNG picture).
Rec OldPictureHead(int nVersion) {
    Rec r;
    r.U16(0x4D42).I32(0).U16(nVersion).U16(80).I32(54);
    r.U16(32).I32(0).I32(0).I32(0).I32(1).U16(1).I32(40).I32(4).I32(1).I32(0).I32(0);
    return r;
}

TEST_F(BitmapRecordTest, OldPictureRecordsHandTheirItemFieldsToTheBitmap) {
    // The bitmap's own values, then the class tag and a version-0 picture record that carries
    // the item's tag, page background index, page name, shown flag, name and page index, and
    // the touch value and upper-layer flag packed into its flash words.
    Rec r = SharingHead(0, 0);
    r.U16(0xFFFF).U16(1).U16(7);
    for (char c : std::string("CBmpObj"))
        r.U8(c);
    const Rec head = OldPictureHead(0);
    Bytes bytes = r.bytes();
    bytes.insert(bytes.end(), head.bytes().begin(), head.bytes().end());
    Rec tail;
    tail.U16(0x0456).I32(7).Str("pop.pgs").I32(1).Str("ID_BMP_OLD").U8(3);
    tail.I32(4).I32(static_cast<int>(2u | (5u << 18))).I32(static_cast<int>(9u | (1u << 16)));
    tail.Str("pic").U8(1).U8(2).U8(3).U8(4);
    bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());

    theApp.m_wItemSeq = 0;
    std::unique_ptr<CItemBmp> back = shapetest::LoadRecord<CItemBmp>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_SeqTag, 0x0456);
    EXPECT_EQ(back->m_iPageBgIndex, 7);
    EXPECT_EQ(back->m_strPageName, "pop.pgs");
    EXPECT_EQ(back->m_bShow, 1);
    EXPECT_EQ(back->m_strName, "ID_BMP_OLD");
    EXPECT_EQ(back->m_cPageIndex, 3);
    EXPECT_EQ(back->m_bTouch, 5);
    EXPECT_EQ(back->m_bCtrl, 1);
    EXPECT_EQ(theApp.m_wItemSeq, 0x0456);
    CBmpObj* pObj = ObjectOf(*back);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_iBlock, 2);
    EXPECT_EQ(pObj->m_iPage, 9);
    EXPECT_EQ(pObj->m_pLegacyItem, nullptr);
}

TEST_F(BitmapRecordTest, LoadedTagsRaiseTheItemSequenceBelow0x2FFF) {
    struct Case {
        WORD seqBefore;
        WORD tag;
        WORD seqAfter;
    };
    const Case cases[] = {
        {0x0010, 0x0123, 0x0123},  // raised
        {0x0200, 0x0123, 0x0200},  // never lowered
        {0x0010, 0x2123, 0x0123},  // a group head counts with its low 13 bits
        {0x0010, 0x2FFF, 0x0010},  // at the limit: nothing
        {0x0010, 0x3001, 0x0010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CItemBmp item = SharingBitmap();
        item.m_SeqTag = c.tag;
        theApp.m_wItemSeq = c.seqBefore;
        ASSERT_NE(LoadRecord<CItemBmp>(StoreRecord(item)), nullptr);
        EXPECT_EQ(theApp.m_wItemSeq, c.seqAfter);
    }
}

TEST_F(BitmapRecordTest, BitmapsAreReadBackByTheirClassName) {
    CItemBmp item = SharingBitmap();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&item);
        ar.Close();
    }
    const Bytes& bytes = file.Data();
    const Bytes tag(bytes.begin(), bytes.begin() + 14);
    EXPECT_EQ(tag,
              (Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00, 'C', 'I', 't', 'e', 'm', 'B', 'm', 'p'}));
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CObject> pRead(ar.ReadObject(RUNTIME_CLASS(CItemBase)));
    auto* pBmp = dynamic_cast<CItemBmp*>(pRead.get());
    ASSERT_NE(pBmp, nullptr);
    EXPECT_EQ(pBmp->m_strName, "ID_BMP1_12");
}

}  // namespace
