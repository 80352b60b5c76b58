/*
 * Listens on a Unix packet socket and keeps what arrives. One thread polls a command pipe, the
 * listener and the open connections, and it alone accepts, reads and closes connections. It
 * publishes packets and counters under m_mutex and notifies m_cv, on which the Wait methods and
 * DropConnections sleep. Commands reach it as single bytes through the pipe.
 */
#include "tests/peers/UsbDisplaySocket.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

UsbDisplaySocket::UsbDisplaySocket(std::string path) : m_strPath(std::move(path)) {
    sockaddr_un addr{};
    if (m_strPath.size() >= sizeof addr.sun_path) {
        throw std::runtime_error("socket path too long");
    }
    addr.sun_family = AF_UNIX;
    // The size check above left room for the terminating zero that is copied along.
    std::memcpy(addr.sun_path, m_strPath.c_str(), m_strPath.size() + 1);
    // The listener does not block, so that the accept loop in Run ends once no connection is
    // waiting.
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::unlink(m_strPath.c_str());
    // bind fails when the path already exists, which is why a leftover socket file is unlinked
    // first.
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listener, 8) != 0 || ::pipe2(m_commandPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("packet socket does not listen");
    }
    m_thread = std::thread([this] { Run(); });
}

UsbDisplaySocket::~UsbDisplaySocket() {
    const char c = 'x';
    (void)::write(m_commandPipe[1], &c, 1);
    // The thread must be gone before the pipe and the listener it polls are closed; it closes its
    // remaining connections itself.
    m_thread.join();
    ::close(m_commandPipe[0]);
    ::close(m_commandPipe[1]);
    ::close(m_listener);
    ::unlink(m_strPath.c_str());
}

std::vector<std::vector<std::uint8_t>> UsbDisplaySocket::Packets() const {
    std::lock_guard lock(m_mutex);
    return m_packets;
}

std::vector<std::uint8_t> UsbDisplaySocket::Bytes() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::uint8_t> bytes;
    for (const auto& packet : m_packets) {
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    }
    return bytes;
}

int UsbDisplaySocket::Connections() const {
    std::lock_guard lock(m_mutex);
    return m_nConnections;
}

int UsbDisplaySocket::OpenConnections() const {
    std::lock_guard lock(m_mutex);
    return m_nOpen;
}

// Packets are never removed, so n counts from construction and not from this call.
bool UsbDisplaySocket::WaitPackets(std::size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_packets.size() >= n; });
}

bool UsbDisplaySocket::WaitAllClosed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // m_nOpen covers the connections Run has accepted, so this holds at once while there are none.
    return m_cv.wait_for(lock, timeout, [&] { return m_nOpen == 0; });
}

void UsbDisplaySocket::DropConnections() {
    std::unique_lock lock(m_mutex);
    // Noted under the lock and before the command is written, so Run cannot raise the count
    // unseen. The wait releases the lock, which Run needs to carry out the drop.
    const int nDrops = m_nDrops;
    const char c = 'd';
    (void)::write(m_commandPipe[1], &c, 1);
    m_cv.wait(lock, [&] { return m_nDrops > nDrops; });
}

void UsbDisplaySocket::Run() {
    std::vector<int> connections;
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        // Rebuilt each round from the current connections: index 0 is the pipe, 1 the listener,
        // and connections start at 2.
        std::vector<pollfd> fds{{m_commandPipe[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (int fd : connections) {
            fds.push_back({fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[0].revents) {
            // Preset to stop, so a read that brings nothing ends the thread as well.
            char command = 'x';
            (void)::read(m_commandPipe[0], &command, 1);
            if (command != 'd') {
                break;
            }
            // Connections made before the drop but not taken yet are dropped as well.
            for (int fd; (fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                std::lock_guard lock(m_mutex);
                ++m_nConnections;
                ++m_nOpen;
                connections.push_back(fd);
            }
            for (int fd : connections) {
                ::close(fd);
            }
            {
                // Both counters change under one lock, so whoever sees the new drop count also
                // sees the connections gone from m_nOpen.
                std::lock_guard lock(m_mutex);
                m_nOpen -= static_cast<int>(connections.size());
                ++m_nDrops;
            }
            connections.clear();
            m_cv.notify_all();
            // The entries in fds now name closed descriptors, so the rest of the round is skipped
            // and the list built anew.
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                std::lock_guard lock(m_mutex);
                ++m_nConnections;
                connections.push_back(fd);
                ++m_nOpen;
            }
        }
        // Walks fds and not connections, so the erase below does not disturb the loop, and a
        // connection accepted just above waits for the next poll.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) {
                continue;
            }
            // A packet socket keeps message boundaries, so one recv takes one packet, of which at
            // most the buffer's 64 KiB are kept.
            const ssize_t n = ::recv(fds[i].fd, buffer.data(), buffer.size(), 0);
            if (n > 0) {
                {
                    std::lock_guard lock(m_mutex);
                    m_packets.emplace_back(buffer.begin(), buffer.begin() + n);
                }
                m_cv.notify_all();
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            // Closed by the other side (or broken): forget the connection.
            ::close(fds[i].fd);
            connections.erase(std::find(connections.begin(), connections.end(), fds[i].fd));
            {
                std::lock_guard lock(m_mutex);
                --m_nOpen;
            }
            m_cv.notify_all();
        }
    }
    // Reached on a stop or a failed poll; the descriptors are known only to this thread, so they
    // have to be closed here.
    for (int fd : connections) {
        ::close(fd);
    }
}
