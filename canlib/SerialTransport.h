#pragma once

#include <cstdint>

#include "canlib/AdapterTransport.h"
#include "platform/comm/SerialDevice.h"

class CAdapterDevice;

// The adapter on a serial port (device type 1). Port n is COM<n>: $BRELK_COM<n> when set, else
// the fixed device table of SerialDevice::PortPath.
class CSerialTransport : public CAdapterTransport {
public:
    explicit CSerialTransport(CAdapterDevice& device) : m_device(device) {}

    // Opens COM<nDeviceIndex + 1> at the rate with 8 data bits, 1 stop bit and parity checking
    // off (the parity setting itself stays as the port had it), closing a port held before and
    // clearing the receive buffer. 1, or 0 when the port does not open or refuses the settings.
    int ComPortOpen(std::uint32_t nDeviceIndex, std::uint32_t nBaudRate);
    // 1 when every byte was written, 0 on a short or failed write, -1 when no port is open.
    int ComPortWrite(const std::uint8_t* pData, std::uint32_t n);
    // Takes up to n bytes of what has arrived, without waiting: the bytes read, 0 when no port
    // is open.
    int ComPortRead(std::uint8_t* pBuffer, std::uint32_t n);
    int ComPortClose();

    bool IsOpen() const override { return m_port.IsOpen(); }
    int Exchange(const AdapterRequest& request, std::uint32_t nDeviceIndex) override;
    int Transmit(const std::vector<std::uint8_t>& frame) override;
    int Receive(const std::vector<std::uint8_t>& request, std::uint32_t nDeviceIndex) override;
    int Close() override { return ComPortClose(); }

    const SerialDevice& Port() const { return m_port; }

private:
    CAdapterDevice& m_device;
    SerialDevice m_port;
};
