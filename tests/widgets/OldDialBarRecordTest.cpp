// Dials and bar charts of old pages: the record holds the corners and the pool index, and the
// old picture record behind it carries the item's settings, which the item takes over.

#include <gtest/gtest.h>

#include <string>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/BaseObj.h"
#include "tests/pictures/RecordBytes.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemDial.h"

namespace {

using OldDialBarRecordTest = widgettest::PictureWidgetTest;

// The item's part of an old record: its corners and pool index, then a new class tag.
::Bytes OldItemHead(const char* pszClass) {
    ::Bytes b;
    // Four corner values and the old pool index. After them 0xFFFF announces a class not yet seen
    // in the archive, followed by its schema number, the length of its name and the name's
    // characters without a closing zero.
    b.u32(4).u32(5).u32(64).u32(45).u32(3);
    b.u16(0xFFFF).u16(1).u16(static_cast<WORD>(std::string(pszClass).size()));
    for (const char* p = pszClass; *p; ++p)
        b.u8(static_cast<BYTE>(*p));
    return b;
}

template <class T>
std::unique_ptr<T> LoadOld(CZarnDoc* pPage, const ::Bytes& bytes) {
    // The scope object has to stay alive until LoadRecord returns, since the page is handed to the
    // loading code through it and not as an argument. The tests find that page again as the item's
    // m_pDoc.
    CItemLoadScope oldPage(pPage, FALSE);
    return shapetest::LoadRecord<T>(bytes.v);
}

TEST_F(OldDialBarRecordTest, AnOldDialTakesItsSettingsFromItsPictureRecord) {
    ::Bytes b = OldItemHead("CDialObj");
    b.head(1, 0, 54, 24, 2, 1);  // a 2 x 1 24-bit picture of an old version
    // The order is that of the checks below from m_iNeedleType to m_centerX. The centre is stored
    // y first: 40 is m_centerY and 34 is m_centerX.
    b.u32(1).u8(1).str("OLD_DIAL").u32(0x00112233).u8(5).u8(6).u16(30).u16(330).u16(40).u16(34);
    b.u8(3);
    // Two values share each packed number, split at bit 10. 0xB << 10 | 0x101 is 0x2D01: block
    // 0x101 below, isShowNed 0xB above. The next one, 0x8FF, holds page 0xFF and iDialBg_Choose 2.
    b.u32(8).u32((0xBu << 10) | 0x101).u32((0x2u << 10) | 0x0FF).str("face");
    // A count of 2, then one pair per entry: (-3, -1) and (3, 50). The second index of ceilArr
    // selects the entry and the first the half of the pair. The negative values check that the
    // 16-bit numbers are read as signed, 0xFFFD becoming -3.
    b.u16(2).u16(static_cast<WORD>(-3)).u16(static_cast<WORD>(-1)).u16(3).u16(50);
    b.str("B_N").u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u32(0x00AABBCC).u8(9).u8(10);
    b.u16(11).u16(12).u32(0x00010203).u8(14).u8(15).u16(16).u16(6);
    // Pixel data for one row: two pixels of 3 bytes make 6, padded to 8 because bitmap rows end on
    // a multiple of four bytes.
    b.raw({1, 2, 3, 4, 5, 6, 7, 8});
    CZarnDoc* pPage = Page(65536, 480, 272);
    std::unique_ptr<CItemDial> d = LoadOld<CItemDial>(pPage, b);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_rcDraw, CRect(4, 5, 64, 45));
    EXPECT_EQ(d->m_iNeedleType, 1);
    EXPECT_EQ(d->m_useStat, 1);
    EXPECT_EQ(d->m_strName, "OLD_DIAL");
    EXPECT_EQ(d->m_color, 0x00112233u);
    EXPECT_EQ(d->m_cNeedleRow, 5);
    EXPECT_EQ(d->m_cNeedleCol, 6);
    EXPECT_EQ(d->m_angStart, 30);
    EXPECT_EQ(d->m_angEnd, 330);
    EXPECT_EQ(d->m_centerY, 40);
    EXPECT_EQ(d->m_centerX, 34);
    EXPECT_EQ(d->m_cPageIndex, 3);
    EXPECT_EQ(d->isShowNed, 0xB);
    EXPECT_EQ(d->iDialBg_Choose, 2);
    ASSERT_EQ(d->ceilCount, 2);
    EXPECT_EQ(d->ceilArr[0][0], -3);
    EXPECT_EQ(d->ceilArr[1][0], -1);
    EXPECT_EQ(d->ceilArr[0][1], 3);
    EXPECT_EQ(d->ceilArr[1][1], 50);
    EXPECT_EQ(d->m_strNeedleBmp, "B_N");
    EXPECT_EQ(d->autoSx, 1);
    EXPECT_EQ(d->autoSy, 2);
    EXPECT_EQ(d->cirStartA, 3);
    EXPECT_EQ(d->cirEndA, 4);
    EXPECT_EQ(d->cirWidth, 5);
    EXPECT_EQ(d->endLineW, 6);
    EXPECT_EQ(d->endLineH, 7);
    EXPECT_EQ(d->m_CirClr, 0x00AABBCCu);
    EXPECT_EQ(d->m_cCirRow, 9);
    EXPECT_EQ(d->m_cCirCol, 10);
    EXPECT_EQ(d->cirRx, 11);
    EXPECT_EQ(d->cirRy, 12);
    EXPECT_EQ(d->m_FontClr, 0x00010203u);
    EXPECT_EQ(d->m_cFontRow, 14);
    EXPECT_EQ(d->m_cFontCol, 15);
    EXPECT_EQ(d->fontIndex, 16);
    EXPECT_EQ(d->m_wRecordVersion, 6);
    EXPECT_EQ(d->m_iAddrBytes, 0);
    EXPECT_EQ(d->m_iSeqByte, 0);
    EXPECT_EQ(d->m_bCeilEdited, 1);
    EXPECT_EQ(d->m_pDoc, pPage);
    CBaseObj* pObj = pictureitem::PoolObject(d->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, d.get());
    // The pool object gets only the low ten bits of the packed numbers; the bits above them went
    // to the dial's own fields.
    EXPECT_EQ(pObj->m_iBlock, 0x101);
    EXPECT_EQ(pObj->m_iPage, 0xFF);
    EXPECT_EQ(pCurItemDial, d.get());
}

TEST_F(OldDialBarRecordTest, AnOldBarTakesItsSettingsFromItsPictureRecord) {
    ::Bytes b = OldItemHead("CBarObj");
    b.head(2, 0, 54, 24, 2, 1);
    b.u32(1).u8(2).str("bar").u32(4).u8(5).u8(6).u16(7).u16(8).u16(9).u16(10).u8(3);
    // The bar packs differently from the dial. The first number has the block, 0x12, in its low
    // byte and the background colour 0xABCD from bit 8 up. The second is 0x02CCEE34: page 0x34 at
    // the bottom, row 0x77 from bit 9, column 0x66 from bit 17 and iBgChoose 1 from bit 25.
    b.u32(10).u32(0x00ABCD00u | 0x12).u32((0x1u << 25) | (0x66u << 17) | (0x77u << 9) | 0x34);
    b.str("bg").u8(2);
    // Only the width depends on s: 1 for the first bar and 2 for the second, so barWArr[1] == 2
    // shows that the second entry was read into its own place.
    for (int s = 0; s < 2; ++s)
        b.u16(static_cast<WORD>(1 + s)).u16(2).u16(3).u16(4).u32(5).u8(6).u8(7);
    b.u16(99);
    b.raw({1, 2, 3, 4, 5, 6, 7, 8}).u8(0xEE).u8(0xEE);
    CZarnDoc* pPage = Page(65536, 480, 272);
    std::unique_ptr<CItemBar> bar = LoadOld<CItemBar>(pPage, b);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_rcDraw, CRect(4, 5, 64, 45));
    EXPECT_EQ(bar->m_iCurBar, 1);
    EXPECT_EQ(bar->m_useStat, 2);
    // The stored name goes to m_strID here, whereas the dial takes the same field into m_strName.
    EXPECT_EQ(bar->m_strID, "bar");
    EXPECT_EQ(bar->barColor, 4u);
    EXPECT_EQ(bar->barColorRow, 5);
    EXPECT_EQ(bar->barColorCol, 6);
    EXPECT_EQ(bar->barSx, 7);
    EXPECT_EQ(bar->barSy, 8);
    EXPECT_EQ(bar->barW, 9);
    EXPECT_EQ(bar->barH, 10);
    EXPECT_EQ(bar->barStyle, 3);
    EXPECT_EQ(bar->cBgClr, 0xABCDu);
    EXPECT_EQ(bar->cBgClrRow, 0x77);
    EXPECT_EQ(bar->cBgClrCol, 0x66);
    EXPECT_EQ(bar->iBgChoose, 1);
    ASSERT_EQ(bar->barCount, 2);
    EXPECT_EQ(bar->barWArr[1], 2);
    EXPECT_EQ(bar->barHArr[1], 2);
    EXPECT_EQ(bar->barSxArr[1], 3);
    EXPECT_EQ(bar->barSyArr[1], 4);
    EXPECT_EQ(bar->barClrArr[1], 5u);
    EXPECT_EQ(bar->barClrRowArr[1], 6);
    EXPECT_EQ(bar->barClrColArr[1], 7);
    EXPECT_EQ(bar->m_wBarReserved, 99);
    EXPECT_EQ(bar->m_iAddrBytes, 0);
    EXPECT_EQ(bar->m_iSeqByte, 0);
    EXPECT_EQ(bar->m_bShow, 1);
    CBaseObj* pObj = pictureitem::PoolObject(bar->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, bar.get());
    EXPECT_EQ(pObj->m_iBlock, 0x12);
    EXPECT_EQ(pObj->m_iPage, 0x34);
    EXPECT_EQ(pCurItemBar, bar.get());

    // A picture that reads as nothing leaves the bar without one, its place all the same.
    ::Bytes none;
    // The same corners and index as before, but a zero tag, the archive's null reference, stands
    // where the picture's class would be.
    none.u32(4).u32(5).u32(64).u32(45).u32(3).u16(0);
    bar = LoadOld<CItemBar>(pPage, none);
    ASSERT_NE(bar, nullptr);
    // The index 3 from the record is not kept: without a picture to put in the pool the item ends
    // with -1.
    EXPECT_EQ(bar->m_iBmpIndex, -1);
    EXPECT_EQ(bar->m_rcDraw, CRect(4, 5, 64, 45));
    EXPECT_EQ(bar->m_pDoc, pPage);
}

}  // namespace
