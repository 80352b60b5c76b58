/*
 * Carries a SimulatedCanAdapter over UDP loopback. A thread waits on the adapter's socket and a
 * stop pipe, passes each datagram as one frame to Answer and sends the reply to its sender, after
 * the stranger's bytes if some are set. The setters and the thread share the options under
 * m_mutex.
 */
#include "tests/peers/UdpCanAdapter.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The port in the zeroed address is 0, so the kernel picks a free one; getsockname reads it back
// into nPort.
int BoundSocket(const char* pszAddress, std::uint16_t& nPort) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, pszAddress, &address.sin_addr);
    if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(std::string("cannot bind a UDP socket on ") + pszAddress);
    }
    socklen_t nLength = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &nLength);
    nPort = ntohs(address.sin_port);
    return s;
}

}  // namespace

UdpCanAdapter::UdpCanAdapter() {
    m_adapter.SetReferenceLength(32);
    m_socket = BoundSocket("127.0.0.1", m_nPort);
    std::uint16_t nStrangerPort = 0;
    m_stranger = BoundSocket("127.0.0.2", nStrangerPort);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    // Started last, because Run uses the socket and the pipe from its first poll on.
    m_thread = std::thread([this] { Run(); });
}

UdpCanAdapter::~UdpCanAdapter() {
    const char stop = 'x';
    (void)::write(m_stopPipe[1], &stop, 1);
    // The byte in the pipe ends the thread's poll without a timeout. The descriptors are closed
    // only after the join, while nothing polls them any more.
    m_thread.join();
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    ::close(m_stranger);
    ::close(m_socket);
}

void UdpCanAdapter::SetStrangerReply(std::optional<Bytes> reply) {
    std::lock_guard lock(m_mutex);
    m_strangerReply = std::move(reply);
}

void UdpCanAdapter::SetAnswering(bool bAnswering) {
    std::lock_guard lock(m_mutex);
    m_bAnswering = bAnswering;
}

void UdpCanAdapter::SendToLastSender(const Bytes& bytes) {
    sockaddr_in to;
    {
        // Run overwrites the address with each datagram, hence the copy under the lock. Until a
        // first datagram has arrived it is all zero, so a request must come before this call.
        std::lock_guard lock(m_mutex);
        to = m_lastSender;
    }
    ::sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
}

void UdpCanAdapter::ExportPorts() const {
    ::setenv("BRELK_UDP_ADAPTER_PORT", std::to_string(m_nPort).c_str(), 1);
    ::setenv("BRELK_UDP_LOCAL_PORT", "0", 1);
}

void UdpCanAdapter::Run() {
    std::uint8_t buffer[2048];
    for (;;) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Checked before the socket, so a stop wins over datagrams still waiting.
        if (fds[1].revents) {
            return;
        }
        sockaddr_in sender{};
        socklen_t nSenderLength = sizeof sender;
        const ssize_t n = ::recvfrom(m_socket, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&sender), &nSenderLength);
        if (n < 0) {
            continue;
        }
        // Answer records the request even when answering is switched off; SetAnswering only holds
        // back the reply.
        const Bytes reply = m_adapter.Answer(Bytes(buffer, buffer + n));
        std::optional<Bytes> stranger;
        bool bAnswering;
        {
            std::lock_guard lock(m_mutex);
            stranger = m_strangerReply;
            bAnswering = m_bAnswering;
            m_lastSender = sender;
        }
        const auto* pTo = reinterpret_cast<const sockaddr*>(&sender);
        if (stranger) {
            ::sendto(m_stranger, stranger->data(), stranger->size(), 0, pTo, nSenderLength);
        }
        // An empty reply stands for silence; sending it would put an empty datagram on the wire.
        if (bAnswering && !reply.empty()) {
            ::sendto(m_socket, reply.data(), reply.size(), 0, pTo, nSenderLength);
        }
    }
}
