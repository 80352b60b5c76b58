/*
 * Carries adapter requests as UDP datagrams and waits for the answer against a deadline. Open
 * binds the local socket, stores the adapter's address and probes it through Exchange. Exchange
 * and Receive take the same path: Drain empties the queue, Send pads and sends the request, and
 * ReceiveReply takes the first datagram from the expected address. Incoming data goes to the
 * datagram buffer first, and only an accepted reply is copied to the device's receive buffer,
 * where callers must read it before the next request. m_socket is -1 while the transport is
 * closed.
 */
#include "canlib/UdpTransport.h"

#include <arpa/inet.h>
#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "canlib/AdapterDevice.h"
#include "canlib/AdapterFrames.h"
#include "canlib/BrelkTrace.h"
#include "platform/comm/SteadyWait.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shorter frames are padded to this length for the probe, Transmit and Receive; Exchange otherwise
// takes the length from its request.
constexpr std::size_t kDatagramLength = 15;
constexpr std::chrono::milliseconds kTransmitWait{2};

// A port number from the environment, or the default when the variable is unset or not a port.
std::uint16_t PortFromEnvironment(const char* pszName, std::uint16_t nDefault) {
    const char* pszValue = std::getenv(pszName);
    if (!pszValue || !*pszValue) {
        return nDefault;
    }
    const std::string_view text(pszValue);
    unsigned nPort = 0;
    const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), nPort);
    // The whole text must be a number: "3000x" stops early, "-1" does not parse as unsigned, and
    // 70000 exceeds the port range. A 0 passes; as the local port it lets the system choose one.
    if (ec != std::errc{} || pEnd != text.data() + text.size() || nPort > 65535) {
        BrelkTrace("%s=%s is not a port number; using %u", pszName, pszValue, nDefault);
        return nDefault;
    }
    return static_cast<std::uint16_t>(nPort);
}

}  // namespace

CUdpTransport::~CUdpTransport() {
    Close();
}

// The top byte is printed first: 0x01020304 gives 1, 2, 3 and 4 joined by dots.
std::string CUdpTransport::DottedAddress(std::uint32_t nDeviceIndex) {
    return std::to_string((nDeviceIndex >> 24) & 0xFF) + "." +
           std::to_string((nDeviceIndex >> 16) & 0xFF) + "." +
           std::to_string((nDeviceIndex >> 8) & 0xFF) + "." + std::to_string(nDeviceIndex & 0xFF);
}

int CUdpTransport::Open(std::uint32_t nDeviceIndex) {
    Close();
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        BrelkTrace("UDP socket: %s", std::strerror(errno));
        return 0;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(PortFromEnvironment("BRELK_UDP_LOCAL_PORT", 5000));
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        BrelkTrace("UDP port %u: %s", ntohs(local.sin_port), std::strerror(errno));
        Close();
        return 0;
    }
    // The address must be in place before the probe, because Send uses it as the destination and
    // the trace lines print it.
    m_strAdapterAddress = DottedAddress(nDeviceIndex);
    m_adapterAddress = sockaddr_in{};
    m_adapterAddress.sin_family = AF_INET;
    m_adapterAddress.sin_addr.s_addr = htonl(nDeviceIndex);
    m_adapterAddress.sin_port = htons(PortFromEnvironment("BRELK_UDP_ADAPTER_PORT", 3000));

    AdapterRequest probe;
    probe.frame = {AdapterFrames::kCommandHead, AdapterFrames::kProbe};
    probe.nUdpLength = kDatagramLength;
    // Exchange needs only the open socket, so it already works here, before the caller marks the
    // device as open.
    const int nReply = Exchange(probe, nDeviceIndex);
    const std::uint8_t* pReply = m_device.m_receiveBuffer;
    if (nReply == 1 && pReply[0] == AdapterFrames::kAck) {
        return 1;
    }
    int nResult = 0;
    if (nReply == 4) {
        // Answer bytes 0, 1, 0, 2 give 3, which VCI_OpenDevice returns as it is. Bytes 0, 0, 0, 1
        // give 1, which becomes 0 below.
        nResult = pReply[0] | pReply[1] | pReply[2] | pReply[3];
        if (nResult == 1) {
            nResult = 0;
        }
    }
    // Zero also covers a failed send or wait, because Exchange reports those as 0 too.
    if (nReply == 0) {
        BrelkTrace("no answer from the adapter at %s", m_strAdapterAddress.c_str());
    } else {
        BrelkTrace("the adapter at %s refused the open (%d-byte answer)",
                   m_strAdapterAddress.c_str(), nReply);
    }
    Close();
    return nResult;
}

// May be called repeatedly: the -1 stored after closing keeps a descriptor from being closed
// twice. Open, its failure paths and the destructor all rely on that.
int CUdpTransport::Close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    return 1;
}

bool CUdpTransport::Send(const std::vector<std::uint8_t>& frame, std::size_t nLength) {
    if (m_socket < 0) {
        return false;
    }
    std::vector<std::uint8_t> datagram(frame);
    // Taking the larger length means a frame is padded but never cut: the 2-byte probe gains 13
    // zeros, while a 20-byte frame with nLength 15 goes out as 20.
    datagram.resize(std::max(nLength, frame.size()), 0);
    const ssize_t nSent =
        ::sendto(m_socket, datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&m_adapterAddress), sizeof m_adapterAddress);
    if (nSent != static_cast<ssize_t>(datagram.size())) {
        BrelkTrace("UDP send to %s: %s", m_strAdapterAddress.c_str(),
                   nSent < 0 ? std::strerror(errno) : "short");
        return false;
    }
    return true;
}

void CUdpTransport::Drain() {
    // An empty datagram returns 0 and is dropped like the others; a negative result, normally an
    // empty queue, ends the loop. The data goes to the datagram buffer, so the last reply is not
    // overwritten.
    while (::recv(m_socket, m_device.m_datagramBuffer, sizeof m_device.m_datagramBuffer,
                  MSG_DONTWAIT) >= 0) {
    }
}

int CUdpTransport::ReceiveReply(std::uint32_t nDeviceIndex, std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so interruptions and datagrams from other senders use up the
    // time and do not extend it.
    const Clock::time_point deadline = Clock::now() + timeout;
    // Converted to network byte order to compare directly with the sender's address.
    const std::uint32_t nExpected = htonl(nDeviceIndex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return 0;
        }
        // Rounded up: poll's milliseconds must not end the wait before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        pollfd pfd{m_socket, POLLIN, 0};
        const int r = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            BrelkTrace("waiting for the adapter at %s: %s", m_strAdapterAddress.c_str(),
                       std::strerror(errno));
            return -1;
        }
        // The timeout is decided in one place: the loop returns to the deadline test at the top,
        // which gives 0.
        if (r == 0) {
            continue;
        }
        sockaddr_in sender{};
        socklen_t nSenderLength = sizeof sender;
        // poll can report data that is gone by the time it is read, for example after a bad
        // checksum. Without MSG_DONTWAIT this call could then block past the deadline.
        const ssize_t n =
            ::recvfrom(m_socket, m_device.m_datagramBuffer, sizeof m_device.m_datagramBuffer,
                       MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &nSenderLength);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                continue;
            }
            // An ICMP error of an earlier send (port unreachable) is reported here; it is not a
            // reply, so the wait goes on.
            if (errno == ECONNREFUSED) {
                continue;
            }
            BrelkTrace("UDP receive from %s: %s", m_strAdapterAddress.c_str(),
                       std::strerror(errno));
            return -1;
        }
        // Only the address is compared, not the port, so the adapter may answer from a different
        // port than the one it is addressed on.
        if (sender.sin_family != AF_INET || sender.sin_addr.s_addr != nExpected) {
            char text[INET_ADDRSTRLEN] = "?";
            ::inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
            BrelkTrace("ignored a datagram from %s while waiting for %s", text,
                       DottedAddress(nDeviceIndex).c_str());
            continue;
        }
        // The receive buffer must be at least as large as the datagram buffer, since n is limited
        // only by the latter.
        std::memcpy(m_device.m_receiveBuffer, m_device.m_datagramBuffer,
                    static_cast<std::size_t>(n));
        // An empty datagram from the adapter gives 0, the same as no reply.
        return static_cast<int>(n);
    }
}

// serialWait and nReplyLength have no effect here: the reply is one datagram, returned with
// whatever length it has.
int CUdpTransport::Exchange(const AdapterRequest& request, std::uint32_t nDeviceIndex) {
    if (m_socket < 0) {
        return 0;
    }
    Drain();
    if (!Send(request.frame, request.nUdpLength)) {
        return 0;
    }
    const int nReply = ReceiveReply(nDeviceIndex, m_device.m_udpReplyTimeout);
    // This pause follows the reply, or the timeout, and so separates the request from the next
    // one; it adds nothing to the time allowed for the answer.
    m_device.Wait().Wait(request.udpWait);
    // A socket error becomes 0, so callers of Exchange see it as no reply.
    return std::max(nReply, 0);
}

// Success means the datagram was handed to the network; nothing is read back.
int CUdpTransport::Transmit(const std::vector<std::uint8_t>& frame) {
    if (!Send(frame, kDatagramLength)) {
        return 0;
    }
    m_device.Wait().Wait(kTransmitWait);
    return 1;
}

int CUdpTransport::Receive(const std::vector<std::uint8_t>& request, std::uint32_t nDeviceIndex) {
    if (m_socket < 0) {
        return 0;
    }
    Drain();
    if (!Send(request, kDatagramLength)) {
        return 0;
    }
    // Unlike Exchange, this passes -1 on, and VCI_Receive turns it into its own error result. It
    // also has its own timeout, separate from the one for commands.
    return ReceiveReply(nDeviceIndex, m_device.m_udpReceiveTimeout);
}
