#pragma once

#include <cstddef>

// The write pipe of one USB display. Each Write is one packet on the bus.
class UsbDisplayPipe {
public:
    virtual ~UsbDisplayPipe() = default;
    // Writes the n bytes (1 to 1024) as one packet. False when the device did not take all of
    // them within a few seconds, or is gone.
    virtual bool Write(const void* pData, std::size_t n) = 0;
};
