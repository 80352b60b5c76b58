// The picture page of the tool window: every depth and output form on small pictures made here,
// the dialogs scripted, the files real in a temporary folder.

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "platform/core/Colour.h"
#include "project/BmpDataModel.h"
#include "project/ToolOutput.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/project/ProjectTestSupport.h"

namespace {

// Colours whose channels are 0 or 255 convert exactly at every depth, dithered or not.
constexpr COLORREF kPalette[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                 RGB(255, 255, 255)};

// The index moves by 1 to the right and by 2 downwards, so neighbours in a row or a column always
// differ in colour and a swapped, shifted or upside-down picture gives other bytes. Pixel (0,0) is
// black, (1,0) red, (0,1) green, and (3,1) is (3 + 2) % 5 = 0, black again. Both coordinates must
// be zero or more, as a negative remainder would index before the array.
COLORREF ColourAt(int x, int y) {
    return kPalette[(x + 2 * y) % 5];
}

// Red goes into bits 15-11, green into 10-5 and blue into 4-0: pure red is 31 << 11 = 0xF800,
// green 63 << 5 = 0x07E0, blue 0x001F.
WORD Word565(COLORREF c) {
    return static_cast<WORD>((GetRValue(c) >> 3) << 11 | (GetGValue(c) >> 2) << 5 |
                             GetBValue(c) >> 3);
}

// Three bits of red, three of green, two of blue, from the top down. It only asks whether a
// channel is non-zero, which is enough for channels of 0 or 255; a palette colour in between would
// come out too bright here.
BYTE Code256(COLORREF c) {
    return static_cast<BYTE>((GetRValue(c) ? 0xE0 : 0) | (GetGValue(c) ? 0x1C : 0) |
                             (GetBValue(c) ? 0x03 : 0));
}

// Each channel sets the same bit in both halves of the byte, so white is 0x77 and bits 3 and 7
// stay clear.
BYTE Code64(COLORREF c) {
    return static_cast<BYTE>((GetRValue(c) ? 0x11 : 0) | (GetGValue(c) ? 0x22 : 0) |
                             (GetBValue(c) ? 0x44 : 0));
}

// The result is 0 to 7 and so fits in half a byte, which lets Expected pack two pixels into one.
BYTE Code8(COLORREF c) {
    return static_cast<BYTE>((GetRValue(c) ? 1 : 0) | (GetGValue(c) ? 2 : 0) |
                             (GetBValue(c) ? 4 : 0));
}

// The expected pixel bytes of a w x h picture of ColourAt, row by row from the top.
std::vector<BYTE> Expected(int iColorSel, int w, int h, const std::vector<BYTE>& alpha = {}) {
    std::vector<BYTE> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = ColourAt(x, y);
            switch (iColorSel) {
                // Only odd columns push a byte, the left pixel in the low half and the right one
                // in the high half: black then red gives 0x10, green then blue 0x42. The last
                // pixel of an odd width would be dropped, so this depth is compared on a picture
                // ten pixels wide.
                case 0:
                    if (x % 2 == 1)
                        out.push_back(static_cast<BYTE>(Code8(ColourAt(x - 1, y)) | Code8(c) << 4));
                    break;
                case 1:
                    out.push_back(Code64(c));
                    break;
                case 2:
                    out.push_back(Code256(c));
                    break;
                case 3:
                    PutWord(out, Word565(c));
                    break;
                case 4:
                // Both depths store blue, green, red. Depth 4 keeps the upper six bits of each
                // channel, so 255 becomes 252, while the alpha byte that follows each pixel is not
                // masked.
                case 5: {
                    const BYTE mask = iColorSel == 4 ? 0xFC : 0xFF;
                    out.push_back(GetBValue(c) & mask);
                    out.push_back(GetGValue(c) & mask);
                    out.push_back(GetRValue(c) & mask);
                    if (!alpha.empty())
                        out.push_back(alpha[static_cast<size_t>(y * w + x)]);
                    break;
                }
            }
        }
    }
    // At 16 bits the alpha is not mixed with the pixels but follows them as one block: a 3 x 2
    // picture gives 12 colour bytes, then 6 alpha bytes. With an empty alpha nothing is added.
    if (iColorSel == 3)
        out.insert(out.end(), alpha.begin(), alpha.end());
    return out;
}

// Eight bytes, with the width and the height low byte first: 10 x 10 gives 00 10 0A 00 0A 00 01
// 1B.
std::vector<BYTE> Head(int w, int h) {
    return {0x00, 0x10, LOBYTE(w), HIBYTE(w), LOBYTE(h), HIBYTE(h), 0x01, 0x1B};
}

// The first vector is taken by value, so the caller's own copy stays as it was.
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tests set the model's fields as the page would, queue the dialog answers and then call the
// button handler. What they compare is the file written, the dialogs asked for and the messages
// shown.
class BmpDataModelTest : public ProjectFolderTest {
protected:
    CString Path(const std::string& name) const { return CString(DataFile(name).c_str()); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(DataFile(name)); }
    // The bytes become characters one for one, so the \r\n pairs of the array text are compared as
    // they are stored.
    std::string ReadText(const std::string& name) const {
        const std::vector<BYTE> b = ReadBytes(name);
        return std::string(b.begin(), b.end());
    }
    void WriteBmp(const std::string& name, int w, int h) const {
        WriteBytes(name, Bmp24(w, h, ColourAt).Bytes());
    }
    // A PNG of ColourAt whose alpha is (x + y) * 16; its alpha bytes in *pAlpha.
    void WritePng(const std::string& name, int w, int h, std::vector<BYTE>* pAlpha) const {
        // This format does not premultiply the colours, so they stay exact under a low alpha; a
        // premultiplied one would round them.
        QImage image(w, h, QImage::Format_ARGB32);
        pAlpha->clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = ColourAt(x, y);
                // Fits in a byte while x + y is at most 15; the largest picture made here, 3 x 2,
                // reaches 48.
                const int a = (x + y) * 16;
                image.setPixel(x, y, qRgba(GetRValue(c), GetGValue(c), GetBValue(c), a));
                pAlpha->push_back(static_cast<BYTE>(a));
            }
        // The assertion leaves only this helper, not the test that called it, but it still marks
        // that test as failed.
        ASSERT_TRUE(image.save(QString::fromStdString(DataFile(name).string()), "PNG"));
    }
    // Runs "提取" on the picture, saving as the name given.
    void Extract(const std::string& picture, const std::string& output) {
        // The answer has to be queued before the click, because the dialog is asked for while the
        // handler runs. Only the save is answered, so the picture must be one the command takes
        // without opening its own dialog, and one that loads.
        m_model.m_strBmpFile = Path(picture);
        m_chooser.Answer(Path(output));
        m_model.OnBnClickedExtract();
    }
    // At most one flag is set; any other number, such as 0, clears all three.
    void SetProjectBits(int nBits) {
        theApp.m_b16Bit = nBits == 16;
        theApp.m_b18Bit = nBits == 18;
        theApp.m_b24Bit = nBits == 24;
    }

    // Answers are used in the order they were queued, and each request is added to m_asked, which
    // keeps growing through a test.
    CScriptedFileChooser m_chooser;
    // Several tests lean on its starting choices: the picture's own size, 16-bit colour, no head
    // and the binary form.
    CBmpDataModel m_model;
};

}  // namespace

// Ten pixels of three bytes make 30, and a BMP row is padded to a multiple of four, here 32. The
// comparison therefore also shows that the padding does not reach the output and that the rows run
// from the top.
TEST_F(BmpDataModelTest, EveryDepthOfABmpAtItsOwnSize) {
    WriteBmp("pic.bmp", 10, 10);
    for (int iColor = 0; iColor < 6; ++iColor) {
        for (bool bHead : {false, true}) {
            SCOPED_TRACE(testing::Message() << iColor << " " << bHead);
            m_model.m_iColorSel = iColor;
            m_model.m_bHead = bHead;
            Extract("pic.bmp", "out.bin");
            const std::vector<BYTE> pixels = Expected(iColor, 10, 10);
            EXPECT_EQ(ReadBytes("out.bin"), bHead ? Concat(Head(10, 10), pixels) : pixels);
        }
    }
    // The figures of the two usual forms.
    m_model.m_iColorSel = 3;
    m_model.m_bHead = TRUE;
    Extract("pic.bmp", "out.bin");
    // 8 + 10 * 10 * 2. The last pass of the loop left 308 bytes under this name, so the size also
    // shows that the old file is replaced and not just written over at its start.
    EXPECT_EQ(ReadBytes("out.bin").size(), 208u);
    m_model.m_iColorSel = 5;
    m_model.m_bHead = FALSE;
    Extract("pic.bmp", "out.bin");
    // 10 * 10 * 3, without a head.
    EXPECT_EQ(ReadBytes("out.bin").size(), 300u);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(m_chooser.m_asked.back().filterUtf8, CBmpDataModel::kBinFilter);
    EXPECT_FALSE(m_chooser.m_asked.back().bOpen);
}

TEST_F(BmpDataModelTest, AChosenSizeStretchesTheBmpAndTheHeadKeepsItsOwnSize) {
    WriteBmp("pic.bmp", 4, 2);
    m_model.m_iSizeSel = 0;  // 320*234
    m_model.m_iColorSel = 3;
    m_model.m_bHead = TRUE;
    Extract("pic.bmp", "out.bin");
    const std::vector<BYTE> out = ReadBytes("out.bin");
    // Has to stop the test on a mismatch, since the lines below index into the bytes. The size is
    // that of the stretched picture, although the head still says 4 x 2.
    ASSERT_EQ(out.size(), 8u + 320 * 234 * 2);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + 8), Head(4, 2));
    // Each source pixel covers 80 columns and 117 rows.
    const auto word = [&](int x, int y) {
        // Skips the head, then counts two bytes a pixel in rows of 320, low byte first: (80, 117)
        // starts at 8 + 2 * (117 * 320 + 80) = 75048.
        const size_t i = 8 + 2 * (static_cast<size_t>(y) * 320 + x);
        return static_cast<WORD>(out[i] | out[i + 1] << 8);
    };
    // The values lie on both sides of each border between source pixels and at the outer edges: 79
    // / 80 is 0 and 80 / 80 is 1, 116 / 117 is 0 and 117 / 117 is 1. A stretch that is off by one
    // column or row fails here.
    for (int x : {0, 79, 80, 319})
        for (int y : {0, 116, 117, 233})
            EXPECT_EQ(word(x, y), Word565(ColourAt(x / 80, y / 117))) << x << "," << y;
}

TEST_F(BmpDataModelTest, PngPicturesKeepTheirAlpha) {
    std::vector<BYTE> alpha;
    WritePng("pic.png", 3, 2, &alpha);
    struct Case {
        int iColor;
        std::vector<BYTE> want;
    };
    // Written out without Expected, so the alpha's place inside each pixel is checked by a second
    // route.
    std::vector<BYTE> stored;  // 24-bit: the four stored bytes, blue, green, red, alpha
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const COLORREF c = ColourAt(x, y);
            stored.insert(stored.end(), {GetBValue(c), GetGValue(c), GetRValue(c),
                                         alpha[static_cast<size_t>(y * 3 + x)]});
        }
    const Case cases[] = {
        {3, Expected(3, 3, 2, alpha)},
        {4, Expected(4, 3, 2, alpha)},
        {5, stored},
        // The palette depths read no PNG pixels: the zero-filled buffer, here empty.
        {0, {}},
        {1, {}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iColor);
        m_model.m_iColorSel = c.iColor;
        m_model.m_bHead = TRUE;
        Extract("pic.png", "out.bin");
        // With the head switched on, the palette depths give a file of exactly eight bytes.
        EXPECT_EQ(ReadBytes("out.bin"), Concat(Head(3, 2), c.want));
    }
}

TEST_F(BmpDataModelTest, TheArrayTextAndItsLineLength) {
    // Twenty values are more than a row of 16 and fewer than a row of 24, so one input tells the
    // two row lengths apart.
    std::vector<BYTE> bytes(20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(0xE0 + i);
    std::string want16 = "{\r\n";
    for (int i = 0; i < 16; ++i)
        want16 += "0x" + std::string(1, "0123456789ABCDEF"[(0xE0 + i) >> 4]) +
                  "0123456789ABCDEF"[(0xE0 + i) & 15] + ",";
    // A full row ends in its comma and the break comes after it; only the very last value has no
    // comma, and a space and the brace follow it.
    want16 += "\r\n0xF0,0xF1,0xF2,0xF3 }";
    EXPECT_EQ(m_model.ArrayText(bytes), want16);
    // Rows of 24 values follow the project's colour mode, not the tool's depth.
    SetProjectBits(18);
    const std::string text24 = m_model.ArrayText(bytes);
    // The last line break is the one right after the opening brace, so all twenty values share one
    // row.
    EXPECT_EQ(text24.rfind("\r\n"), 1u);
    EXPECT_EQ(text24.substr(text24.size() - 6), "0xF3 }");
    SetProjectBits(24);
    EXPECT_EQ(m_model.ArrayText(bytes), text24);
    SetProjectBits(16);
    EXPECT_EQ(m_model.ArrayText(bytes), want16);
    // Without values there is no line break either, while a single value already gets a row of its
    // own.
    EXPECT_EQ(m_model.ArrayText({}), "{ }");
    EXPECT_EQ(m_model.ArrayText({0x5A}), "{\r\n0x5A }");
}

TEST_F(BmpDataModelTest, ControlBitsGoIntoTheArrayTextOnlyWithAModeAndSixtyFourColours) {
    WriteBmp("pic.bmp", 2, 1);  // black, red: 64-colour codes 00 11
    m_model.m_iColorSel = 1;
    m_model.m_bHead = TRUE;
    m_model.m_iFormatSel = CBmpDataModel::kFormatArray;
    m_model.m_bCtrlBits = TRUE;
    SetProjectBits(24);  // the control bits keep rows of 16
    struct Case {
        int iMode;
        std::string want;
    };
    const Case cases[] = {
        // (byte & 0xDB) | first << 5 | second << 2, head bytes included.
        {0, "{\r\n0x00,0x10,0x02,0x00,0x01,0x00,0x01,0x1B,0x00,0x11 }"},
        {1, "{\r\n0x04,0x14,0x06,0x04,0x05,0x04,0x05,0x1F,0x04,0x15 }"},
        {2, "{\r\n0x20,0x30,0x22,0x20,0x21,0x20,0x21,0x3B,0x20,0x31 }"},
        {3, "{\r\n0x24,0x34,0x26,0x24,0x25,0x24,0x25,0x3F,0x24,0x35 }"},
    };
    // Mode 2 is binary 10, so first is 1 and second 0: 0x1B & 0xDB stays 0x1B and | 0x20 makes
    // 0x3B, and the red pixel goes from 0x11 to 0x31. Mode 0 gives the same text as plain bytes
    // because none of these ten has bit 5 or bit 2 set.
    for (const Case& c : cases) {
        m_model.m_iCtrlModeSel = c.iMode;
        Extract("pic.bmp", "out.txt");
        EXPECT_EQ(ReadText("out.txt"), c.want) << c.iMode;
    }
    // No mode chosen, or another depth: plain bytes.
    m_model.m_iCtrlModeSel = -1;
    Extract("pic.bmp", "out.txt");
    EXPECT_EQ(ReadText("out.txt"), "{\r\n0x00,0x10,0x02,0x00,0x01,0x00,0x01,0x1B,0x00,0x11 }");
    // The binary output never carries them.
    m_model.m_iCtrlModeSel = 3;
    // The option and mode 3 stay switched on, so only the change of form accounts for the plain
    // bytes.
    m_model.m_iFormatSel = CBmpDataModel::kFormatBinary;
    Extract("pic.bmp", "out.bin");
    EXPECT_EQ(ReadBytes("out.bin"), Concat(Head(2, 1), {0x00, 0x11}));
}

TEST_F(BmpDataModelTest, TheArrayTextCompilesToTheBinaryBytes) {
    // The shell returns a non-zero status when it finds no gcc, and the test is then skipped
    // instead of failing.
    if (std::system("gcc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gcc is not installed";
    WriteBmp("pic.bmp", 7, 5);
    m_model.m_iColorSel = 3;
    m_model.m_bHead = TRUE;
    Extract("pic.bmp", "pic.bin");
    m_model.m_iFormatSel = CBmpDataModel::kFormatArray;
    Extract("pic.bmp", "arr.txt");
    EXPECT_EQ(m_chooser.m_asked.back().filterUtf8, CToolOutput::kTextFilter);
    // The array text becomes the initializer through an include, which needs a line of its own.
    // The program writes sizeof a bytes, so a value too many or too few changes the length, and it
    // returns 0 only if everything was written and the file closed.
    const std::string main =
        "#include <stdio.h>\n"
        "static const unsigned char a[] =\n#include \"arr.txt\"\n;\n"
        "int main(int c, char** v) {\n"
        "  FILE* f = fopen(v[1], \"wb\");\n"
        "  return fwrite(a, 1, sizeof a, f) == sizeof a && fclose(f) == 0 ? 0 : 1;\n"
        "}\n";
    WriteBytes("main.c", std::vector<BYTE>(main.begin(), main.end()));
    // The cd applies to the child shell alone and lets the relative names resolve in the temporary
    // folder; the quotes allow for spaces in its path. With -Werror a mere warning about the text
    // stops the chain, so the program never runs.
    const std::string cmd = "cd '" + m_dir.path().string() +
                            "' && gcc -std=c99 -Wall -Werror -o arr main.c && ./arr back.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes("back.bin").size(), 8u + 7 * 5 * 2);
    EXPECT_EQ(ReadBytes("back.bin"), ReadBytes("pic.bin"));
}

TEST_F(BmpDataModelTest, TheBinaryNameEndsInBin) {
    WriteBmp("pic.bmp", 2, 2);
    const std::vector<BYTE> want = Expected(3, 2, 2);
    for (const char* name : {"a", "b.bin", "c.BIN", "d.txt"}) {
        Extract("pic.bmp", name);
        // The extension is recognised in either case and then left alone. Another extension is
        // kept and .bin is added behind it, so d.txt becomes d.txt.bin and not d.bin.
        const std::string stored = std::string(name) == "d.txt" ? "d.txt.bin"
                                   : std::string(name) == "a"   ? "a.bin"
                                                                : name;
        EXPECT_EQ(ReadBytes(stored), want) << name;
    }
    EXPECT_FALSE(Exists("a"));
    EXPECT_FALSE(Exists("b.bin.bin"));
    EXPECT_FALSE(Exists("c.BIN.bin"));
}

TEST_F(BmpDataModelTest, MissingChoicesAndCancelledDialogsWriteNothing) {
    WriteBmp("pic.bmp", 2, 2);
    m_model.m_strBmpFile = Path("pic.bmp");
    m_model.m_iSizeSel = -1;
    m_model.OnBnClickedExtract();
    m_model.m_iSizeSel = CBmpDataModel::kOwnSize;
    m_model.m_iColorSel = -1;
    m_model.OnBnClickedExtract();
    EXPECT_EQ(Texts(), (std::vector<std::string>{CBmpDataModel::kChooseSizeAndColor,
                                                 CBmpDataModel::kChooseSizeAndColor}));
    // Both refusals come before any dialog, so the user is not asked for a file that could not be
    // written.
    EXPECT_TRUE(m_chooser.m_asked.empty());

    // A name that is no picture's asks for one; cancelling ends the command.
    m_model.m_iColorSel = 3;
    // Differs from the file on disk only in the case of its extension, and still the open dialog
    // comes up.
    m_model.m_strBmpFile = Path("pic.Bmp");
    m_chooser.Cancel();
    m_model.OnBnClickedExtract();
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_TRUE(m_chooser.m_asked[0].bOpen);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, CBmpDataModel::kPictureFilter);
    // Cancelling leaves the edit's text as it was.
    EXPECT_EQ(m_model.m_strBmpFile, Path("pic.Bmp"));
    // The chosen picture goes into the edit and is converted.
    m_chooser.Answer(Path("pic.bmp"));
    // This click asks twice, so the order matters: the first answer goes to the open dialog, the
    // second to the save dialog.
    m_chooser.Answer(Path("out.bin"));
    m_model.OnBnClickedExtract();
    EXPECT_EQ(m_model.m_strBmpFile, Path("pic.bmp"));
    EXPECT_EQ(ReadBytes("out.bin"), Expected(3, 2, 2));
    // A cancelled save writes nothing, in either form.
    for (int iFormat : {0, 1}) {
        m_model.m_iFormatSel = iFormat;
        // The edit now holds a usable picture, so each click asks only for the save and one cancel
        // is enough.
        m_chooser.Cancel();
        m_model.OnBnClickedExtract();
    }
    EXPECT_FALSE(Exists("out.txt"));
    // Still the two messages from the start: cancelling is silent.
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(BmpDataModelTest, TheOutputIsNeverThePicture) {
    WriteBmp("pic.bmp", 2, 2);
    const std::vector<BYTE> picture = ReadBytes("pic.bmp");
    m_model.m_iFormatSel = CBmpDataModel::kFormatArray;
    Extract("pic.bmp", "pic.bmp");
    EXPECT_EQ(ReadBytes("pic.bmp"), picture);
    // A picture named .bin (the open dialog shows all files) is not replaced by its binary.
    WriteBytes("raw.bin", picture);
    m_model.m_iFormatSel = CBmpDataModel::kFormatBinary;
    // An empty edit makes the command ask for the picture first, so the two answers that follow
    // name the same file as input and as output.
    m_model.m_strBmpFile.Empty();
    m_chooser.Answer(Path("raw.bin"));
    m_chooser.Answer(Path("raw.bin"));
    m_model.OnBnClickedExtract();
    EXPECT_EQ(ReadBytes("raw.bin"), picture);
    // The batch asks for no output name but puts .bin in place of the picture's extension, so for
    // raw.bin the result would be the picture itself.
    m_chooser.AnswerMany({Path("raw.bin")});
    m_model.OnBnClickedBmpTo565Bin();
    EXPECT_EQ(ReadBytes("raw.bin"), picture);
    // One refusal each for the array text, the binary and the batch.
    EXPECT_EQ(Texts(), std::vector<std::string>(3, CToolOutput::kOutputIsInput));
}

TEST_F(BmpDataModelTest, TheBatchWritesSixteenBitFilesBesideThePictures) {
    WriteBmp("a.bmp", 3, 2);
    std::vector<BYTE> alpha;
    WritePng("b.png", 2, 2, &alpha);
    theApp.m_strLastDir = Path("");
    // The page's choices do not count.
    m_model.m_iColorSel = 5;
    m_model.m_iSizeSel = 4;
    m_model.m_bHead = TRUE;
    m_chooser.AnswerMany({Path("a.bmp"), Path("b.png")});
    m_model.OnBnClickedBmpTo565Bin();
    // 16-bit pixels at the picture's own size and without a head, whatever the page says.
    EXPECT_EQ(ReadBytes("a.bin"), Expected(3, 3, 2));
    // Eight colour bytes, then the alpha bytes 0, 16, 16 and 32.
    EXPECT_EQ(ReadBytes("b.bin"), Expected(3, 2, 2, alpha));
    // One dialog for the whole batch: the output names are derived, so no save is asked.
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    const FileDialogRequest& asked = m_chooser.m_asked[0];
    EXPECT_TRUE(asked.bOpen);
    EXPECT_TRUE(asked.bMultiple);
    EXPECT_EQ(asked.filterUtf8, CBmpDataModel::kBatchFilter);
    EXPECT_EQ(asked.strInitialDir, theApp.m_strLastDir);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BmpDataModelTest, TheColourFlagsAndTheImageIndexComeBackAlsoAfterAFailure) {
    WriteBmp("pic.bmp", 2, 2);
    std::vector<BYTE> truncated = ReadBytes("pic.bmp");
    // The file header and the usual info header of a BMP take 14 + 40 = 54 bytes, so the cut falls
    // inside the second one.
    truncated.resize(30);
    WriteBytes("short.bmp", truncated);
    // Begins like the PNG signature but breaks off after four of its eight bytes.
    WriteBytes("junk.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    WriteBytes("empty.bmp", {});
    struct Case {
        const char* picture;
        bool bWritten;
    };
    const Case cases[] = {
        {"pic.bmp", true}, {"short.bmp", false}, {"junk.png", false}, {"empty.bmp", false}};
    for (int nBits : {0, 16, 18, 24}) {
        for (int iColor = 0; iColor < 6; ++iColor) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << nBits << " " << iColor << " " << c.picture);
                SetProjectBits(nBits);
                // Marker values, set again in each pass, so that a change left behind by one case
                // cannot hide in the next.
                allSizeIndex = 1234;
                allSizeCount = 5678;
                m_model.m_iColorSel = iColor;
                // Without this the file from an earlier pass would satisfy the check for a written
                // output. Removing a file that is not there is no error.
                std::filesystem::remove(DataFile("out.bin"));
                m_prompt.m_asked.clear();
                // The requests add up over all passes, so the dialogs of this pass are counted as
                // a difference.
                const size_t nAsked = m_chooser.m_asked.size();
                m_model.m_strBmpFile = Path(c.picture);
                // Extract is not used here because it always queues an answer; one left over from
                // a failed picture would go to a later dialog.
                if (c.bWritten)
                    m_chooser.Answer(Path("out.bin"));
                m_model.OnBnClickedExtract();
                EXPECT_EQ(m_chooser.m_asked.size(), nAsked + (c.bWritten ? 1 : 0));
                EXPECT_EQ(theApp.m_b16Bit, nBits == 16 ? 1 : 0);
                EXPECT_EQ(theApp.m_b18Bit, nBits == 18 ? 1 : 0);
                EXPECT_EQ(theApp.m_b24Bit, nBits == 24 ? 1 : 0);
                EXPECT_EQ(allSizeIndex, 1234);
                EXPECT_EQ(allSizeCount, 5678);
                EXPECT_EQ(Exists("out.bin"), c.bWritten);
                // A picture that does not load is reported by its loader; no save is asked.
                EXPECT_EQ(Texts().empty(), c.bWritten);
            }
        }
    }
    // The batch, too, and it goes on after a picture that fails.
    SetProjectBits(24);
    // The broken picture comes first, so pic.bin can only appear if the batch went on after it.
    m_chooser.AnswerMany({Path("short.bmp"), Path("pic.bmp")});
    m_model.OnBnClickedBmpTo565Bin();
    EXPECT_EQ(theApp.m_b24Bit, 1);
    EXPECT_EQ(theApp.m_b16Bit, 0);
    EXPECT_FALSE(Exists("short.bin"));
    EXPECT_EQ(ReadBytes("pic.bin"), Expected(3, 2, 2));
}

TEST_F(BmpDataModelTest, TheControlBitOptionShowsWithSixtyFourColours) {
    m_model.OnInitDialog();
    EXPECT_FALSE(m_model.m_bShowCtrlBits);
    EXPECT_FALSE(m_model.m_bShowCtrlMode);
    m_model.m_iColorSel = CBmpDataModel::kColor64;
    // Set beforehand to show that choosing a colour depth clears the option, even when the depth
    // is the one that offers it.
    m_model.m_bCtrlBits = TRUE;
    m_model.OnSelectColor();
    EXPECT_TRUE(m_model.m_bShowCtrlBits);
    EXPECT_FALSE(m_model.m_bCtrlBits);
    m_model.m_bCtrlBits = TRUE;
    m_model.OnCtrlBits();
    EXPECT_TRUE(m_model.m_bShowCtrlMode);
    m_model.m_bCtrlBits = FALSE;
    m_model.OnCtrlBits();
    EXPECT_FALSE(m_model.m_bShowCtrlMode);
    // Switched on again so that leaving 64 colours has both the option and its mode list to hide.
    m_model.m_bCtrlBits = TRUE;
    m_model.OnCtrlBits();
    m_model.m_iColorSel = 2;
    m_model.OnSelectColor();
    EXPECT_FALSE(m_model.m_bShowCtrlBits);
    EXPECT_FALSE(m_model.m_bShowCtrlMode);
}
