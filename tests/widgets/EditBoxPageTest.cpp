// The edit box with real picture objects and pages: its value drawn as pictures of an
// animation group found in the pool, and pages holding edit boxes saved and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "items/PoolPictures.h"
#include "pictures/BmpObj.h"
#include "platform/gdi/DC.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/pictures/BmpFixture.h"

namespace {

// Frame k of the digit pictures: a 4 x 6 picture of one colour.
COLORREF FrameColour(int k) {
    return RGB(static_cast<BYTE>(15 * k + 5), 200, 50);
}

// An animation item as the pool sees it: its kind, name, group tag and rectangle.
class CAnimationStandIn : public CItemBase {
public:
    CAnimationStandIn(const char* pszName, WORD wTag, int nKind = kind::Animation, int top = 0) {
        m_nItemType = nKind;
        m_strName = pszName;
        m_SeqTag = wTag;
        m_ptTopLeft = CPoint(0, top);
        m_ptBottomRight = CPoint(0, top);
    }
};

class EditBoxPageTest : public PagesTest {
protected:
    EditBoxPageTest() {
        theApp.m_iScreenWidth = 480;
        theApp.m_iScreenHeight = 272;
        theApp.m_bPreview = 1;
        theApp.m_iCtrlCount = 0;  // default names count from here, whatever ran before
    }
    ~EditBoxPageTest() override {
        // The pool outlives the stand-ins: unlink them first.
        for (CObject* p : theApp.m_bmpObjArray)
            if (auto* pObj = dynamic_cast<CBaseObj*>(p))
                pObj->LinkOwnerItem(nullptr);
        theApp.m_bPreview = 0;
    }

    // Puts a picture of frame k's colour for a new stand-in into the pool.
    void AddPicture(const char* pszName, WORD wTag, int k, int nKind = kind::Animation,
                    int top = 0) {
        m_items.push_back(std::make_unique<CAnimationStandIn>(pszName, wTag, nKind, top));
        const std::string path = m_dir.file("frame" + std::to_string(m_items.size()) + ".bmp");
        const COLORREF c = FrameColour(k);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(4, 6, [c](int, int) { return c; }).Bytes()));
        theApp.m_bmpObjArray.Add(new CBmpObj(CString(path.c_str()), m_items.back().get()));
    }

    // The group "ID_CARTOON_1": its head (frame 0, tag 0x2005) and frames 1 to 11 (tag 5),
    // behind entries that must not count.
    void AddDigitGroup() {
        AddPicture("", 0x0005, 12);  // a picture of the group before its head
        AddPicture("ID_CARTOON_1", 0x2005, 13, kind::Animation, 2000);  // too low on the page
        AddPicture("ID_CARTOON_1", 0x2005, 14, kind::Bitmap);           // not an animation
        AddPicture("ID_CARTOON_1", 0x2005, 0);
        for (int k = 1; k <= 11; ++k) {
            if (k == 4)
                AddPicture("other", 0x0006, 15);  // another group between the frames
            AddPicture("", 0x0005, k);
        }
    }

    CItemEdite DigitBox(const char* pszText, const char* pszXs, const char* pszYs) {
        CItemEdite box;
        box.m_ptTopLeft = CPoint(10, 10);
        box.m_ptBottomRight = CPoint(70, 30);
        box.m_cCtrlBgType = 2;
        box.m_strCartoonId = "ID_CARTOON_1";
        box.m_strInitValue = pszText;
        box.m_strOffsetXs = pszXs;
        box.m_strOffsetYs = pszYs;
        box.m_clrBox = RGB(255, 0, 0);
        return box;
    }

    static QImage Drawn(CItemEdite& box) {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::black);
        CDC dc(&image);
        box.Draw(&dc, nullptr);
        return image;
    }
    static COLORREF At(const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                   static_cast<BYTE>(qBlue(p)));
    }
    // Where the picture of frame k lies: the colour fills the 4 x 6 block at (x, y) only.
    static ::testing::AssertionResult FrameAt(const QImage& image, int k, int x, int y) {
        const COLORREF c = FrameColour(k);
        for (int dy = 0; dy < 6; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                if (At(image, x + dx, y + dy) != c)
                    return ::testing::AssertionFailure()
                           << "frame " << k << " missing at " << x + dx << "," << y + dy;
        if (At(image, x + 4, y + 3) == c || At(image, x + 1, y + 6) == c)
            return ::testing::AssertionFailure() << "frame " << k << " larger than its picture";
        return ::testing::AssertionSuccess();
    }
    static int CountColour(const QImage& image, COLORREF c) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += At(image, x, y) == c ? 1 : 0;
        return n;
    }

    std::vector<std::unique_ptr<CAnimationStandIn>> m_items;
};

}  // namespace

TEST_F(EditBoxPageTest, AnOffsetListPlacesEachCharacterFromTheBoxCorner) {
    AddDigitGroup();
    // Each offset is added before its character; the trailing "9" has no comma and is ignored.
    CItemEdite box = DigitBox("-1.2", "0,5,5,5,9", "0,0,1,");
    const QImage image = Drawn(box);
    EXPECT_TRUE(FrameAt(image, 11, 10, 10));  // '-'
    EXPECT_TRUE(FrameAt(image, 1, 15, 10));
    EXPECT_TRUE(FrameAt(image, 10, 20, 11));     // '.'
    EXPECT_TRUE(FrameAt(image, 2, 25, 11));      // past the y list: no further offset
    EXPECT_EQ(At(image, 60, 25), RGB(0, 0, 0));  // no brush under pictures
}

TEST_F(EditBoxPageTest, OneOffsetIsAStepAfterEachCharacterFromTheAlignedPen) {
    AddDigitGroup();
    // Leading zeros are blanks (frame 11) unless a '.', ' ' or the end follows them.
    CItemEdite box = DigitBox("007 0", "6,", "1,");
    const QImage image = Drawn(box);
    EXPECT_TRUE(FrameAt(image, 11, 11, 10));  // pen at left + 1
    EXPECT_TRUE(FrameAt(image, 11, 17, 11));
    EXPECT_TRUE(FrameAt(image, 7, 23, 12));
    EXPECT_EQ(CountColour(image, FrameColour(0)), 4 * 6);  // the last '0', after a blank
    EXPECT_TRUE(FrameAt(image, 0, 35, 14));

    // Centred: the pen starts where the text would (5 characters of 8 pixels in 60).
    box.m_iAlignType = 1;
    EXPECT_TRUE(FrameAt(Drawn(box), 7, (10 + 70 - 40) / 2 + 12, 12));
}

TEST_F(EditBoxPageTest, ZerosBeforeAPointOrAtTheEndAreDigits) {
    AddDigitGroup();
    struct Case {
        const char* text;
        std::vector<int> frames;  // -1: nothing drawn
    };
    const Case cases[] = {
        {"0", {0}},          {"0.5", {0, 10, 5}},         {"00", {11, 0}},
        {"0 1", {0, -1, 1}}, {"10:30", {1, 0, 10, 3, 0}}, {"*9", {10, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CItemEdite box = DigitBox(c.text, "5,", "");
        const QImage image = Drawn(box);
        for (size_t k = 0; k < c.frames.size(); ++k) {
            if (c.frames[k] >= 0) {
                EXPECT_TRUE(FrameAt(image, c.frames[k], 11 + 5 * static_cast<int>(k), 10));
            }
        }
    }
}

TEST_F(EditBoxPageTest, WithoutAMatchingPictureNothingIsDrawn) {
    AddDigitGroup();
    struct Case {
        const char* cartoon;
        const char* text;
    };
    const Case cases[] = {
        {"ID_CARTOON_9", "12"},  // no such animation
        {"ID_CARTOON_1", "A"},   // frame 17: the group has 12 pictures
        {"ID_CARTOON_1", "!"},   // a frame below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CItemEdite box = DigitBox(c.text, "5,", "");
        box.m_strCartoonId = c.cartoon;
        const QImage image = Drawn(box);
        // The frame only.
        EXPECT_EQ(CountColour(image, RGB(0, 0, 0)), 100 * 50 - (2 * 60 + 2 * 18));
    }
    // Without the picture objects' answers no pool entry has an owner.
    IPoolPictures* pPrevious = SetPoolPictures(nullptr);
    CItemEdite box = DigitBox("1", "5,", "");
    CRect rc(0, 0, 0, 0);
    EXPECT_EQ(box.FindCartoonByName(nullptr, &rc, 0), 0);
    SetPoolPictures(pPrevious);
    EXPECT_EQ(box.FindCartoonByName(nullptr, &rc, 1), 1);
    EXPECT_EQ(rc, CRect(0, 0, 4, 6));  // the size of the picture's item
}

TEST_F(EditBoxPageTest, PicturesAreForThePreviewOnly) {
    AddDigitGroup();
    CItemEdite box = DigitBox("1", "5,", "");
    theApp.m_bPreview = 0;
    EXPECT_EQ(CountColour(Drawn(box), FrameColour(1)), 0);
    theApp.m_bPreview = 1;
    box.m_cCtrlBgType = 1;
    EXPECT_EQ(CountColour(Drawn(box), FrameColour(1)), 0);
}

TEST_F(EditBoxPageTest, APageOfEditBoxesSavesAndReadsBackByteIdentically) {
    CZarnDoc* pPage = NewPage("edits");
    auto first = std::make_unique<CItemEdite>(10, 20, RGB(1, 2, 3), 4, 5, 0, 0);
    first->m_ptBottomRight = CPoint(110, 44);
    first->m_strInitValue = "12.5";
    first->m_strFormat = "@D#.02#";
    first->m_strToPage = "main.pgs";
    first->m_strExpression = "a>1";
    first->m_bFixWin = 1;
    first->m_iDevId = 3;
    first->m_iAddrBytes = 0x123;
    auto second = std::make_unique<CItemEdite>(200, 100, RGB(1, 2, 3), 4, 5, 0, 0);
    second->m_ptBottomRight = CPoint(260, 120);
    second->m_strInitValue = u8"名字";
    pPage->GetCurrentList().Add(std::move(first));
    pPage->GetCurrentList().Add(std::move(second));
    const std::vector<BYTE> bytes = ReadBytes(SavePage(*pPage));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("CItemEdite"), std::string::npos);

    CZarnDoc* pCopy = NewPage("copy");
    ASSERT_TRUE(pCopy->OnOpenDocument(m_dir.file("edits.pgs").c_str()));
    ASSERT_EQ(pCopy->GetCurrentList().GetSize(), 2);
    auto* pBox = dynamic_cast<CItemEdite*>(pCopy->GetCurrentList()[0]);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_strName, "ID_EDIT_0");
    EXPECT_EQ(pBox->m_strToPage, "main.pgs");
    EXPECT_EQ(pBox->m_strExpression, "a>1");
    EXPECT_EQ(pBox->m_iAddrBytes, 0x123);
    EXPECT_EQ(pBox->m_nWidth, 101);
    EXPECT_EQ(pBox->m_pDoc, pCopy);
    auto* pSecond = dynamic_cast<CItemEdite*>(pCopy->GetCurrentList()[1]);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_strInitValue, CString(u8"名字"));
    EXPECT_TRUE(m_prompt.m_asked.empty());

    ASSERT_TRUE(pCopy->OnSaveDocument(m_dir.file("again.pgs").c_str()));
    EXPECT_EQ(ReadBytes(m_dir.file("again.pgs")), bytes);
}
