#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A simulated USB display behind a Unix packet socket: the path goes into $ZARN_USB_PIPES,
// the code under test connects to it as to the display's write pipe, and every packet it
// writes arrives here as one datagram. Connections that close without a packet are probes.
class UsbDisplaySocket {
public:
    explicit UsbDisplaySocket(std::string path);
    ~UsbDisplaySocket();
    UsbDisplaySocket(const UsbDisplaySocket&) = delete;
    UsbDisplaySocket& operator=(const UsbDisplaySocket&) = delete;

    const std::string& Path() const { return m_strPath; }

    // Every packet received, in order of arrival.
    std::vector<std::vector<std::uint8_t>> Packets() const;
    // The packets' bytes one after the other.
    std::vector<std::uint8_t> Bytes() const;
    // Connections accepted so far, and those of them still open.
    int Connections() const;
    int OpenConnections() const;
    bool WaitPackets(std::size_t n, std::chrono::milliseconds timeout);
    // Waits until every connection made so far has been closed again.
    bool WaitAllClosed(std::chrono::milliseconds timeout);
    // Closes every connection made so far, as a display that is unplugged; returns once they
    // are closed.
    void DropConnections();

private:
    void Run();

    std::string m_strPath;
    int m_listener = -1;
    int m_commandPipe[2] = {-1, -1};  // 'x' stop, 'd' drop the connections
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::vector<std::uint8_t>> m_packets;
    int m_nConnections = 0;
    int m_nOpen = 0;
    int m_nDrops = 0;
    std::thread m_thread;
};
