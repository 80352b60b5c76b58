#pragma once
// Writing the display commands of the text items (text, marquee, number display) into the byte
// image. Each item builds its bytes once (so that its length is the same count), and they go out
// through the command writer with the array's growing store: the array grows when a command
// runs past its end.

#include <utility>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

namespace textcmd {

// The low 16 bits, low byte first.
inline void AppendWord(std::vector<BYTE>& out, int v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}

// The colour code of the text items' commands: row x 16 + column, cut to a byte. (The shape
// commands OR the two; the results differ only for codes outside 0..15, such as the 127 of a
// colour given as red, green and blue.)
constexpr BYTE ColourCode(BYTE row, BYTE col) {
    return static_cast<BYTE>(row * 16 + col);
}

// Stores the bytes at allSizeIndex, which advances; returns their number.
int PutGrow(const std::vector<BYTE>& bytes, CByteArray* pOut);
// Stores the bytes from nPos on; returns (their number, nPos + their number).
std::pair<int, int> PutGrowAt(const std::vector<BYTE>& bytes, CByteArray* pOut, int nPos);

}  // namespace textcmd
