// The bitmap panel on a page with real picture objects: loading the item and its picture's
// flags, the page list of popup pages, moving by the start point, the all-of-a-kind flags,
// stored edits marking the page, and choosing another bitmap's picture with the ownership of
// both pictures kept right.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "panels/PropertyBitmapSetDlg.h"
#include "pictures/BmpObj.h"
#include "tests/panels/PanelTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "widgets/ItemBmp.h"
#include "widgets/PictureItem.h"

namespace {

using Bitmap = CPropertyBitmapSetDlg;
namespace pi = pictureitem;

class BitmapPanelTest : public PanelTest {
protected:
    BitmapPanelTest() {
        InstallDocumentServices();
        theApp.m_iScreenWidth = 480;
        theApp.m_iScreenHeight = 272;
        m_doc.SetTitle("main");
        m_doc.m_nWidth = 480;
        m_doc.m_nHeight = 272;
    }
    ~BitmapPanelTest() override { RemoveDocumentServices(); }

    std::string Bmp(const char* pszName, int w, int h) {
        const std::string path = m_dir.file(pszName);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [](int, int) { return 0x123456u; }).Bytes()));
        return path;
    }
    std::string Png(const char* pszName, int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0x80FF0000u);
        const std::string path = m_dir.file(pszName);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    CItemBmp* AddBitmap(int x, int y, const std::string& path) {
        return static_cast<CItemBmp*>(Add(std::make_unique<CItemBmp>(x, y, CString(path.c_str()))));
    }
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    std::vector<CString> Rows(UINT nId) const { return m_panel.State(nId).arrRows; }
    // Chooses the picture list's row that reads strIndex.
    void ChoosePicture(const char* pszIndex) {
        const std::vector<CString> rows = Rows(Bitmap::IDC_PICTURE);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == pszIndex) {
                m_panel.OnSelected(Bitmap::IDC_PICTURE, static_cast<int>(i));
                return;
            }
        ADD_FAILURE() << "no row " << pszIndex;
    }

    TempDir m_dir;
    Bitmap m_panel;
};

}  // namespace

TEST_F(BitmapPanelTest, LoadShowsTheItemThePictureFlagsAndThePicturesToChooseFrom) {
    CItemBmp* pBmp = AddBitmap(10, 10, Bmp("a.bmp", 100, 50));
    CItemBmp* pPng = AddBitmap(200, 10, Png("b.png", 8, 8));
    pBmp->m_strName = "ID_BMP_1";
    pBmp->m_bCtrl = 1;
    pBmp->m_bLangSwitch = 2;
    pBmp->m_iAddr = 9;
    pi::PoolObject(pPng->m_iBmpIndex)->m_byAlphaMode = 1;
    Load(0);
    EXPECT_EQ(m_panel.State(Bitmap::IDC_NOTE).strText, CString(u8"实体bmpIndex_0"));
    EXPECT_EQ(Rows(Bitmap::IDC_PICTURE),
              (std::vector<CString>{CString("-1"), CString("0"), CString("1")}));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_PICTURE).nSel, 1);
    EXPECT_EQ(m_panel.State(Bitmap::IDC_RIGHT).strText, CString("110"));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_BOTTOM).strText, CString("60"));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_NAME).strText, CString("ID_BMP_1"));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_ADDR).strText, CString("9"));
    EXPECT_TRUE(m_panel.State(Bitmap::IDC_CTRL).bCheck);
    EXPECT_TRUE(m_panel.State(Bitmap::IDC_LANG_SWITCH).bCheck);
    // A BMP picture has no transparency to keep.
    EXPECT_FALSE(m_panel.State(Bitmap::IDC_ALPHA).bEnabled);
    EXPECT_FALSE(m_panel.State(Bitmap::IDC_ALPHA).bCheck);
    EXPECT_FALSE(m_panel.State(Bitmap::IDC_SKIP_CLEAR).bEnabled);
    // Not a popup page: the page list offers the page itself only.
    EXPECT_EQ(Rows(Bitmap::IDC_PAGE), (std::vector<CString>{CString(u8"本页面")}));

    Load(1);
    EXPECT_TRUE(m_panel.State(Bitmap::IDC_ALPHA).bEnabled);
    EXPECT_TRUE(m_panel.State(Bitmap::IDC_ALPHA).bCheck);
    EXPECT_FALSE(m_panel.State(Bitmap::IDC_SKIP_CLEAR).bCheck);
    EXPECT_FALSE(m_panel.State(Bitmap::IDC_CTRL).bCheck);

    // A pasted bitmap shares its source's picture.
    CItemBase* pCopy = Add(pBmp->MakePasteCopy());
    pCopy->SyncDrawRect();
    Load(2);
    EXPECT_EQ(m_panel.State(Bitmap::IDC_NOTE).strText, CString(u8"引用其他BMP"));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_PICTURE).nSel, 1);
}

TEST_F(BitmapPanelTest, OnAPopupPageThePageListNamesTheOtherPages) {
    CZarnDoc background;
    background.SetTitle("bg");
    background.m_nPageIndex = 4;
    CZarnDoc popup;
    popup.SetTitle("pop2");
    popup.m_iPageType = 1;
    theApp.AddDocument(&background);
    theApp.AddDocument(&popup);
    m_doc.m_iPageType = 1;
    CItemBmp* pBmp = AddBitmap(10, 10, Bmp("a.bmp", 4, 3));
    pBmp->m_strPageName = "bg.pgs";
    Load(0);
    EXPECT_EQ(Rows(Bitmap::IDC_PAGE),
              (std::vector<CString>{CString(u8"本页面"), CString("bg.pgs")}));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_PAGE).nSel, 1);
    EXPECT_EQ(pBmp->m_cPageIndex, 4);

    m_prompt.Answer(IDOK);
    m_panel.OnSelected(Bitmap::IDC_PAGE, 0);
    EXPECT_EQ(pBmp->m_strPageName, CString(u8"本页面"));
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "0,,本页面");
    theApp.RemoveDocument(&background);
    theApp.RemoveDocument(&popup);
}

TEST_F(BitmapPanelTest, TheStartPointMovesTheBitmapAndTheEndPointIsShownOnly) {
    CItemBmp* pBmp = AddBitmap(10, 10, Bmp("a.bmp", 100, 50));
    Load(0);
    Type(m_panel, Bitmap::IDC_LEFT, "50");
    EXPECT_EQ(pBmp->m_ptTopLeft, CPoint(50, 10));
    EXPECT_EQ(pBmp->m_ptBottomRight, CPoint(150, 60));
    EXPECT_EQ(pBmp->m_rcDraw, CRect(50, 10, 150, 60));
    EXPECT_EQ(m_panel.State(Bitmap::IDC_RIGHT).strText, CString("150"));
    EXPECT_TRUE(m_doc.IsModified());
    Type(m_panel, Bitmap::IDC_TOP, "20");
    EXPECT_EQ(pBmp->m_ptBottomRight, CPoint(150, 70));
    m_doc.SetModifiedFlag(FALSE);
    Type(m_panel, Bitmap::IDC_RIGHT, "400");
    EXPECT_EQ(pBmp->m_ptBottomRight, CPoint(150, 70));
    EXPECT_FALSE(m_doc.IsModified());
    // With the all-of-a-kind mode on, moving still moves the selected bitmap only.
    CItemBmp* pOther = AddBitmap(300, 100, Bmp("b.bmp", 4, 3));
    theApp.m_bAllSameKind = 1;
    Type(m_panel, Bitmap::IDC_LEFT, "60");
    EXPECT_EQ(pBmp->m_ptTopLeft.x, 60);
    EXPECT_EQ(pOther->m_ptTopLeft.x, 300);
}

TEST_F(BitmapPanelTest, StoredEditsMarkThePageAndTheModeReachesEveryBitmap) {
    CItemBmp* pBmp = AddBitmap(10, 10, Png("a.png", 4, 4));
    CItemBmp* pSecond = AddBitmap(100, 10, Bmp("b.bmp", 4, 3));
    CItemBmp* pThird = AddBitmap(200, 10, Png("c.png", 4, 4));
    Load(0);
    struct Case {
        UINT nId;
        const char* pszTyped;  // null: a click on a check box
        bool bTaken;
    };
    const Case cases[] = {
        {Bitmap::IDC_NAME, "ID_LOGO", true},      {Bitmap::IDC_SHOW, nullptr, true},
        {Bitmap::IDC_LANG_SWITCH, nullptr, true}, {Bitmap::IDC_ADDR, "127", true},
        {Bitmap::IDC_ADDR, "128", false},         {Bitmap::IDC_ADDR_BYTES, "4095", true},
        {Bitmap::IDC_ADDR_BYTES, "4096", false},  {Bitmap::IDC_ADDR_BIT, "3", true},
        {Bitmap::IDC_COVER, nullptr, true},       {Bitmap::IDC_SKIP_CLEAR, nullptr, true},
    };
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        if (c.pszTyped)
            Type(m_panel, c.nId, c.pszTyped);
        else
            m_panel.OnChecked(c.nId, TRUE);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bTaken) << c.nId;
    }
    EXPECT_EQ(pBmp->m_strName, CString("ID_LOGO"));
    EXPECT_EQ(pBmp->m_bShow, 1);
    EXPECT_EQ(pBmp->m_bLangSwitch, 1);
    EXPECT_EQ(pBmp->m_iAddr, 127);
    EXPECT_EQ(pBmp->m_iAddrBytes, 4095);
    EXPECT_EQ(pBmp->m_iAddrBit, 3);
    auto* pObj = dynamic_cast<CBmpObj*>(pi::PoolObject(pBmp->m_iBmpIndex));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_iBgMode, 1);
    EXPECT_EQ(pObj->m_byFlag2, 1);

    // The mode: every bitmap of the list; transparency only where a PNG picture keeps it.
    theApp.m_bAllSameKind = 1;
    m_panel.OnChecked(Bitmap::IDC_CTRL, TRUE);
    m_panel.OnChecked(Bitmap::IDC_TOUCH, TRUE);
    m_panel.OnChecked(Bitmap::IDC_ALPHA, TRUE);
    for (CItemBmp* p : {pBmp, pSecond, pThird}) {
        EXPECT_EQ(p->m_bCtrl, 1);
        EXPECT_EQ(p->m_bTouch, 1);
        EXPECT_EQ(pi::PoolObject(p->m_iBmpIndex)->m_byAlphaMode, p == pSecond ? 0 : 1);
    }
    // The mode off: the selected bitmap alone.
    theApp.m_bAllSameKind = 0;
    m_panel.OnChecked(Bitmap::IDC_CTRL, FALSE);
    EXPECT_EQ(pBmp->m_bCtrl, 0);
    EXPECT_EQ(pThird->m_bCtrl, 1);
}

TEST_F(BitmapPanelTest, ChoosingAnotherBitmapsPictureSharesItAndHandsTheOldOneOn) {
    CItemBmp* pFirst = AddBitmap(10, 10, Bmp("a.bmp", 4, 3));
    CItemBmp* pSecond = AddBitmap(100, 10, Bmp("b.bmp", 5, 5));
    CBaseObj* pFirstObj = pi::PoolObject(pFirst->m_iBmpIndex);
    CBaseObj* pSecondObj = pi::PoolObject(pSecond->m_iBmpIndex);
    // A paste copy of the first shares its picture.
    auto* pCopy = static_cast<CItemBmp*>(Add(pFirst->MakePasteCopy()));
    Load(0);
    ChoosePicture("1");
    EXPECT_EQ(pFirst->m_iBmpIndex, 1);
    EXPECT_FALSE(pi::OwnsPicture(*pFirst));
    EXPECT_EQ(pFirst->m_iSharedKey, pSecond->iRefBmpIndex);  // stored naming its source
    EXPECT_EQ(m_panel.State(Bitmap::IDC_NOTE).strText, CString(u8"引用其他BMP"));
    EXPECT_TRUE(m_doc.IsModified());
    // The copy keeps the old picture, now as its owner under the key its copies name; the
    // second keeps its own.
    EXPECT_TRUE(pi::OwnsPicture(*pCopy));
    EXPECT_EQ(pCopy->iRefBmpIndex, pCopy->m_iSharedKey);
    EXPECT_EQ(pFirstObj->m_pItem, pCopy);
    EXPECT_EQ(pSecondObj->m_pItem, pSecond);
    // Deleting the first takes nobody's picture away.
    List().RemoveAt(0);
    EXPECT_EQ(pSecondObj->m_pItem, pSecond);
    EXPECT_EQ(pFirstObj->m_pItem, pCopy);

    // A picture nobody shows any more is not placed: its object has no item.
    Select(0);  // the second
    Load(0);
    ChoosePicture("0");
    EXPECT_EQ(pSecond->m_iBmpIndex, 0);
    EXPECT_EQ(pSecondObj->m_pItem, nullptr);
    EXPECT_EQ(pi::UsableObject(*pSecond), pFirstObj);
    // "-1" leaves a bitmap without a picture.
    ChoosePicture("-1");
    EXPECT_EQ(pSecond->m_iBmpIndex, -1);
    EXPECT_EQ(pSecond->m_iSharedKey, -1);
    EXPECT_EQ(pi::UsableObject(*pSecond), nullptr);
    EXPECT_EQ(pFirstObj->m_pItem, pCopy);
}
