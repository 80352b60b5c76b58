#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/comm/UsbDeviceLibrary.h"
#include "tests/canlib/RecordingWait.h"
#include "tests/peers/SimulatedCanAdapter.h"

// The USB device library in-process: attached devices are a list of product strings, every
// written frame goes to a simulated adapter, and its answer lands in the receive queue
// m_replyDelay after the write, on the virtual time of a RecordingWait.
class FakeUsbDeviceLibrary : public UsbDeviceLibrary {
public:
    FakeUsbDeviceLibrary(RecordingWait& clock, SimulatedCanAdapter& adapter)
        : m_clock(clock), m_adapter(adapter) {}

    // Devices attached, by product string.
    std::vector<std::string> m_products{"USB-CAN adapter"};
    std::chrono::microseconds m_replyDelay{0};
    // Failure statuses to give instead of success.
    UsbStatus m_countStatus = UsbStatus::Success;
    UsbStatus m_stringStatus = UsbStatus::Success;
    UsbStatus m_openStatus = UsbStatus::Success;
    UsbStatus m_closeStatus = UsbStatus::Success;
    UsbStatus m_checkStatus = UsbStatus::Success;
    UsbStatus m_writeStatus = UsbStatus::Success;
    // A write takes at most this many bytes.
    std::uint32_t m_nWriteLimit = 0xFFFFFFFF;

    // Bytes already in the queue, as an earlier late reply would be.
    void Inject(const Bytes& bytes);

    // What the library was asked to do.
    std::vector<Bytes> m_writes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_timeouts;
    std::vector<std::uint32_t> m_openedDevices;
    std::vector<UsbHandle> m_closedHandles;
    int m_nCalls = 0;
    UsbHandle OpenHandle() const { return m_hOpen; }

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
    // Moves the answers that are due by now into the queue.
    void Deliver();

    RecordingWait& m_clock;
    SimulatedCanAdapter& m_adapter;
    UsbHandle m_hOpen = kInvalidUsbHandle;
    UsbHandle m_hNext = 1;
    std::deque<std::uint8_t> m_queue;
    std::vector<std::pair<std::chrono::microseconds, Bytes>> m_inFlight;
};
