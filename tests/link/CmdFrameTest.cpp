/*
 * Pins down the exact bytes of the command frames, the display-mode frame, the screen type code
 * and two CRCs. FrameCases pairs a builder with the bytes expected in each instruction mode, and
 * one test runs them all through Bytes, GetLength and AppendTo. Frames placed into a presized
 * array depend on the globals allSizeIndex and allSizeCount, so those tests set what they need
 * first and zero it at the end. The show mode and screen code tests work by setting fields of
 * theApp.
 */
#include "link/CmdFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "link/Crc16Modbus.h"
#include "link/ProjSettingDlg.h"

namespace {

using Bytes = std::vector<BYTE>;

// One frame of the command tables, as each instruction mode builds it.
struct FrameCase {
    const char* name;
    // Takes the mode as a parameter so that one case covers all three; cases with a fixed form
    // ignore it.
    std::function<CmdFrame(int nMode)> build;
    Bytes expected[3];  // modes 0, 1, 2
};

// Lets ShortForm choose between two parameter lists, because the forms may need different bytes
// for the same command. The tables expect the checksum form in mode 1 and the plain one in modes 0
// and 2. Plain is 1B, command, parameters; checksum puts a count byte after the command and ends
// with the 16-bit sum of everything before it, high byte first.
CmdFrame ByMode(BYTE cmd, int nMode, std::initializer_list<BYTE> checksumParams,
                std::initializer_list<BYTE> plainParams) {
    const CmdFrame::Form form = CmdFrame::ShortForm(nMode);
    return CmdFrame(cmd, form, form == CmdFrame::Form::Checksum ? checksumParams : plainParams);
}

const Bytes kClockBytes = {0x18, 0x01, 0x01, 0x01, 0x08, 0x1E, 0x0F, 0x02,
                           0x00, 0xCC, 0x01, 0xFF, 0x03, 0x11, 0x00};

// Takes a by value, so the caller's bytes stay as they are while the copy grows; c may be left
// out.
Bytes Concat(Bytes a, const Bytes& b, const Bytes& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// The table is built at the first call and the same one is returned after that. To check a
// checksum row by hand, add up the bytes before the last two: buzzer on is 0x1B + 0x6A + 0x01 +
// 0x01 = 0x87, sent as 00 87.
const std::vector<FrameCase>& FrameCases() {
    static const std::vector<FrameCase> cases = {
        {"buzzer off",
         [](int) { return CmdFrame(CMD_BUZZER, CmdFrame::Form::Checksum, {0x00}); },
         {{0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86},
          {0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86},
          {0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86}}},
        {"buzzer on",
         [](int) { return CmdFrame(CMD_BUZZER, CmdFrame::Form::Checksum, {0x01}); },
         {{0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87},
          {0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87},
          {0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87}}},
        {"clock switch off",
         [](int m) { return ByMode(CMD_CLOCK_SWITCH, m, {0x00}, {0x00}); },
         {{0x1B, 0x2D, 0x00}, {0x1B, 0x2D, 0x01, 0x00, 0x00, 0x49}, {0x1B, 0x2D, 0x00}}},
        {"clock switch on",
         [](int m) { return ByMode(CMD_CLOCK_SWITCH, m, {0x01}, {0x01}); },
         {{0x1B, 0x2D, 0x01}, {0x1B, 0x2D, 0x01, 0x01, 0x00, 0x4A}, {0x1B, 0x2D, 0x01}}},
        // The plain form carries a 00 that the checksum form counts as no parameter.
        {"get time",
         [](int m) { return ByMode(CMD_GET_TIME, m, {}, {0x00}); },
         {{0x1B, 0x22, 0x00}, {0x1B, 0x22, 0x00, 0x00, 0x3D}, {0x1B, 0x22, 0x00}}},
        {"brightness 100",
         [](int) { return CmdFrame(CMD_BRIGHTNESS, CmdFrame::Form::Checksum, {100}); },
         {{0x1B, 0x12, 0x01, 0x64, 0x00, 0x92},
          {0x1B, 0x12, 0x01, 0x64, 0x00, 0x92},
          {0x1B, 0x12, 0x01, 0x64, 0x00, 0x92}}},
        {"VGA/AV screen",
         [](int m) {
             return ByMode(CMD_VIDEO_SOURCE, m, {1, 1}, {1, 1});
         },
         {{0x1B, 0x4A, 0x01, 0x01},
          {0x1B, 0x4A, 0x02, 0x01, 0x01, 0x00, 0x69},
          {0x1B, 0x4A, 0x01, 0x01}}},
        {"ARM screen",
         [](int m) {
             return ByMode(CMD_VIDEO_SOURCE, m, {1, 0}, {1, 0});
         },
         {{0x1B, 0x4A, 0x01, 0x00},
          {0x1B, 0x4A, 0x02, 0x01, 0x00, 0x00, 0x68},
          {0x1B, 0x4A, 0x01, 0x00}}},
        // The plain form always names the first channel; here the third is chosen.
        {"video channel 3",
         [](int m) {
             return ByMode(CMD_VIDEO_SOURCE, m, {0, 3}, {0, 1});
         },
         {{0x1B, 0x4A, 0x00, 0x01},
          {0x1B, 0x4A, 0x02, 0x00, 0x03, 0x00, 0x6A},
          {0x1B, 0x4A, 0x00, 0x01}}},
        // The plain form keeps the count byte.
        {"vertical display",
         [](int m) {
             // The checksum form adds its own count, so passing 1, 1 there as well would send a
             // count of 2.
             return ByMode(CMD_DISPLAY_STATE, m, {1}, {1, 1});
         },
         {{0x1B, 0x6B, 0x01, 0x01},
          {0x1B, 0x6B, 0x01, 0x01, 0x00, 0x88},
          {0x1B, 0x6B, 0x01, 0x01}}},
        {"touch calibration",
         [](int m) { return ByMode(CMD_TOUCH_CALIBRATE, m, {1}, {1}); },
         {{0x1B, 0x4B, 0x01}, {0x1B, 0x4B, 0x01, 0x01, 0x00, 0x68}, {0x1B, 0x4B, 0x01}}},
        {"SD directory",
         [](int m) {
             return ByMode(CMD_LIST_DIR, m, {0x0B, 0}, {0x0B, 0});
         },
         {{0x1B, 0x71, 0x0B, 0x00},
          {0x1B, 0x71, 0x02, 0x0B, 0x00, 0x00, 0x99},
          {0x1B, 0x71, 0x0B, 0x00}}},
        {"U-disk directory",
         [](int m) {
             return ByMode(CMD_LIST_DIR, m, {0x29, 0}, {0x29, 0});
         },
         {{0x1B, 0x71, 0x29, 0x00},
          {0x1B, 0x71, 0x02, 0x29, 0x00, 0x00, 0xB7},
          {0x1B, 0x71, 0x29, 0x00}}},
        {"receive reset",
         [](int) { return CmdFrame(CMD_RESTART, CmdFrame::Form::Checksum, {0x01}); },
         {{0x1B, 0x09, 0x01, 0x01, 0x00, 0x26},
          {0x1B, 0x09, 0x01, 0x01, 0x00, 0x26},
          {0x1B, 0x09, 0x01, 0x01, 0x00, 0x26}}},
        {"check blocks",
         [](int) {
             // The sum is 0x1B + 0x3B + 0x02 + 0x55 + 0xAA = 0x157, so this row needs the high
             // checksum byte too.
             return CmdFrame(CMD_CHECK_BLOCKS, CmdFrame::Form::Checksum, {0x55, 0xAA});
         },
         {{0x1B, 0x3B, 0x02, 0x55, 0xAA, 0x01, 0x57},
          {0x1B, 0x3B, 0x02, 0x55, 0xAA, 0x01, 0x57},
          {0x1B, 0x3B, 0x02, 0x55, 0xAA, 0x01, 0x57}}},
        // 1 January 2024, a Monday, 08:30:15.
        {"clock from the PC",
         [](int m) {
             // The fifteen clock bytes sum to 562, and 0x1B + 0x2C + 0x0F adds 86; 648 is 0x0288,
             // the 02 88 that ends the mode 1 frame.
             return CmdFrame(CMD_SET_RTC, CmdFrame::ShortForm(m))
                 .Add(kClockBytes.data(), static_cast<int>(kClockBytes.size()));
         },
         {Concat({0x1B, 0x2C}, kClockBytes), Concat({0x1B, 0x2C, 0x0F}, kClockBytes, {0x02, 0x88}),
          Concat({0x1B, 0x2C}, kClockBytes)}},
        // A flash record: long-address form in mode 2.
        {"verify head",
         [](int m) { return CmdFrame(CMD_VERIFY, CmdFrame::RecordForm(m), {0x00}); },
         {{0x1B, 0x3F, 0x00},
          {0x1B, 0x3F, 0x01, 0x00, 0x00, 0x5B},
          {0x1B, 0x3F, 0x0A, 0xA0, 0x0A, 0x00}}},
    };
    return cases;
}

}  // namespace

TEST(CmdFrame, EveryTableFrameInEveryMode) {
    for (const FrameCase& c : FrameCases()) {
        // nMode also indexes expected, so the mode constants must run from 0 to 2.
        for (int nMode = CMD_MODE_SHORT; nMode <= CMD_MODE_LONG; ++nMode) {
            const CmdFrame frame = c.build(nMode);
            EXPECT_EQ(frame.Bytes(), c.expected[nMode]) << c.name << ", mode " << nMode;
            // GetLength must agree with Bytes, or an array sized by it would not fit the frame.
            EXPECT_EQ(frame.GetLength(), static_cast<int>(c.expected[nMode].size())) << c.name;
            CByteArray arr;
            arr.Add(0xEE);  // immediate frames append after what is there
            frame.AppendTo(arr);
            EXPECT_EQ(arr.vec(), Concat({0xEE}, c.expected[nMode])) << c.name;
        }
    }
}

TEST(CmdFrame, ChecksumFormLimitsAndWordOrder) {
    // 255 parameters of 0xFF: the sum runs past 0xFFFF and keeps its low 16 bits.
    CmdFrame big(0xFF, CmdFrame::Form::Checksum);
    for (int i = 0; i < 255; ++i)
        big.Add(0xFF);
    const Bytes bytes = big.Bytes();
    ASSERT_EQ(bytes.size(), 2u + 1 + 255 + 2);
    // 27 + 255 + 255 + 65025 = 65562 = 0x1001A, so the frame ends with 00 1A. The parameters fill
    // indexes 3 to 257, which puts the sum at 258 and 259.
    const unsigned sum = 0x1B + 0xFF + 0xFF + 255 * 0xFF;
    EXPECT_GT(sum, 0xFFFFu);
    EXPECT_EQ(bytes[258], HIBYTE(sum & 0xFFFF));
    EXPECT_EQ(bytes[259], LOBYTE(sum & 0xFFFF));
    // A 256th parameter no longer fits the one-byte count. Add still accepts it; the error comes
    // when the bytes are built.
    big.Add(0x00);
    EXPECT_THROW(big.Bytes(), std::length_error);

    // AddWord puts the high byte first, as the checksum does.
    EXPECT_EQ(CmdFrame(0x28, CmdFrame::Form::Plain).AddWord(0x1234).Bytes(),
              (Bytes{0x1B, 0x28, 0x12, 0x34}));
}

// PutAt writes at the global allSizeIndex and moves it on by the frame length: from 1, six bytes
// bring it to 7, and bytes 0 and 7 stay zero. A second frame would need indexes 7 to 12 of an
// array of 8, so PutAt throws. It has to do so before touching the array or the index, which the
// checks after it confirm.
TEST(CmdFrame, PutAtWritesAtTheRunningIndexOrNotAtAll) {
    CByteArray image;
    image.SetSize(8);
    allSizeIndex = 1;
    CmdFrame(CMD_BUZZER, CmdFrame::Form::Checksum, {0x00}).PutAt(&image);
    EXPECT_EQ(allSizeIndex, 7);
    EXPECT_EQ(image.vec(), (Bytes{0, 0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86, 0}));
    // Two bytes of room for a six-byte frame: nothing written, the index stays.
    EXPECT_THROW(CmdFrame(CMD_BUZZER, CmdFrame::Form::Checksum, {0x01}).PutAt(&image),
                 std::out_of_range);
    EXPECT_EQ(allSizeIndex, 7);
    EXPECT_EQ(image[7], 0);
    // The index is global, so a leftover value would shift the writes of later code that does not
    // set it.
    allSizeIndex = 0;
}

// The parameter is the show mode and the sum is 0x1B + 0x7A + 0x01 + mode, hence 0x96 to 0x99.
TEST(CmdFrame, ShowModeFrameForEachDisplayMode) {
    const Bytes expected[4] = {{0x1B, 0x7A, 0x01, 0x00, 0x00, 0x96},
                               {0x1B, 0x7A, 0x01, 0x01, 0x00, 0x97},
                               {0x1B, 0x7A, 0x01, 0x02, 0x00, 0x98},
                               {0x1B, 0x7A, 0x01, 0x03, 0x00, 0x99}};
    for (int nShowMode = 0; nShowMode < 4; ++nShowMode) {
        // Checksum form whatever the instruction mode.
        for (int nLongCmd = 0; nLongCmd <= 2; ++nLongCmd) {
            theApp.m_iShowMode = nShowMode;
            theApp.m_bLongCmd = nLongCmd;
            CByteArray image;
            // Length first, then the array, then the index, because the frame goes into space that
            // must already exist. The two extra bytes and the start at 2 show that writing begins
            // at the running index and not at 0.
            allSizeCount = CZarnApp::EscZFrameLength();
            image.SetSize(allSizeCount + 2);
            allSizeIndex = 2;
            theApp.AppendEscZFrame(&image);
            EXPECT_EQ(allSizeIndex, 2 + 6);
            // Compares through to the end of the array, so a frame length other than six fails
            // here too.
            EXPECT_EQ(Bytes(image.vec().begin() + 2, image.vec().end()), expected[nShowMode]);
        }
    }
    allSizeIndex = allSizeCount = 0;
}

// The size gives the low bits, m_b18Bit adds 0x40 and m_b24Bit 0x80, and the latter wins when both
// are set: 800x480 gives 0x87. A size without a code leaves just the colour bit, as in 0x40 for
// 123x456. With bVert a swapped size can match, so 480x800 gives 0x07 but 0 without it; 480x1280
// has no code even then.
TEST(ScreenCode, SizesColourDepthsAndPortrait) {
    struct Case {
        int cx, cy;
        int b24, b18, bVert;
        BYTE code;
    };
    const Case cases[] = {
        {480, 272, 0, 0, 0, 0x04},  {800, 480, 0, 0, 0, 0x07}, {1024, 600, 0, 0, 0, 0x0A},
        {1280, 480, 0, 0, 0, 0x0D}, {800, 600, 0, 0, 0, 0x0E}, {1024, 768, 0, 0, 0, 0x0F},
        {240, 320, 0, 0, 0, 0x1C},  {640, 480, 0, 0, 0, 0x38}, {1024, 600, 1, 0, 0, 0x8A},
        {800, 480, 0, 1, 0, 0x47},  {800, 480, 1, 1, 0, 0x87}, {123, 456, 0, 1, 0, 0x40},
        {123, 456, 0, 0, 0, 0x00},  {480, 800, 0, 0, 1, 0x07}, {480, 800, 0, 0, 0, 0x00},
        {272, 480, 1, 0, 1, 0x84},  {320, 240, 0, 0, 1, 0x1C}, {480, 1280, 0, 0, 1, 0x00},
        {480, 1280, 1, 0, 1, 0x80}, {800, 480, 0, 0, 1, 0x07},
    };
    CMainFrame frame;
    // The panel size is read through the main window, so the frame must be in place before the
    // first call.
    theApp.m_pMainWnd = &frame;
    for (const Case& c : cases) {
        frame.m_nLcdWidth = c.cx;
        frame.m_nLcdHeight = c.cy;
        theApp.m_b24Bit = c.b24;
        theApp.m_b18Bit = c.b18;
        theApp.m_bVertScreen = c.bVert;
        EXPECT_EQ(theApp.GetScreenTypeCode(), c.code)
            << c.cx << "x" << c.cy << " 24:" << c.b24 << " 18:" << c.b18 << " vert:" << c.bVert;
    }
}

TEST(Crc16, XmodemCheckValueChainingAndEmptyBlocks) {
    const std::string digits = "123456789";
    const auto* p = reinterpret_cast<const BYTE*>(digits.data());
    EXPECT_EQ(CProjSettingDlg::Crc16Ccitt(p, 9, 0), 0x31C3);
    // Chained over any cut, the CRC is that of the whole.
    for (int cut = 0; cut <= 9; ++cut) {
        // The third argument is the CRC so far, so the result of the first part starts the second.
        // Cuts 0 and 9 make one part empty.
        const WORD first = CProjSettingDlg::Crc16Ccitt(p, cut, 0);
        EXPECT_EQ(CProjSettingDlg::Crc16Ccitt(p + cut, 9 - cut, first), 0x31C3) << cut;
    }
    // An empty block hands back the starting value unchanged.
    EXPECT_EQ(CProjSettingDlg::Crc16Ccitt(p, 0, 0x1234), 0x1234);
    // The table's entries are the CRCs of the single nibbles.
    const BYTE oneNibble = 0x0F;
    EXPECT_EQ(CProjSettingDlg::Crc16Ccitt(&oneNibble, 1, 0), 0xF1EF);
    const BYTE one = 0x01;
    // A lone 1 in the lowest bit leaves the polynomial itself, 0x1021.
    EXPECT_EQ(CProjSettingDlg::Crc16Ccitt(&one, 1, 0), 0x1021);
}

// The function returns the two CRC bytes swapped, so sending its result high byte first gives the
// wire order. With no bytes the starting value 0xFFFF comes back, which reads the same swapped.
TEST(Crc16, ModbusInWireOrder) {
    const std::string digits = "123456789";
    // CRC-16/MODBUS of the digits is 0x4B37; its low-order byte travels first.
    EXPECT_EQ(Crc16Modbus(reinterpret_cast<const BYTE*>(digits.data()), 9), 0x374B);
    const BYTE request[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(Crc16Modbus(request, 6), 0x840A);  // sent 84 0A
    EXPECT_EQ(Crc16Modbus(request, 0), 0xFFFF);
}
