#pragma once

#include <cstdint>

// The printer port as the display link drives it: a data register, a status register whose
// bit 0x80 is set while the far side is ready, and a control register whose bit 0 is the
// strobe. Values are the registers' raw bits.
class ParallelPort {
public:
    static constexpr std::uint8_t kStatusReady = 0x80;
    static constexpr std::uint8_t kControlStrobe = 0x01;

    virtual ~ParallelPort() = default;

    // Takes the port for this program; false when it cannot be had. Every other call needs it.
    virtual bool Start() = 0;
    // Gives the port back. Harmless when not started.
    virtual void Shutdown() = 0;

    virtual std::uint8_t ReadStatus() = 0;
    virtual void WriteData(std::uint8_t value) = 0;
    virtual void WriteControl(std::uint8_t value) = 0;
};
