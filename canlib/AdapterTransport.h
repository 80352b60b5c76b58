#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// One request to the adapter and what each transport needs to know to exchange it.
struct AdapterRequest {
    std::vector<std::uint8_t> frame;          // as sent over serial and USB
    std::size_t nUdpLength = 15;              // datagram length: the frame, zero-padded to this
    std::size_t nReplyLength = 1;             // bytes of a whole reply
    std::chrono::milliseconds serialWait{0};  // serial: between writing and reading
    std::chrono::milliseconds usbWait{0};     // USB: after the reply, still holding the lock
    std::chrono::milliseconds udpWait{0};     // UDP: after the reply, still holding the lock
};

// The link to the adapter over one kind of transport. Every call but Close is made with the
// adapter lock held; replies land in the device's receive buffer.
class CAdapterTransport {
public:
    virtual ~CAdapterTransport() = default;

    virtual bool IsOpen() const = 0;

    // Sends the request and reads its reply. The number of reply bytes now at the start of the
    // receive buffer: 0 when none came or the request could not be sent.
    virtual int Exchange(const AdapterRequest& request, std::uint32_t nDeviceIndex) = 0;

    // Hands a CAN frame to the adapter, which does not answer. 1, or 0 on a failure.
    virtual int Transmit(const std::vector<std::uint8_t>& frame) = 0;

    // Asks for the received CAN frames. The reply bytes now in the receive buffer, 0 on a
    // failure, -1 when waiting for the reply failed.
    virtual int Receive(const std::vector<std::uint8_t>& request, std::uint32_t nDeviceIndex) = 0;

    // 1, or 0 when the transport refused to close (it then stays open).
    virtual int Close() = 0;
};
