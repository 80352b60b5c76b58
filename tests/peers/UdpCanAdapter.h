#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tests/peers/SimulatedCanAdapter.h"

// A simulated CAN adapter on UDP loopback: it listens on 127.0.0.1 at a port of its own choice
// (give Port() to the code under test) and answers every datagram to its sender. It can also
// make a stranger at 127.0.0.2 answer first, to see that such replies are ignored.
class UdpCanAdapter {
public:
    UdpCanAdapter();
    ~UdpCanAdapter();
    UdpCanAdapter(const UdpCanAdapter&) = delete;
    UdpCanAdapter& operator=(const UdpCanAdapter&) = delete;

    std::uint16_t Port() const { return m_nPort; }
    // The adapter's address as Brelk's device index: 127.0.0.1.
    static constexpr std::uint32_t kDeviceIndex = 0x7F000001;
    SimulatedCanAdapter& Adapter() { return m_adapter; }

    // Before each answer, the stranger sends these bytes to the same receiver; std::nullopt
    // stops it.
    void SetStrangerReply(std::optional<Bytes> reply);
    // Whether the adapter itself answers at all.
    void SetAnswering(bool bAnswering);
    // Sends bytes from the adapter to whoever sent the last request.
    void SendToLastSender(const Bytes& bytes);
    // Points Brelk at this adapter: sets BRELK_UDP_ADAPTER_PORT, and BRELK_UDP_LOCAL_PORT to 0
    // so that Brelk's side takes any free port.
    void ExportPorts() const;

private:
    void Run();

    SimulatedCanAdapter m_adapter;
    int m_socket = -1;
    int m_stranger = -1;
    int m_stopPipe[2] = {-1, -1};
    std::uint16_t m_nPort = 0;
    std::mutex m_mutex;
    std::optional<Bytes> m_strangerReply;
    bool m_bAnswering = true;
    sockaddr_in m_lastSender{};
    std::thread m_thread;
};
