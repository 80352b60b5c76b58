// The download images built from real pages: the whole project in each instruction mode and on
// the fixture board, the selection, the page, the file, the page show, the configuration and
// the Unicode font images, the files saved instead of sent, and the page's "导出bin".

#include <QSize>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/SendDataParam.h"
#include "app/ZarnApp.h"
#include "document/DownloadImageBuilder.h"
#include "download/DownloadBuilder.h"
#include "download/DownloadCommands.h"
#include "download/DownloadSession.h"
#include "download/PageBgStore.h"
#include "items/ByteImage.h"
#include "items/ItemRectangle.h"
#include "pictures/BmpObj.h"
#include "platform/core/DataFolder.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/download/ImageBytes.h"
#include "tests/download/RecordingWindow.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/ScopedEnv.h"
#include "widgets/ItemBmp.h"

namespace {

using namespace image_bytes;

// Builds download images from small real pages and compares them with frames written out by hand
// or produced by the parts' own writers. A typical test sets fields of theApp, makes pages, calls
// Build with a job code and looks at the bytes, at m_nResult and at the prompts. The writers share
// the global cursor allSizeIndex and the measuring calls add to allSizeCount, so the one concerned
// is set to 0 before a direct call. Later tests save the same images through a session or the
// page's export, and run the generate commands with the progress window replaced.
Bytes ToVector(const CByteArray& arr) {
    return {arr.begin(), arr.end()};
}

// A saved-state guard for the settings these tests change.
struct SettingsGuard {
    // The values are kept by position: entry i of this list and the assignment from saved[i] in
    // the destructor have to name the same field, and the array size of 15 goes with them.
    SettingsGuard()
        : saved{theApp.m_bLongCmd, theApp.m_iBootVer,  theApp.m_iPageBytes,  theApp.m_bFullBmp,
                theApp.m_bPartBmp, theApp.m_iDownMode, theApp.m_bVertScreen, theApp.m_iShowMode,
                theApp.m_b24Bit,   theApp.m_bPreview,  theApp.m_bBigPage,    theApp.m_bDownToFile,
                theApp.m_b16Bit,   theApp.m_b18Bit,    theApp.m_iColorDepth} {}
    ~SettingsGuard() {
        theApp.m_bLongCmd = saved[0];
        theApp.m_iBootVer = saved[1];
        theApp.m_iPageBytes = saved[2];
        theApp.m_bFullBmp = saved[3];
        theApp.m_bPartBmp = saved[4];
        theApp.m_iDownMode = saved[5];
        theApp.m_bVertScreen = saved[6];
        theApp.m_iShowMode = saved[7];
        theApp.m_b24Bit = saved[8];
        theApp.m_bPreview = static_cast<BYTE>(saved[9]);
        theApp.m_bBigPage = saved[10];
        theApp.m_bDownToFile = saved[11];
        theApp.m_b16Bit = saved[12];
        theApp.m_b18Bit = saved[13];
        theApp.m_iColorDepth = saved[14];
        // Beyond the saved fields, the destructor empties shared state that a build works with:
        // the configuration bytes, the page being sent and the two size counters.
        theApp.m_arrConfigData.RemoveAll();
        theApp.m_pDownDoc = nullptr;
        allSizeIndex = allSizeCount = 0;
    }
    int saved[15];
};

class ImageTest : public PagesTest {
protected:
    // m_settings is built before this body runs, so it holds the values from before the test. The
    // body then fixes one starting point: 512-byte flash pages, both picture kinds on, normal
    // board, 65536 colours. m_bLongCmd 1 is the form that ends a part head with a 16-bit sum.
    ImageTest() {
        theApp.m_bLongCmd = 1;
        theApp.m_iBootVer = 0;
        theApp.m_iPageBytes = 512;
        theApp.m_bFullBmp = 1;
        theApp.m_bPartBmp = 1;
        theApp.m_iDownMode = DOWN_MODE_NORMAL;
        theApp.m_bVertScreen = 0;
        theApp.m_iShowMode = 1;
        theApp.SetPixelFormatFromColors(65536);
        theApp.m_bPreview = 0;
        theApp.m_arrConfigData.RemoveAll();
        // The project image runs the generator, which writes its sources here.
        theApp.m_strGenCDir = CString(m_dir.file("gen").c_str());
    }

    CItemBmp* AddBitmap(CZarnDoc* pPage, int x, int y, const std::string& path) {
        auto pItem = std::make_unique<CItemBmp>(x, y, CString(path.c_str()));
        // SyncDrawRect runs with the page already set, and the item joins the list last. The list
        // owns it from then on; the returned pointer gives tests m_iBmpIndex, the picture's place
        // in theApp.m_bmpObjArray.
        pItem->m_pDoc = pPage;
        pItem->SyncDrawRect();
        CItemBmp* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    void AddRect(CZarnDoc* pPage, int l, int t, int r, int b) {
        auto pItem = std::make_unique<CItemRectangle>();
        pItem->m_nItemType = 2;
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(r, b);
        pItem->m_pDoc = pPage;
        pPage->GetCurrentList().Add(std::move(pItem));
    }

    // The fixture project: a main page with a rectangle, a page with its own background
    // picture and a bitmap, in that download order.
    void MakeProject() {
        m_pMain = NewPage("main", 0);
        AddRect(m_pMain, 1, 1, 5, 4);
        m_pBg = NewPage("bg", 2);
        BYTE bAccepted = 0;
        m_pBg->m_arrBgBmp.Add(
            std::make_unique<CBmpObj>(CString(MakeBmp("sky.bmp", 8, 6).c_str()), &bAccepted));
        // ASSERT_EQ can stand only in a function returning void, so the pages and the tile are
        // handed over in m_pMain, m_pBg and m_pTile.
        ASSERT_EQ(bAccepted, 1);
        m_pBg->m_strBgBmpName = "sky";
        m_pTile = AddBitmap(m_pBg, 2, 1, MakeBmp("tile.bmp", 3, 2));
        theApp.m_arrPageOrder.RemoveAll();
        theApp.m_arrPageOrder.Add("main.pgs");
        theApp.m_arrPageOrder.Add("bg.pgs");
    }

    // What the parts' own writers give for the fixture project, each from an empty array.
    Bytes PageRecord(CZarnDoc* pPage) {
        CByteArray arr;
        arr.SetSize(pPage->GetPageDataSize());
        allSizeIndex = 0;
        pPage->BuildPageData(&arr);
        return ToVector(arr);
    }
    Bytes Background() {
        CByteArray arr;
        allSizeIndex = 0;
        dynamic_cast<CBmpObj*>(m_pBg->m_arrBgBmp[0])->WriteFullBmpFrame(&arr, m_pBg);
        return ToVector(arr);
    }
    Bytes TilePixels() {
        CByteArray arr;
        allSizeIndex = 0;
        dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[m_pTile->m_iBmpIndex])->WriteToFile(&arr);
        return ToVector(arr);
    }

    Bytes Build(int nKind) {
        // The job code travels in theApp.m_iDownKind, not as an argument. m_nResult is worth a
        // check beside the bytes: an empty image comes with 1 when there was nothing to send and
        // with 0 when the job was refused.
        theApp.m_iDownKind = nKind;
        CByteArray image;
        m_nResult = m_builder.BuildDownloadData(&image);
        return ToVector(image);
    }

    SettingsGuard m_settings;
    CDownloadBuilder m_builder;
    int m_nResult = -1;
    CZarnDoc* m_pMain = nullptr;
    CZarnDoc* m_pBg = nullptr;
    CItemBmp* m_pTile = nullptr;
};

TEST_F(ImageTest, ProjectImageInEachInstructionMode) {
    MakeProject();
    theApp.BuildPageTable();
    const Bytes pixels = TilePixels();
    ASSERT_LE(pixels.size(), 512u);
    const Bytes fill(512 - pixels.size(), 0xFF);
    struct Case {
        int nMode;
        int nBootVer;
        const char* partHead;
    };
    // The tile sits at block 0, page 0 and takes one page.
    const Case cases[] = {
        {0, 10, "1B 28 00 00 01"},          {0, 15, "1B 28 00 00 01 00"},
        {1, 10, "1B 28 03 00 00 01 00 47"}, {1, 15, "1B 28 04 00 00 01 00 00 48"},
        {2, 10, "1B 28 0A A0 0A 00 00 01"}, {2, 15, "1B 28 0A A0 0A 00 00 01 00"},
    };
    // In the heads above, boot version 15 adds one 00 byte in each of the three modes. Mode 1 puts
    // a length in front and a sum behind: 1B + 28 + 03 + 00 + 00 + 01 = 47 in hex, and with the
    // extra byte the length is 04 and the sum 48.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partHead);
        theApp.m_bLongCmd = c.nMode;
        theApp.m_iBootVer = c.nBootVer;
        theApp.BuildPageTable();
        const Bytes image = Build(DOWN_PROJECT);
        // After a project build the cursor equals the image length. It is read here because
        // PageRecord and Background below set it to 0 again.
        const int nIndex = allSizeIndex;
        // The generator's run of this build: its frames and text.
        const Bytes config = ToVector(theApp.m_arrConfigData);
        ASSERT_GT(config.size(), 6u);
        // The order of a whole image: screen head, page records in download order, page
        // background, partial pictures, configuration, show mode, trailer. The fixed frames carry
        // sums too: 1B + 83 + 02 + 08 = A8 in hex, to which the screen type is added.
        const Bytes expected = Cat({Hex("1B 83 02 08"),
                                    {theApp.GetScreenTypeCode()},
                                    {0x00, static_cast<BYTE>(0xA8 + theApp.GetScreenTypeCode())},
                                    PageRecord(m_pMain),
                                    PageRecord(m_pBg),
                                    Background(),
                                    Hex(c.partHead),
                                    pixels,
                                    fill,
                                    config,
                                    Hex("1B 7A 01 01 00 97"),
                                    Hex("1B 83 02 0A 00 00 AA")});
        EXPECT_EQ(m_nResult, 1);
        EXPECT_EQ(image, expected);
        EXPECT_EQ(nIndex, static_cast<int>(expected.size()));
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(theApp.m_pPageBgPixels, nullptr);
}

TEST_F(ImageTest, ProjectImageOptionsAndFixtureBoard) {
    MakeProject();
    theApp.BuildPageTable();
    const Bytes pixels = TilePixels();
    const Bytes part =
        Cat({Hex("1B 28 03 00 00 01 00 47"), pixels, Bytes(512 - pixels.size(), 0xFF)});

    // Full-screen pictures off: no page part, only the partial pictures and a portrait trailer.
    theApp.m_bFullBmp = 0;
    theApp.m_bVertScreen = 1;
    // m_bFullBmp 0 drops the screen head, pages, background, configuration and show mode together.
    // The vertical screen puts 01 into the trailer, so its sum goes from AA to AB.
    EXPECT_EQ(Build(DOWN_PROJECT), Cat({part, Hex("1B 83 02 0A 01 00 AB")}));
    // Nor partial pictures: the trailer alone.
    theApp.m_bPartBmp = 0;
    EXPECT_EQ(Build(DOWN_PROJECT), Hex("1B 83 02 0A 01 00 AB"));

    // Fixture board: a page count in front, whole flash pages after the header.
    theApp.m_bFullBmp = theApp.m_bPartBmp = 1;
    theApp.m_bVertScreen = 0;
    const Bytes normal = Build(DOWN_PROJECT);
    theApp.m_iDownMode = DOWN_MODE_FIXTURE;
    const Bytes board = Build(DOWN_PROJECT);
    const int L = static_cast<int>(normal.size());
    // Rounded up to whole flash pages, the trailer counted in: L = 1000 would give (1000 + 511) /
    // 512 = 2 pages, a board image of 8 + 1024 bytes, 24 of them fill.
    const int pages = (L + 511) / 512;
    ASSERT_EQ(board.size(), 8u + pages * 512u);
    EXPECT_EQ(Bytes(board.begin(), board.begin() + 8),
              (Bytes{0x1B, 0x81, 0x03, 0x00, 0x00, static_cast<BYTE>(pages), 0x00,
                     static_cast<BYTE>(0x9F + pages)}));
    // The fill goes between the body and the seven trailer bytes, not after them, so the trailer
    // ends the last flash page.
    EXPECT_EQ(Bytes(board.begin() + 8, board.begin() + 8 + L - 7),
              Bytes(normal.begin(), normal.end() - 7));
    EXPECT_EQ(Bytes(board.end() - 7 - (pages * 512 - L), board.end() - 7),
              Bytes(pages * 512 - L, 0xFF));
    EXPECT_EQ(Bytes(board.end() - 7, board.end()), Hex("1B 83 02 0A 00 00 AA"));
}

TEST_F(ImageTest, ABitmapOnTheEightColourSmallPageCountsAByteAPixelInItsPartHead) {
    // 40 x 16 pixels: 320 bytes of data at half a byte a pixel, but two 512-byte flash pages
    // at the bitmap's byte a pixel; the next picture's place follows those two pages.
    theApp.m_iScreenWidth = 320;
    theApp.m_iScreenHeight = 234;
    m_frame.m_nLcdWidth = 320;
    m_frame.m_nLcdHeight = 234;
    theApp.SetPixelFormatFromColors(8);
    theApp.m_bFullBmp = 0;
    // Set before the bitmaps are added, because a picture has its place in flash as soon as
    // AddBitmap returns: the second one's m_iPage is 2 before a build has run. The first needs 40
    // * 16 = 640 bytes at a byte a pixel, so (640 + 511) / 512 = 2 pages.
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 0;
    CZarnDoc* pPage = NewPage("small", 0);
    pPage->m_nColorNum = 8;
    pPage->m_nWidth = 320;
    pPage->m_nHeight = 234;
    AddBitmap(pPage, 0, 0, MakeBmp("wide.bmp", 40, 16));
    CItemBmp* pSecond = AddBitmap(pPage, 0, 20, MakeBmp("dot.bmp", 4, 2));
    EXPECT_EQ(dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pSecond->m_iBmpIndex])->m_iPage, 2);
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Add("small.pgs");
    theApp.BuildPageTable();

    const Bytes image = Build(DOWN_PROJECT);
    ASSERT_EQ(m_nResult, 1);
    // Checksum form: block, page, page count, the 16-bit sum of the frame.
    const Bytes first = Hex("1B 28 03 00 00 02 00 48");
    const Bytes second = Hex("1B 28 03 00 02 01 00 49");
    // std::search gives the end when the head is absent, so at() is then image.size(); the two
    // ASSERT_LT rule that out before the distance is taken.
    const auto at = [&](const Bytes& head) {
        return std::search(image.begin(), image.end(), head.begin(), head.end()) - image.begin();
    };
    ASSERT_LT(at(first), static_cast<long>(image.size()));
    ASSERT_LT(at(second), static_cast<long>(image.size()));
    // The first picture's 320 data bytes, filled to one flash page, lie between the heads.
    EXPECT_EQ(at(second) - at(first), static_cast<long>(first.size()) + 512);
}

TEST_F(ImageTest, PartialPicturesBlendOverTheBackgroundAlsoWithoutFullScreenPictures) {
    MakeProject();
    // A half-transparent PNG on the background page takes its colours from the page picture.
    QImage png(2, 2, QImage::Format_ARGB32);
    // With alpha 0x80 the stored colours depend on what lies beneath, so a build that left the
    // background unloaded would store other pixels than one that had it.
    png.fill(0x8000FF00u);
    const std::string dot = m_dir.file("dot.png");
    ASSERT_TRUE(png.save(QString::fromStdString(dot), "PNG"));
    AddBitmap(m_pBg, 5, 3, dot);

    CByteArray with, without;
    theApp.m_bFullBmp = 1;
    theApp.m_iDownKind = DOWN_PROJECT;
    ASSERT_EQ(m_builder.BuildDownloadData(&with), 1);
    const int C = theApp.m_arrConfigData.GetSize();
    theApp.m_bFullBmp = 0;
    ASSERT_EQ(m_builder.BuildDownloadData(&without), 1);
    // Both images end with the same partial pictures before the trailer.
    allSizeCount = 0;
    m_builder.MeasurePartBmpData();
    const int P = allSizeCount;
    ASSERT_GT(P, 0);
    const Bytes a = ToVector(with), b = ToVector(without);
    ASSERT_EQ(b.size(), static_cast<size_t>(P + 7));
    // Counted from the end: 7 trailer bytes and 6 of the show mode make 13, then come C
    // configuration bytes, then the P bytes of partial pictures. The second image is those P bytes
    // and the trailer alone. The check P > 0 keeps this from comparing two empty ranges.
    EXPECT_EQ(Bytes(a.end() - 13 - C - P, a.end() - 13 - C), Bytes(b.begin(), b.end() - 7));
}

}  // namespace

namespace {

TEST_F(ImageTest, ProjectImageLeavesOutWhatIsNotThere) {
    MakeProject();
    // A page of the order that is not open, and a pasted copy of the tile: neither is sent.
    theApp.m_arrPageOrder.InsertAt(1, CString("gone.pgs"));
    std::unique_ptr<CItemBmp> pCopy = m_pTile->MakePasteCopy();
    pCopy->m_pDoc = m_pBg;
    m_pBg->GetCurrentList().Add(std::move(pCopy));
    // Both this image and the next are built with the pasted copy in place, so their equality
    // speaks for the missing page alone. The copy is covered by the measured size below: 8 head
    // bytes + 512 = 520, one picture.
    const Bytes withGone = Build(DOWN_PROJECT);
    theApp.m_arrPageOrder.RemoveAt(1);
    EXPECT_EQ(Build(DOWN_PROJECT), withGone);
    theApp.BuildPageTable();
    allSizeCount = 0;
    m_builder.MeasurePartBmpData();
    EXPECT_EQ(allSizeCount, 8 + 512);  // the tile alone, one flash page

    // A logo page alone: no page part, no configuration bytes, no generator run.
    theApp.m_arrConfigData.RemoveAll();
    // A marker byte: a generator run would replace it, and a configuration part would carry it
    // into the image. The count of 0 below also relies on pixels and frames that hold no 0x42.
    theApp.m_arrConfigData.Add(0x42);
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_arrPageOrder.Add("LOGO");
    m_pMain->m_iPageType = 2;
    ASSERT_EQ(theApp.GetLogoMode(), 17);
    const Bytes logo = Build(DOWN_PROJECT);
    EXPECT_EQ(Bytes(logo.begin(), logo.begin() + 2), Hex("1B 0F"));  // the background first
    EXPECT_EQ(std::count(logo.begin(), logo.end(), 0x42), 0);
    EXPECT_EQ(ToVector(theApp.m_arrConfigData), Bytes{0x42});
}

TEST_F(ImageTest, ConfigurationBytesFollowThePicturesInThePagePart) {
    MakeProject();
    theApp.m_arrConfigData.Add(0x11);  // replaced by the build's own generator run
    const Bytes image = Build(DOWN_PROJECT);
    const Bytes config = ToVector(theApp.m_arrConfigData);
    // The logo frame (no logo: the background is not loaded in advance), the text header, the
    // text that the run also wrote to "SysConfig.txt", and the fill to whole flash pages.
    ASSERT_GT(config.size(), 17u);
    EXPECT_EQ(Bytes(config.begin(), config.begin() + 6), Hex("1B 5C 01 0A 00 82"));
    // The text begins at byte 17, after the logo frame of 6 bytes and a text header of 11. A text
    // of 600 bytes would be filled to 1024 and make the configuration 1041 bytes long, and 1041 %
    // 512 = 17.
    EXPECT_EQ(config.size() % 512, 17u);
    const Bytes text = ReadBytes(m_dir.file("gen/SysConfig.txt"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Bytes(config.begin() + 17, config.begin() + 17 + text.size()), text);
    ASSERT_GT(image.size(), config.size() + 13);
    EXPECT_EQ(Bytes(image.end() - 13 - config.size(), image.end() - 13), config);
}

TEST_F(ImageTest, AnItemOffTheScreenStopsTheProjectImage) {
    MakeProject();
    AddRect(m_pMain, 3, 2, 9, 4);  // the screen is 8 wide
    // One item past the edge is enough to refuse the whole image: its right side 9 lies beyond 8.
    // The result is 0, no part of the image is handed back, and the user is told once, with the
    // page and the rectangle.
    const Bytes image = Build(DOWN_PROJECT);
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(image.empty());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "页名字：main\n控件类型：\n越界：sx= 3 ,sy= 2 ,ex= 9 ,ey= 4");
}

TEST_F(ImageTest, SelectionImageIsTheRectangleFrameThenThePictureRecords) {
    theApp.m_iScreenWidth = 200;
    theApp.m_iScreenHeight = 100;
    CZarnDoc* pPage = NewPage("main", 0);
    CItemBmp* pItem = AddBitmap(pPage, 10, 20, MakeBmp("wide.bmp", 100, 50));
    pPage->m_iSelIndex = 0;
    theApp.m_pDownDoc = pPage;
    CBaseObj* pObj = dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    CByteArray pixels;
    allSizeIndex = 0;
    const int nData = pObj->WriteToFile(&pixels);
    // Whole flash pages, rounded up: 10000 bytes would take 20. The sum in the head is 0x46 plus
    // this count; its high byte is written as 00 below, which holds up to 185 pages.
    const int nPages = (nData + 511) / 512;
    const Bytes record = Cat({Hex("1B 28 03 00 00"),
                              {static_cast<BYTE>(nPages), 0x00, static_cast<BYTE>(0x46 + nPages)},
                              ToVector(pixels),
                              Bytes(nPages * 512 - nData, 0xFF)});
    struct Case {
        int b24Bit;
        const char* frame;
    };
    // The length 09 covers four 16-bit coordinates, low byte first, and one flag byte. An item at
    // 10, 20 of 100 x 50 pixels gives 0A, 14, 6E and 46 for left, top, right and bottom. The sum
    // is 0132, high byte first, and the 24-bit flag 80 raises it to 01B2.
    for (const Case& c : {Case{0, "1B 3C 09 0A 00 14 00 6E 00 46 00 00 01 32"},
                          Case{1, "1B 3C 09 0A 00 14 00 6E 00 46 00 80 01 B2"}}) {
        theApp.m_b24Bit = c.b24Bit;
        const Bytes image = Build(DOWN_SELECTION);
        EXPECT_EQ(m_nResult, 1);
        ASSERT_GE(image.size(), 14u);
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 14), Hex(c.frame));
        // The expected record was written before the loop touched m_b24Bit, so it belongs to the
        // first case; the 24-bit pass checks just the frame.
        if (!c.b24Bit)
            EXPECT_EQ(Bytes(image.begin() + 14, image.end()), record);
    }
    theApp.m_b24Bit = 0;

    // A pasted copy cannot be sent this way.
    std::unique_ptr<CItemBmp> pCopy = pItem->MakePasteCopy();
    pCopy->m_pDoc = pPage;
    pPage->GetCurrentList().Add(std::move(pCopy));
    pPage->m_iSelIndex = 1;
    EXPECT_TRUE(Build(DOWN_SELECTION).empty());
    EXPECT_EQ(m_nResult, 0);

    // Nothing selected on a page without background picture: built, empty.
    pPage->m_iSelIndex = -1;
    EXPECT_TRUE(Build(DOWN_SELECTION).empty());
    EXPECT_EQ(m_nResult, 1);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(ImageTest, SelectionFollowsTheItemsOfItsTag) {
    theApp.m_iScreenWidth = 200;
    theApp.m_iScreenHeight = 100;
    CZarnDoc* pPage = NewPage("main", 0);
    const std::string bmp = MakeBmp("b.bmp", 2, 2);
    // Four picture items; their kinds and tags are set the way buttons and animations carry
    // them.
    std::vector<CItemBmp*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(AddBitmap(pPage, 10 * i, 0, bmp));
    pPage->m_iSelIndex = 0;
    theApp.m_pDownDoc = pPage;
    // The same bitmap in four items gives records of equal length, so the image size alone tells
    // how many were sent: 14 frame bytes plus n records.
    const int nRecord = static_cast<int>(Build(DOWN_SELECTION).size()) - 14;
    ASSERT_GT(nRecord, 0);
    struct Case {
        const char* name;
        std::vector<int> kinds;
        std::vector<WORD> tags;
        int nSelected;
        int nRecords;
    };
    // Tag 5 on the selected item sends that item alone, though the others share the tag. Tag
    // 0x2005 differs from 5 by the bit 0x2000 and brings in the items tagged 5 after it, up to and
    // including the first of kind 16: 4 records in the third case, 2 in the fourth.
    const Case cases[] = {
        {"button tag 5", {70, 70, 70, 16}, {5, 5, 5, 5}, 0, 1},
        {"animation tag 5", {106, 106, 70, 16}, {5, 5, 5, 5}, 0, 1},
        {"animation 0x2005", {106, 70, 106, 16}, {0x2005, 5, 5, 5}, 0, 4},
        {"chain ends at a bitmap", {106, 16, 106, 70}, {0x2005, 5, 5, 5}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i) {
            items[i]->m_nItemType = c.kinds[i];
            static_cast<CItemBase*>(items[i])->m_SeqTag = c.tags[i];
        }
        pPage->m_iSelIndex = c.nSelected;
        theApp.m_pDownDoc = pPage;
        const Bytes image = Build(DOWN_SELECTION);
        EXPECT_EQ(image.size(), 14u + c.nRecords * nRecord);
    }
}

TEST_F(ImageTest, SelectionWithoutItemOnABackgroundPageIsThePageBackground) {
    MakeProject();
    // With no item selected on a page that has its own picture, the job falls back to the frame
    // that the picture's own writer gives. On a page without one the image is empty, as the
    // selection test above expects.
    m_pBg->m_iSelIndex = -1;
    theApp.m_pDownDoc = m_pBg;
    const Bytes image = Build(DOWN_SELECTION);
    theApp.BuildPageTable();
    EXPECT_EQ(image, Background());
    // In preview mode the selection job is the project.
    theApp.m_bPreview = 1;
    EXPECT_EQ(Build(DOWN_SELECTION), Build(DOWN_PROJECT));
}

TEST_F(ImageTest, EmptyEntriesInTheItemListsChangeNoImage) {
    MakeProject();
    theApp.m_pDownDoc = m_pBg;
    m_pBg->m_iSelIndex = 0;
    const int kinds[] = {DOWN_PROJECT, DOWN_PAGE, DOWN_PAGE_SHOW, DOWN_SELECTION};
    std::vector<Bytes> before;
    for (int nKind : kinds) {
        theApp.BuildPageTable();
        before.push_back(Build(nKind));
        EXPECT_EQ(m_nResult, 1) << nKind;
    }
    m_pBg->m_iSelIndex = -1;
    const Bytes noSelection = Build(DOWN_SELECTION);

    // An empty entry first and last in both pages; the tile stays the selection.
    for (CZarnDoc* pPage : {m_pMain, m_pBg}) {
        pPage->GetCurrentList().InsertAt(0, nullptr);
        pPage->GetCurrentList().Add(nullptr);
    }
    m_pBg->m_iSelIndex = 1;
    // The project's configuration text names each item by its place in the list
    // ("<layerIndex>"), which an empty entry before it moves on: that image is compared below
    // with empty entries after the items only.
    for (size_t i = 1; i < std::size(kinds); ++i) {
        theApp.BuildPageTable();
        EXPECT_EQ(Build(kinds[i]), before[i]) << kinds[i];
        EXPECT_EQ(m_nResult, 1) << kinds[i];
    }
    // The leading entries go and the ones at the end stay, so each item has its old place again
    // and the project image must match as well.
    for (CZarnDoc* pPage : {m_pMain, m_pBg})
        pPage->GetCurrentList().RemoveAt(0);
    m_pBg->m_iSelIndex = 0;
    theApp.BuildPageTable();
    EXPECT_EQ(Build(DOWN_PROJECT), before[0]);
    EXPECT_EQ(m_nResult, 1);
    for (CZarnDoc* pPage : {m_pMain, m_pBg})
        pPage->GetCurrentList().InsertAt(0, nullptr);
    // A selection on an empty entry is no selection.
    m_pBg->m_iSelIndex = 0;
    EXPECT_EQ(Build(DOWN_SELECTION), noSelection);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(ImageTest, PageFileAndPageShowImages) {
    MakeProject();
    theApp.m_pDownDoc = m_pMain;
    CByteArray commands;
    allSizeIndex = 0;
    commands.SetSize(m_pMain->GetPageCommandsSize());
    m_pMain->BuildPageCommands(&commands);
    EXPECT_EQ(Build(DOWN_PAGE), ToVector(commands));

    WriteFileBytes(m_dir.file("three.bin"), {0xAB, 0xCD, 0xEF});
    theApp.m_strDownFile = m_dir.file("three.bin").c_str();
    EXPECT_EQ(Build(DOWN_FILE), Hex("AB CD EF"));
    EXPECT_EQ(allSizeIndex, 0);
    theApp.m_strDownFile = m_dir.file("none.bin").c_str();
    EXPECT_TRUE(Build(DOWN_FILE).empty());
    EXPECT_EQ(m_nResult, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "打开文件失败：" + m_dir.file("none.bin") + "\n文件夹 " +
                                            m_dir.path().string() + " 中没有这个文件");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "提示");

    // Page show: the records of the open pages of the order, then the display mode.
    theApp.m_arrPageOrder.InsertAt(0, CString("gone.pgs"));
    EXPECT_EQ(Build(DOWN_PAGE_SHOW),
              Cat({PageRecord(m_pMain), PageRecord(m_pBg), Hex("1B 7A 01 01 00 97")}));
    theApp.m_arrPageOrder.RemoveAll();
    theApp.m_iShowMode = 0;
    EXPECT_EQ(Build(DOWN_PAGE_SHOW), Hex("1B 7A 01 00 00 96"));
}

TEST_F(ImageTest, ConfigurationUnicodeAndJobsWithoutBuilder) {
    // Having no configuration bytes is not a failure for this job: result 1 with nothing to send.
    // It sends what the array holds and runs no generator, as the bytes 1 and 2 below show.
    EXPECT_TRUE(Build(DOWN_CONFIG).empty());
    EXPECT_EQ(m_nResult, 1);
    theApp.m_arrConfigData.Add(1);
    theApp.m_arrConfigData.Add(2);
    EXPECT_EQ(Build(DOWN_CONFIG), (Bytes{1, 2}));

    theApp.m_bBigPage = 1;
    struct Case {
        int nLength;
        size_t nImage;
    };
    // Five head bytes, then the font filled to 2048-byte pages: 4096 is exactly two pages and
    // gives 4101, one byte more takes a third and gives 3 * 2048 + 5 = 6149, and an empty file
    // leaves the head alone.
    for (const Case& c : {Case{4096, 4101}, Case{4097, 6149}, Case{0, 5}}) {
        Bytes font(c.nLength);
        for (int i = 0; i < c.nLength; ++i)
            font[i] = static_cast<BYTE>(i % 251);
        WriteFileBytes(m_dir.file("uni.bin"), font);
        theApp.m_strUnicodeFile = m_dir.file("uni.bin").c_str();
        const Bytes image = Build(DOWN_UNICODE);
        ASSERT_EQ(image.size(), c.nImage) << c.nLength;
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 5), Hex("1B 78 00 00 93"));
        EXPECT_EQ(Bytes(image.begin() + 5, image.begin() + 5 + c.nLength), font);
        EXPECT_EQ(std::count(image.begin() + 5 + c.nLength, image.end(), 0xFF),
                  static_cast<long>(c.nImage - 5 - c.nLength));
    }
    EXPECT_EQ(theApp.m_iPageBytes, 2048);
    theApp.m_strUnicodeFile = m_dir.file("missing.bin").c_str();
    EXPECT_TRUE(Build(DOWN_UNICODE).empty());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].caption, m_dir.file("missing.bin"));

    // Codes 1 and 8, and the font list and sound jobs with no inputs prepared in this test, end
    // with 0 and add no prompt to the one already counted.
    for (int kind : {1, 8, static_cast<int>(DOWN_FONT_LIST), static_cast<int>(DOWN_SOUND)}) {
        EXPECT_TRUE(Build(kind).empty());
        EXPECT_EQ(m_nResult, 0);
    }
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
}

TEST_F(ImageTest, EveryJobSavesItsImageToAFileOfItsOwn) {
    // The inputs of every job.
    MakeProject();
    theApp.m_pDownDoc = m_pBg;
    m_pBg->m_iSelIndex = -1;
    WriteFileBytes(m_dir.file("three.bin"), {0xAB, 0xCD, 0xEF});
    WriteFileBytes(m_dir.file("font.dzk"), Content(40, 1));
    WriteFileBytes(m_dir.file("fw.bin"), Content(50, 2));
    WriteFileBytes(m_dir.file("uni.bin"), Content(30, 3));
    WriteFileBytes(m_dir.file("a.mp3"), Content(5, 4));
    std::filesystem::create_directories(theApp.m_strExeDir.ToUtf8());
    ASSERT_TRUE(WriteFileBytes(theApp.m_strExeDir.ToUtf8() + "/HZK-16.BIN", Content(10, 5)));
    theApp.m_strUnicodeFile = m_dir.file("uni.bin").c_str();
    theApp.m_strCpuBytesDir = m_dir.file("fw.bin").c_str();
    m_frame.m_strSoundFiles = "a.mp3;";
    m_frame.m_strSoundDir = m_dir.path().c_str();
    m_frame.m_nSoundCount = 1;
    theApp.m_arrConfigData.Add(7);
    const auto setFileJob = [this](const char* name) {
        theApp.m_strDownFile = m_dir.file(name).c_str();
    };
    const auto setFontList = [] {
        theApp.m_arrSendParams.RemoveAll();
        CSendDataParam font;
        font.m_byCmd = 0x20;
        font.m_strFile = "HZK-16.BIN";
        theApp.m_arrSendParams.Add(font);
    };

    struct Case {
        int nKind;
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {DOWN_FILE, "fileSend.bin", [&] { setFileJob("three.bin"); }},
        {DOWN_PAGE, "filePage.bin", {}},
        {DOWN_PROJECT, "fileProject.bin", {}},
        {DOWN_USER_FONT, "userFonts.bin", [&] { setFileJob("font.dzk"); }},
        {DOWN_CPU, "fileUpdateCpu.bin", {}},
        {DOWN_FONT_LIST, "fileFonts.bin", setFontList},
        {DOWN_CONFIG, "fileGuiConfig.bin", {}},
        {DOWN_UNICODE, "fileUnicode.bin", {}},
        {DOWN_PAGE_SHOW, "filePageShow.bin", {}},
        {DOWN_SOUND, "fileSound.bin", {}},
        {DOWN_SELECTION, "downSelBmp.bin", {}},
    };
    theApp.m_bDownToFile = 1;
    const std::string lcd = paths::DataFolder().ToUtf8() + "/LCD/";
    for (const Case& c : cases) {
        if (c.prepare)
            c.prepare();
        theApp.BuildPageTable();
        // The expected image comes straight from the builder; the session then builds it again
        // from the same state, and finds the job code that Build left in theApp. Prompts of the
        // first build are cleared, so the one counted below is the saving message.
        const Bytes image = Build(c.nKind);
        ASSERT_EQ(m_nResult, 1) << c.name;
        ASSERT_FALSE(image.empty()) << c.name;
        m_prompt.m_asked.clear();
        RecordingWindow window;
        {
            // The inner scope ends the session before the window it refers to. With m_bDownToFile
            // set no worker is running after OnShowWindow, and the file is complete when the
            // checks read it.
            CDownloadSession session(window);
            theApp.BuildPageTable();
            session.OnShowWindow();
            EXPECT_FALSE(session.IsWorkerRunning()) << c.name;
        }
        EXPECT_TRUE(window.m_bClosed) << c.name;
        const std::string path = lcd + c.name;
        EXPECT_EQ(ReadBytes(path), image) << c.name;
        ASSERT_EQ(m_prompt.m_asked.size(), 1u) << c.name;
        EXPECT_EQ(m_prompt.m_asked[0].text, "下载数据已保存到文件：" + path);
    }
    // Every job its own file.
    std::size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(lcd))
        ++nFiles;
    // Two jobs sharing a name would overwrite one another and leave fewer files than cases.
    EXPECT_EQ(nFiles, std::size(cases));
}

TEST_F(ImageTest, SavingReportsWhatCannotBeWritten) {
    const CByteArray image = [] {
        CByteArray a;
        for (BYTE b : {1, 2, 3, 4, 5})
            a.Add(b);
        return a;
    }();
    allSizeIndex = 0;
    // A code that is no job saves nothing.
    theApp.m_iDownKind = 8;
    EXPECT_EQ(m_builder.SaveDownloadToFile(image), 0);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // A folder that cannot be made is reported.
    std::filesystem::remove_all(paths::DataFolder().ToUtf8() + "/LCD");
    // A plain file called LCD stands where the folder should go, so the folder cannot be created.
    // It is removed at the end to let other tests make the folder.
    WriteFileBytes(paths::DataFolder().ToUtf8() + "/LCD", {0});
    theApp.m_iDownKind = DOWN_CONFIG;
    EXPECT_EQ(m_builder.SaveDownloadToFile(image), -1);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text.rfind("创建文件失败", 0), 0u);
    std::filesystem::remove(paths::DataFolder().ToUtf8() + "/LCD");
}

TEST_F(ImageTest, ExportBinWritesTheProjectImage) {
    MakeProject();
    // The page reaches the builder through a global pointer. The local guard clears it when the
    // test ends, also after an early return from ASSERT_TRUE, and before the fixture's m_builder
    // is destroyed.
    SetDownloadImageBuilder(&m_builder);
    struct Uninstall {
        ~Uninstall() { SetDownloadImageBuilder(nullptr); }
    } uninstall;
    const Bytes expected = Build(DOWN_PROJECT);
    ASSERT_TRUE(m_pMain->ExportBin(m_dir.file("out").c_str()));
    EXPECT_EQ(ReadBytes(m_dir.file("out.bin")), expected);
    EXPECT_EQ(m_prompt.m_asked.back().text, "导出bin完成");
}

TEST_F(ImageTest, ProjectImageGoesOnWhenAPageNameCannotStandInC) {
    MakeProject();
    m_pMain->SetTitle("main page");  // "PAGE_MAIN PAGE" cannot be a C name
    const Bytes image = Build(DOWN_PROJECT);
    EXPECT_EQ(m_nResult, 1);
    EXPECT_FALSE(image.empty());
    // The C sources leave the name out and say so once; the configuration is in the image.
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_NE(m_prompt.m_asked[0].text.find("main page"), std::string::npos);
    const Bytes config = ToVector(theApp.m_arrConfigData);
    ASSERT_FALSE(config.empty());
    EXPECT_NE(std::search(image.begin(), image.end(), config.begin(), config.end()), image.end());
}

TEST_F(ImageTest, ProjectImageEndsWhenTheGeneratorStops) {
    MakeProject();
    // More pages than a page ordinal numbers.
    for (int i = 0; i < 256; ++i)
        NewPage("p" + std::to_string(i), 0);
    const Bytes image = Build(DOWN_PROJECT);
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(image.empty());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_NE(m_prompt.m_asked[0].text.find("258"), std::string::npos);
}

// The two generate commands: measures, the run with those sizes, and the progress window for
// the configuration only when sending.
class GenerateCommandTest : public ImageTest {
protected:
    GenerateCommandTest() {
        // The runner takes the place of the progress window and notes the state at the moment it
        // would open: job code, configuration, and whether the sources exist yet.
        // m_bSysConfigThere starts as true, so a later check for false also proves that the runner
        // was called.
        SetProgressWindowRunner([this] {
            ++m_nWindows;
            m_nKind = theApp.m_iDownKind;
            m_config = ToVector(theApp.m_arrConfigData);
            m_bSysConfigThere = std::filesystem::exists(m_dir.file("gen/SysConfig.txt"));
        });
    }
    // The runner captures this, so it is taken out before the object is gone.
    ~GenerateCommandTest() override { SetProgressWindowRunner({}); }

    int m_nWindows = 0;
    int m_nKind = -1;
    Bytes m_config;
    bool m_bSysConfigThere = true;
    CDownloadCommands m_commands;
};

TEST_F(GenerateCommandTest, GenerateWritesTheSourcesWithoutSending) {
    MakeProject();
    theApp.m_arrPageProps.RemoveAll();
    EXPECT_TRUE(m_commands.OnCommand(ID_GENERATE_C_SOURCE));
    EXPECT_EQ(m_nWindows, 0);
    EXPECT_FALSE(theApp.m_arrPageProps.IsEmpty());  // the page table was rebuilt
    const Bytes text = ReadBytes(m_dir.file("gen/SysConfig.txt"));
    const std::string s(text.begin(), text.end());
    // The sizes the command measured: the tile (one record) and the page background.
    allSizeCount = 0;
    // Measured again to compare with the text: the tile takes 8 + 512 = 520 bytes, which the
    // CTPARTBMP_SIZE entry must show. The count is read and set to 0 between the two calls, or the
    // second size would include the first.
    m_builder.MeasurePartBmpData();
    const int P = allSizeCount;
    allSizeCount = 0;
    m_builder.MeasureFullBmpData();
    const int F = allSizeCount;
    ASSERT_GT(P, 0);
    ASSERT_GT(F, 0);
    EXPECT_NE(s.find("<CTPARTBMP_SIZE>" + std::to_string(P) + "</>"), std::string::npos);
    EXPECT_NE(s.find("<CTFULLBMP_SIZE>" + std::to_string(F) + "</>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("gen/UserFunction.h")));
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(GenerateCommandTest, DownloadAndGenerateSendsTheConfigurationFirst) {
    MakeProject();
    theApp.m_bPortOpened = 1;  // opened earlier in this run of the program
    EXPECT_TRUE(m_commands.OnCommand(ID_DOWNLOAD_AND_GENERATE));
    EXPECT_EQ(m_nWindows, 1);
    EXPECT_EQ(m_nKind, DOWN_CONFIG);
    EXPECT_EQ(m_config, ToVector(theApp.m_arrConfigData));
    // When the window opened, SysConfig.txt was not there yet: the configuration goes out from
    // memory before the source files are written.
    EXPECT_FALSE(m_bSysConfigThere);
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("gen/SysConfig.txt")));
}

TEST_F(GenerateCommandTest, DownloadAndGenerateWithoutAPortOnlyGenerates) {
    MakeProject();
    // Points port 1 at a path that does not exist, so opening fails. The command reports it once,
    // opens no progress window and still writes the sources.
    ScopedEnv com("ZARN_COM1", m_dir.file("no-such-port"));
    theApp.m_iComPort = 1;
    theApp.m_bPortOpened = 0;
    m_commands.OnDownloadAndGenerate();
    EXPECT_EQ(theApp.m_bPortOpened, 1);
    EXPECT_EQ(m_nWindows, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "串口端口不存在或被其他应用程序占用！");
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("gen/SysConfig.txt")));
}

}  // namespace

TEST(PageBgStoreTest, AScreenBeyondThePictureLimitsGetsNoBackgroundSlices) {
    // A plain TEST has no fixture to restore theApp, so the three values are kept by hand. The
    // checks are EXPECT, which go on after a failure, so the restoring lines at the end still run.
    const int nWidth = theApp.m_iScreenWidth, nHeight = theApp.m_iScreenHeight;
    const int nCount = theApp.m_nBgPicCount;
    theApp.m_nBgPicCount = 2;
    // Either side may be at most 32767: a screen of 32768 in one direction leaves the pointer null
    // even when the other side is 1.
    const std::pair<QSize, bool> cases[] = {
        {{4, 3}, true}, {{32767, 2}, true}, {{32768, 1}, false}, {{1, 32768}, false}};
    for (const auto& [screen, bHeld] : cases) {
        SCOPED_TRACE(screen.width());
        theApp.m_iScreenWidth = screen.width();
        theApp.m_iScreenHeight = screen.height();
        {
            // m_pPageBgPixels is set while a store exists and null afterwards; the block ends the
            // store's life before the second check.
            const CPageBgStore store;
            EXPECT_EQ(theApp.m_pPageBgPixels != nullptr, bHeld);
        }
        EXPECT_EQ(theApp.m_pPageBgPixels, nullptr);
    }
    theApp.m_iScreenWidth = nWidth;
    theApp.m_iScreenHeight = nHeight;
    theApp.m_nBgPicCount = nCount;
}
