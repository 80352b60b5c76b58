/*
 * Reads the line settings of the terminal behind fd through the TCGETS2 ioctl and translates the
 * flag word into plain fields, or gives std::nullopt when the ioctl fails.
 */
#include "tests/peers/PtyLineSettings.h"

// termios2 lives in the kernel's header, which does not mix with glibc's <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

std::optional<PtyLineSettings> ReadLineSettings(int fd) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) {
        return std::nullopt;
    }
    PtyLineSettings s;
    s.nSpeed = tio.c_ospeed;
    s.bParity = (tio.c_cflag & PARENB) != 0;
    s.bOddOrMark = (tio.c_cflag & PARODD) != 0;
    s.bStick = (tio.c_cflag & CMSPAR) != 0;
    // The size is a field of several bits, so it is masked out and compared as a whole; CS8 ends
    // in the default.
    switch (tio.c_cflag & CSIZE) {
        case CS5:
            s.nDataBits = 5;
            break;
        case CS6:
            s.nDataBits = 6;
            break;
        case CS7:
            s.nDataBits = 7;
            break;
        default:
            s.nDataBits = 8;
            break;
    }
    s.nStopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    return s;
}
