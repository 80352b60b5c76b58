// Page background pictures: the full-screen constructor, the download command and the page
// background store; the picture-to-data tool's conversion.

#include <gtest/gtest.h>

#include <QImage>

#include "pictures/BmpObj.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Each test starts with an 8 x 4 screen, full-screen pictures switched on and 512-byte flash
// pages. A test that needs another screen must set it before it calls Background.
class FullScreen : public PictureTest {
protected:
    FullScreen() {
        theApp.m_iScreenWidth = 8;
        theApp.m_iScreenHeight = 4;
        theApp.m_bFullBmp = 1;
        theApp.m_iPageBytes = 512;
    }
    // Builds an accepted full-screen picture, so w and h must equal the screen size at the time of
    // the call. Pixel (x, y) is RGB(10 * x, 20 * y, 99), which lets the tests work out by hand
    // which pixel a byte belongs to.
    std::unique_ptr<CBmpObj> Background(int w, int h, const char* name = "bg.bmp") {
        const std::string path = WriteFixture(
            name, Bmp24(w, h, [](int x, int y) { return RGB(10 * x, 20 * y, 99); }).Bytes());
        BYTE accepted = 0;
        // The BYTE pointer selects the full-screen constructor, which reports through it whether
        // the file was taken.
        auto obj = std::make_unique<CBmpObj>(CString(path.c_str()), &accepted);
        EXPECT_EQ(accepted, 1);
        return obj;
    }
    // A page-table record with a background picture in slice 0 of a one-slice store.
    void PageWithBackground() {
        CPageProps page;
        page.m_iPageType = 2;
        page.m_iPageBgIndex = 0;
        theApp.m_arrPageProps.Add(page);
        // The store holds exactly one 8 x 4 picture, and 0xDEAD marks the pixels nobody has
        // written. The pointer is taken after assign, which may move the memory.
        m_store.assign(8 * 4, 0xDEAD);
        theApp.m_pPageBgPixels = m_store.data();
        theApp.m_nBgPicCount = 1;
    }
    // Owned by the fixture while theApp keeps a bare pointer into it, so it must not be resized
    // once PageWithBackground has run.
    std::vector<COLORREF> m_store;
};

}  // namespace

TEST_F(FullScreen, TheConstructorChecksTheNameAndTheSize) {
    theApp.m_iNextBlock = 2;
    theApp.m_iNextPage = 9;
    const std::vector<BYTE> fits = Bmp24(8, 4, [](int, int) { return 0; }).Bytes();
    const std::vector<BYTE> other = Bmp24(9, 4, [](int, int) { return 0; }).Bytes();
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        BYTE accepted;
        std::vector<std::string> messages;
    };
    // a.png holds a valid BMP of the right size and fails on its name alone. The JPEG cases
    // consist of three bytes that cannot be decoded, so they draw two messages, first the damaged
    // file and then the size.
    const Case cases[] = {
        {"ok.BMP", fits, 1, {}},
        {"ok.bmp", fits, 1, {}},
        {"wrong.bmp", other, 0, {"上传全屏位图必须满足条件：宽度=8,高度=4"}},
        {"a.png", fits, 0, {"上传全屏位图必须是BMP、JPG、JPEG中的一种图片格式"}},
        {"photo.jpeg",
         {0xFF, 0xD8, 0xFF},
         0,
         {"文件已经损坏：{path}\n不是能读的图片，或图片数据不完整",
          "上传全屏位图必须满足条件：宽度=8,高度=4"}},
        {"photo.JPG",
         {0xFF, 0xD8, 0xFF},
         0,
         {"文件已经损坏：{path}\n不是能读的图片，或图片数据不完整",
          "上传全屏位图必须满足条件：宽度=8,高度=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.m_asked.clear();
        const std::string path = WriteFixture(c.name, c.bytes);
        // Starting from 7, which is neither answer, shows that the constructor sets the flag on
        // refusal too.
        BYTE accepted = 7;
        CBmpObj obj(CString(path.c_str()), &accepted);
        EXPECT_EQ(accepted, c.accepted);
        std::vector<std::string> asked;
        for (const auto& a : m_prompt.m_asked)
            asked.push_back(a.text);
        // A message that names the file names this one.
        std::vector<std::string> expected = c.messages;
        // The path is known only at run time, so it is filled in here before the texts are
        // compared in order.
        for (std::string& text : expected)
            if (const size_t at = text.find("{path}"); at != std::string::npos)
                text.replace(at, 6, path);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(obj.m_pItem, nullptr);
        if (c.accepted) {
            // The stored name has no extension. Taking two letters works because both accepted
            // files are called "ok".
            EXPECT_EQ(obj.m_strBmpName, CString(std::string(c.name).substr(0, 2).c_str()));
        }
    }
    EXPECT_EQ(theApp.m_iNextBlock, 2);  // no flash place taken
    EXPECT_EQ(theApp.m_iNextPage, 9);
}

TEST_F(FullScreen, CommandHeadsByInstructionMode) {
    auto obj = Background(8, 4);
    SetColourBits(24);
    struct Case {
        int longCmd;
        int seriCmdO;
        int pageNo;
        std::vector<BYTE> head;
    };
    // In the first row the sixth byte is the sum of those before it: 0x1B + 0x0F + 0x01 + 0x03 =
    // 0x2E. In the last row the sum is 290, of which 34 is sent.
    const Case cases[] = {
        {1, 0, 3, {0x1B, 0x0F, 0x01, 0x03, 0x00, 0x2E, 0x00}},
        {0, 1, 5, {0x1B, 0x20, 0x05, 0x00}},
        {2, 0, 7, {0x1B, 0x0F, 0x0A, 0xA0, 0x0A, 0x07, 0x00}},
        // The sum byte wraps: only its low byte is sent.
        {1, 1, 230, {0x1B, 0x20, 0x01, 230, 0x00, static_cast<BYTE>(0x1C + 0x20 + 230), 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageNo);
        theApp.m_bLongCmd = c.longCmd;
        theApp.m_bSeriCmdO = c.seriCmdO;
        CZarnDoc* doc = m_host.AddPage({16777216, c.pageNo, {}, {}});
        CByteArray out;
        // allSizeIndex is a global running count that the writers advance, so it has to be zeroed
        // before each measurement.
        allSizeIndex = 0;
        const int n = obj->WriteFullBmpFrame(&out, doc);
        // 8 x 4 x 3 = 96 pixel bytes, padded with 0xFF to 512.
        EXPECT_EQ(n, static_cast<int>(c.head.size()) + 512);
        EXPECT_EQ(n, allSizeIndex);
        EXPECT_EQ(n, obj->GetFullBmpSize(doc));
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.head.size()), c.head);
        // The last pixel is (7, 3), number 31, so it starts at 31 * 3 = 93 after the head: blue
        // 99, green 60, red 70. The padding begins at 96.
        EXPECT_EQ(out[static_cast<int>(c.head.size()) + 93], 99);  // last pixel: blue ... red
        EXPECT_EQ(out[static_cast<int>(c.head.size()) + 95], 70);
        EXPECT_EQ(out[static_cast<int>(c.head.size()) + 96], 0xFF);
        EXPECT_EQ(out[n - 1], 0xFF);
        allSizeIndex = 0;
        // WriteFullBmp returns the padded pixel bytes alone, whereas WriteFullBmpFrame includes
        // the head.
        EXPECT_EQ(obj->WriteFullBmp(&out, doc), 512);
    }
}

TEST_F(FullScreen, A16BitScreenNeedsNoPadding) {
    theApp.m_iScreenWidth = 800;
    theApp.m_iScreenHeight = 480;
    theApp.m_bLongCmd = 0;
    SetColourBits(16);
    auto obj = Background(800, 480);
    CZarnDoc* doc = m_host.AddPage({65536, 1, {}, {}});
    CByteArray out;
    allSizeIndex = 0;
    // 800 * 480 * 2 = 768000 is exactly 1500 pages of 512 bytes. The return value leaves out the
    // four head bytes that allSizeIndex counts.
    EXPECT_EQ(obj->WriteFullBmp(&out, doc), 800 * 480 * 2);
    EXPECT_EQ(allSizeIndex, 4 + 800 * 480 * 2);
    EXPECT_EQ(obj->GetFullBmpSize(doc), 4 + 800 * 480 * 2);
}

TEST_F(FullScreen, MeasuredEqualsAppendedInEveryMode) {
    auto obj = Background(8, 4);
    PageWithBackground();
    for (int longCmd : {0, 1, 2}) {
        theApp.m_bLongCmd = longCmd;
        // With 0 none of the three depth flags is set, so that mode is covered as well.
        for (int bits : {24, 18, 16, 0}) {
            SetColourBits(bits);
            for (int nColors : {8, 14, 64, 256, 16}) {
                for (int pageBytes : {512, 2048}) {
                    SCOPED_TRACE(testing::Message() << longCmd << " " << bits << " " << nColors);
                    theApp.m_iPageBytes = pageBytes;
                    CZarnDoc* doc = m_host.AddPage({nColors, 1, {8, 4}, {}});
                    CByteArray out;
                    allSizeIndex = 0;
                    const int n = obj->WriteFullBmpFrame(&out, doc);
                    EXPECT_EQ(n, allSizeIndex);
                    EXPECT_EQ(n, obj->GetFullBmpSize(doc));
                    // The two writers are measured separately; without the reset the second count
                    // would include the first frame.
                    allSizeIndex = 0;
                    const int frame = obj->BuildFullScreenFrame(&out, doc);
                    // The measured size includes the head, while the returned value covers only
                    // the picture data, which is why it is compared with GetDataSize.
                    EXPECT_EQ(allSizeIndex, obj->GetFullScreenFrameSize(doc));
                    EXPECT_EQ(frame, obj->GetDataSize(nColors, 8, 4));
                }
            }
        }
    }
}

TEST_F(FullScreen, SwitchedOffItOnlyFillsTheStore) {
    auto obj = Background(8, 4);
    PageWithBackground();
    theApp.m_bFullBmp = 0;
    for (int bits : {24, 16, 0}) {
        SetColourBits(bits);
        // Refilling the store makes each depth prove that it writes the pixels itself.
        std::fill(m_store.begin(), m_store.end(), 0xDEAD);
        CZarnDoc* doc = m_host.AddPage({256, 1, {}, {}});
        CByteArray out;
        allSizeIndex = 0;
        EXPECT_EQ(obj->WriteFullBmpFrame(&out, doc), 0);
        EXPECT_EQ(obj->WriteFullBmp(&out, doc), 0);
        EXPECT_EQ(allSizeIndex, 0);
        EXPECT_EQ(out.GetSize(), 0);
        EXPECT_EQ(obj->GetFullBmpSize(doc), 0);
        // Row 2, column 3 of the store, kept as a full COLORREF at every depth, with rows running
        // from the top.
        EXPECT_EQ(m_store[8 * 2 + 3], RGB(30, 40, 99));
    }
}

TEST_F(FullScreen, ThePageBackgroundShowsThroughPngPictures) {
    auto bg = Background(8, 4);
    PageWithBackground();
    SetColourBits(24);
    CZarnDoc* doc = m_host.AddPage({16777216, 1, {}, {}});
    CByteArray out;
    allSizeIndex = 0;
    // This call has to come first: it fills the store, which until then holds only the 0xDEAD
    // mark.
    bg->WriteFullBmpFrame(&out, doc);
    // A half-transparent PNG at (2, 1) on the same page.
    const std::string png =
        WritePng("b.png", 1, 1, [](int, int) { return qRgba(255, 255, 255, 0); });
    CItemBase* item = NewItem(2, 1);
    item->m_pDoc = doc;
    CBmpObj button(CString(png.c_str()), item);
    // One pixel, the size of the PNG, at the place on the page whose background is wanted.
    item->m_rcDraw = CRect(2, 1, 3, 2);
    CByteArray pic;
    allSizeIndex = 0;
    ASSERT_EQ(button.WriteToFile(&pic), 3);
    // The PNG pixel has alpha 0, so the background at (2, 1) must come through whole: 10 * 2, 20 *
    // 1 and 99. The bytes are stored blue first.
    EXPECT_EQ(RGB(pic[2], pic[1], pic[0]), RGB(20, 20, 99));
}

TEST_F(FullScreen, TheEightColourSmallPageFrame) {
    theApp.m_iScreenWidth = 320;
    theApp.m_iScreenHeight = 234;
    SetColourBits(0);
    auto obj = Background(320, 234);
    CZarnDoc* doc = m_host.AddPage({8, 0, {320, 234}, {}});
    // Eight head bytes, then two pixels to a byte: 320 * 234 / 2 = 37440.
    EXPECT_EQ(obj->GetFullScreenFrameSize(doc), 8 + 320 * 234 / 2);
    CByteArray out;
    allSizeIndex = 0;
    EXPECT_EQ(obj->BuildFullScreenFrame(&out, doc), 320 * 234 / 2);
    // The width appears as 160, half of 320, which fits in one byte. The 256-colour head below is
    // two bytes longer and gives 320 as 0x40 0x01, low byte first.
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + 8),
              (std::vector<BYTE>{0x1B, 0x18, 0, 0, 0, 0, 160, 234}));
    CZarnDoc* wide = m_host.AddPage({256, 0, {320, 234}, {}});
    // With the count back at 0 the second frame has to start at the front of the same array, over
    // the first one.
    allSizeIndex = 0;
    obj->BuildFullScreenFrame(&out, wide);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + 10),
              (std::vector<BYTE>{0x1B, 0x18, 0, 0, 0, 0, 0x40, 0x01, 234, 0}));
}

TEST_F(FullScreen, TheToolConversionMeasuresExactly) {
    const std::string bmp =
        WriteFixture("t.bmp", Bmp24(5, 3, [](int x, int y) { return RGB(x * 40, y, 9); }).Bytes());
    const std::string png =
        WritePng("t.png", 4, 3, [](int x, int y) { return qRgba(x * 40, y, 9, x * 60); });
    for (const std::string& path : {bmp, png}) {
        // The cast picks the constructor that takes an item; a bare nullptr would match the BYTE
        // pointer one equally well.
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        for (int dataAlpha : {0, 1}) {
            obj.m_iDataAlpha = dataAlpha;
            for (int bits : {24, 18, 16, 0}) {
                SetColourBits(bits);
                for (int nColors : {8, 14, 64, 256}) {
                    SCOPED_TRACE(testing::Message()
                                 << path << " " << dataAlpha << " " << bits << " " << nColors);
                    CByteArray out;
                    allSizeIndex = 0;
                    const int n = obj.ExtractPixels(&out, nColors, -1, -1, nullptr);
                    EXPECT_EQ(n, allSizeIndex);
                    EXPECT_EQ(n, obj.GetConvertedSize(nColors, -1, -1));
                }
            }
        }
    }
    // 24-bit PNG with alpha: blue, green, red, alpha as they are.
    CBmpObj obj(CString(png.c_str()), static_cast<CItemBase*>(nullptr));
    obj.m_iDataAlpha = 1;
    SetColourBits(24);
    CByteArray out;
    allSizeIndex = 0;
    obj.ExtractPixels(&out, 0, -1, -1, nullptr);
    // Bytes 4 to 7 are the second pixel of the top row, x = 1 and y = 0: blue 9, green 0, red 40,
    // alpha 60. The colour is not multiplied by the alpha.
    EXPECT_EQ(std::vector<BYTE>(out.begin() + 4, out.begin() + 8),
              (std::vector<BYTE>{9, 0, 40, 60}));
}
