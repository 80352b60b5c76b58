// The images of the font list (fixed and vector forms), the user font, the MCU firmware (HEX
// and binary, normal and fixture board) and the sound files, from small files the tests make.

#include <cstdlib>
#include <filesystem>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "download/DownloadBuilder.h"
#include "download/FontSendModel.h"
#include "download/HexConverter.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/download/ImageBytes.h"
#include "tests/pictures/BmpFixture.h"

namespace {

using namespace image_bytes;

class JobImageTest : public PagesTest {
protected:
    JobImageTest() {
        theApp.m_strExeDir = m_dir.path().c_str();
        theApp.m_iPageBytes = 512;
        theApp.m_bLongCmd = 1;
        theApp.m_iDownMode = DOWN_MODE_NORMAL;
        // The serial port counts as opened, so the font window's list needs no port.
        theApp.m_bPortOpened = 1;
    }
    ~JobImageTest() override { allSizeIndex = allSizeCount = 0; }

    std::string File(const std::string& name, const Bytes& bytes) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    Bytes Build(int nKind) {
        theApp.m_iDownKind = nKind;
        CByteArray image;
        m_nResult = m_builder.BuildDownloadData(&image);
        return Bytes(image.begin(), image.end());
    }
    // The send list as the font window fills it with the fixed fonts chosen.
    void FixedFontList(int nFontBits) {
        theApp.m_iFontTypeDown = nFontBits;
        CFontSendModel model;
        model.LoadFontFlags();
        ASSERT_TRUE(model.FillSendList());
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& a : m_prompt.m_asked)
            texts.push_back(a.text);
        return texts;
    }

    CDownloadBuilder m_builder;
    int m_nResult = -1;
};

TEST_F(JobImageTest, FixedFontListImage) {
    const Bytes f16 = Content(10, 1), f24 = Content(20, 2), f32 = Content(30, 3);
    File("HZK-16.BIN", f16);
    File("hzk-24.bin", f24);  // found whatever its letter case
    File("HZK-32.BIN", f32);
    FixedFontList(0x07);
    ASSERT_EQ(theApp.m_arrSendParams.GetSize(), 3);
    EXPECT_EQ(theApp.m_iDownKind, DOWN_FONT_LIST);
    const struct {
        const char* file;
        BYTE byIndex, byParam;
    } entries[] = {{"HZK-16.BIN", 0, 0x20}, {"HZK-24.BIN", 1, 0x50}, {"HZK-32.BIN", 2, 0x90}};
    for (int i = 0; i < 3; ++i) {
        const CSendDataParam& p = theApp.m_arrSendParams[i];
        EXPECT_EQ(p.m_strFile, CString(entries[i].file));
        EXPECT_EQ(p.m_byCmd, 0x20);
        EXPECT_EQ(p.m_byIndex, entries[i].byIndex);
        EXPECT_EQ(p.m_byField2, 0x0A);
        EXPECT_EQ(p.m_byField3, 0x1B);
        EXPECT_EQ(p.m_byParam, entries[i].byParam);
    }

    const Bytes image = Build(DOWN_FONT_LIST);
    EXPECT_EQ(m_nResult, 1);
    const Bytes expected = Cat({Hex("1B 20 04 64 00 00 00 00 A3"),
                                Hex("AA BB CC 07 64 00 00 00"
                                    "0A 00 00 00 14 00 00 00 1E 00 00 00"
                                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
                                f16, f24, f32, Bytes(512 - 109, 0xFF)});
    EXPECT_EQ(image, expected);

    // Two fonts and 2048-byte pages; the directory's type byte is the low byte of the bits.
    theApp.m_iPageBytes = 2048;
    FixedFontList(0x105);
    const Bytes two = Build(DOWN_FONT_LIST);
    ASSERT_EQ(two.size(), 2048u);
    EXPECT_EQ(Bytes(two.begin(), two.begin() + 13), Hex("1B 20 04 50 00 00 00 00 8F AA BB CC 05"));
    EXPECT_EQ(Bytes(two.begin() + 49, two.begin() + 89), Cat({f16, f32}));
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(JobImageTest, FontListFailuresSendNothing) {
    // A missing library: the file and the folder it was looked for in, in Chinese.
    File("HZK-16.BIN", Content(10, 1));
    FixedFontList(0x03);
    EXPECT_TRUE(Build(DOWN_FONT_LIST).empty());
    EXPECT_EQ(m_nResult, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "打开字库文件失败：" + m_dir.file("HZK-24.BIN") +
                                            "\n文件夹 " + m_dir.path().string() +
                                            " 中没有这个文件");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "提示");

    // More files than the directory's eight slots.
    theApp.m_arrSendParams.RemoveAll();
    for (int i = 0; i < 9; ++i) {
        CSendDataParam p;
        p.m_byCmd = 0x20;
        p.m_strFile = "HZK-16.BIN";
        theApp.m_arrSendParams.Add(p);
    }
    EXPECT_TRUE(Build(DOWN_FONT_LIST).empty());
    EXPECT_EQ(m_nResult, 0);
    EXPECT_EQ(m_prompt.m_asked.back().text, "字库文件不能超过8个！");

    // No font chosen: the list is empty and the job is not sent, in either form.
    theApp.m_iFontTypeDown = 0;
    CFontSendModel model;
    model.LoadFontFlags();
    EXPECT_FALSE(model.FillSendList());
    EXPECT_EQ(model.OnStartSend(), IDCANCEL);
    const size_t nAsked = m_prompt.m_asked.size();
    for (int bits : {0x00, 0x80}) {
        theApp.m_iFontTypeDown = bits;
        EXPECT_TRUE(Build(DOWN_FONT_LIST).empty());
        EXPECT_EQ(m_nResult, 0);
    }
    EXPECT_EQ(m_prompt.m_asked.size(), nAsked);
}

TEST_F(JobImageTest, VectorFontListImage) {
    const Bytes vector = Content(33, 9);
    File(reinterpret_cast<const char*>(u8"矢量字库.BIN"), vector);
    File("HZK-16.BIN", Content(10, 1));
    File("HZK-24.BIN", Content(20, 2));
    // The dynamic choice with the vector font.
    theApp.m_iFontTypeDown = 0x80;
    CFontSendModel model;
    model.OnInitDialog();
    EXPECT_EQ(model.m_iDynamicRadio, 0);
    ASSERT_TRUE(model.FillSendList());
    ASSERT_EQ(theApp.m_arrSendParams.GetSize(), 1);
    EXPECT_EQ(theApp.m_arrSendParams[0].m_byCmd, 0x21);
    EXPECT_EQ(theApp.m_arrSendParams[0].m_byIndex, 0x1B);
    EXPECT_EQ(theApp.m_arrSendParams[0].m_byParam, 0x1B);

    struct Case {
        int nMode;
        const char* head;
    };
    for (const Case& c : {Case{1, "1B 21 00 00 3C"}, Case{0, "1B 21 00"}, Case{2, "1B 21 00"}}) {
        theApp.m_bLongCmd = c.nMode;
        EXPECT_EQ(Build(DOWN_FONT_LIST), Cat({Hex(c.head), vector})) << c.nMode;
        EXPECT_EQ(m_nResult, 1);
    }

    // Bit 0x80 chooses the form even when the fixed fonts were chosen: the first entry alone,
    // sized for that entry (no zeros for the others).
    theApp.m_bLongCmd = 1;
    theApp.m_iFontTypeDown = 0x83;
    CFontSendModel fixed;
    fixed.LoadFontFlags();
    fixed.OnFixedFonts();
    ASSERT_TRUE(fixed.FillSendList());
    ASSERT_EQ(theApp.m_arrSendParams.GetSize(), 2);
    EXPECT_EQ(Build(DOWN_FONT_LIST), Cat({Hex("1B 20 00 00 3B"), Content(10, 1)}));
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(JobImageTest, UserFontImage) {
    const Bytes font = Content(300, 4);
    theApp.m_strDownFile = File("mine.dzk", font).c_str();
    theApp.m_nUserFontIndex = 2;
    EXPECT_EQ(Build(DOWN_USER_FONT), Cat({Hex("1B 35 05 2C 01 00 00 02 00 84"), font}));
    EXPECT_EQ(m_nResult, 1);

    theApp.m_strDownFile = m_dir.file("missing.dzk").c_str();
    EXPECT_TRUE(Build(DOWN_USER_FONT).empty());
    EXPECT_EQ(m_nResult, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "打开字库文件失败：" + m_dir.file("missing.dzk") +
                                            "\n文件夹 " + m_dir.path().string() +
                                            " 中没有这个文件");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "提示");
}

TEST_F(JobImageTest, FirmwareFromHexAndBinaryFiles) {
    // HEX, by its extension in any letter case.
    for (const char* name : {"fw.hex", "FW2.HEX", "fw3.Hex"}) {
        const std::string text = ":0400000001020304F2\r\n:00000001FF\r\n";
        theApp.m_strCpuBytesDir = File(name, Bytes(text.begin(), text.end())).c_str();
        EXPECT_EQ(Build(DOWN_CPU), Hex("1B 3D 00 00 00 04 01 02 03 04 00 66")) << name;
        EXPECT_EQ(m_nResult, 1);
    }
    // Any other name is a binary file.
    const Bytes fw = Content(1000, 5);
    theApp.m_strCpuBytesDir = File("fw.hex.bin", fw).c_str();
    const Bytes image = Build(DOWN_CPU);
    ASSERT_EQ(image.size(), 1008u);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 6), Hex("1B 3D 00 00 03 E8"));
    EXPECT_EQ(Bytes(image.begin() + 6, image.end() - 2), fw);
    const WORD wSum = Sum16(image.data(), image.size() - 2);
    EXPECT_EQ(image[1006], wSum >> 8);
    EXPECT_EQ(image[1007], wSum & 0xFF);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(JobImageTest, FirmwareFromAnSrecCatHexFileIsTheBinarysFrame) {
    if (std::system("command -v srec_cat >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "srec_cat is not installed (Debian package srecord)";
    // srec_cat starts its HEX text with the extended linear address record ":020000040000FA".
    const Bytes fw = Content(600, 8);
    const std::string bin = File("fw.bin", fw);
    const std::string hex = m_dir.file("fw.hex");
    const std::string command =
        "srec_cat '" + bin + "' -Binary -o '" + hex + "' -Intel 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    theApp.m_strCpuBytesDir = bin.c_str();
    const Bytes fromBin = Build(DOWN_CPU);
    ASSERT_EQ(fromBin.size(), 608u);
    theApp.m_strCpuBytesDir = hex.c_str();
    EXPECT_EQ(Build(DOWN_CPU), fromBin);
    EXPECT_EQ(m_nResult, 1);

    // The same bytes placed at 64 KiB are refused.
    const std::string high = m_dir.file("high.hex");
    const std::string offset =
        "srec_cat '" + bin + "' -Binary -offset 0x10000 -o '" + high + "' -Intel 2>/dev/null";
    ASSERT_EQ(std::system(offset.c_str()), 0) << offset;
    theApp.m_strCpuBytesDir = high.c_str();
    EXPECT_TRUE(Build(DOWN_CPU).empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{CHexConverter::kOver64K});
}

TEST_F(JobImageTest, FirmwareOnTheFixtureBoard) {
    // A frame of 5000 bytes on 2048-byte pages: three pages, 1144 bytes of fill.
    theApp.m_iDownMode = DOWN_MODE_FIXTURE;
    theApp.m_iPageBytes = 2048;
    const Bytes fw = Content(4992, 6);
    theApp.m_strCpuBytesDir = File("fw.bin", fw).c_str();
    const Bytes image = Build(DOWN_CPU);
    ASSERT_EQ(image.size(), 8u + 5000 + 1144);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 8), Hex("1B 81 03 03 00 03 00 A5"));
    EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 14), Hex("1B 3D 00 00 13 80"));
    EXPECT_EQ(Bytes(image.begin() + 14, image.begin() + 14 + 4992), fw);
    EXPECT_EQ(std::count(image.begin() + 5008, image.end(), 0xFF), 1144);

    // A frame that fills its pages exactly gets no fill.
    const Bytes exact = Content(2048 - 8, 7);
    theApp.m_strCpuBytesDir = File("exact.bin", exact).c_str();
    EXPECT_EQ(Build(DOWN_CPU).size(), 8u + 2048);
}

TEST_F(JobImageTest, FirmwareFailuresAreShownAndNothingIsBuilt) {
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"missing.bin", "", "打开文件失败"},
        {"noend.hex", ":0400000001020304F2\r\n", CHexConverter::kNoEndRecord},
        {"badchar.hex", ":04000000010203X4F2\r\n:00000001FF", CHexConverter::kBadCharacter},
        {"linear.hex", ":020000040001F9\r\n:0400000001020304F2\r\n:00000001FF",
         CHexConverter::kOver64K},
        {"sum.hex", ":0400000001020304F3\r\n:00000001FF", CHexConverter::kBadRecord},
        {"stray.hex", "0102:0400000001020304F2\r\n:00000001FF", CHexConverter::kBadRecord},
    };
    for (const Case& c : cases) {
        std::string path = m_dir.file(c.name);
        if (!c.content.empty())
            File(c.name, Bytes(c.content.begin(), c.content.end()));
        theApp.m_strCpuBytesDir = path.c_str();
        EXPECT_TRUE(Build(DOWN_CPU).empty()) << c.name;
        EXPECT_EQ(m_nResult, 0) << c.name;
        ASSERT_FALSE(m_prompt.m_asked.empty()) << c.name;
        const std::string message = c.content.empty()
                                        ? std::string(c.message) + "：" + path + "\n文件夹 " +
                                              m_dir.path().string() + " 中没有这个文件"
                                        : std::string(c.message);
        EXPECT_EQ(m_prompt.m_asked.back().text, message) << c.name;
    }
    EXPECT_EQ(m_prompt.m_asked.size(), std::size(cases));
}

TEST_F(JobImageTest, SoundImage) {
    // a.mp3 of 5 bytes and b.WAV of 8 bytes on 2048-byte pages.
    theApp.m_iPageBytes = 2048;
    const Bytes a = Content(5, 1), b = Content(8, 2);
    File("a.mp3", a);
    File("b.WAV", b);
    m_frame.m_strSoundFiles = "a.mp3;b.WAV;";
    m_frame.m_strSoundDir = m_dir.path().c_str();
    m_frame.m_nSoundCount = 2;
    const Bytes image = Build(DOWN_SOUND);
    EXPECT_EQ(m_nResult, 1);
    EXPECT_EQ(m_frame.m_nSoundBytes, 24);
    Bytes flags(30, 0);
    flags[0] = 0x02;
    const Bytes expected =
        Cat({Hex("1B 31 04 00 08 00 00 00 58"), Hex("4D 50 00 00 02 00 00 00 18 00 00 00"),
             Hex("05 00 00 00"), a, Bytes(3, 0), Hex("08 00 00 00"), b, flags,
             Bytes(2057 - 9 - 12 - 24 - 30, 0xFF)});
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image.size(), 2057u);
}

TEST_F(JobImageTest, SoundFilesThatDoNotOpenAreLeftOut) {
    theApp.m_iPageBytes = 512;
    const Bytes c = Content(12, 3);
    File("c.mp3", c);
    // The missing WAV file takes no flag; the flag goes to the file that sits at its place.
    m_frame.m_strSoundFiles = "gone.wav;c.mp3;";
    m_frame.m_strSoundDir = m_dir.path().c_str();
    m_frame.m_nSoundCount = 2;
    const Bytes image = Build(DOWN_SOUND);
    ASSERT_EQ(image.size(), 512u + 9);
    EXPECT_EQ(m_frame.m_nSoundCount, 1);
    EXPECT_EQ(m_frame.m_nSoundBytes, 16);
    EXPECT_EQ(Bytes(image.begin() + 9, image.begin() + 21),
              Hex("4D 50 00 00 01 00 00 00 10 00 00 00"));
    // A size that is a multiple of 4 gets no padding; the flags follow at once.
    EXPECT_EQ(Bytes(image.begin() + 21, image.begin() + 37), Cat({Hex("0C 00 00 00"), c}));
    EXPECT_EQ(Bytes(image.begin() + 37, image.begin() + 67), Bytes(30, 0));
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // No files: nothing is built and nothing said.
    m_frame.m_nSoundCount = 0;
    EXPECT_TRUE(Build(DOWN_SOUND).empty());
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

}  // namespace
