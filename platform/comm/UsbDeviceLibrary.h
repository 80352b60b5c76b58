#pragma once

#include <cstddef>
#include <cstdint>

// Result of every call of the USB device library; 0 is success.
enum class UsbStatus : int {
    Success = 0,
    DeviceNotFound,  // no device with that number
    InvalidHandle,   // the handle is not open
    ReadError,
    WriteError,
    ReadTimedOut,   // fewer bytes arrived than asked for within the read time-out
    WriteTimedOut,  // not every byte went out within the write time-out
    InvalidParameter,
    SystemError,  // the USB stack itself failed (no USB access at all, out of memory)
};

using UsbHandle = std::uint32_t;
constexpr UsbHandle kInvalidUsbHandle = 0;

// Bits of the queue status of CheckRxQueue.
constexpr std::uint32_t kUsbQueueHasData = 0x1;
constexpr std::uint32_t kUsbQueueOverrun = 0x2;  // bytes were dropped because the queue was full

// The calls of the USB adapter chip's device library: devices are numbered from 0 in the order
// the library finds them; each open device has a receive queue that fills in the background
// whether anyone reads or not, and reads take bytes from that queue.
class UsbDeviceLibrary {
public:
    // Time-out value that means "wait as long as it takes".
    static constexpr std::uint32_t kNoTimeout = 0xFFFFFFFF;
    // Size of the buffer of GetProductString, terminator included.
    static constexpr std::size_t kStringSize = 256;

    virtual ~UsbDeviceLibrary() = default;

    virtual UsbStatus GetNumDevices(std::uint32_t& nCount) = 0;
    // The product string of device nDevice into a kStringSize buffer, terminated. nOption 0 is
    // the only option.
    virtual UsbStatus GetProductString(std::uint32_t nDevice, char* pBuffer,
                                       std::uint32_t nOption) = 0;
    virtual UsbStatus Open(std::uint32_t nDevice, UsbHandle& hDevice) = 0;
    virtual UsbStatus Close(UsbHandle hDevice) = 0;
    // Takes up to n bytes from the receive queue, waiting up to the read time-out for n bytes.
    virtual UsbStatus Read(UsbHandle hDevice, void* pBuffer, std::uint32_t n,
                           std::uint32_t& nRead) = 0;
    virtual UsbStatus Write(UsbHandle hDevice, const void* pData, std::uint32_t n,
                            std::uint32_t& nWritten) = 0;
    // Time-outs in milliseconds for every later read and write, on every device.
    virtual UsbStatus SetTimeouts(std::uint32_t nReadMs, std::uint32_t nWriteMs) = 0;
    virtual UsbStatus CheckRxQueue(UsbHandle hDevice, std::uint32_t& nBytesWaiting,
                                   std::uint32_t& nQueueStatus) = 0;
};
