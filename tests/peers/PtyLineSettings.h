#pragma once

#include <optional>

// The line settings a terminal holds, read with termios2 so that any rate shows as it is.
struct PtyLineSettings {
    unsigned nSpeed = 0;
    bool bParity = false;
    bool bOddOrMark = false;  // PARODD
    bool bStick = false;      // CMSPAR: mark or space
    int nDataBits = 8;
    int nStopBits = 1;

    // Bits on the line per character.
    unsigned BitsPerCharacter() const {
        return 1 + static_cast<unsigned>(nDataBits) + (bParity ? 1 : 0) +
               static_cast<unsigned>(nStopBits);
    }
};

std::optional<PtyLineSettings> ReadLineSettings(int fd);
