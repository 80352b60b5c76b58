#include "tests/peers/PtyCanAdapter.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

PtyCanAdapter::PtyCanAdapter() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    m_strSlavePath = name;
    // Held open for the whole life of the adapter so that the terminal survives the port's
    // closes, and raw so that nothing is echoed before the port is configured.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0) {
        throw std::runtime_error("pseudo-terminal does not open");
    }
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    m_thread = std::thread([this] { Run(); });
}

PtyCanAdapter::~PtyCanAdapter() {
    const char stop = 'x';
    (void)::write(m_stopPipe[1], &stop, 1);
    m_thread.join();
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    ::close(m_slave);
    ::close(m_master);
}

bool PtyCanAdapter::WaitHandled(std::uint64_t nBytes, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return m_nHandled >= nBytes; });
}

std::uint64_t PtyCanAdapter::BytesHandled() const {
    std::lock_guard lock(m_mutex);
    return m_nHandled;
}

void PtyCanAdapter::WaitReadable(long nBytes) {
    // The terminal moves the bytes to the port's side on a kernel worker; poll cannot tell
    // when all of them are there, so look at the count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        int nWaiting = 0;
        if (::ioctl(m_slave, FIONREAD, &nWaiting) != 0 || nWaiting >= nBytes ||
            std::chrono::steady_clock::now() > deadline) {
            return;
        }
        std::this_thread::yield();
    }
}

void PtyCanAdapter::Run() {
    std::uint8_t buffer[4096];
    std::uint64_t nConsumed = 0;
    for (;;) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents) {
            return;
        }
        if (!(fds[0].revents & POLLIN)) {
            continue;  // nobody holds the port side at the moment
        }
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            continue;
        }
        nConsumed += static_cast<std::uint64_t>(n);
        const Bytes reply = m_adapter.Feed(buffer, static_cast<std::size_t>(n));
        if (!reply.empty()) {
            int nBefore = 0;
            ::ioctl(m_slave, FIONREAD, &nBefore);
            (void)::write(m_master, reply.data(), reply.size());
            WaitReadable(nBefore + static_cast<long>(reply.size()));
        }
        {
            std::lock_guard lock(m_mutex);
            m_nHandled = nConsumed;
        }
        m_cv.notify_all();
    }
}
