// The camera window and the animation widget: creation, records, commands, drawing, the mouse,
// tree lines, menus and the camera's paste copies.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemAnimationWidget.h"
#include "widgets/ItemCams.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

using CameraItemTest = PictureWidgetTest;
using AnimationWidgetTest = PictureWidgetTest;

// The constructor leaves both corners at the click point and the item already dragging by handle
// 5, the bottom right corner. The mouse moves that follow therefore size the camera without a
// button press first.
TEST_F(CameraItemTest, ANewCameraIsDraggedOutFromTheClickPoint) {
    theApp.m_iCtrlCount = 12;
    CItemCams cam(50, 60, 0x00FF00, 3, 4, 0x123456, 0);
    EXPECT_EQ(cam.m_nItemType, 158);
    EXPECT_EQ(cam.m_ptTopLeft, CPoint(50, 60));
    EXPECT_EQ(cam.m_ptBottomRight, CPoint(50, 60));
    EXPECT_EQ(cam.m_bSelected, 1);
    EXPECT_EQ(cam.m_bDragging, 1);
    EXPECT_EQ(cam.m_iHandle, 5);
    EXPECT_EQ(cam.m_strCamId, "ID_CAMS_12");
    EXPECT_TRUE(cam.m_strName.IsEmpty());
    EXPECT_EQ(cam.m_strEventFunc, "cam_triger_switch(void)");
    EXPECT_EQ(cam.m_strCamNote, "1");
    EXPECT_EQ(cam.multiShowStyles, "0;");
    EXPECT_EQ(cam.multiShowNotes, "1;");
    EXPECT_EQ(cam.m_iAddrBytes, -1);
    EXPECT_EQ(cam.m_bShow, 1);
    EXPECT_EQ(cam.m_clrColor, 0x00FF00u);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
    // Zeroed in memory so that the 13 must come from the saved configuration: number 12 went into
    // the camera id and the count was raised by one.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 13);

    EXPECT_EQ(cam.OnMouseMove(nullptr, 50, 60, 150, 110), 1);
    // Each move adds its own distance to the corner: (50, 60) plus (100, 50) plus (100, 100) gives
    // (250, 210). The top left corner stays at the click point.
    EXPECT_EQ(cam.OnMouseMove(nullptr, 150, 110, 250, 210), 1);
    EXPECT_EQ(cam.OnLButtonUp(250, 210), 0);
    EXPECT_EQ(cam.m_ptTopLeft, CPoint(50, 60));
    EXPECT_EQ(cam.m_ptBottomRight, CPoint(250, 210));

    // Shown as a rectangle of its colour word; the tree line and caption show its empty name.
    const QImage image = Drawn(cam, 300, 250);
    EXPECT_EQ(image.pixel(100, 100), qRgb(0x80, 0x80, 0x80));
    // x = 260 lies right of the edge at 250, so the background must still show.
    EXPECT_EQ(image.pixel(260, 100), qRgb(255, 255, 255));
    shapetest::RecordingTree tree;
    cam.m_bSelected = 0;
    cam.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text, "监控：ID=， 左上角(50,60),右下角(250,210)");
    EXPECT_EQ(tree.lines[0].check, 0);
    EXPECT_EQ(cam.GetCaption(), CString(u8"监控_"));
}

TEST_F(CameraItemTest, TheRecordHasOneLayoutAndTheCameraNoCommands) {
    CItemCams cam;
    cam.m_ptTopLeft = CPoint(1, 2);
    cam.m_ptBottomRight = CPoint(30, 40);
    cam.m_bShow = 1;
    cam.m_strName = "ID_CAMS_2";
    cam.m_iShowStyle = 3;
    cam.m_strCamNote = "4";
    // Both lists end each entry with a semicolon, and their last entries match the current style 3
    // and note 4.
    cam.multiShowStyles = "0;3;";
    cam.multiShowNotes = "1;4;";
    cam.m_strEventFunc = "cam_triger_switch(void)";
    cam.m_strCamId = "ID_CAMS_1";
    cam.keyNum = 7;
    cam.m_iAddrBytes = 16;
    cam.m_iSeqByte = 2;
    // Built by hand in stored order, so a moved or resized field shows up. The values that were
    // not set above are the defaults of an empty camera.
    Rec r;
    r.Pt(1, 2).Pt(30, 40).U16(0).I32(0).I32(1).Str("ID_CAMS_2").I32(3).Str("4").Str("0;3;");
    r.Str("1;4;").Str("cam_triger_switch(void)").U8(0).Str("ID_CAMS_1").U8(7).I32(-1);
    r.U16(0x2FFF).I32(16).I32(2).U16(0);
    const Bytes bytes = StoreRecord(cam);
    EXPECT_EQ(bytes, r.bytes());
    std::unique_ptr<CItemCams> back = LoadRecord<CItemCams>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_nItemType, 158);
    // A loaded camera is finished and must not go on being dragged out as a new one is.
    EXPECT_EQ(back->m_bCreating, 0);

    std::unique_ptr<CItemBase> pClone = cam.Clone();
    EXPECT_EQ(StoreRecord(*pClone), bytes);

    // The camera and its clone both write nothing in either form. The position stays at 5, so the
    // items after them are not shifted.
    for (CItemBase* pItem : {static_cast<CItemBase*>(&cam), pClone.get()}) {
        EXPECT_EQ(AtIndex(*pItem, 0).bytes, Bytes{});
        EXPECT_EQ(AtIndex(*pItem, 1).result, 0);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), Bytes{});
        EXPECT_EQ(result, std::make_pair(0, 5));
        EXPECT_EQ(pItem->GetCommandLength(), 0);
        EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);
    }
}

// Name and camera id share one number. The first camera takes 5, the copy takes 6 for both, and
// the count ends at 7 and not at 8.
TEST_F(CameraItemTest, APastedCameraGetsANameAndACameraOfItsOwn) {
    shapetest::RecordingMenuHost menus;
    theApp.m_iCtrlCount = 5;
    CItemCams cam(10, 10, 0, 0, 0, 0, 0);  // ID_CAMS_5
    cam.m_ptBottomRight = CPoint(40, 40);
    cam.OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemCams, &cam);
    EXPECT_EQ(theApp.m_iMenuItemKind, 158);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 1u);
    EXPECT_EQ(menus.menus[0][0].textUtf8, "复制");
    EXPECT_EQ(menus.menus[0][0].nId, 32858u);
    EXPECT_TRUE(menus.menus[0][0].bEnabled);

    std::unique_ptr<CItemCams> pCopy = cam.MakePasteCopy();
    EXPECT_EQ(pCopy->m_strName, "ID_CAMS_6");
    EXPECT_EQ(pCopy->m_strCamId, "ID_CAMS_6");
    EXPECT_EQ(cam.m_strCamId, "ID_CAMS_5");
    EXPECT_EQ(pCopy->m_ptBottomRight, CPoint(40, 40));
    EXPECT_EQ(theApp.m_iCtrlCount, 7);
    pCopy.reset();
    // Deleting the copy must leave the menu's target alone, because it points to the other camera.
    EXPECT_EQ(pCurItemCams, &cam);
}

// The record holds five 32-bit values. The colour row and column are not among them, since setting
// them leaves the stored bytes unchanged.
TEST_F(AnimationWidgetTest, ThePageFileRecordIsTwentyBytesAndTheCommandALine) {
    const Bytes stored = Rec().I32(10).I32(20).I32(42).I32(36).I32(0).bytes();
    std::unique_ptr<CitemAnimationWidget> pItem = LoadRecord<CitemAnimationWidget>(stored);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nItemType, 13);
    EXPECT_EQ(pItem->m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(42, 36));
    EXPECT_EQ(StoreRecord(*pItem), stored);

    pItem->m_cColorRow = 1;
    pItem->m_cColorCol = 2;
    // The third byte joins the colour row 1 and column 2 into 0x12. The four coordinates follow as
    // 16-bit values, low byte first, so 3 + 4 * 2 gives 11 bytes.
    const Bytes line = {0x1B, 0x46, 0x12, 0x0A, 0x00, 0x14, 0x00, 0x2A, 0x00, 0x24, 0x00};
    EXPECT_EQ(pItem->GetCommandLength(), 11);
    const Written w = AtIndex(*pItem, 1);
    EXPECT_EQ(w.bytes, line);
    EXPECT_EQ(w.result, 11);
    EXPECT_EQ(AtIndex(*pItem, 0).bytes, line);
    std::pair<int, int> result;
    CByteArray out;
    out.SetSize(20);
    result = pItem->BuildCommandVector(1, &out, 4);
    // Length 11 and the next position, 4 + 11 = 15. The line must fill exactly the bytes from 4 to
    // 14.
    EXPECT_EQ(result, std::make_pair(11, 15));
    EXPECT_EQ(Bytes(out.vec().begin() + 4, out.vec().begin() + 15), line);

    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    EXPECT_EQ(StoreRecord(*pClone), stored);
    // Equal records say nothing about the clone's colours, which are not stored, so its command is
    // compared too.
    CByteArray cloned;
    cloned.SetSize(11);
    // BuildCommand writes at this shared index, so it is set to 0 before the call to fit the
    // 11-byte buffer, and again afterwards so that the next writer starts at the front.
    allSizeIndex = 0;
    EXPECT_EQ(pClone->BuildCommand(0, &cloned), 11);
    allSizeIndex = 0;
    EXPECT_EQ(Bytes(cloned.vec().begin(), cloned.vec().end()), line);

    // Coinciding corners: no command at all.
    pItem->m_ptBottomRight = pItem->m_ptTopLeft;
    EXPECT_EQ(pItem->GetCommandLength(), 0);
    EXPECT_EQ(AtIndex(*pItem, 1).bytes, Bytes{});
    // An empty command must leave the position where it was, at 4.
    EXPECT_EQ(pItem->BuildCommandVector(1, &out, 4), std::make_pair(0, 4));
}

TEST_F(AnimationWidgetTest, DrawnTreeLineNoMenuAndTheTracker) {
    shapetest::RecordingMenuHost menus;
    const Bytes stored = Rec().I32(10).I32(20).I32(42).I32(36).I32(7).bytes();
    std::unique_ptr<CitemAnimationWidget> pItem = LoadRecord<CitemAnimationWidget>(stored);
    ASSERT_NE(pItem, nullptr);
    QImage image = White(60, 50);
    {
        CDC dc{&image};
        // The widget draws with the pen and brush selected by the caller: the red border and the
        // green inside come from here.
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CBrush brush(RGB(0, 255, 0));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        pItem->Draw(&dc, nullptr);
    }
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 25), qRgb(0, 255, 0));
    // The right and bottom edges are exclusive, so the pixel at the stored corner itself stays
    // white.
    EXPECT_EQ(image.pixel(42, 36), qRgb(255, 255, 255));

    shapetest::RecordingTree tree;
    pItem->m_bSelected = 1;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text, "直线：起点(10,20),终点(42,36)");
    EXPECT_EQ(tree.lines[0].check, 1);

    EXPECT_EQ(pItem->OnRButtonDown(0, 10, 20), 0);
    // A right click opens no menu here, which the recorder shows by staying empty.
    EXPECT_TRUE(menus.menus.empty());

    // The tracker: blue handles, no outline.
    QImage tracked = White(60, 50);
    {
        CDC dc{&tracked};
        pItem->DrawTracker(&dc);
    }
    EXPECT_EQ(tracked.pixel(10, 20), qRgb(0, 0, 255));
    // The middle of the corners: (10 + 42) / 2 = 26 and (20 + 36) / 2 = 28.
    EXPECT_EQ(tracked.pixel(26, 28), qRgb(0, 0, 255));      // the centre handle
    EXPECT_EQ(tracked.pixel(18, 19), qRgb(255, 255, 255));  // between two handles

    // Resized by its handles like any item.
    pItem->m_bSelected = 1;
    EXPECT_EQ(pItem->OnLButtonDown(42, 36), 0);
    // Pressing on the bottom right corner picks handle 5, so the move by (8, 4) takes only that
    // corner, from (42, 36) to (50, 40).
    EXPECT_EQ(pItem->m_iHandle, 5);
    EXPECT_EQ(pItem->OnMouseMove(nullptr, 42, 36, 50, 40), 1);
    EXPECT_EQ(pItem->OnLButtonUp(50, 40), 0);
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(50, 40));
    EXPECT_EQ(pItem->m_bDragging, 0);
}

}  // namespace
