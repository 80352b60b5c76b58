/*
 * Plays a display at the far end of a pseudo-terminal, so that code under test can open the other
 * end as its serial port. A worker thread reads the master side, feeds the bytes to m_display,
 * which cuts them into frames, and sends back what the answer callback returns for each new frame.
 * Tests look at the results and change the settings from their own thread, with m_mutex guarding
 * the shared state. The worker may be asleep in poll, so a change it has to notice at once is
 * followed by a byte into the wake pipe.
 */
#include "tests/peers/PtyDisplay.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

PtyDisplay::PtyDisplay() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    // The slave side can be opened only after grantpt and unlockpt have succeeded on the master.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    m_strSlavePath = name;
    // Kept open for the object's whole life, so the terminal outlasts the port's closes. It also
    // serves to read the line settings and to count the bytes waiting at the port.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0) {
        throw std::runtime_error("pseudo-terminal does not open");
    }
    // Raw until the port is configured, so that nothing is echoed or translated.
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    // With a non-blocking master a full terminal makes write return EAGAIN, which Send handles by
    // waiting.
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    // Non-blocking at both ends: draining stops when the pipe is empty, and Wake cannot hang on a
    // full one.
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("no pipe");
    }
    // Started last, because Run uses the descriptors set up above.
    m_thread = std::thread([this] { Run(); });
}

PtyDisplay::~PtyDisplay() {
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    Wake();
    // The descriptors may be closed only after the join, since the worker polls them until it sees
    // m_bStop.
    m_thread.join();
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    ::close(m_slave);
    ::close(m_master);
}

void PtyDisplay::Wake() {
    const char c = 'x';
    (void)::write(m_wakePipe[1], &c, 1);
}

// Counts all bytes since the last Clear, so it returns at once if they are already there. Waiters
// are notified before the answers are sent; to wait for an answer, use WaitAtPort.
bool PtyDisplay::WaitReceived(std::uint64_t n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_display.Received().size() >= n; });
}

std::uint64_t PtyDisplay::BytesReceived() const {
    std::lock_guard lock(m_mutex);
    return m_display.Received().size();
}

// Returns a copy made under the lock, so the caller can go through it while the worker keeps
// receiving.
std::vector<std::uint8_t> PtyDisplay::Received() const {
    std::lock_guard lock(m_mutex);
    return m_display.Received();
}

std::vector<DisplayFrame> PtyDisplay::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_display.Frames();
}

std::size_t PtyDisplay::BadSums() const {
    std::lock_guard lock(m_mutex);
    return m_display.BadSums();
}

std::size_t PtyDisplay::StrayBytes() const {
    std::lock_guard lock(m_mutex);
    return m_display.StrayBytes();
}

std::optional<PtyLineSettings> PtyDisplay::LineAtLastReceive() const {
    std::lock_guard lock(m_mutex);
    return m_line;
}

PtyDisplay::Clock::time_point PtyDisplay::FirstArrival() const {
    std::lock_guard lock(m_mutex);
    return m_first;
}

PtyDisplay::Clock::time_point PtyDisplay::LastArrival() const {
    std::lock_guard lock(m_mutex);
    return m_last;
}

// Forgets what was received, but keeps the answer, reading and pacing settings. The next read
// counts as the first arrival again.
void PtyDisplay::Clear() {
    std::lock_guard lock(m_mutex);
    m_display = {};
    m_line.reset();
    m_first = m_last = {};
}

void PtyDisplay::SetReading(bool bReading) {
    {
        std::lock_guard lock(m_mutex);
        m_bReading = bReading;
    }
    // Without this the worker could stay in a poll without timeout that still uses the old
    // setting.
    Wake();
}

// Needs no wake, as the worker looks up the callback after each read. The callback runs on the
// worker's thread.
void PtyDisplay::SetAnswer(Answer answer) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
}

void PtyDisplay::SetPaced(bool bPaced) {
    {
        std::lock_guard lock(m_mutex);
        m_bPaced = bPaced;
    }
    Wake();
}

// Writes may be partial, so it continues from nDone and waits up to 100 ms for room before each
// retry. Any error other than EAGAIN or EINTR drops the rest.
void PtyDisplay::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t nDone = 0;
    while (nDone < bytes.size()) {
        const ssize_t r = ::write(m_master, bytes.data() + nDone, bytes.size() - nDone);
        if (r > 0) {
            nDone += static_cast<std::size_t>(r);
        } else if (r < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd pfd{m_master, POLLOUT, 0};
            ::poll(&pfd, 1, 100);
        }
    }
}

// The count is checked before the deadline, so even a zero timeout looks once. Bytes left unread
// from earlier answers count too.
bool PtyDisplay::WaitAtPort(long n, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int nWaiting = 0;
        if (::ioctl(m_slave, FIONREAD, &nWaiting) == 0 && nWaiting >= n) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::yield();
    }
}

void PtyDisplay::Run() {
    std::uint8_t buffer[4096];
    // Pacing is a bucket of bytes that fills at the line rate and holds a few milliseconds'
    // worth (at least 64 bytes), as a UART's receive FIFO would; reads take no more than it
    // holds. A bucket smaller than the bytes of one poll interval would cap fast lines below
    // their rate.
    constexpr double kBucketBytes = 64.0;
    constexpr double kBucketSeconds = 0.004;
    double bucket = kBucketBytes;
    Clock::time_point lastFill = Clock::now();
    for (;;) {
        bool bReading = false;
        bool bPaced = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_bStop) {
                return;
            }
            bReading = m_bReading;
            bPaced = m_bPaced;
        }
        std::size_t nAllowed = sizeof buffer;
        int nTimeout = -1;
        const Clock::time_point now = Clock::now();
        const std::optional<PtyLineSettings> line = ReadLineSettings(m_slave);
        if (bPaced && line && line->nSpeed > 0) {
            // For example, 115200 baud at 10 bits a character gives 11520 bytes a second. Four
            // milliseconds of that are 46 bytes, so the minimum of 64 applies.
            const double rate = static_cast<double>(line->nSpeed) / line->BitsPerCharacter();
            const double capacity = std::max(kBucketBytes, rate * kBucketSeconds);
            bucket = std::min(
                capacity, bucket + std::chrono::duration<double>(now - lastFill).count() * rate);
            lastFill = now;
            // Less than one whole byte is available: read nothing and look again after a
            // millisecond, when the bucket has filled a little.
            if (bucket < 1.0) {
                nAllowed = 0;
                nTimeout = 1;
            } else {
                nAllowed = static_cast<std::size_t>(bucket);
            }
        }
        // poll ignores a negative descriptor, so while reading is off the bytes stay in the
        // terminal and only the wake pipe can end the wait.
        pollfd fds[2] = {{(bReading && nAllowed > 0) ? m_master : -1, POLLIN, 0},
                         {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, nTimeout) < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
            }
        }
        if (!(fds[0].revents & POLLIN)) {
            continue;
        }
        const ssize_t n = ::read(m_master, buffer, nAllowed);
        if (n <= 0) {
            continue;
        }
        if (bPaced) {
            bucket -= static_cast<double>(n);
        }
        const Clock::time_point taken = Clock::now();
        std::vector<DisplayFrame> newFrames;
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            if (m_display.Received().empty()) {
                m_first = taken;
            }
            m_last = taken;
            // Read again here, because the port may have been reconfigured while poll was waiting.
            m_line = ReadLineSettings(m_slave);
            const std::size_t nBefore = m_display.Frames().size();
            m_display.Feed(buffer, static_cast<std::size_t>(n));
            // The callback and the new frames are copied so that both can be used after the lock
            // is released; a callback may then call the getters, which take the same lock.
            if (m_answer) {
                answer = m_answer;
                newFrames.assign(m_display.Frames().begin() + static_cast<long>(nBefore),
                                 m_display.Frames().end());
            }
        }
        m_cv.notify_all();
        for (const DisplayFrame& frame : newFrames) {
            Send(answer(frame));
        }
    }
}
