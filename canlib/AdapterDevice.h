#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "canlib/SerialTransport.h"
#include "canlib/UdpTransport.h"
#include "canlib/UsbTransport.h"

class SteadyWait;
class UsbDeviceLibrary;

// The state of the one adapter a process drives, shared by every caller. Guarded by the
// adapter lock of the application object.
class CAdapterDevice {
public:
    static constexpr std::size_t kReceiveBufferSize = 3000;
    static constexpr std::size_t kDatagramBufferSize = 1024;

    CAdapterDevice();
    ~CAdapterDevice();
    CAdapterDevice(const CAdapterDevice&) = delete;
    CAdapterDevice& operator=(const CAdapterDevice&) = delete;

    // The transport of a device type; nullptr for the types without one.
    CAdapterTransport* TransportOf(std::uint32_t nDeviceType);
    // Closes every transport, so that a new open starts clean.
    void CloseAll();

    SteadyWait& Wait() const { return *m_pWait; }
    // The clock of every wait; nullptr restores the real one.
    void SetWait(SteadyWait* pWait);

    // The USB device library: an outside one (tests), else the libusb one made on first use
    // with the ids in $BRELK_USB_IDS.
    UsbDeviceLibrary& UsbLibrary();
    void SetUsbLibrary(UsbDeviceLibrary* pLibrary);

    bool m_bOpen = false;
    std::uint32_t m_nBaudRate = 0;  // of the last serial open; chooses the serial waits
    std::uint8_t m_receiveBuffer[kReceiveBufferSize] = {};
    std::uint8_t m_datagramBuffer[kDatagramBufferSize] = {};
    // Longest wait for the adapter's reply to a UDP request, and to the receive request.
    std::chrono::milliseconds m_udpReplyTimeout{500};
    std::chrono::milliseconds m_udpReceiveTimeout{100};

    CSerialTransport m_serial;
    CUsbTransport m_usb;
    CUdpTransport m_udp;

private:
    SteadyWait* m_pWait;
    UsbDeviceLibrary* m_pUsbLibrary = nullptr;
    std::unique_ptr<UsbDeviceLibrary> m_pOwnUsbLibrary;
};
