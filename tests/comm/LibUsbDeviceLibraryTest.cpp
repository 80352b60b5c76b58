/*
 * Checks the parsing of USB id lists and the answers for handles that were never opened. Neither
 * test needs a device.
 */
#include <gtest/gtest.h>

#include "platform/comm/LibUsbDeviceLibrary.h"

TEST(LibUsbDeviceLibrary, IdListParsesHexPairs) {
    EXPECT_EQ(LibUsbDeviceLibrary::ParseIds("10c4:ea61,1234:00FF"),
              (std::vector<UsbId>{{0x10C4, 0xEA61}, {0x1234, 0x00FF}}));
    // Spaces around an entry are ignored and a malformed entry is skipped without ending the list,
    // so a:b at the end still gives 0x000A and 0x000B.
    EXPECT_EQ(LibUsbDeviceLibrary::ParseIds(" 10c4:ea61 , bad, 1:2:3, 12345:1, :1, 1:, a:b"),
              (std::vector<UsbId>{{0x10C4, 0xEA61}, {0xA, 0xB}}));
    EXPECT_TRUE(LibUsbDeviceLibrary::ParseIds("").empty());
}

TEST(LibUsbDeviceLibrary, HandlesThatWereNeverOpenedAreRefused) {
    LibUsbDeviceLibrary library({});
    // Starts at 7 so that the zero checked after the refusal must have been written by the call.
    std::uint32_t nWaiting = 7;
    std::uint32_t nStatus = 7;
    std::uint32_t nDone = 7;
    unsigned char buffer[4];
    EXPECT_EQ(library.CheckRxQueue(1, nWaiting, nStatus), UsbStatus::InvalidHandle);
    EXPECT_EQ(nWaiting, 0u);
    EXPECT_EQ(library.Read(1, buffer, 4, nDone), UsbStatus::InvalidHandle);
    EXPECT_EQ(library.Write(1, buffer, 4, nDone), UsbStatus::InvalidHandle);
    EXPECT_EQ(nDone, 0u);
    EXPECT_EQ(library.Close(1), UsbStatus::InvalidHandle);
}
