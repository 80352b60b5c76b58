// The slider and moving-picture items on the canvas: their tools, their rows of the picture
// replacement and of the ".ctrl" files, the undo ring's re-linking of their pictures, and the
// tracer reading the canvas's own image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "canvas/CtrlFileTable.h"
#include "canvas/PasteTable.h"
#include "document/DocumentServices.h"
#include "items/ItemMenu.h"
#include "pictures/BaseObj.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/PictureItem.h"

namespace {

// Adds a folder for generated bitmaps and a file chooser whose answers the test queues. The base
// class has built the page before this constructor's body runs and destroys it after the
// destructor's body, so the document services come and go while the page exists.
class SliderMvCtCanvasTest : public CanvasTest {
protected:
    // The pages answer their items and keep their pictures' owners, as in the designer.
    SliderMvCtCanvasTest() {
        InstallDocumentServices();
        theApp.m_iColorDepth = 1;
        theApp.m_b16Bit = 1;
        m_doc.m_nColorNum = 65535;
    }
    ~SliderMvCtCanvasTest() override { RemoveDocumentServices(); }

    // Writes a bitmap of one colour, since the lambda ignores the pixel position. A failed write
    // is reported but does not stop the test, as the check is not a fatal one.
    std::string Picture(const std::string& name, int w, int h, DWORD clr) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [clr](int, int) { return clr; }).Bytes()));
        return path;
    }
    // The answer is queued first because the command itself asks for the file. No mouse event is
    // sent, so the last mouse position is set by hand; the tests expect the imported item's top
    // left corner there.
    void Import(const std::string& path, CPoint pt) {
        m_view.m_ptLastMouse = pt;
        m_chooser.Answer(path.c_str());
        Command(ID_ITEM_IMPORT);
    }

    TempDir m_dir;
    CScriptedFileChooser m_chooser;
};

TEST_F(SliderMvCtCanvasTest, TheToolsPlaceTheirItemsOfTheChosenPicture) {
    const std::string path = Picture("bar.bmp", 30, 120, 0x123456);
    struct Case {
        UINT nTool;
        const char* title;
        int nKind;
    };
    const Case cases[] = {{ID_TOOL_SLIDER, "请选择滑动条的图片", kind::Slider},
                          {ID_TOOL_MOVING_PICTURE, "请选择图片的运动轨迹", kind::MovingPicture}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Command(c.nTool);
        m_chooser.Answer(path.c_str());
        // The click gives the corner and the 30 by 120 picture the size, so the second item spans
        // (90, 30) to (120, 150). Its click at x = 90 misses the first item, which ends at x = 70.
        Click({40 + 50 * i, 30});
        ASSERT_EQ(List().GetSize(), i + 1);
        EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, c.title);
        CItemBase* pItem = Item(i);
        EXPECT_EQ(pItem->m_nItemType, c.nKind);
        EXPECT_EQ(pItem->m_rcDraw, CRect(40 + 50 * i, 30, 70 + 50 * i, 150));
        EXPECT_EQ(pItem->m_pDoc, &m_doc);
        EXPECT_EQ(m_doc.m_iSelKind, c.nKind);
        ++i;
    }
    EXPECT_EQ(static_cast<CItemSlider*>(Item(0))->sliderStyle, 2);
    // Neither kind is pasted.
    EXPECT_EQ(FindPasteRow(kind::Slider), nullptr);
    EXPECT_EQ(FindPasteRow(kind::MovingPicture), nullptr);
}

TEST_F(SliderMvCtCanvasTest, PicturesAreReplacedInTheirPoolEntries) {
    const std::string small = Picture("s.bmp", 8, 6, 0x0000FF);
    const std::string big = Picture("b.bmp", 30, 20, 0x00FF00);
    CItemBase* pSlider = Add(std::make_unique<CItemSlider>(10, 10, CString(small.c_str())));
    CItemBase* pMvCt = Add(std::make_unique<CItemMvCt>(CPoint(60, 10), CString(small.c_str())));
    pSlider->iRefBmpIndex = 0x2FFF;  // an old slider: it still owns its picture
    struct Case {
        CItemBase* pItem;
        const char* title;
        CRect rc;
    };
    // The corner stays and the size follows the new picture: 8 by 6 at (10, 10) becomes 30 by 20
    // and ends at (40, 30).
    const Case cases[] = {{pSlider, "请选择滑动条底图图片", CRect(10, 10, 40, 30)},
                          {pMvCt, "请选择一个带有移动图片轨迹的图片", CRect(60, 10, 90, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int nPool = theApp.m_bmpObjArray.GetSize();
        auto* pOld = static_cast<CBaseObj*>(theApp.m_bmpObjArray[c.pItem->m_iBmpIndex]);
        // Marks the old picture so that the check on pNew can show that the mode was carried over.
        // The entry is read again by its index afterwards, as the replacement may put another
        // object there.
        pOld->m_byAlphaMode = 1;
        m_view.m_nHitKind = c.pItem->m_nItemType;
        c.pItem->SetMenuTarget();
        m_chooser.Answer(big.c_str());
        Command(ID_ITEM_REPLACE);
        EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, c.title);
        EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
        auto* pNew = static_cast<CBaseObj*>(theApp.m_bmpObjArray[c.pItem->m_iBmpIndex]);
        EXPECT_EQ(pNew->GetBmpWidth(), 30);
        EXPECT_EQ(pNew->m_pItem, c.pItem);
        EXPECT_EQ(pNew->m_byAlphaMode, 1);
        EXPECT_EQ(c.pItem->m_rcDraw, c.rc);
    }
}

TEST_F(SliderMvCtCanvasTest, ASliderExportsWithItsPartsAndMovingPicturesAreOnlyImported) {
    const std::string a = Picture("a.bmp", 40, 8, 0x0000FF);
    const std::string b = Picture("b.bmp", 8, 8, 0x00FF00);
    auto* pTrack =
        static_cast<CItemSlider*>(Add(std::make_unique<CItemSlider>(10, 10, CString(a.c_str()))));
    auto* pPart = static_cast<CItemSlider*>(
        Add(std::make_unique<CItemSlider>(2000, 2000, CString(b.c_str()))));
    // Track and part are tied by the low 13 bits of their tags: 0x2005 & 0x1FFF is 0x0005, the
    // part's tag. The track has 0x2000 set as well.
    pTrack->m_SeqTag = 0x2005;
    pTrack->currValue = 7;
    pTrack->iRefBmpIndex = 0x2FFF;  // old sliders carry the shared mark and own their picture
    pPart->m_SeqTag = 0x0005;
    pPart->m_wPartKind = CItemSlider::kButtonPart;
    pTrack->SetMenuTarget();
    m_chooser.Answer(m_dir.file("s.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出滑动条控件");
    // The export left the track's picture with the track.
    EXPECT_EQ(pictureitem::PoolObject(pTrack->m_iBmpIndex)->m_pItem, pTrack);

    // The chooser answered s.ctrl, but the export wrote s_slider.ctrl, with the kind's suffix
    // before the extension. The one file brings in both track and part, so the list grows from two
    // to four.
    Import(m_dir.file("s_slider.ctrl"), CPoint(60, 60));
    ASSERT_EQ(List().GetSize(), 4);
    auto* pNewTrack = dynamic_cast<CItemSlider*>(Item(2));
    auto* pNewPart = dynamic_cast<CItemSlider*>(Item(3));
    ASSERT_TRUE(pNewTrack && pNewPart);
    EXPECT_EQ(pNewTrack->m_ptTopLeft, CPoint(60, 60));
    EXPECT_EQ(pNewTrack->currValue, 7);
    EXPECT_EQ(pNewPart->m_wPartKind, CItemSlider::kButtonPart);
    // The imported pair need not keep the number 5; the two must share one, and the track's tag
    // must still be 0x2000 or more.
    EXPECT_EQ(pNewTrack->m_SeqTag & 0x1FFF, pNewPart->m_SeqTag);
    EXPECT_GE(pNewTrack->m_SeqTag, 0x2000);
    EXPECT_EQ(pictureitem::PoolObject(pNewPart->m_iBmpIndex)->m_pItem, pNewPart);

    // A moving picture has no export; its files are read.
    const CtrlFileRow* pRow = FindCtrlFileRow(kind::MovingPicture);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->pfnStore, nullptr);
    CMemFile file;
    {
        // The block ends the archive before file.Data() is read, so that nothing is left in its
        // buffer.
        CArchive ar(&file, CArchive::store);
        CItemMvCt mv(CPoint(5, 5), CString(b.c_str()));
        mv.pointsLen = 1;
        mv.m_ptTrack[1] = CPoint(6, 6);
        mv.Serialize(ar);
        ar.Close();
    }
    const std::string mvPath = m_dir.file("m_mv_ct.ctrl");
    ASSERT_TRUE(WriteFileBytes(mvPath, file.Data()));
    Import(mvPath, CPoint(100, 100));
    ASSERT_EQ(List().GetSize(), 5);
    auto* pMv = dynamic_cast<CItemMvCt*>(Item(4));
    ASSERT_NE(pMv, nullptr);
    // The import position wins over the (5, 5) stored in the file.
    EXPECT_EQ(pMv->m_ptTopLeft, CPoint(100, 100));
    EXPECT_EQ(pMv->pointsLen, 1);
}

TEST_F(SliderMvCtCanvasTest, UndoStepsKeepThePicturesOfSlidersThatCarryTheSharedMark) {
    const std::string a = Picture("a.bmp", 40, 8, 0x0000FF);
    auto* pTrack =
        static_cast<CItemSlider*>(Add(std::make_unique<CItemSlider>(10, 10, CString(a.c_str()))));
    pTrack->iRefBmpIndex = 0x2FFF;
    Add(std::make_unique<CItemMvCt>(CPoint(60, 10), CString(a.c_str())));
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    m_doc.PushUndoState(m_doc.m_iCurrIndex);
    m_doc.OnEditUndo();
    // Items are fetched from the list again, since the undo may have put other objects there;
    // pTrack is not used after it. Pass 0 is the slider with the mark, pass 1 the moving picture.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CBaseObj* pObj = pictureitem::PoolObject(Item(i)->m_iBmpIndex);
        ASSERT_NE(pObj, nullptr);
        EXPECT_EQ(pObj->m_pItem, Item(i));
        EXPECT_EQ(pObj->GetOwnerItem(), Item(i));
    }
}

TEST_F(SliderMvCtCanvasTest, TheTracerReadsTheTrackAsTheCanvasShowsIt) {
    // A white background with a black vertical line from (20, 5) to (20, 44).
    const std::string path = m_dir.file("track.bmp");
    ASSERT_TRUE(WriteFileBytes(path, Bmp24(40, 50, [](int x, int y) -> DWORD {
                                         return (x == 20 && y >= 5 && y < 45) ? 0u : 0xFFFFFFu;
                                     }).Bytes()));
    // Kept well clear of the 40 by 50 track picture, so that it cannot cover the line being read.
    auto* pMover = static_cast<CItemBmp*>(
        Add(std::make_unique<CItemBmp>(300, 300, CString(Picture("m.bmp", 8, 8, 0xFF).c_str()))));
    pMover->m_strName = "ID_MOVER";
    auto* pMv = static_cast<CItemMvCt*>(
        Add(std::make_unique<CItemMvCt>(CPoint(0, 0), CString(path.c_str()))));
    pMv->m_strRefName = "ID_MOVER";
    // The track picture lies at (0, 0), so picture and canvas coordinates agree and this is the
    // line's top pixel.
    pMv->m_ptTraceStart = CPoint(20, 5);
    EXPECT_EQ(pMv->TraceTrack(), 1);
    // The line has 40 pixels, y = 5 to 44. The length is the index of the last point, with the
    // start at index 0: 5 + 39 = 44.
    EXPECT_EQ(pMv->pointsLen, 39);
    EXPECT_EQ(pMv->m_ptTrack[39], CPoint(20, 44));
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

}  // namespace
