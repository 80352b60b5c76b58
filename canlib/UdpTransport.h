#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "canlib/AdapterTransport.h"

class CAdapterDevice;

// The adapter on UDP (device type 4). The device index is the adapter's IPv4 address, most
// significant byte first. Requests go from local port $BRELK_UDP_LOCAL_PORT (5000) to the
// adapter's port $BRELK_UDP_ADAPTER_PORT (3000). Only datagrams from the adapter's address
// count as replies; others are dropped and the wait goes on, and no wait lasts longer than the
// device's reply time-out.
class CUdpTransport : public CAdapterTransport {
public:
    explicit CUdpTransport(CAdapterDevice& device) : m_device(device) {}
    ~CUdpTransport() override;

    // Binds the local socket and probes the adapter with CD 0D. 1 when it acknowledges with
    // 0xAA. Otherwise the socket is closed again and the result is 0, or for a 4-byte reply the
    // OR of its bytes (never 1, which would read as success).
    int Open(std::uint32_t nDeviceIndex);

    // "a.b.c.d" of a device index.
    static std::string DottedAddress(std::uint32_t nDeviceIndex);

    bool IsOpen() const override { return m_socket >= 0; }
    int Exchange(const AdapterRequest& request, std::uint32_t nDeviceIndex) override;
    int Transmit(const std::vector<std::uint8_t>& frame) override;
    int Receive(const std::vector<std::uint8_t>& request, std::uint32_t nDeviceIndex) override;
    int Close() override;

private:
    // Sends the frame zero-padded to nLength bytes to the adapter. False on failure.
    bool Send(const std::vector<std::uint8_t>& frame, std::size_t nLength);
    // Drops datagrams that arrived before the request, late replies to earlier requests among
    // them.
    void Drain();
    // Waits up to `timeout` for a datagram from the address nDeviceIndex and copies it into the
    // receive buffer. Its length; 0 when none came; -1 when the socket cannot be waited on.
    int ReceiveReply(std::uint32_t nDeviceIndex, std::chrono::milliseconds timeout);

    CAdapterDevice& m_device;
    int m_socket = -1;
    sockaddr_in m_adapterAddress{};
    std::string m_strAdapterAddress;
};
