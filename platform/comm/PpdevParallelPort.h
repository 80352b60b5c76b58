#pragma once

#include <string>

#include "platform/comm/ParallelPort.h"

// The parallel port through the kernel's ppdev driver: $ZARN_PARPORT when set, else
// /dev/parport0. The status and control values pass through unchanged, so the register
// conventions (ready = 0x80, strobe = 1) are those of the PC port's registers.
class PpdevParallelPort : public ParallelPort {
public:
    PpdevParallelPort() = default;
    ~PpdevParallelPort() override;
    PpdevParallelPort(const PpdevParallelPort&) = delete;
    PpdevParallelPort& operator=(const PpdevParallelPort&) = delete;

    static std::string DevicePath();

    bool Start() override;
    void Shutdown() override;
    std::uint8_t ReadStatus() override;
    void WriteData(std::uint8_t value) override;
    void WriteControl(std::uint8_t value) override;

private:
    int m_fd = -1;
};
