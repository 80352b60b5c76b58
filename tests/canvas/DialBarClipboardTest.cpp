// The dial gauge and the bar chart on the canvas: Paste of a dial, its ".ctrl" export and
// import (its rotation centre moves along), and the replacement of either kind's picture.

#include <gtest/gtest.h>

#include <string>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemMenu.h"
#include "pictures/BarObj.h"
#include "pictures/DialObj.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemDial.h"
#include "widgets/PictureItem.h"

namespace {

// Each test places widgets on a canvas page, names one as the menu target and sends the menu
// commands a user would send. Copy and Paste need no dialog; Export, Import and Replace take their
// path from the answer queued in m_chooser, so that answer has to be set before the command.
// Checks then read the current list through Item() and the shared picture pool in theApp, because
// a paste or import may leave clones of the earlier items in the list.
class DialBarClipboardTest : public CanvasTest {
protected:
    DialBarClipboardTest() {
        theApp.m_iColorDepth = 1;
        theApp.m_b16Bit = 1;
        m_doc.m_nColorNum = 65535;
    }
    // Uses EXPECT_TRUE because gtest's fatal ASSERT_ macros need a function returning void. A
    // failed write is still recorded, and the path is returned either way.
    std::string Picture(const std::string& name, int w, int h, DWORD clr) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [clr](int, int) { return clr; }).Bytes()));
        return path;
    }
    // The counter m_n, shared with AddBar, keeps file names distinct within a test, so no later
    // picture overwrites an earlier one. The 40 x 30 size is what the expected rectangles are
    // built on.
    CItemDial* AddDial(int x, int y) {
        const std::string path = Picture("dial" + std::to_string(m_n++) + ".bmp", 40, 30, 0xFF);
        return static_cast<CItemDial*>(
            Add(std::make_unique<CItemDial>(x, y, CString(path.c_str()))));
    }
    CItemBar* AddBar(int x, int y) {
        const std::string path = Picture("bar" + std::to_string(m_n++) + ".bmp", 40, 30, 0xFF);
        return static_cast<CItemBar*>(Add(std::make_unique<CItemBar>(x, y, CString(path.c_str()))));
    }
    // Runs the frame's update handler for one command and reads back the state it left, which is
    // how a menu entry gets greyed.
    BOOL Enabled(UINT nID) {
        CCmdUI ui(nID);
        m_frame.UpdateCmdUI(&ui);
        return ui.m_bEnabled;
    }

    TempDir m_dir;
    CScriptedFileChooser m_chooser;
    int m_n = 0;
};

TEST_F(DialBarClipboardTest, APastedDialSharesItsFaceUnderAFreshName) {
    CItemDial* pDial = AddDial(10, 10);
    pDial->m_angEnd = 200;
    const int nPool = theApp.m_bmpObjArray.GetSize();
    // The pasted dial takes its number from this counter, hence the expected "ID_DIAL_30".
    theApp.m_iCtrlCount = 30;
    pDial->SetMenuTarget();
    Command(ID_ITEM_COPY);
    m_view.m_ptLastMouse = CPoint(100, 120);
    Command(ID_ITEM_PASTE);
    ASSERT_EQ(List().GetSize(), 2);
    auto* pCopy = dynamic_cast<CItemDial*>(Item(1));
    ASSERT_NE(pCopy, nullptr);
    // 0x2FFF marks an item that shows a pool picture owned by another item, which is why the pool
    // must not grow.
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pCopy->m_iBmpIndex, static_cast<CItemDial*>(Item(0))->m_iBmpIndex);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    EXPECT_EQ(pCopy->m_strName, "ID_DIAL_30");
    EXPECT_EQ(pCopy->m_angEnd, 200);
    EXPECT_EQ(pCopy->m_rcDraw, CRect(100, 120, 140, 150));
    EXPECT_EQ(m_doc.m_iSelKind, kind::Dial);
    // The face stays with the dial that owns it (the current list's clone of the source).
    EXPECT_EQ(pictureitem::PoolObject(pCopy->m_iBmpIndex)->m_pItem, Item(0));
}

TEST_F(DialBarClipboardTest, ADialIsExportedAndImportedWithItsRotationCentre) {
    CItemDial* pDial = AddDial(10, 20);
    pDial->m_strName = "ID_DIAL_2";
    pDial->m_angStart = 45;
    // The centre sits 20 right of and 27 below the corner (10, 20). After the import at (110, 70)
    // the same offsets must give (130, 97).
    ASSERT_EQ(pDial->m_centerX, 30);
    ASSERT_EQ(pDial->m_centerY, 47);
    pDial->SetMenuTarget();
    EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
    m_chooser.Answer(m_dir.file("g.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出仪表控件");
    EXPECT_STREQ(m_chooser.m_asked[0].strDefExt.GetString(), "dial");

    const int nPool = theApp.m_bmpObjArray.GetSize();
    // The imported picture has to take its block and page from these two values, so they are set
    // to numbers the checks below can recognise.
    theApp.m_iNextBlock = 5;
    theApp.m_iNextPage = 1;
    m_view.m_ptLastMouse = CPoint(110, 70);
    m_chooser.Answer(m_dir.file("g_dial.ctrl").c_str());
    Command(ID_ITEM_IMPORT);
    ASSERT_EQ(List().GetSize(), 2);
    auto* pNew = dynamic_cast<CItemDial*>(Item(1));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_rcDraw, CRect(110, 70, 150, 100));
    EXPECT_EQ(pNew->m_centerX, 130);
    EXPECT_EQ(pNew->m_centerY, 97);
    EXPECT_EQ(pNew->m_angStart, 45);
    EXPECT_EQ(pNew->m_strName, "ID_DIAL_2");
    // The old pool size is the index of the entry the import appended.
    EXPECT_EQ(pNew->m_iBmpIndex, nPool);
    CBaseObj* pObj = pictureitem::PoolObject(nPool);
    ASSERT_NE(dynamic_cast<CDialObj*>(pObj), nullptr);
    EXPECT_EQ(pObj->m_pItem, pNew);
    EXPECT_EQ(pObj->m_iBlock, 5);
    EXPECT_EQ(pObj->m_iPage, 1);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Dial);
}

TEST_F(DialBarClipboardTest, BarChartsAreNeitherPastedNorExported) {
    CItemBar* pBar = AddBar(10, 10);
    pBar->SetMenuTarget();
    EXPECT_EQ(theApp.m_iMenuItemKind, kind::BarChart);
    EXPECT_FALSE(Enabled(ID_ITEM_EXPORT));
    Command(ID_ITEM_COPY);
    Command(ID_ITEM_PASTE);
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_TRUE(m_chooser.m_asked.empty());
}

TEST_F(DialBarClipboardTest, DialAndBarPicturesAreReplacedInTheirPoolEntries) {
    const std::string big = Picture("big.bmp", 50, 36, 0x00FF00);
    CItemDial* pDial = AddDial(10, 10);
    CItemBar* pBar = AddBar(100, 10);
    struct Case {
        CItemBase* pItem;
        const char* title;
        CRect rc;
    };
    // The corner stays and the size becomes 50 x 36: the dial ends at 10 + 50 = 60 and 10 + 36 =
    // 46, the bar at 100 + 50 = 150 and 46.
    const Case cases[] = {{pDial, "请选择一个仪表盘底图图片", CRect(10, 10, 60, 46)},
                          {pBar, "请选择柱状底图图片", CRect(100, 10, 150, 46)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int nPool = theApp.m_bmpObjArray.GetSize();
        // Set to a recognisable value so that the check below shows the new picture object
        // inheriting it from the one it replaces.
        pictureitem::PoolObject(c.pItem->m_iBmpIndex)->m_byAlphaMode = 1;
        // Replace goes by the kind under the mouse, so this must match the menu target.
        m_view.m_nHitKind = c.pItem->m_nItemType;
        c.pItem->SetMenuTarget();
        m_chooser.Answer(big.c_str());
        Command(ID_ITEM_REPLACE);
        EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, c.title);
        EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
        CBaseObj* pNew = pictureitem::PoolObject(c.pItem->m_iBmpIndex);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetBmpWidth(), 50);
        EXPECT_EQ(pNew->m_pItem, c.pItem);
        EXPECT_EQ(pNew->m_byAlphaMode, 1);
        EXPECT_EQ(c.pItem->m_rcDraw, c.rc);
    }
    EXPECT_NE(dynamic_cast<CDialObj*>(pictureitem::PoolObject(pDial->m_iBmpIndex)), nullptr);
    EXPECT_NE(dynamic_cast<CBarObj*>(pictureitem::PoolObject(pBar->m_iBmpIndex)), nullptr);
}

}  // namespace
