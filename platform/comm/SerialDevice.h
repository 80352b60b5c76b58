#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class SerialParity { None, Odd, Even, Mark, Space };

// Line settings of a serial port.
struct SerialSettings {
    unsigned nBaudRate = 9600;  // any rate the driver accepts, not only the standard ones
    int nDataBits = 8;          // 5 to 8
    std::optional<SerialParity> parity = SerialParity::None;  // empty: keep the port's setting
    int nStopBits = 1;                                        // 1 or 2
    bool bCheckParity = false;                                // check the parity of received bytes
};

// A serial port on termios, always raw (no line editing, echo or character translation).
// Open is exclusive: no one else can open the port while this object holds it. Reads and
// writes never wait longer than the time-out they are given. Not thread-safe: callers that
// share one port serialise their calls.
class SerialDevice {
public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // The device of port number nPort (1 is COM1): the value of the environment variable
    // <envPrefix><nPort> when it is set and not empty, else COM1-4 = /dev/ttyS0-3,
    // COM5-12 = /dev/ttyUSB0-7, COM13-19 = /dev/ttyACM0-6. Empty for any other number.
    static std::string PortPath(int nPort, std::string_view envPrefix);

    // Opens an existing terminal device for reading and writing, exclusively, in raw mode with
    // reads that return at once. Closes a port this object held before. False on failure, with
    // LastError() telling why.
    bool Open(const std::string& path);
    // Closes the port. bDiscardUnsent drops what the driver has not sent yet; without it the
    // driver finishes sending first (a pseudo-terminal keeps the bytes for its other side).
    void Close(bool bDiscardUnsent = true);
    bool IsOpen() const { return m_fd >= 0; }

    // Sets rate and character format. False (LastError set) when the driver refuses them or
    // holds another rate than asked for.
    bool Configure(const SerialSettings& settings);
    // Reads back what the driver holds.
    std::optional<SerialSettings> Settings() const;
    // The termios control flags (c_cflag) for the data bits, stop bits and parity of the
    // settings, the other flags taken from nFlags.
    static std::uint32_t CharacterFlags(const SerialSettings& settings, std::uint32_t nFlags);

    // Discards what was received and not read, and what was written and not yet sent.
    bool Purge();

    // The open descriptor (-1 when closed), for waiting on the port with poll.
    int Handle() const { return m_fd; }
    // Bytes the driver holds and has not sent yet; -1 when it cannot tell.
    long BytesUnsent() const;
    // The data-set-ready line; empty when the device has no modem lines (a pseudo-terminal).
    std::optional<bool> DsrHolding() const;

    // Writes the n bytes, waiting at most `timeout` for room in the output queue. The bytes
    // written (fewer on time-out), or -1 when nothing could be written because of an error.
    long Write(const void* pData, std::size_t n, std::chrono::milliseconds timeout);

    // Reads up to n bytes, waiting at most `timeout` for all of them to arrive (zero: take what
    // is waiting now). The bytes read, or -1 on an error before any byte was read.
    long Read(void* pBuffer, std::size_t n, std::chrono::milliseconds timeout);

    // Bytes received and not yet read.
    long BytesWaiting() const;
    // Bytes handed to the driver by this object, over all its opens.
    std::uint64_t BytesWritten() const { return m_nBytesWritten; }

    int LastError() const { return m_nLastError; }
    const std::string& Path() const { return m_strPath; }

private:
    bool Fail(int nError);

    int m_fd = -1;
    int m_nLastError = 0;
    std::uint64_t m_nBytesWritten = 0;
    std::string m_strPath;
};
