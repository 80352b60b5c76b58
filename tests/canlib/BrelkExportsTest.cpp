/*
 * Checks the rules the exported VCI calls keep towards their caller: which calls need an open
 * device, which arguments are refused, and when the result is -1, 0 or 1. Operations() puts the
 * exports that need a device into one table, so that a rule is tested by a loop over it. Below the
 * exports sits a fake USB library, and its call counter and write list tell whether a refused call
 * got as far as the adapter. The search tests fill the caller's memory with a marker byte first,
 * to see exactly which bytes VCI_FindQvUsbDevice writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <type_traits>

#include "canlib/Brelk.h"
#include "tests/canlib/BrelkFixture.h"
#include "tests/canlib/FakeUsbDeviceLibrary.h"

namespace {

// Every export that needs an open device, called with the given type and channel.
struct Operation {
    const char* pszName;
    std::function<int32_t(std::uint32_t nType, std::uint32_t nChannel)> call;
};

// The records are static because the lambdas capture nothing and run after this function has
// returned. The zeroed frame has a DataLen of 0, so Transmit does not refuse it for its length.
std::vector<Operation> Operations() {
    static CanInitRecord init{};
    static BoardInfoRecord board{};
    static CanStatusRecord status{};
    static std::uint8_t data[32] = {};
    static CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    return {
        {"InitCAN", [](auto t, auto c) { return VCI_InitCAN(t, 0, c, &init); }},
        {"ResumeConfig", [](auto t, auto c) { return VCI_ResumeConfig(t, 0, c); }},
        {"WriteBoardInfo", [](auto t, auto) { return VCI_WriteBoardInfo(t, 0, &board); }},
        {"ReadBoardInfo", [](auto t, auto) { return VCI_ReadBoardInfo(t, 0, &board); }},
        {"ReadCANStatus", [](auto t, auto c) { return VCI_ReadCANStatus(t, 0, c, &status); }},
        {"GetReference", [](auto t, auto c) { return VCI_GetReference(t, 0, c, 1, data); }},
        {"SetReference", [](auto t, auto c) { return VCI_SetReference(t, 0, c, 1, data); }},
        {"StartCAN", [](auto t, auto c) { return VCI_StartCAN(t, 0, c); }},
        {"ResetCAN", [](auto t, auto c) { return VCI_ResetCAN(t, 0, c); }},
        {"Transmit", [](auto t, auto c) { return VCI_Transmit(t, 0, c, &frames[0]); }},
        {"Receive", [](auto t, auto c) { return VCI_Receive(t, 0, c, frames); }},
    };
}

// m_usb keeps references to m_wait and m_adapter, so m_adapter must be declared before it. The
// base TearDown closes the device and detaches m_usb while these members still exist.
class BrelkExportsTest : public BrelkFixture {
protected:
    void SetUp() override {
        BrelkFixture::SetUp();
        Device().SetUsbLibrary(&m_usb);
    }

    SimulatedCanAdapter m_adapter;
    FakeUsbDeviceLibrary m_usb{m_wait, m_adapter};
};

}  // namespace

// Without an open device the result is -1, not the 0 of a refused argument, so a caller can tell
// the two apart.
TEST_F(BrelkExportsTest, EveryOperationBeforeAnOpenReportsNoDevice) {
    for (const Operation& op : Operations()) {
        for (std::uint32_t nType : {1u, 2u, 3u, 4u, 7u}) {
            EXPECT_EQ(op.call(nType, 0), -1) << op.pszName << " type " << nType;
        }
    }
    EXPECT_EQ(m_usb.m_nCalls, 0);
}

TEST_F(BrelkExportsTest, TypesWithoutTransportOpenAndSendNothing) {
    ASSERT_EQ(VCI_OpenDevice(7, 0, 0), 1);
    for (const Operation& op : Operations()) {
        // Type 7 opens with no transport behind it. Transmit still reports 1 there, while the
        // other operations report 0.
        const int32_t nExpected = std::string(op.pszName) == "Transmit" ? 1 : 0;
        EXPECT_EQ(op.call(7, 0), nExpected) << op.pszName;
    }
    EXPECT_EQ(m_usb.m_nCalls, 0) << "no transport was touched";
    EXPECT_EQ(VCI_CloseDevice(7, 0), 1);
    EXPECT_EQ(VCI_ResetCAN(7, 0, 0), -1);
}

TEST_F(BrelkExportsTest, UnknownDeviceTypeIsRefused) {
    for (std::uint32_t nType : {0u, 11u, 0xFFFFFFFFu}) {
        EXPECT_EQ(VCI_OpenDevice(nType, 0, 0), -1) << nType;
    }
    EXPECT_TRUE(Traced("Error：device type not exist!"));
    // Type 7 opens without a transport, so -1 here means that none of the refused opens left a
    // device behind.
    EXPECT_EQ(VCI_ResetCAN(7, 0, 0), -1);
}

// The type is checked before the previous device is released. An open that fails later, with a
// known type, does close the previous one, as the serial reopen test shows.
TEST_F(BrelkExportsTest, UnknownDeviceTypeLeavesAnOpenDeviceAlone) {
    ASSERT_EQ(VCI_OpenDevice(2, 0, 0), 1);
    EXPECT_EQ(VCI_OpenDevice(11, 0, 0), -1);
    EXPECT_TRUE(m_usb.m_closedHandles.empty());
    EXPECT_EQ(VCI_ResetCAN(2, 0, 0), 1);
}

TEST_F(BrelkExportsTest, StubsDoNothing) {
    // The marker value shows that the pointer is not written through; further down a null pointer
    // is accepted as well.
    int errInfo = 0x5A5A;
    EXPECT_EQ(VCI_ReadErrInfo(1, 2, 3, &errInfo), 0);
    EXPECT_EQ(errInfo, 0x5A5A);
    EXPECT_EQ(VCI_GetReceiveNum(1, 2, 3), 0);
    EXPECT_EQ(VCI_ClearBuffer(1, 2, 3), 0);
    ASSERT_EQ(VCI_OpenDevice(2, 0, 0), 1);
    // The open itself calls the USB library, so the count to compare with is taken after it.
    const int nCalls = m_usb.m_nCalls;
    EXPECT_EQ(VCI_ReadErrInfo(2, 0, 0, nullptr), 0);
    EXPECT_EQ(VCI_GetReceiveNum(2, 0, 0), 0);
    EXPECT_EQ(VCI_ClearBuffer(2, 0, 0), 0);
    EXPECT_EQ(m_usb.m_nCalls, nCalls);
}

// The device is open here, so a wrong channel gives 0 rather than -1.
TEST_F(BrelkExportsTest, ChannelOtherThanZeroIsRefusedOnSingleChannelTypes) {
    ASSERT_EQ(VCI_OpenDevice(2, 0, 0), 1);
    for (const Operation& op : Operations()) {
        if (std::string(op.pszName).find("BoardInfo") != std::string::npos) {
            continue;  // no channel argument
        }
        EXPECT_EQ(op.call(2, 1), 0) << op.pszName;
    }
    EXPECT_TRUE(m_usb.m_writes.empty()) << "nothing went to the adapter";
}

// Null is refused with 0 before any byte is written. The last call also shows that a device opened
// as type 2 answers to type 3.
TEST_F(BrelkExportsTest, MissingRecordsAreRefused) {
    ASSERT_EQ(VCI_OpenDevice(2, 0, 0), 1);
    EXPECT_EQ(VCI_InitCAN(2, 0, 0, nullptr), 0);
    EXPECT_EQ(VCI_ReadBoardInfo(2, 0, nullptr), 0);
    EXPECT_EQ(VCI_WriteBoardInfo(2, 0, nullptr), 0);
    EXPECT_EQ(VCI_ReadCANStatus(2, 0, 0, nullptr), 0);
    EXPECT_EQ(VCI_GetReference(2, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(VCI_SetReference(2, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(VCI_Transmit(2, 0, 0, nullptr), 0);
    EXPECT_EQ(VCI_Receive(2, 0, 0, nullptr), 0);
    EXPECT_TRUE(m_usb.m_writes.empty());
    // Reference data of length 0 needs no buffer.
    EXPECT_EQ(VCI_SetReference(3, 0, 0, 7, nullptr), 1);
}

// Eight is the last length accepted. Type 7 refuses nine as well, although it has no transport, so
// the length check does not depend on one.
TEST_F(BrelkExportsTest, TransmitRefusesMoreThanEightDataBytes) {
    ASSERT_EQ(VCI_OpenDevice(2, 0, 0), 1);
    CanFrameRecord frame{};
    frame.DataLen = 9;
    EXPECT_EQ(VCI_Transmit(2, 0, 0, &frame), 0);
    EXPECT_EQ(VCI_Transmit(7, 0, 0, &frame), 0);
    EXPECT_TRUE(m_usb.m_writes.empty());
    EXPECT_TRUE(Traced("9 data bytes"));
    frame.DataLen = 8;
    EXPECT_EQ(VCI_Transmit(2, 0, 0, &frame), 1);
}

// Strings start at byte 35, four bytes to an adapter and with no terminator: A1B2 fills 35 to 38,
// C3D4 fills 39 to 42, and byte 43 would begin the third slot.
TEST_F(BrelkExportsTest, FindListsTheFirstFourCharactersOfEachAdapter) {
    m_usb.m_products = {"A1B2-first", "C3D4"};
    std::uint8_t record[BRELK_ADAPTER_STRING_OFFSET + 4 * 4 + 1];
    std::memset(record, 0xEE, sizeof record);
    EXPECT_EQ(VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record)), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 35), 8), "A1B2C3D4");
    EXPECT_EQ(record[0], 0xEE) << "the board part is not written";
    EXPECT_EQ(record[43], 0xEE) << "slots of absent adapters are not written";
}

TEST_F(BrelkExportsTest, FindZeroFillsShortAndUnreadableStrings) {
    m_usb.m_products = {"XY", ""};
    std::uint8_t record[BRELK_ADAPTER_STRING_OFFSET + 8];
    std::memset(record, 0xEE, sizeof record);
    EXPECT_EQ(VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record)), 2);
    EXPECT_EQ(Bytes(record + 35, record + 43), (Bytes{'X', 'Y', 0, 0, 0, 0, 0, 0}));

    // The fake now leaves text in the buffer along with the error. The slots must come out as
    // zeros, and both adapters still count.
    m_usb.m_stringStatus = UsbStatus::ReadError;
    std::memset(record, 0xEE, sizeof record);
    EXPECT_EQ(VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record)), 2);
    EXPECT_EQ(Bytes(record + 35, record + 43), Bytes(8, 0));
}

// The result can be larger than the number of strings written: six adapters give 6, but only bytes
// 35 to 50 are filled. A caller that loops over the result must stop at four.
TEST_F(BrelkExportsTest, FindWritesAtMostFourAdapterStrings) {
    m_usb.m_products = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE", "FFFF"};
    std::uint8_t record[BRELK_ADAPTER_STRING_OFFSET + 4 * 6];
    std::memset(record, 0x77, sizeof record);
    EXPECT_EQ(VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record)), 6)
        << "the count of attached adapters";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 35), 16), "AAAABBBBCCCCDDDD");
    EXPECT_EQ(Bytes(record + 51, record + 59), Bytes(8, 0x77));
    // Ties the array to the documented record size, so the last eight bytes are a guard area
    // behind the record.
    EXPECT_EQ(sizeof record, BRELK_FIND_RECORD_SIZE + 8u);
    EXPECT_EQ(VCI_FindQvUsbDevice(nullptr), 6) << "without a record it only counts";
}

// A program written from the documented prototypes calls exactly these.
static_assert(std::is_same_v<decltype(&VCI_Receive),
                             int32_t (*)(uint32_t, uint32_t, uint32_t, CanFrameRecord*)>);
static_assert(std::is_same_v<decltype(&VCI_FindQvUsbDevice), int32_t (*)(BoardInfoRecord*)>);

// A failed search returns 0, the same as a search that finds nothing; the trace line tells them
// apart.
TEST_F(BrelkExportsTest, FailedSearchReportsNoAdapter) {
    m_usb.m_countStatus = UsbStatus::SystemError;
    std::uint8_t record[BRELK_ADAPTER_STRING_OFFSET + 16] = {};
    EXPECT_EQ(VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record)), 0);
    EXPECT_TRUE(Traced("Error finding Quvelin USB device."));
}
