#pragma once

#include "platform/core/WinTypes.h"

// CRC-16/MODBUS (reflected polynomial 0xA001, initial value 0xFFFF, no final XOR) of n bytes,
// computed with the two 256-entry byte tables published for Modbus. The result has the
// CRC's low-order byte as its high byte, so that appending it high byte first gives the order
// Modbus RTU sends: for the nine digits "123456789" the CRC is 0x4B37 and the result 0x374B,
// sent 37 4B. The diagnostics window appends it to free hex text.
WORD Crc16Modbus(const BYTE* pData, int n);
