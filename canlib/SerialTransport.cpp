/*
 * Carries adapter requests over a serial port as a write, a timed pause and a read that does not
 * wait. Exchange and Receive purge old input, send the request and pause before reading; Transmit
 * sends and pauses but reads nothing. Replies land in the receive buffer of the device, so callers
 * must use them before the next exchange. ComPortOpen has to succeed first, and the rate stored in
 * the device sets the pauses of Transmit and Receive.
 */
#include "canlib/SerialTransport.h"

#include <algorithm>
#include <cstring>

#include "canlib/AdapterDevice.h"
#include "canlib/BrelkTrace.h"
#include "platform/comm/SteadyWait.h"

namespace {

// A write of a few bytes into an idle port returns at once; this only bounds a port that
// stopped taking bytes (flow control stuck, device gone).
constexpr std::chrono::milliseconds kWriteTimeout{1000};

// Upper bound of one read in Receive; a longer answer takes several rounds.
constexpr std::uint32_t kReceiveChunk = 300;

// Time for the adapter to take a CAN frame, by the serial rate.
std::chrono::milliseconds TransmitWait(std::uint32_t nBaudRate) {
    // A rate not listed, 115200 for example, gets the longest pause.
    switch (nBaudRate) {
        case 57600:
            return std::chrono::milliseconds(4);
        case 38400:
            return std::chrono::milliseconds(5);
        case 19200:
            return std::chrono::milliseconds(9);
        default:
            return std::chrono::milliseconds(18);
    }
}

// Time for the adapter to start its answer to a receive request, by the serial rate.
std::chrono::milliseconds ReceiveWait(std::uint32_t nBaudRate) {
    // Differs from TransmitWait only at 57600, where it gives 5 ms instead of 4.
    switch (nBaudRate) {
        case 19200:
            return std::chrono::milliseconds(9);
        case 38400:
        case 57600:
            return std::chrono::milliseconds(5);
        default:
            return std::chrono::milliseconds(18);
    }
}

}  // namespace

int CSerialTransport::ComPortOpen(std::uint32_t nDeviceIndex, std::uint32_t nBaudRate) {
    m_port.Close();
    // Index 0 is COM1 and index 18 is COM19. Anything higher yields an empty path, which also
    // keeps the conversion to int in range.
    const std::string path =
        nDeviceIndex < 19 ? SerialDevice::PortPath(static_cast<int>(nDeviceIndex) + 1, "BRELK_COM")
                          : std::string();
    if (path.empty()) {
        BrelkTrace("COM%u is not a serial port this library knows", nDeviceIndex + 1);
        return 0;
    }
    if (!m_port.Open(path)) {
        BrelkTrace("COM%u (%s) does not open: %s", nDeviceIndex + 1, path.c_str(),
                   std::strerror(m_port.LastError()));
        return 0;
    }
    SerialSettings settings;
    settings.nBaudRate = nBaudRate;
    settings.nDataBits = 8;
    settings.parity.reset();
    settings.nStopBits = 1;
    settings.bCheckParity = false;
    if (!m_port.Configure(settings)) {
        // The error is read before Close, which could replace it. Closing then makes IsOpen false,
        // so a port with the wrong settings is not used.
        BrelkTrace("COM%u (%s) refuses %u baud: %s", nDeviceIndex + 1, path.c_str(), nBaudRate,
                   std::strerror(m_port.LastError()));
        m_port.Close();
        return 0;
    }
    std::memset(m_device.m_receiveBuffer, 0, sizeof m_device.m_receiveBuffer);
    return 1;
}

int CSerialTransport::ComPortWrite(const std::uint8_t* pData, std::uint32_t n) {
    if (!m_port.IsOpen()) {
        return -1;
    }
    const long nWritten = m_port.Write(pData, n, kWriteTimeout);
    // The signed comparison catches both a short count and a negative error result.
    if (nWritten != static_cast<long>(n)) {
        BrelkTrace("serial write of %u bytes to %s ended after %ld", n, m_port.Path().c_str(),
                   nWritten);
        return 0;
    }
    return 1;
}

int CSerialTransport::ComPortRead(std::uint8_t* pBuffer, std::uint32_t n) {
    if (!m_port.IsOpen()) {
        return 0;
    }
    const long nRead = m_port.Read(pBuffer, n, std::chrono::milliseconds::zero());
    // A read error becomes 0 bytes. Receive depends on this, since it adds the result to an
    // unsigned total.
    return nRead > 0 ? static_cast<int>(nRead) : 0;
}

int CSerialTransport::ComPortClose() {
    m_port.Close();
    return 1;
}

int CSerialTransport::Exchange(const AdapterRequest& request, std::uint32_t /*nDeviceIndex*/) {
    if (!m_port.IsOpen()) {
        return 0;
    }
    // Nothing left over from an earlier exchange may pass for this reply.
    m_port.Purge();
    if (ComPortWrite(request.frame.data(), static_cast<std::uint32_t>(request.frame.size())) != 1) {
        return 0;
    }
    // The read below does not wait, so this pause is all the time the adapter gets. Bytes that
    // arrive later are missed and purged by the next exchange.
    m_device.Wait().Wait(request.serialWait);
    const std::size_t nWant = std::min(request.nReplyLength, CAdapterDevice::kReceiveBufferSize);
    // A partial reply is returned with its real length; callers compare that with the length they
    // need.
    return ComPortRead(m_device.m_receiveBuffer, static_cast<std::uint32_t>(nWant));
}

int CSerialTransport::Transmit(const std::vector<std::uint8_t>& frame) {
    if (ComPortWrite(frame.data(), static_cast<std::uint32_t>(frame.size())) != 1) {
        return 0;
    }
    m_device.Wait().Wait(TransmitWait(m_device.m_nBaudRate));
    return 1;
}

int CSerialTransport::Receive(const std::vector<std::uint8_t>& request,
                              std::uint32_t /*nDeviceIndex*/) {
    if (!m_port.IsOpen()) {
        return 0;
    }
    m_port.Purge();
    if (ComPortWrite(request.data(), static_cast<std::uint32_t>(request.size())) != 1) {
        return 0;
    }
    m_device.Wait().Wait(ReceiveWait(m_device.m_nBaudRate));
    // The answer may still be arriving: read on while the last read brought bytes.
    std::size_t nTotal = 0;
    // An answer of 700 bytes that is already there, with room in the buffer, is read as 300, 300
    // and 100, and a fourth read of 0 ends the loop. A gap in the data longer than the 5 ms pause
    // ends it too.
    for (;;) {
        const std::size_t nRoom = CAdapterDevice::kReceiveBufferSize - nTotal;
        const int nRead =
            ComPortRead(m_device.m_receiveBuffer + nTotal,
                        static_cast<std::uint32_t>(std::min<std::size_t>(kReceiveChunk, nRoom)));
        nTotal += static_cast<std::size_t>(nRead);
        // Stopping at a full buffer keeps nRoom above zero for each further read.
        if (nRead == 0 || nTotal >= CAdapterDevice::kReceiveBufferSize) {
            break;
        }
        m_device.Wait().Wait(std::chrono::milliseconds(5));
    }
    return static_cast<int>(nTotal);
}
