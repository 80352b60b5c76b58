/*
 * Opens a terminal device in raw, non-blocking mode and moves bytes through it with time limits.
 * Open takes the device for exclusive use, Configure then sets rate and character format on top of
 * the raw mode, and Read and Write loop over the system calls, waiting in PollUntil until their
 * deadline. Failures in these calls go through Fail, which keeps the error code for LastError. The
 * descriptor m_fd is owned here and is -1 while closed, which the methods check before using it.
 */
#include "platform/comm/SerialDevice.h"

// termios2 (asm/termbits.h) carries any baud rate through BOTHER; glibc's <termios.h> defines a
// conflicting struct termios, so this file speaks to the driver through ioctl alone.
#include <asm/termbits.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds to the deadline, rounded up so that a poll never ends before it.
int RemainingMs(Clock::time_point deadline) {
    // With 1.2 ms left this gives 2. Waits above a minute are cut to 60000 ms, and PollUntil goes
    // round again for the rest.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
        return 0;
    }
    return left > 60000 ? 60000 : static_cast<int>(left);
}

// Waits until fd is ready for `events` or the deadline passes. False on time-out, on an error
// and when the line hung up without being ready.
bool PollUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd pfd{fd, events, 0};
        const int r = ::poll(&pfd, 1, RemainingMs(deadline));
        if (r > 0) {
            // A hang-up or error alone also makes poll return, but without the bits asked for, so
            // it counts as not ready.
            return (pfd.revents & events) != 0;
        }
        if (r == 0) {
            // A time-out before the deadline comes from the one-minute cut in RemainingMs, so the
            // wait goes on.
            if (Clock::now() >= deadline) {
                return false;
            }
            continue;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

tcflag_t DataBitsFlag(int nDataBits) {
    switch (nDataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

}  // namespace

SerialDevice::~SerialDevice() {
    Close();
}

// Ports 1 to 4 map to ttyS0 to ttyS3, 5 to 12 to ttyUSB0 to ttyUSB7, and 13 to 19 to ttyACM0 to
// ttyACM6. Other numbers give an empty path, even if a variable is set for them.
std::string SerialDevice::PortPath(int nPort, std::string_view envPrefix) {
    if (nPort < 1 || nPort > 19) {
        return {};
    }
    const std::string name = std::string(envPrefix) + std::to_string(nPort);
    // With prefix "ZARN_COM" and port 3, a non-empty ZARN_COM3 replaces /dev/ttyS2.
    if (const char* pOverride = std::getenv(name.c_str()); pOverride && *pOverride) {
        return pOverride;
    }
    if (nPort <= 4) {
        return "/dev/ttyS" + std::to_string(nPort - 1);
    }
    if (nPort <= 12) {
        return "/dev/ttyUSB" + std::to_string(nPort - 5);
    }
    return "/dev/ttyACM" + std::to_string(nPort - 13);
}

// Returns false so that a caller can store the code and leave in one statement.
bool SerialDevice::Fail(int nError) {
    m_nLastError = nError;
    return false;
}

bool SerialDevice::Open(const std::string& path) {
    Close();
    // No O_CREAT: only a device that exists opens.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fail(errno);
    }
    termios2 tio{};
    // The first call fails on anything that is not a terminal, so a path to an ordinary file is
    // refused. TIOCEXCL makes later opens by other unprivileged programs fail with EBUSY.
    if (::ioctl(fd, TCGETS2, &tio) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        // Saved first, because close may change errno.
        const int nError = errno;
        ::close(fd);
        return Fail(nError);
    }
    // Raw mode; VMIN = VTIME = 0 so that a read returns at once with what is waiting.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                     IXANY | IUCLC | IMAXBEL);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // CREAD turns the receiver on; CLOCAL ignores the modem control lines, so a missing carrier
    // does not count as a hang-up.
    tio.c_cflag |= CREAD | CLOCAL;
    // Without hardware flow control, sending does not wait for the far side's CTS line.
    tio.c_cflag &= ~CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::ioctl(fd, TCSETS2, &tio) != 0) {
        const int nError = errno;
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return Fail(nError);
    }
    m_fd = fd;
    m_strPath = path;
    m_nLastError = 0;
    return true;
}

// Received bytes are dropped either way; the flag decides only about those not yet sent.
// m_nLastError is left alone, so the reason for a failed open or setup can still be read
// afterwards.
void SerialDevice::Close(bool bDiscardUnsent) {
    if (m_fd < 0) {
        return;
    }
    ::ioctl(m_fd, TCFLSH, bDiscardUnsent ? TCIOFLUSH : TCIFLUSH);
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
    m_strPath.clear();
}

bool SerialDevice::Configure(const SerialSettings& settings) {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    if (settings.nBaudRate == 0 || settings.nDataBits < 5 || settings.nDataBits > 8 ||
        (settings.nStopBits != 1 && settings.nStopBits != 2)) {
        return Fail(EINVAL);
    }
    // Starts from the driver's current state, so that the raw mode set by Open is kept.
    termios2 tio{};
    if (::ioctl(m_fd, TCGETS2, &tio) != 0) {
        return Fail(errno);
    }
    // The rate code sits twice in c_cflag, for output and, shifted by IBSHIFT, for input. Both are
    // cleared and set to BOTHER, which makes the driver take the numbers in c_ospeed and c_ispeed.
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = settings.nBaudRate;
    tio.c_ospeed = settings.nBaudRate;

    tio.c_cflag = CharacterFlags(settings, tio.c_cflag);
    if (settings.bCheckParity) {
        tio.c_iflag |= INPCK;
    } else {
        tio.c_iflag &= ~INPCK;
    }
    if (::ioctl(m_fd, TCSETS2, &tio) != 0) {
        return Fail(errno);
    }
    // A driver may store a nearby rate instead of refusing one it cannot make. (The character
    // format is not checked: a pseudo-terminal always reports 8 bits without parity.)
    termios2 check{};
    if (::ioctl(m_fd, TCGETS2, &check) != 0) {
        return Fail(errno);
    }
    // If 115200 was asked for and 115384 is read back, this fails. The driver already holds the
    // new values by then, so a caller that wants the old ones must configure them again.
    if (check.c_ospeed != settings.nBaudRate) {
        return Fail(EINVAL);
    }
    return true;
}

std::uint32_t SerialDevice::CharacterFlags(const SerialSettings& settings, std::uint32_t nFlags) {
    tcflag_t flags = nFlags;
    // The size field must be cleared first, since its values share bits and would mix when or-ed
    // together.
    flags &= ~CSIZE;
    flags |= DataBitsFlag(settings.nDataBits);
    if (settings.nStopBits == 2) {
        flags |= CSTOPB;
    } else {
        flags &= ~CSTOPB;
    }
    // Without a parity value the parity bits in nFlags stay as they were.
    if (settings.parity) {
        flags &= ~(PARENB | PARODD | CMSPAR);
        switch (*settings.parity) {
            case SerialParity::None:
                break;
            case SerialParity::Odd:
                flags |= PARENB | PARODD;
                break;
            case SerialParity::Even:
                flags |= PARENB;
                break;
            // With CMSPAR the parity bit is fixed: PARODD selects mark (1), its absence space.
            case SerialParity::Mark:
                flags |= PARENB | CMSPAR | PARODD;
                break;
            case SerialParity::Space:
                flags |= PARENB | CMSPAR;
                break;
        }
    }
    return flags;
}

// Reads the driver's state back, the reverse of CharacterFlags, so it shows what is in force and
// not what was last asked for.
std::optional<SerialSettings> SerialDevice::Settings() const {
    termios2 tio{};
    if (m_fd < 0 || ::ioctl(m_fd, TCGETS2, &tio) != 0) {
        return std::nullopt;
    }
    SerialSettings settings;
    settings.nBaudRate = tio.c_ospeed;
    switch (tio.c_cflag & CSIZE) {
        case CS5:
            settings.nDataBits = 5;
            break;
        case CS6:
            settings.nDataBits = 6;
            break;
        case CS7:
            settings.nDataBits = 7;
            break;
        default:
            settings.nDataBits = 8;
            break;
    }
    settings.nStopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    // PARENB is tested first, because the other two bits mean nothing without it.
    if (!(tio.c_cflag & PARENB)) {
        settings.parity = SerialParity::None;
    } else if (tio.c_cflag & CMSPAR) {
        settings.parity = (tio.c_cflag & PARODD) ? SerialParity::Mark : SerialParity::Space;
    } else {
        settings.parity = (tio.c_cflag & PARODD) ? SerialParity::Odd : SerialParity::Even;
    }
    settings.bCheckParity = (tio.c_iflag & INPCK) != 0;
    return settings;
}

bool SerialDevice::Purge() {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    // Empties both directions, so received bytes not yet read are lost too.
    if (::ioctl(m_fd, TCFLSH, TCIOFLUSH) != 0) {
        return Fail(errno);
    }
    return true;
}

// Returns how many bytes the driver took, which may be fewer than n when time runs out, and -1
// only if an error came before the first byte. Even with a zero timeout it writes as long as there
// is room.
long SerialDevice::Write(const void* pData, std::size_t n, std::chrono::milliseconds timeout) {
    if (m_fd < 0) {
        Fail(EBADF);
        return -1;
    }
    const auto* p = static_cast<const unsigned char*>(pData);
    const Clock::time_point deadline = Clock::now() + timeout;
    std::size_t nDone = 0;
    while (nDone < n) {
        const ssize_t r = ::write(m_fd, p + nDone, n - nDone);
        if (r > 0) {
            nDone += static_cast<std::size_t>(r);
            m_nBytesWritten += static_cast<std::uint64_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && errno != EAGAIN) {
            Fail(errno);
            // Bytes already taken are reported first; an error that lasts shows up as -1 on the
            // next call.
            return nDone > 0 ? static_cast<long>(nDone) : -1;
        }
        if (!PollUntil(m_fd, POLLOUT, deadline)) {
            break;
        }
    }
    return static_cast<long>(nDone);
}

// Tries to fill the whole buffer: asked for 10 bytes with 6 there by the deadline, it returns 6. A
// result of 0 means a time-out or a hang-up alike.
long SerialDevice::Read(void* pBuffer, std::size_t n, std::chrono::milliseconds timeout) {
    if (m_fd < 0) {
        Fail(EBADF);
        return -1;
    }
    auto* p = static_cast<unsigned char*>(pBuffer);
    const Clock::time_point deadline = Clock::now() + timeout;
    std::size_t nDone = 0;
    bool bReadyPolled = false;
    while (nDone < n) {
        const ssize_t r = ::read(m_fd, p + nDone, n - nDone);
        if (r > 0) {
            nDone += static_cast<std::size_t>(r);
            // Data came after the poll, so the next empty read does not yet mean end of file.
            bReadyPolled = false;
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && errno != EAGAIN) {
            Fail(errno);
            return nDone > 0 ? static_cast<long>(nDone) : -1;
        }
        // Nothing waiting (r == 0 with VMIN = 0, or EAGAIN). Nothing after poll said the port
        // was readable means end of file: the line hung up.
        if (bReadyPolled || Clock::now() >= deadline || !PollUntil(m_fd, POLLIN, deadline)) {
            break;
        }
        bReadyPolled = true;
    }
    return static_cast<long>(nDone);
}

long SerialDevice::BytesWaiting() const {
    int n = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &n) != 0) {
        return -1;
    }
    return n;
}

// Counts what sits in the driver's output queue; -1 means closed or not known, which differs from
// an empty queue.
long SerialDevice::BytesUnsent() const {
    int n = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCOUTQ, &n) != 0) {
        return -1;
    }
    return n;
}

std::optional<bool> SerialDevice::DsrHolding() const {
    int lines = 0;
    // A device without modem lines fails this call and gives no value, which keeps it apart from a
    // line that is off.
    if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &lines) != 0) {
        return std::nullopt;
    }
    return (lines & TIOCM_DSR) != 0;
}
