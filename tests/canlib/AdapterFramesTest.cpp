/*
 * Checks the byte layouts exchanged with a CAN adapter, in both directions, without a device.
 * Records are turned into transmit, command, initialisation and board information frames, and
 * received bytes are decoded back into records. One rule runs through the outgoing frames: device
 * type 3 gets an extra channel byte after the second byte, and other types do not. The expected
 * bytes are written out in full, so a moved or swapped byte fails, and the layout of the records
 * is already checked when the file is compiled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "canlib/AdapterFrames.h"
#include "canlib/Brelk.h"

namespace F = AdapterFrames;
using Bytes = std::vector<std::uint8_t>;

// The records are part of the interface: their sizes and field offsets are fixed.
static_assert(sizeof(CanFrameRecord) == 24);
static_assert(offsetof(CanFrameRecord, RemoteFlag) == 10);
static_assert(offsetof(CanFrameRecord, ExternFlag) == 11);
static_assert(offsetof(CanFrameRecord, DataLen) == 12);
static_assert(offsetof(CanFrameRecord, Data) == 13);
// The six Param bytes from offset 12 end at 18, which is no multiple of four. With four-byte
// values in it the record has to be packed; normal alignment would pad it to 20.
static_assert(sizeof(CanInitRecord) == 18);
static_assert(offsetof(CanInitRecord, Value1) == 4);
static_assert(offsetof(CanInitRecord, Reserved) == 8);
static_assert(offsetof(CanInitRecord, Param) == 12);
// Again packed: Text16 starts at 19 and ends at 35, an odd size that a record with two-byte words
// would not have by default.
static_assert(sizeof(BoardInfoRecord) == 35);
static_assert(offsetof(BoardInfoRecord, Word2) == 4);
static_assert(offsetof(BoardInfoRecord, Word4) == 8);
static_assert(offsetof(BoardInfoRecord, Byte10) == 10);
static_assert(offsetof(BoardInfoRecord, Text8) == 11);
static_assert(offsetof(BoardInfoRecord, Text16) == 19);
static_assert(sizeof(CanStatusRecord) == 12);
static_assert(offsetof(CanStatusRecord, Reserved) == 8);

namespace {

// Starts from a zeroed record, so identifier and data bytes that are not given are 0. The copies
// have no bounds check: at most four identifier bytes and eight data bytes may be passed.
CanFrameRecord Frame(Bytes id, Bytes data, bool bRemote, bool bExtended) {
    CanFrameRecord frame{};
    std::copy(id.begin(), id.end(), frame.ID);
    std::copy(data.begin(), data.end(), frame.Data);
    frame.DataLen = static_cast<std::uint8_t>(data.size());
    frame.RemoteFlag = bRemote;
    frame.ExternFlag = bExtended;
    return frame;
}

}  // namespace

TEST(AdapterFrames, TransmitFrames) {
    struct Case {
        const char* pszName;
        CanFrameRecord frame;
        std::uint32_t nType;
        std::uint32_t nChannel;
        Bytes expected;
    };
    // The second byte joins 0x80 for extended, 0x40 for remote and the data length: a remote frame
    // with two bytes gives 0x42, an empty extended remote one 0xC0. A standard identifier takes
    // two bytes and an extended one four, with the data right behind. Zeros fill the frame up to
    // 14 bytes, or 15 with the channel byte of type 3.
    const Case cases[] = {
        {"standard remote",
         Frame({0x12, 0x34}, {0xAA, 0xBB}, true, false),
         1,
         0,
         {0xDD, 0x42, 0x12, 0x34, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"extended data",
         Frame({1, 2, 3, 4}, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}, false, true),
         4,
         0,
         {0xDD, 0x88, 1, 2, 3, 4, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
        {"standard eight bytes",
         Frame({0x7F, 0xE0}, {1, 2, 3, 4, 5, 6, 7, 8}, false, false),
         2,
         0,
         {0xDD, 0x08, 0x7F, 0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}},
        {"extended remote, empty",
         Frame({9, 8, 7, 6}, {}, true, true),
         1,
         0,
         {0xDD, 0xC0, 9, 8, 7, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"channel byte of type 3",
         Frame({0x12, 0x34}, {0x55}, false, false),
         3,
         1,
         {0xDD, 0x01, 0x01, 0x12, 0x34, 0x55, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::TransmitFrame(c.nType, c.nChannel, c.frame), c.expected) << c.pszName;
    }
}

TEST(AdapterFrames, TransmitFrameLeavesDataBeyondTheLengthZero) {
    CanFrameRecord frame =
        Frame({0x01, 0x02}, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}, false, false);
    frame.DataLen = 2;  // the rest of Data is stale
    EXPECT_EQ(F::TransmitFrame(1, 0, frame),
              (Bytes{0xDD, 0x02, 0x01, 0x02, 0x31, 0x32, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AdapterFrames, ReceiveUnits) {
    CanFrameRecord frame{};
    // The pattern shows which bytes the decoder writes: whatever it leaves alone is still 0x99
    // afterwards.
    std::memset(&frame, 0x99, sizeof frame);

    // One unit is 13 bytes: the flags and length, four identifier bytes and eight data bytes. 0xC8
    // is extended, remote and length 8.
    const std::uint8_t extendedRemote[13] = {0xC8, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17};
    F::DecodeReceiveUnit(extendedRemote, frame);
    EXPECT_EQ(frame.DataLen, 8);
    EXPECT_EQ(frame.RemoteFlag, 1);
    EXPECT_EQ(frame.ExternFlag, 1);
    EXPECT_EQ(Bytes(frame.ID, frame.ID + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Bytes(frame.Data, frame.Data + 8), (Bytes{10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(frame.Unused[0], 0x99) << "bytes the library does not use stay as they were";
    EXPECT_EQ(frame.Reserved[2], 0x99);

    // Standard: 11-bit identifier, so only the top three bits of its second byte count; the
    // eight data bytes are copied whatever the length says.
    const std::uint8_t standard[13] = {0x03, 0x24, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE};
    F::DecodeReceiveUnit(standard, frame);
    EXPECT_EQ(frame.DataLen, 3);
    EXPECT_EQ(frame.RemoteFlag, 0);
    EXPECT_EQ(frame.ExternFlag, 0);
    // 0x7F keeps its top three bits and becomes 0x60. The last two bytes held 3 and 4 from the
    // extended frame before, so they have to be cleared.
    EXPECT_EQ(Bytes(frame.ID, frame.ID + 4), (Bytes{0x24, 0x60, 0, 0}));
    // With a two-byte identifier the data starts at the fourth byte of the unit, and the two 0xEE
    // bytes at the end are not used.
    EXPECT_EQ(Bytes(frame.Data, frame.Data + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    // The length field has four bits but a record holds eight data bytes.
    for (const std::uint8_t nFirst : {0x09, 0x0F, 0x8C, 0x4A}) {
        const std::uint8_t unit[13] = {nFirst, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        F::DecodeReceiveUnit(unit, frame);
        // The low four bits give 9, 15, 12 and 10, which are all cut to 8 whatever the flag bits
        // say.
        EXPECT_EQ(frame.DataLen, 8) << int(nFirst);
    }
}

TEST(AdapterFrames, CommandsCarryTheChannelOnTypeThreeOnly) {
    EXPECT_EQ(F::Command(1, 0, F::kStart), (Bytes{0xCD, 0x01}));
    EXPECT_EQ(F::Command(2, 0, F::kStart), (Bytes{0xCD, 0x01}));
    EXPECT_EQ(F::Command(3, 5, F::kStart), (Bytes{0xCD, 0x01, 0x05}));
    // The channel goes between the command code and the payload, not at the end.
    EXPECT_EQ(F::Command(3, 1, F::kSetReference, {0x02, 9}), (Bytes{0xCD, 0x05, 0x01, 0x02, 9}));
}

TEST(AdapterFrames, InitFramePlacesEveryRecordByte) {
    CanInitRecord init{};
    init.Value0 = 0x11223344;
    init.Value1 = 0x55667788;
    init.Reserved = 0xDEADBEEF;
    const std::uint8_t params[6] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
    std::memcpy(init.Param, params, 6);
    // The parameters are not sent in order: Param[4] and Param[0] come first, then both values
    // with the high byte first, then Param[1], [2], [3] and [5]. Reserved is not sent, so its
    // 0xDEADBEEF must not appear.
    EXPECT_EQ(F::InitFrame(1, 0, init), (Bytes{0xCD, 0x02, 0xA4, 0xA0, 0x11, 0x22, 0x33, 0x44, 0x55,
                                               0x66, 0x77, 0x88, 0xA1, 0xA2, 0xA3, 0xA5}));
    EXPECT_EQ(F::InitFrame(3, 2, init).size(), 17u);
    EXPECT_EQ(F::InitFrame(3, 2, init)[2], 2);
}

TEST(AdapterFrames, ReferenceDataLengths) {
    struct Case {
        std::uint32_t nType;
        std::uint32_t nChannel;
        std::size_t nLength;
    };
    // The length follows from the device type. Only type 7 takes it from the channel number, so
    // channel 5 gives 5 bytes; the unlisted type 99 gets 15 and its channel 40 has no effect.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1},  {13, 0, 1},  {14, 0, 1}, {2, 0, 4},
                          {6, 0, 4}, {16, 0, 4}, {20, 0, 4},  {10, 0, 3}, {15, 0, 15},
                          {7, 0, 0}, {7, 5, 5},  {99, 40, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(F::ReferenceDataLength(c.nType, c.nChannel), c.nLength) << "type " << c.nType;
    }
    // Type 15 is sent as 0, while type 6 stands for itself.
    EXPECT_EQ(F::ReferenceTypeByte(15), 0);
    EXPECT_EQ(F::ReferenceTypeByte(6), 6);
}

TEST(AdapterFrames, BoardInformationBothWays) {
    Bytes reply{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xFF};
    for (int i = 0; i < 24; ++i) {
        reply.push_back(static_cast<std::uint8_t>('a' + i));
    }
    BoardInfoRecord info{};
    // The reply is 32 bytes: eight of numbers, then 8 and 16 of text. Words are read with the high
    // byte first. Word2 and Word3 do not come from the reply but are filled in by the library, so
    // Word4 takes the third pair of bytes, and the 0xFF is dropped.
    F::DecodeBoardInfo(reply.data(), info);
    EXPECT_EQ(info.Word0, 0x1234);
    EXPECT_EQ(info.Word1, 0x5678);
    EXPECT_EQ(info.Word2, 0x0310);
    EXPECT_EQ(info.Word3, 0x0510);
    EXPECT_EQ(info.Word4, 0x9ABC);
    EXPECT_EQ(info.Byte10, 0xDE);
    // The length is given because eight letters fill the field and leave no room for a closing
    // NUL.
    EXPECT_EQ(std::string(info.Text8, 8), "abcdefgh");
    EXPECT_EQ(std::string(info.Text16, 16), "ijklmnopqrstuvwx");

    // Back again: the reserved reply byte becomes a 0, the two library words are not sent.
    Bytes expected{0xCD, 0x09, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0x00};
    // The text follows unchanged, which makes 34 bytes: two for the command, eight for the numbers
    // and 24 for the text.
    expected.insert(expected.end(), reply.begin() + 8, reply.end());
    EXPECT_EQ(F::BoardInfoFrame(info), expected);
}
