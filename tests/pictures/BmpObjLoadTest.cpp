// Loading pictures through the bitmap picture object's constructors.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "pictures/BmpObj.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Reads a loaded picture back through ConvertPixels, so the tests can compare whole pictures by
// colour whatever depth and row order the file had.
class BmpObjLoad : public PictureTest {
protected:
    // The 24-bit conversion of the whole picture: its colours, rows from the top.
    std::vector<COLORREF> Colours(CBmpObj& obj) {
        // With 24 bits and a colour count of 0 the output is three bytes a pixel. Width and height
        // of -1 ask for the picture's own size.
        SetColourBits(24);
        CByteArray out;
        // ConvertPixels appends at this shared position, so it must be back at 0 for a fresh
        // array.
        allSizeIndex = 0;
        const int n = obj.ConvertPixels(&out, 0, -1, -1, nullptr);
        std::vector<COLORREF> colours;
        // The bytes come as blue, green, red, hence the reversed indices. A failed conversion
        // returns -1, which skips the loop and gives an empty list.
        for (int i = 0; i + 2 < n; i += 3)
            colours.push_back(RGB(out[i + 2], out[i + 1], out[i]));
        return colours;
    }
};

}  // namespace

// One 4 x 3 picture is written in five encodings, and each must load to the same size and colours
// without a prompt.
TEST_F(BmpObjLoad, PicturesOfEveryDepthGiveTheirColours) {
    // The twelve pixels all differ, from (7, 3, 255) at the top left to (187, 203, 105) at the
    // bottom right, so swapped rows, columns or channels show up in the comparison.
    auto colourAt = [](int x, int y) { return RGB(x * 60 + 7, y * 100 + 3, 255 - x * 50); };
    struct Case {
        const char* name;
        BmpFixture bmp;
    };
    std::vector<Case> cases;
    {
        BmpFixture b = Bmp24(4, 3, colourAt);
        cases.push_back({"24 bit bottom-up", b});
        // The rows stay listed from the top. Only their order in the file and the sign of the
        // height change, so the expected colours are the same.
        b.topDown = true;
        cases.push_back({"24 bit top-down", b});
    }
    {
        BmpFixture b;
        b.bitCount = 32;
        b.topDown = true;
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x) {
                const COLORREF c = colourAt(x, y);
                // A 32-bit pixel is stored as blue, green, red and an unused byte; four of them
                // fill a row without padding.
                row.insert(row.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
            }
            b.rows.push_back(row);
        }
        cases.push_back({"32 bit top-down", b});
    }
    {
        // 8 bits with a table of exactly the colours used (a short table).
        BmpFixture b;
        b.bitCount = 8;
        // The count says that the table has 12 entries instead of 256, so the pixels start at byte
        // 14 + 40 + 48 = 102.
        b.clrUsed = 12;
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x) {
                const COLORREF c = colourAt(x, y);
                b.colours.push_back({GetBValue(c), GetGValue(c), GetRValue(c), 0});
                // Colours are added in the same order as the pixels, so pixel (x, y) has index 4 *
                // y + x: pixel (1, 2) uses entry 9.
                row.push_back(static_cast<BYTE>(4 * y + x));
            }
            b.rows.push_back(row);
        }
        cases.push_back({"8 bit short table", b});
        // The 4-bit case reuses the twelve colours. A count of 0 now means 16 entries, so the
        // table is filled up to 16. Two pixels share a byte, the left one in the high half: row 1
        // holds indices 4 to 7 as 0x45 0x67.
        BmpFixture four = b;
        four.bitCount = 4;
        four.clrUsed = 0;
        four.colours.resize(16);
        four.rows.clear();
        for (int y = 0; y < 3; ++y)
            four.rows.push_back({static_cast<BYTE>((4 * y) << 4 | (4 * y + 1)),
                                 static_cast<BYTE>((4 * y + 2) << 4 | (4 * y + 3))});
        cases.push_back({"4 bit", four});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFixture("picture.bmp", c.bmp.Bytes());
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        EXPECT_TRUE(m_prompt.m_asked.empty());
        EXPECT_EQ(obj.GetBmpWidth(), 4);
        EXPECT_EQ(obj.GetBmpHeight(), 3);
        EXPECT_FALSE(obj.m_bPng);
        EXPECT_NE(obj.m_hBitmap, nullptr);
        std::vector<COLORREF> expected;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                expected.push_back(colourAt(x, y));
        // One comparison covers the number of pixels as well as their colours and order.
        EXPECT_EQ(Colours(obj), expected);
        EXPECT_EQ(obj.m_strBmpName, "picture");
    }
}

// A PNG is held as 32-bit pixels with its own bitmap object, and m_hBitmap stays null.
TEST_F(BmpObjLoad, PngPicturesKeepTheirAlpha) {
    const std::string path = WritePng(
        "Button.Png", 3, 2, [](int x, int y) { return qRgba(x * 80, y * 90, 30, x * 100); });
    CItemBase* item = NewItem(10, 20);
    CBmpObj obj(CString(path.c_str()), item);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_TRUE(obj.m_bPng);
    EXPECT_EQ(obj.m_hBitmap, nullptr);
    ASSERT_NE(obj.m_pPngBitmap, nullptr);
    EXPECT_EQ(obj.m_bmfHeader.bfReserved2, 80);
    EXPECT_EQ(obj.m_iPixelLen, 3 * 2 * 4);
    EXPECT_EQ(obj.m_pBmpInfo->biBitCount, 32);
    EXPECT_EQ(obj.m_pBmpInfo->biSizeImage, 12u);
    // Rows run from the top here, so pixel (1, 1) of this 3-wide picture is number 1 * 3 + 1 = 4,
    // at byte 16. Its bytes are blue, green, red, alpha. Green is still 90 at alpha 100, so the
    // colour has not been multiplied by its alpha.
    EXPECT_EQ(obj.m_pBits[4 * 4 + 3], 100);  // pixel (1, 1): alpha 100
    EXPECT_EQ(obj.m_pBits[4 * 4 + 1], 90);   // green
    // The item takes the picture's size.
    EXPECT_EQ(item->m_ptBottomRight, CPoint(13, 22));
}

// The same BMP bytes are written under each name, so only the name can cause a difference. The
// last ending counts, in upper, lower or mixed case: "a.PNG.bmp" goes to the BMP reader.
TEST_F(BmpObjLoad, TheEndingDecidesTheReader) {
    const std::vector<BYTE> bmp = Bmp24(2, 2, [](int, int) { return RGB(1, 2, 3); }).Bytes();
    struct Case {
        const char* name;
        bool png;
    };
    const Case cases[] = {{"a.png", true},  {"a.PNG", true},      {"a.pNg", true},
                          {"a.bmp", false}, {"a.PNG.bmp", false}, {"a.png.BMP", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFixture(c.name, bmp);
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        // m_bPng is compared with 0 first, so that a flag of integer type matches the bool.
        EXPECT_EQ(obj.m_bPng != 0, c.png);
        // A BMP file under a PNG name is read through the PNG reader as 32 bits with alpha.
        ASSERT_NE(obj.GetPicture(), nullptr);
        EXPECT_EQ(obj.GetPicture()->IsPng(), c.png);
        EXPECT_EQ(obj.m_pBmpInfo->biBitCount, c.png ? 32 : 24);
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

// The file declares 1152056 bytes, the two trailing ones included. After loading, both the pixel
// length and bfSize must count only the 1152000 pixel bytes, plus 54 bytes of headers in bfSize.
TEST_F(BmpObjLoad, ALargeBmpWithTrailingBytesIsReadWithoutThem) {
    BmpFixture b = Bmp24(800, 480, [](int x, int y) { return RGB(x, y, x ^ y); });
    b.trailingBytes = 2;
    const std::string path = WriteFixture("big.bmp", b.Bytes());
    CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    EXPECT_EQ(obj.m_iPixelLen, 800 * 480 * 3);
    EXPECT_EQ(obj.m_bmfHeader.bfSize, 54u + 800 * 480 * 3);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

// Each case spoils one thing in a valid file of 54 + 3 * 12 = 90 bytes. The object must still be
// constructed, with one message shown and no picture held.
TEST_F(BmpObjLoad, DamagedFilesAreReportedAndLeaveNoPicture) {
    const std::vector<BYTE> good = Bmp24(4, 3, [](int x, int y) { return RGB(x, y, 0); }).Bytes();
    std::vector<BYTE> notBmp = good;
    notBmp[0] = 'X';
    std::vector<BYTE> sizeDiffers = good;
    // Byte 2 is the low byte of the declared file size: 90 becomes 91, one more than the file has.
    sizeDiffers[2] ^= 1;
    std::vector<BYTE> badOffset = good;
    // Bytes 10 and 11 are the low half of the pixel offset, which becomes 65535 in a file of 90
    // bytes.
    badOffset[10] = 0xFF;
    badOffset[11] = 0xFF;
    std::vector<BYTE> cut = good;
    cut.resize(good.size() - 4);
    // The declared size is corrected to 86, so it agrees with the file and the missing pixels are
    // the only damage. The value fits in this single byte.
    cut[2] = static_cast<BYTE>(cut.size());
    struct Case {
        const char* name;
        std::vector<BYTE> file;
        const char* message;  // null: none
    };
    // One message differs from the rest by its final mark. The colon added to the head below tells
    // them apart, as the shorter text alone would match both.
    const Case cases[] = {
        {"not BM", notBmp, "文件已经损坏"},
        {"size differs", sizeDiffers, "文件已经损坏！"},
        {"offset past the end", badOffset, "文件已经损坏"},
        {"pixels cut short", cut, "文件已经损坏"},
        {"empty file", {}, "文件已经损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.m_asked.clear();
        // Set again for each case, because constructing an object for an item can move the next
        // place on.
        theApp.m_iNextBlock = 3;
        theApp.m_iNextPage = 7;
        const std::string path = WriteFixture("bad.bmp", c.file);
        CItemBase* item = NewItem(5, 5, 40, 30);
        CBmpObj obj(CString(path.c_str()), item);
        // ASSERT rather than EXPECT, since the lines below read the first message and need it to
        // exist.
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        // The message, the file and why.
        const std::string head = std::string(c.message) + "：" + path + "\n";
        // rfind with position 0 tests whether the text starts with the head. The size check after
        // it requires a reason to follow.
        EXPECT_EQ(m_prompt.m_asked[0].text.rfind(head, 0), 0u) << m_prompt.m_asked[0].text;
        EXPECT_GT(m_prompt.m_asked[0].text.size(), head.size());
        // A failed load leaves an object that can still be called: sizes and page count are 0,
        // conversion returns -1 and appends nothing, and the measure is 0, not -1.
        EXPECT_EQ(obj.m_pBmpInfo, nullptr);
        EXPECT_EQ(obj.m_hBitmap, nullptr);
        EXPECT_EQ(obj.GetBmpWidth(), 0);
        EXPECT_EQ(obj.GetPageCount(), 0);
        CByteArray out;
        EXPECT_EQ(obj.ConvertPixels(&out, 256, 4, 3, nullptr), -1);
        EXPECT_EQ(obj.GetDataSize(256, 4, 3), 0);
        EXPECT_EQ(out.GetSize(), 0);
        // It takes its (empty) place all the same.
        EXPECT_EQ(obj.m_iBlock, 3);
        EXPECT_EQ(obj.m_iPage, 7);
        // An empty picture has no pages, so the next free page does not advance.
        EXPECT_EQ(theApp.m_iNextPage, 7);
    }
}

// Each damaged file is read under both endings, so the BMP reader and the PNG reader have to agree
// that it is damaged.
TEST_F(BmpObjLoad, ABmpCutShortIsDamagedAlsoUnderAPngName) {
    const std::vector<BYTE> good = Bmp24(4, 3, [](int x, int y) { return RGB(x, y, 0); }).Bytes();
    // Headers that declare 2816 x 16392 pixels over 288 bytes of them, the file size right.
    BmpFixture tall = Bmp24(2816, 1, [](int, int) { return RGB(1, 2, 3); });
    std::vector<BYTE> fewRows = tall.Bytes();
    // The single row of 2816 * 3 = 8448 bytes is cut to 288, which leaves a file of 342 bytes.
    fewRows.resize(54 + 288);
    const DWORD nTall = 16392;
    const DWORD nBytes = static_cast<DWORD>(fewRows.size());
    // Byte 22 holds the height and byte 2 the file size. The new height calls for 8448 * 16392 =
    // 138479616 bytes of pixels, while the declared file size matches the 342 bytes present.
    std::memcpy(&fewRows[22], &nTall, 4);
    std::memcpy(&fewRows[2], &nBytes, 4);
    std::vector<BYTE> lastRowCut = good;
    // This bottom-up file stores the picture's top row last, so the four bytes lost belong to that
    // row. The declared size is lowered to 86 to match.
    lastRowCut.resize(good.size() - 4);
    lastRowCut[2] = static_cast<BYTE>(lastRowCut.size());
    std::vector<BYTE> fileCut = good;
    // Here the header keeps its 90 while the file has 89 bytes.
    fileCut.resize(good.size() - 1);
    std::vector<BYTE> headerCut = good;
    // The file ends 26 bytes into the 40-byte information header.
    headerCut.resize(40);
    const std::pair<const char*, std::vector<BYTE>> files[] = {
        {"few rows", fewRows},
        {"last row cut", lastRowCut},
        {"file shorter than its header says", fileCut},
        {"information header cut", headerCut},
    };
    for (const auto& [what, bytes] : files) {
        for (const char* name : {"cut.bmp", "cut.png"}) {
            SCOPED_TRACE(std::string(what) + " " + name);
            m_prompt.m_asked.clear();
            const std::string path = WriteFixture(name, bytes);
            CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
            ASSERT_EQ(m_prompt.m_asked.size(), 1u);
            // The head stops before the message's end mark, because the damage messages differ
            // there; the path is looked for separately.
            const std::string head = "文件已经损坏";
            EXPECT_EQ(m_prompt.m_asked[0].text.rfind(head, 0), 0u) << m_prompt.m_asked[0].text;
            EXPECT_NE(m_prompt.m_asked[0].text.find(path + "\n"), std::string::npos);
            EXPECT_EQ(obj.GetPicture(), nullptr);
            EXPECT_EQ(obj.GetBmpWidth(), 0);
        }
    }
}

// Files of a few bytes, as a fuzzer found them, declaring pictures of hundreds of megabytes that
// their data cannot hold: each is damaged under a PNG name, and no picture is made. A real
// picture far larger than any panel still reads.
TEST_F(BmpObjLoad, APictureWhoseDataCannotHoldWhatItDeclaresIsDamagedUnderAPngName) {
    const char xbm[] =
        "#define a_width 8192\n#define a_height 8192\nstatic char a_bits[] = {\n0xff,0x00,0";
    // The declared sizes are 46159872 pixels for the first file and 67108864 for the other two.
    // The RLE data is a run of four pixels of colour 1 and an end of line. The count of 79 leaves
    // out the text's terminating null.
    const std::pair<const char*, std::vector<BYTE>> files[] = {
        {"an 8-bit RLE BMP without image size: 2816 x 16392, one run and a row's end",
         RleBmp(2816, 16392, 8, {4, 1, 0, 0})},
        {"a GIF of 29 bytes: 8192 x 8192, four bytes of codes and no end",
         GifFile(8192, 8192, {4, 0x44, 0x01, 0x00, 0x00})},
        {"an XBM of 79 bytes: 8192 x 8192, two values", std::vector<BYTE>(xbm, xbm + 79)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        m_prompt.m_asked.clear();
        const std::string path = WriteFixture("fuzzed.png", bytes);
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        const std::string head = "文件已经损坏：" + path + "\n";
        EXPECT_EQ(m_prompt.m_asked[0].text.rfind(head, 0), 0u) << m_prompt.m_asked[0].text;
        EXPECT_EQ(obj.GetPicture(), nullptr);
        EXPECT_EQ(obj.GetBmpWidth(), 0);
    }

    // The last damaged file left its message in the list, which would fail the check for an empty
    // one below.
    m_prompt.m_asked.clear();
    // This picture needs 2048 * 2048 * 4 = 16777216 bytes as 32-bit pixels, but its file holds
    // data for all of them. It guards against refusing a picture merely for being large.
    const std::string path = WritePng("real.png", 2048, 2048, [](int x, int y) {
        return 0xFF000000u | static_cast<DWORD>((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8;
    });
    CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(obj.GetBmpWidth(), 2048);
    EXPECT_EQ(obj.GetBmpHeight(), 2048);
}

// Three ways a load can fail, each with its exact text: the message, the path, then a reason on a
// new line.
TEST_F(BmpObjLoad, MissingAndUnreadableFiles) {
    {
        CBmpObj obj(CString(m_dir.file("missing.bmp").c_str()), static_cast<CItemBase*>(nullptr));
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        // The reason names the folder searched, so the user can tell a wrong folder from a wrong
        // file name.
        EXPECT_EQ(m_prompt.m_asked[0].text, "未能打开bmp文件！：" + m_dir.file("missing.bmp") +
                                                "\n文件夹 " + m_dir.path().string() +
                                                " 中没有这个文件");
    }
    m_prompt.m_asked.clear();
    {
        // An unreadable PNG is reported instead of becoming a picture of 0 x 0 pixels.
        const std::string path = WriteFixture("broken.png", {0x89, 'P', 'N', 'G', 0, 0});
        // The file starts with the first four bytes of the PNG signature, then breaks off after
        // two zeros.
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(m_prompt.m_asked[0].text,
                  "文件已经损坏：" + path + "\n不是PNG图片，或图片数据不完整");
        EXPECT_EQ(obj.GetPicture(), nullptr);
        CByteArray out;
        SetColourBits(24);
        // An explicit size of 3 x 3 does not help: without a picture the conversion still returns
        // -1.
        EXPECT_EQ(obj.ConvertPixels(&out, 0, 3, 3, nullptr), -1);
    }
    m_prompt.m_asked.clear();
    {
        // Run-length coded pixels: no bitmap can hold them, and the user is told so.
        BmpFixture rle;
        rle.bitCount = 8;
        rle.compression = BI_RLE8;
        // Three rows of four bytes match the default 4 x 3 size at 8 bits.
        rle.rows.assign(3, {0, 0, 0, 0});
        const std::string path = WriteFixture("rle.bmp", rle.Bytes());
        CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        // The expected text is that of a file which cannot be opened, with an unsupported format
        // as the reason, not the damage message.
        EXPECT_EQ(m_prompt.m_asked[0].text, "未能打开bmp文件！：" + path + "\n这种BMP格式不受支持");
        EXPECT_EQ(obj.GetPicture(), nullptr);
    }
}

// Constructing an object for an item gives it the current block and page and moves the next page
// on by the pages it needs.
TEST_F(BmpObjLoad, AnItemTakesTheNextFlashPlace) {
    // At 16 bits the picture takes 16 * 32 * 2 = 1024 bytes, which is two pages of 512, so the
    // next page goes from 250 to 252.
    theApp.m_iPageBytes = 512;
    SetColourBits(16);
    m_host.m_nActivePageIndex = 0x103;
    const std::string path =
        WriteFixture("p.bmp", Bmp24(16, 32, [](int, int) { return RGB(9, 9, 9); }).Bytes());
    theApp.m_iNextBlock = 0;
    theApp.m_iNextPage = 250;
    CItemBase* item = NewItem(100, 50);
    CBmpObj first(CString(path.c_str()), item);
    EXPECT_EQ(first.m_iBlock, 0);
    EXPECT_EQ(first.m_iPage, 250);
    EXPECT_EQ(first.GetPageCount(), 2);  // 16 x 32 x 2 bytes
    EXPECT_EQ(theApp.m_iNextPage, 252);
    EXPECT_EQ(item->m_cPageIndex, 0x03);  // the low byte of the active page's index
    // The corner is the item's position plus the picture's size: 100 + 16 and 50 + 32.
    EXPECT_EQ(item->m_ptBottomRight, CPoint(116, 82));

    // Without an item nothing moves.
    CBmpObj tool(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    EXPECT_EQ(theApp.m_iNextBlock, 0);
    EXPECT_EQ(theApp.m_iNextPage, 252);
    EXPECT_EQ(tool.GetItemWidth(), 16);  // the picture's own size
    // The page count comes from the picture's data, so it is available without a place in flash.
    EXPECT_EQ(tool.GetPageCount(), 2);
}

// The header keeps the negative height, which tells the row order, while GetBmpHeight gives the
// number of rows. Code that needs a size must use the latter.
TEST_F(BmpObjLoad, TopDownHeightsAreAbsolute) {
    BmpFixture b = Bmp24(3, 5, [](int, int) { return 0; });
    b.topDown = true;
    const std::string path = WriteFixture("td.bmp", b.Bytes());
    CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    EXPECT_EQ(obj.m_pBmpInfo->biHeight, -5);
    EXPECT_EQ(obj.GetBmpHeight(), 5);
}
