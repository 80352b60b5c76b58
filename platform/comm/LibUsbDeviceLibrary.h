#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/comm/UsbDeviceLibrary.h"

struct libusb_context;

// USB vendor and product id of a device the library looks for.
struct UsbId {
    std::uint16_t nVendor = 0;
    std::uint16_t nProduct = 0;
    bool operator==(const UsbId&) const = default;
};

// The USB device library over libusb-1.0: the devices are those whose ids are in the list, in
// the order libusb lists them. An open device claims interface 0, writes to its first bulk OUT
// endpoint and has a thread that reads its first bulk IN endpoint into the receive queue.
class LibUsbDeviceLibrary : public UsbDeviceLibrary {
public:
    explicit LibUsbDeviceLibrary(std::vector<UsbId> ids);
    ~LibUsbDeviceLibrary() override;

    // "vid:pid,vid:pid" in hexadecimal ("10c4:ea61,1234:00ff"); entries that do not parse are
    // left out.
    static std::vector<UsbId> ParseIds(std::string_view text);

    UsbStatus GetNumDevices(std::uint32_t& nCount) override;
    UsbStatus GetProductString(std::uint32_t nDevice, char* pBuffer,
                               std::uint32_t nOption) override;
    UsbStatus Open(std::uint32_t nDevice, UsbHandle& hDevice) override;
    UsbStatus Close(UsbHandle hDevice) override;
    UsbStatus Read(UsbHandle hDevice, void* pBuffer, std::uint32_t n,
                   std::uint32_t& nRead) override;
    UsbStatus Write(UsbHandle hDevice, const void* pData, std::uint32_t n,
                    std::uint32_t& nWritten) override;
    UsbStatus SetTimeouts(std::uint32_t nReadMs, std::uint32_t nWriteMs) override;
    UsbStatus CheckRxQueue(UsbHandle hDevice, std::uint32_t& nBytesWaiting,
                           std::uint32_t& nQueueStatus) override;

private:
    class OpenDevice;

    bool Start();
    std::shared_ptr<OpenDevice> Find(UsbHandle hDevice);

    std::vector<UsbId> m_ids;
    libusb_context* m_pContext = nullptr;
    std::mutex m_mutex;  // guards the handle table and the time-outs
    std::map<UsbHandle, std::shared_ptr<OpenDevice>> m_devices;
    UsbHandle m_nNextHandle = 1;
    std::uint32_t m_nReadTimeout = kNoTimeout;
    std::uint32_t m_nWriteTimeout = kNoTimeout;
};
