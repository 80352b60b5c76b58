/*
 * Runs the serial port class against a pseudo-terminal, so no hardware is needed. The test holds
 * the master side as the far end of the line, and the port opens the slave by its path. Bytes
 * written on one side are read on the other, while a second slave descriptor lets the test look at
 * the terminal's state from outside the port. Path mapping and refused opens are checked without a
 * terminal.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/comm/SerialDevice.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

// The master side of a pseudo-terminal whose slave the test opens as a serial port.
class Pty {
public:
    // The slave can be opened only after grantpt and unlockpt. Failure throws because a fatal
    // gtest check returns from its function, which a constructor does not allow.
    Pty() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
            ::ptsname_r(m_master, name, sizeof name) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_strPath = name;
        // Held open so that the terminal lives on between the port's opens.
        m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Pty() {
        ::close(m_slave);
        ::close(m_master);
    }

    const std::string& Path() const { return m_strPath; }
    int SlaveFd() const { return m_slave; }

    // A failed check here ends only Send; the calling test runs on and is marked as failed.
    void Send(const Bytes& bytes) const {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Reads n bytes that the port wrote, waiting at most a few seconds.
    Bytes Take(std::size_t n) const {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Polls in slices of 100 ms so that the deadline is looked at again even when nothing
        // comes. After 5 s the bytes so far are returned, so a short result shows up in the
        // caller's comparison.
        while (bytes.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{m_master, POLLIN, 0};
            if (::poll(&pfd, 1, 100) > 0) {
                unsigned char buffer[256];
                // Reads no more than is still wanted: with 4 of 10 bytes in hand it asks for 6.
                // Surplus bytes stay at the master, where MasterHasInput can find them.
                const ssize_t r =
                    ::read(m_master, buffer, std::min(sizeof buffer, n - bytes.size()));
                if (r > 0) {
                    bytes.insert(bytes.end(), buffer, buffer + r);
                }
            }
        }
        return bytes;
    }

    // Whether anything is waiting at the master within a short look.
    bool MasterHasInput() const {
        pollfd pfd{m_master, POLLIN, 0};
        return ::poll(&pfd, 1, 50) > 0;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_strPath;
};

// The exclusive mark belongs to the terminal, not to one descriptor, so the test's own slave
// descriptor shows what the port has set. A failed query counts as not exclusive.
bool Exclusive(int fd) {
    int nExclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &nExclusive) == 0 && nExclusive != 0;
}

}  // namespace

TEST(SerialDevice, PortNumbersMapToDevices) {
    // Ports 1 to 4 are ttyS from 0, 5 to 12 ttyUSB from 0 and 13 to 19 ttyACM from 0, so 12 gives
    // 12 - 5 = 7. The rows hold both ends of each range, and numbers outside 1 to 19 give an empty
    // path.
    const std::pair<int, const char*> table[] = {
        {1, "/dev/ttyS0"},
        {4, "/dev/ttyS3"},
        {5, "/dev/ttyUSB0"},
        {12, "/dev/ttyUSB7"},
        {13, "/dev/ttyACM0"},
        {19, "/dev/ttyACM6"},
        {0, ""},
        {20, ""},
        {-1, ""},
    };
    for (const auto& [nPort, pszPath] : table) {
        EXPECT_EQ(SerialDevice::PortPath(nPort, "TEST_SERIAL_COM"), pszPath) << nPort;
    }
}

// The variable's name is the prefix followed by the port number. The environment is shared by the
// whole process, so the variables are unset at the end to keep them from other tests.
TEST(SerialDevice, EnvironmentOverridesThePortUnderItsOwnPrefix) {
    ::setenv("TEST_SERIAL_COM7", "/tmp/port-seven", 1);
    ::setenv("OTHER_PREFIX7", "/tmp/not-this", 1);
    ::setenv("TEST_SERIAL_COM8", "", 1);
    EXPECT_EQ(SerialDevice::PortPath(7, "TEST_SERIAL_COM"), "/tmp/port-seven");
    // No variable is set under this prefix, so the built-in mapping applies: 7 - 5 = 2.
    EXPECT_EQ(SerialDevice::PortPath(7, "ANOTHER_COM"), "/dev/ttyUSB2");
    EXPECT_EQ(SerialDevice::PortPath(8, "TEST_SERIAL_COM"), "/dev/ttyUSB3") << "empty is unset";
    ::unsetenv("TEST_SERIAL_COM7");
    ::unsetenv("OTHER_PREFIX7");
    ::unsetenv("TEST_SERIAL_COM8");
}

TEST(SerialDevice, OnlyExistingTerminalsOpen) {
    TempDir dir;
    SerialDevice port;
    EXPECT_FALSE(port.Open(dir.file("missing")));
    EXPECT_EQ(port.LastError(), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing"))) << "nothing is created";

    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the port tries it.
    std::ofstream(dir.file("plain")) << "not a terminal";
    EXPECT_FALSE(port.Open(dir.file("plain")));
    EXPECT_EQ(port.LastError(), ENOTTY);
    EXPECT_FALSE(port.IsOpen());
    // A closed port answers -1, which callers can tell from the 0 of a read that merely ran out of
    // time.
    EXPECT_EQ(port.Write("x", 1, 10ms), -1);
    EXPECT_EQ(port.Read(nullptr, 0, 0ms), -1);
}

TEST(SerialDevice, OpenIsExclusiveUntilClose) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    EXPECT_TRUE(Exclusive(pty.SlaveFd()));
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // The test's own descriptor keeps the terminal alive after the port closes, so the mark would
    // remain if Close did not take it off.
    EXPECT_FALSE(Exclusive(pty.SlaveFd()));
}

// A pseudo-terminal keeps rates, stop bits and the parity check, but always reports 8 data bits
// without parity; the parity flags are checked in SerialCharacterFlagsTest.
TEST(SerialDevice, RatesAndFormatsReachTheDriver) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    // 123456 and 250000 are not among the fixed termios rate constants, so these rows need the
    // driver to take a rate as a plain number.
    const SerialSettings table[] = {
        {123456, 8, SerialParity::Mark, 1, false},
        {9600, 8, SerialParity::Space, 2, true},
        {250000, 8, SerialParity::Odd, 1, true},
        {57600, 8, SerialParity::None, 2, false},
    };
    for (const SerialSettings& wanted : table) {
        ASSERT_TRUE(port.Configure(wanted)) << wanted.nBaudRate;
        const auto held = port.Settings();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->nBaudRate, wanted.nBaudRate);
        EXPECT_EQ(held->nStopBits, wanted.nStopBits);
        EXPECT_EQ(held->bCheckParity, wanted.bCheckParity);
    }
}

TEST(SerialDevice, ImpossibleSettingsAreRefused) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    // Each entry has one impossible value: rate 0, 9 data bits or 3 stop bits. The port is open
    // throughout, so the refusal comes from the value.
    for (const SerialSettings& bad : {SerialSettings{0, 8, SerialParity::None, 1, false},
                                      SerialSettings{9600, 9, SerialParity::None, 1, false},
                                      SerialSettings{9600, 8, SerialParity::None, 3, false}}) {
        EXPECT_FALSE(port.Configure(bad));
        EXPECT_EQ(port.LastError(), EINVAL);
    }
}

TEST(SerialDevice, BytesPassUnchangedBothWays) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.Configure({115200, 8, SerialParity::None, 1, false}));
    // Line ends, interrupt, flow control and end-of-file characters are plain bytes.
    const Bytes special{'\r', '\n', 0x03, 0x04, 0x11, 0x13, 0x1A, 0x7F, 0xFF, 0x00};
    EXPECT_EQ(port.Write(special.data(), special.size(), 1s), static_cast<long>(special.size()));
    EXPECT_EQ(pty.Take(special.size()), special);
    EXPECT_EQ(port.BytesWritten(), special.size());

    pty.Send(special);
    Bytes received(special.size());
    // The read gathers bytes until the buffer is full or the time is up, so the ten may arrive in
    // pieces.
    EXPECT_EQ(port.Read(received.data(), received.size(), 5s), static_cast<long>(special.size()));
    EXPECT_EQ(received, special);
    // Had the terminal echoed its input, the bytes sent above would now be waiting at the master.
    EXPECT_FALSE(pty.MasterHasInput()) << "nothing is echoed";
}

TEST(SerialDevice, ReadsAreBounded) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    unsigned char buffer[8];
    EXPECT_EQ(port.Read(buffer, sizeof buffer, 0ms), 0) << "nothing waiting, no wait";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Read(buffer, sizeof buffer, 30ms), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the read waited its full time; the upper one is loose so that a
    // busy machine still passes.
    EXPECT_GE(elapsed, 30ms);
    EXPECT_LT(elapsed, 2s);

    // Fewer bytes than asked for: what came, once the time is up.
    pty.Send({1, 2, 3});
    // These bytes have no line end and Configure was not called, so the port must already be out
    // of line mode, where a terminal holds input back until the line is complete.
    EXPECT_EQ(port.Read(buffer, sizeof buffer, 200ms), 3);
}

TEST(SerialDevice, PurgeDropsWhatWaits) {
    Pty pty;
    SerialDevice port;
    ASSERT_TRUE(port.Open(pty.Path()));
    pty.Send({1, 2, 3, 4});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Bytes sent to the master may reach the slave a little later. Purging before all four had
    // come could leave some to arrive afterwards, so the test waits for them, for 5 s at most.
    while (port.BytesWaiting() < 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(port.BytesWaiting(), 4);
    EXPECT_TRUE(port.Purge());
    EXPECT_EQ(port.BytesWaiting(), 0);
}
