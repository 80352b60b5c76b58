#include "platform/comm/SerialPortProbe.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

SerialProbe ClassifyProbeError(int nError) {
    switch (nError) {
        // Held exclusively by another program, or a device we lack the rights to: the port is
        // there, as the other program's port is on the system where a held port cannot open.
        case EBUSY:
        case EACCES:
        case EPERM:
            return SerialProbe::Busy;
        default:
            return SerialProbe::Absent;
    }
}

SerialProbe ProbeSerialPort(const std::string& path) {
    if (path.empty()) {
        return SerialProbe::Absent;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return ClassifyProbeError(errno);
    }
    const bool bTerminal = ::isatty(fd) != 0;
    ::close(fd);
    return bTerminal ? SerialProbe::Free : SerialProbe::Absent;
}
