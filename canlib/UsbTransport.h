#pragma once

#include <cstdint>

#include "canlib/AdapterTransport.h"
#include "platform/comm/UsbDeviceLibrary.h"

class CAdapterDevice;

// The adapter on USB through the chip's device library (device types 2 and 3). The library
// queues what the adapter sends; an exchange empties the queue, writes the request and polls the
// queue every millisecond, five times, for the whole reply.
class CUsbTransport : public CAdapterTransport {
public:
    explicit CUsbTransport(CAdapterDevice& device) : m_device(device) {}

    // Opens USB device nDeviceIndex with 10 ms read and write time-outs, closing a handle held
    // before. 1, or 0 when the library refuses.
    int Open(std::uint32_t nDeviceIndex);

    bool IsOpen() const override { return m_hDevice != kInvalidUsbHandle; }
    int Exchange(const AdapterRequest& request, std::uint32_t nDeviceIndex) override;
    int Transmit(const std::vector<std::uint8_t>& frame) override;
    int Receive(const std::vector<std::uint8_t>& request, std::uint32_t nDeviceIndex) override;
    int Close() override;

private:
    // Empties the receive queue. False on a failure status.
    bool Discard();
    // Writes the whole frame. False on a failure status or a short write.
    bool WriteFrame(const std::vector<std::uint8_t>& frame);

    CAdapterDevice& m_device;
    UsbHandle m_hDevice = kInvalidUsbHandle;
};
