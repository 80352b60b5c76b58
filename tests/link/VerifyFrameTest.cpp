/*
 * Checks the CRC verify frame that the project dialog builds from an image file. The fixture
 * writes the given bytes to a temporary file, lets the dialog walk them and compares the resulting
 * frame byte by byte. The mode comes from the global theApp.m_bLongCmd, so a test sets it before
 * it calls Build; it decides the frame's head and how long a record's header is in the file.
 * Expected sums come from the dialog's own Crc16Ccitt, so these tests pin the layout and the range
 * of bytes summed, not the CRC algorithm.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "link/ProjSettingDlg.h"
#include "tests/link/LinkFixture.h"

namespace {

using Bytes = std::vector<BYTE>;

class VerifyFrameTest : public LinkTest {
protected:
    // Writes the image file and builds its verify frame after a marker byte.
    Bytes Build(const Bytes& file) {
        const std::string path = m_dir.file("image.bin");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the dialog opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
        CByteArray out;
        // The marker shows that the frame is appended: a builder that cleared the array would fail
        // the check below. It is cut off again before the return.
        out.Add(0xEE);
        CProjSettingDlg().BuildCrcVerifyFrame(CString(path), out);
        EXPECT_EQ(out[0], 0xEE);
        return Bytes(out.vec().begin() + 1, out.vec().end());
    }

    static Bytes Blocks(int nBytes, BYTE seed) {
        Bytes data(nBytes);
        // The step 7 is odd, so the pattern repeats only after 256 bytes. Seed 3 gives 3, 10, 17
        // and so on, wrapping at 256.
        for (int i = 0; i < nBytes; ++i)
            data[i] = static_cast<BYTE>(seed + i * 7);
        return data;
    }

    static WORD Crc(const Bytes& data) {
        return CProjSettingDlg::Crc16Ccitt(data.data(), static_cast<int>(data.size()), 0);
    }

    // Head of mode 1 with the records' length.
    static Bytes Mode1(const Bytes& records) {
        // The length goes high byte first and counts the records alone: one record of 7 bytes
        // gives 00 07.
        Bytes frame{
            0x1B, 0x3F, 0x01, 0x00, 0x00, 0x5B, HIBYTE(records.size()), LOBYTE(records.size())};
        frame.insert(frame.end(), records.begin(), records.end());
        return frame;
    }
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST_F(VerifyFrameTest, FileWithoutRecordsGivesTheEmptyFrameOfEachMode) {
    // Holds a 0x1B whose next byte starts no record and another as the very last byte, so the walk
    // must pass both without adding anything.
    const Bytes file{0x00, 0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86, 0x1B};
    theApp.m_bLongCmd = 1;
    EXPECT_EQ(Build(file), (Bytes{0x1B, 0x3F, 0x01, 0x00, 0x00, 0x5B, 0x00, 0x00}));
    theApp.m_bLongCmd = 0;
    EXPECT_EQ(Build(file), (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x00}));
    theApp.m_bLongCmd = 2;
    EXPECT_EQ(Build(file), (Bytes{0x1B, 0x3F, 0x0A, 0xA0, 0x0A, 0x00, 0x00, 0x00}));
}

TEST_F(VerifyFrameTest, PartialPictureRecordsInEachMode) {
    const Bytes data = Blocks(2 * 512, 3);
    const WORD crc = Crc(data);
    // Mode 0: header 05 07 02, two blocks.
    theApp.m_bLongCmd = 0;
    EXPECT_EQ(Build(Cat({{0x1B, 0x28, 0x05, 0x07, 0x02}, data})),
              (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x07, 0x1B, 0x28, 0x05, 0x07, 0x02, HIBYTE(crc),
                     LOBYTE(crc)}));
    // Mode 1: header bytes 1-3 are copied.
    theApp.m_bLongCmd = 1;
    // The 06 and the trailing 99 98 belong to the file's header but not to the record; the sum
    // starts after all 8 header bytes.
    EXPECT_EQ(Build(Cat({{0x1B, 0x28, 0x06, 0x05, 0x07, 0x02, 0x99, 0x98}, data})),
              Mode1({0x1B, 0x28, 0x05, 0x07, 0x02, HIBYTE(crc), LOBYTE(crc)}));
    // Mode 2: header bytes 3-5.
    theApp.m_bLongCmd = 2;
    const Bytes frame = Build(Cat({{0x1B, 0x28, 0x0A, 0xA0, 0x0A, 0x05, 0x07, 0x02}, data}));
    EXPECT_EQ(frame, (Bytes{0x1B, 0x3F, 0x0A, 0xA0, 0x0A, 0x00, 0x00, 0x07, 0x1B, 0x28, 0x05, 0x07,
                            0x02, HIBYTE(crc), LOBYTE(crc)}));
}

TEST_F(VerifyFrameTest, ConfigurationTextAndBlocksOf128AndBlockSize) {
    theApp.m_bLongCmd = 1;
    theApp.m_iPageBytes = 2048;
    const Bytes text = Blocks(3 * 2048, 11);
    const Bytes small = Blocks(2 * 128, 5);
    const WORD crcText = Crc(text);
    const WORD crcSmall = Crc(small);
    // The text's count 03 stands for blocks of m_iPageBytes, 3 * 2048 bytes; the second record's
    // 02 stands for blocks of 128, 256 bytes. A wrong block size would put the walk off the second
    // header.
    const Bytes file = Cat({{0x1B, 0x2E, 0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00},
                            text,
                            {0x1B, 0x56, 0x05, 0x44, 0x02, 0x00, 0x00},
                            small});
    EXPECT_EQ(Build(file), Mode1({0x1B, 0x2E, 0x03, 0x00, HIBYTE(crcText), LOBYTE(crcText), 0x1B,
                                  0x56, 0x44, 0x02, HIBYTE(crcSmall), LOBYTE(crcSmall)}));
    // A count of 128 or more is a negative byte: no blocks, the next bytes are scanned again.
    const Bytes negative = {0x1B, 0x56, 0x05, 0x44, 0x80, 0x00, 0x00,
                            0x1B, 0x56, 0x05, 0x45, 0x00, 0x00, 0x00};
    EXPECT_EQ(Build(negative),
              Mode1({0x1B, 0x56, 0x44, 0x80, 0x00, 0x00, 0x1B, 0x56, 0x45, 0x00, 0x00, 0x00}));
}

TEST_F(VerifyFrameTest, FullScreenPictureTakesTheFirstPagesBlocks) {
    theApp.m_bLongCmd = 0;
    const Bytes rest{0x1B, 0x28, 0x01, 0x02, 0x00};
    // No page open: no blocks, and the bytes after the header are walked on.
    EXPECT_EQ(Build(Cat({{0x1B, 0x20, 0x00, 0x09}, rest})),
              (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x0C, 0x1B, 0x20, 0x00, 0x00, 0x00, 0x1B, 0x28, 0x01,
                     0x02, 0x00, 0x00, 0x00}));

    // A 16 x 20 page of 8 colours: 160 bytes, one block of 512.
    m_frame.m_bPageOpen = true;
    m_frame.m_page = {16, 20, 8};
    const Bytes block = Blocks(512, 1);
    EXPECT_EQ(Build(Cat({{0x1B, 0x20, 0x00, 0x09}, block})),
              (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x05, 0x1B, 0x20, 0x00, HIBYTE(Crc(block)),
                     LOBYTE(Crc(block))}));

    // Sizes round up to whole blocks: 800 * 480 * 2 / 512 is exactly 1500, 192000 / 2048 = 93.75
    // gives 94 and 384000 / 2048 = 187.5 gives 188.
    EXPECT_EQ(CProjSettingDlg::FullScreenBlocks(800, 480, 65536, 1, 512), 1500);
    EXPECT_EQ(CProjSettingDlg::FullScreenBlocks(800, 480, 8, 0, 2048), 94);
    EXPECT_EQ(CProjSettingDlg::FullScreenBlocks(800, 480, 256, 0, 2048), 188);
    EXPECT_EQ(CProjSettingDlg::FullScreenBlocks(0, 480, 256, 0, 2048), 0);
}

TEST_F(VerifyFrameTest, ShortFilesEndTheWalk) {
    theApp.m_bLongCmd = 0;
    // Blocks past the end: the bytes that are there are under the CRC.
    const Bytes part = Blocks(100, 9);
    // The header asks for two blocks, 1024 bytes, and the record keeps that count although only
    // 100 bytes follow.
    EXPECT_EQ(Build(Cat({{0x1B, 0x28, 0x05, 0x07, 0x02}, part})),
              (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x07, 0x1B, 0x28, 0x05, 0x07, 0x02, HIBYTE(Crc(part)),
                     LOBYTE(Crc(part))}));
    // A header cut short is no record.
    EXPECT_EQ(Build({0x1B, 0x28, 0x05}), (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Build({0x1B}), (Bytes{0x1B, 0x3F, 0x00, 0x00, 0x00}));
}

TEST_F(VerifyFrameTest, MissingFileIsReportedAndAddsNothing) {
    CByteArray out;
    out.Add(1);
    CProjSettingDlg().BuildCrcVerifyFrame(CString(m_dir.file("none.bin")), out);
    EXPECT_EQ(out.vec(), Bytes{1});
    EXPECT_EQ(Messages(), std::vector<std::string>{"字库文件丢失"});
}
