#include "link/Crc16Modbus.h"

#include <array>

namespace {

// Indexed by the CRC's low-order byte XOR the data byte. hi (named for the byte sent first)
// is what the old high-order byte is XORed with to give the new low-order byte; lo is the new
// high-order byte.
struct ModbusTables {
    std::array<BYTE, 256> hi{};
    std::array<BYTE, 256> lo{};
};

constexpr ModbusTables MakeTables() {
    ModbusTables t;
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        t.hi[i] = static_cast<BYTE>(crc & 0xFF);
        t.lo[i] = static_cast<BYTE>(crc >> 8);
    }
    return t;
}

constexpr ModbusTables kTables = MakeTables();

}  // namespace

WORD Crc16Modbus(const BYTE* pData, int n) {
    BYTE crcHi = 0xFF;  // the CRC's low-order byte, sent first
    BYTE crcLo = 0xFF;  // the CRC's high-order byte
    for (int i = 0; i < n; ++i) {
        const BYTE index = crcHi ^ pData[i];
        crcHi = crcLo ^ kTables.hi[index];
        crcLo = kTables.lo[index];
    }
    return static_cast<WORD>((crcHi << 8) | crcLo);
}
