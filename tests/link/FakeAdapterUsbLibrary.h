/*
 * Answers the adapter search from a list that the test fills in and may change between searches.
 * The count and the strings are read from that list at each call, so emptying it is the same as
 * unplugging everything. Open finds no device, and the calls that take a handle reject it.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/comm/UsbDeviceLibrary.h"

// The USB side of the CAN adapters, for Brelk's search: attached adapters are their product
// strings. Nothing opens; the search only counts and reads the strings.
class FakeAdapterUsbLibrary : public UsbDeviceLibrary {
public:
    std::vector<std::string> m_products;
    int m_nCountCalls = 0;

    UsbStatus GetNumDevices(std::uint32_t& nCount) override {
        ++m_nCountCalls;
        nCount = static_cast<std::uint32_t>(m_products.size());
        return UsbStatus::Success;
    }
    UsbStatus GetProductString(std::uint32_t nDevice, char* pBuffer, std::uint32_t) override {
        if (nDevice >= m_products.size()) {
            return UsbStatus::DeviceNotFound;
        }
        // The size argument is ignored, so the caller's buffer must hold kStringSize bytes.
        // strncpy leaves a string that fills its limit unterminated, hence the explicit zero.
        std::strncpy(pBuffer, m_products[nDevice].c_str(), kStringSize - 1);
        pBuffer[kStringSize - 1] = '\0';
        return UsbStatus::Success;
    }
    UsbStatus Open(std::uint32_t, UsbHandle&) override { return UsbStatus::DeviceNotFound; }
    UsbStatus Close(UsbHandle) override { return UsbStatus::InvalidHandle; }
    UsbStatus Read(UsbHandle, void*, std::uint32_t, std::uint32_t&) override {
        return UsbStatus::InvalidHandle;
    }
    UsbStatus Write(UsbHandle, const void*, std::uint32_t, std::uint32_t&) override {
        return UsbStatus::InvalidHandle;
    }
    UsbStatus SetTimeouts(std::uint32_t, std::uint32_t) override { return UsbStatus::Success; }
    UsbStatus CheckRxQueue(UsbHandle, std::uint32_t&, std::uint32_t&) override {
        return UsbStatus::InvalidHandle;
    }
};
