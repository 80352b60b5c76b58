// The kernel's own flag names; this file must not see glibc's <termios.h>.
#include <asm/termbits.h>
#include <gtest/gtest.h>

#include "platform/comm/SerialDevice.h"

TEST(SerialCharacterFlags, ParityDataAndStopBits) {
    // The bits that the settings decide. Results are masked with it, so that the format and the
    // untouched flags can be checked apart.
    constexpr std::uint32_t kFormat = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR;
    struct Case {
        SerialSettings settings;
        std::uint32_t nExpected;
    };
    // CS8 fills the whole CSIZE field, so only the rows with 7, 6 and 5 data bits show that old
    // size bits are cleared. Mark and space parity differ only in PARODD.
    const Case cases[] = {
        {{9600, 8, SerialParity::None, 1, false}, CS8},
        {{9600, 7, SerialParity::Even, 1, false}, CS7 | PARENB},
        {{9600, 8, SerialParity::Odd, 2, false}, CS8 | PARENB | PARODD | CSTOPB},
        {{9600, 8, SerialParity::Mark, 1, false}, CS8 | PARENB | PARODD | CMSPAR},
        {{9600, 6, SerialParity::Space, 1, false}, CS6 | PARENB | CMSPAR},
        {{9600, 5, SerialParity::None, 2, false}, CS5 | CSTOPB},
    };
    // Starting from flags that set everything, so that each case must clear what it does not use.
    const std::uint32_t nOther = CREAD | CLOCAL;
    for (const Case& c : cases) {
        const std::uint32_t nFlags = SerialDevice::CharacterFlags(c.settings, kFormat | nOther);
        EXPECT_EQ(nFlags & kFormat, c.nExpected) << c.settings.nDataBits;
        EXPECT_EQ(nFlags & nOther, nOther) << "other flags stay";
    }
}

// With no parity given, the size still changes while the parity bits are left as found: CS7 with
// PARENB and CMSPAR becomes CS8 with the same two, and a port without parity stays without.
TEST(SerialCharacterFlags, NoParityGivenKeepsThePortsParity) {
    const SerialSettings keep{9600, 8, std::nullopt, 1, false};
    EXPECT_EQ(SerialDevice::CharacterFlags(keep, CS7 | PARENB | CMSPAR) &
                  (CSIZE | PARENB | PARODD | CMSPAR),
              static_cast<std::uint32_t>(CS8 | PARENB | CMSPAR));
    EXPECT_EQ(SerialDevice::CharacterFlags(keep, CS8) & (PARENB | PARODD | CMSPAR), 0u);
}
