/*
 * Reaches a parallel port's registers by ioctl on one descriptor, which Start opens and claims and
 * Shutdown releases. Without a started port, reads give 0 and writes do nothing.
 */
#include "platform/comm/PpdevParallelPort.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

PpdevParallelPort::~PpdevParallelPort() {
    Shutdown();
}

std::string PpdevParallelPort::DevicePath() {
    // A variable that is set but empty counts as not set.
    if (const char* pszPath = std::getenv("ZARN_PARPORT"); pszPath && *pszPath) {
        return pszPath;
    }
    return "/dev/parport0";
}

bool PpdevParallelPort::Start() {
    // A second Start gives up the earlier claim first, so no descriptor leaks.
    Shutdown();
    const int fd = ::open(DevicePath().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // ppdev allows register access only to a descriptor that has claimed the port.
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void PpdevParallelPort::Shutdown() {
    if (m_fd < 0) {
        return;
    }
    ::ioctl(m_fd, PPRELEASE);
    ::close(m_fd);
    m_fd = -1;
}

std::uint8_t PpdevParallelPort::ReadStatus() {
    unsigned char value = 0;
    if (m_fd < 0 || ::ioctl(m_fd, PPRSTATUS, &value) != 0) {
        return 0;  // reads as busy, so a lost port ends in the sender's time-out
    }
    return value;
}

void PpdevParallelPort::WriteData(std::uint8_t value) {
    unsigned char v = value;
    if (m_fd >= 0) {
        ::ioctl(m_fd, PPWDATA, &v);
    }
}

void PpdevParallelPort::WriteControl(std::uint8_t value) {
    unsigned char v = value;
    if (m_fd >= 0) {
        ::ioctl(m_fd, PPWCONTROL, &v);
    }
}
