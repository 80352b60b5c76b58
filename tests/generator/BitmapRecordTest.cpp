// The bitmap record: golden records at boot versions below and from 20 on, the transparency
// flag, the covering bitmap below, the shared-picture owner, defines and background sums.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/BmpObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemBmp.h"

namespace {

// Builds pages of bitmaps in memory, runs the generator and compares the record text it returns.
// The fixture installs the standard bitmap writer, sets boot version 19 and adds one page;
// AddBitmap puts items on that page, and a test changes them or their pictures before calling Run.
// An item reaches its picture only through m_iBmpIndex, an index into theApp.m_bmpObjArray, so two
// items can share one. Items are numbered in the order they were added, and the expected texts
// rely on that.
class BitmapRecordTest : public GeneratorTest {
protected:
    BitmapRecordTest() {
        m_writers.Set(kind::Bitmap, *CRecordWriters::Standard().Find(kind::Bitmap));
        theApp.m_iBootVer = 19;
        m_pPage = AddPage("main");
    }

    // A shown, uncontrolled bitmap with its own picture object (flash block 2, page 7).
    CItemBmp* AddBitmap(const std::string& name, int l, int t, int r, int b) {
        auto pItem = std::make_unique<CItemBmp>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(r, b);
        pItem->m_rcDraw = CRect(l, t, r, b);
        pItem->m_strName = CString(name.c_str());
        pItem->m_bShow = 1;
        pItem->m_pDoc = m_pPage;
        auto* pObj = new CBmpObj();
        pObj->m_iBlock = 2;
        pObj->m_iPage = 7;
        pObj->m_pItem = pItem.get();
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // Taken before the move, which leaves pItem null; the page's list owns the item from then
        // on.
        CItemBmp* pRaw = pItem.get();
        m_pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    static CBmpObj* Obj(const CItemBmp* pBmp) {
        return dynamic_cast<CBmpObj*>(theApp.m_bmpObjArray[pBmp->m_iBmpIndex]);
    }

    CZarnDoc* m_pPage = nullptr;
};

TEST_F(BitmapRecordTest, GoldenRecordAsCreatedAtBothBootVersions) {
    AddBitmap("ID_BMP_1", 10, 20, 110, 70);
    // w and h are the differences of the corners: 110 - 10 = 100 and 70 - 20 = 50.
    const std::string full =
        "<BMP><0 bmpIndex=\"0\"><sx>10</><sy>20</><ex>110</><ey>70</><layerIndex>0</><w>100</>"
        "<h>50</><m_iAddrBytes>0</><m_iSeqByte>0</><block>2</><page>7</><isFixPic>1</>"
        "<bTran>0</><bNoShowTran>0</><bLangSwitch>0</><m_iPageBgIndex>0</><m_bShow>1</>"
        "<m_bCtrl>0</><m_bTouch>0</><bCover>0</><downBmpId>39321</><refIndex>-1</></0></BMP>";
    std::string text = Run();
    EXPECT_NE(text.find(full), std::string::npos) << text;
    theApp.m_iBootVer = 20;
    // A second run over the same page starts again at index 0. At boot version 20 the tags whose
    // value is 0 are left out, while downBmpId and refIndex stay.
    text = Run();
    EXPECT_NE(text.find("<BMP><0 bmpIndex=\"0\"><sx>10</><sy>20</><ex>110</><ey>70</><w>100</>"
                        "<h>50</><block>2</><page>7</><isFixPic>1</><m_bShow>1</>"
                        "<downBmpId>39321</><refIndex>-1</></0></BMP>"),
              std::string::npos)
        << text;
    EXPECT_NE(ReadGenFile("UserFunction.h").find("#define ID_BMP_1 0\r\n"), std::string::npos);
}

TEST_F(BitmapRecordTest, TransparencyFlag) {
    // Runs at boot version 19, where a zero flag is still written; at 20 the last case would find
    // no bTran tag.
    struct Case {
        BYTE alpha;
        int bCover;
        const char* tag;
    } const cases[] = {{1, 0, "<bTran>5</>"}, {1, 1, "<bTran>1</>"}, {0, 0, "<bTran>0</>"}};
    CItemBmp* pBmp = AddBitmap("ID_BMP_1", 0, 0, 10, 10);
    for (const Case& c : cases) {
        Obj(pBmp)->m_byAlphaMode = c.alpha;
        Obj(pBmp)->m_iBgMode = c.bCover;
        EXPECT_NE(Run().find(c.tag), std::string::npos) << c.tag;
    }
}

TEST_F(BitmapRecordTest, CoveringBitmapBelowSharedOwnerAndBackgroundSum) {
    theApp.m_iBootVer = 20;
    AddBitmap("ID_BMP_0", 0, 0, 5, 5);
    AddBitmap("ID_BMP_1", 0, 0, 5, 5);
    AddBitmap("ID_BMP_2", 0, 0, 5, 5);
    // Three small bitmaps come first so that this one gets index 3, which cannot be mistaken for a
    // default 0.
    CItemBmp* pBig = AddBitmap("ID_BMP_3", 0, 0, 200, 100);  // the project's fourth bitmap
    pBig->m_bCtrl = 1;
    Obj(pBig)->m_iBgMode = 1;
    CItemBmp* pSmall = AddBitmap("ID_BMP_4", 10, 10, 50, 50);
    pSmall->iRefBmpIndex = 0x2FFF;  // a pasted copy sharing the fourth bitmap's picture
    // Replaces the picture AddBitmap made for it with the one of ID_BMP_3.
    pSmall->m_iBmpIndex = pBig->m_iBmpIndex;
    pSmall->m_iAddrBytes = 6;
    const std::string text = Run();
    EXPECT_NE(text.find("<0 bmpIndex=\"3\">"), std::string::npos);
    EXPECT_NE(text.find("<m_bCtrl>1</>"), std::string::npos);
    EXPECT_NE(text.find("<downBmpId>39321</><refIndex>-1</></0><0 bmpIndex=\"4\">"),
              std::string::npos)
        << text;
    // The two 3s have different grounds: ID_BMP_3 covers the area below this bitmap, and it also
    // owns the shared picture.
    EXPECT_NE(text.find("<downBmpId>3</><refIndex>3</></0></BMP>"), std::string::npos) << text;
    EXPECT_NE(text.find("<maxCtrlBytesLen>7</>"), std::string::npos);
    // Two bytes for each pixel of the large bitmap, 40000 in all; the copy sharing its picture
    // adds nothing.
    EXPECT_EQ(m_gen->bitmapBgBmpSize, 200 * 100 * 2);
    ASSERT_EQ(m_gen->m_bmpNames.names.size(), 5u);
    EXPECT_EQ(m_gen->m_bmpNames.Lookup("ID_BMP_4"), "4");
}

TEST_F(BitmapRecordTest, CoveringBitmapAboveIsNotBelow) {
    AddBitmap("ID_BMP_1", 10, 10, 50, 50);
    CItemBmp* pBig = AddBitmap("ID_BMP_2", 0, 0, 200, 100);
    pBig->m_bCtrl = 1;
    Obj(pBig)->m_iBgMode = 1;
    // The large bitmap has index 1 but was added later, so it lies above the small one and must
    // not be named as the one below.
    EXPECT_EQ(Run().find("<downBmpId>1</>"), std::string::npos);
}

TEST_F(BitmapRecordTest, BitmapWithoutLivePictureWritesNothing) {
    CItemBmp* pBmp = AddBitmap("ID_BMP_1", 0, 0, 10, 10);
    Obj(pBmp)->m_pItem = nullptr;
    AddBitmap("ID_BMP_2", 0, 0, 10, 10);
    const std::string text = Run();
    EXPECT_EQ(text.find("ID_BMP_1"), std::string::npos);
    // The bitmap whose picture has lost its item is not counted either.
    EXPECT_EQ(m_gen->Total(record::Bmp), 1);
    EXPECT_EQ(ReadGenFile("UserFunction.h").find("ID_BMP_1"), std::string::npos);
}

}  // namespace
