#pragma once
// Writing an item's plain display commands: ESC (0x1B), the command byte and the parameters,
// 16-bit values low byte first, no count and no checksum.
//
// One writer serves both ways a page asks for the bytes: at the running index allSizeIndex
// (BuildCommand, advancing it) or from a given position (BuildCommandVector, leaving
// allSizeIndex alone). Stores are bounds-checked by default: the caller sized the array from
// GetCommandLength, and a byte beyond it throws the array's invalid-argument error. Writers
// that store with the growing store (texts, pictures) ask for Store::Grow.

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

class CCommandWriter {
public:
    enum class Store { Checked, Grow };

    // Writes at allSizeIndex.
    explicit CCommandWriter(CByteArray* pOut, Store store = Store::Checked)
        : m_pOut(pOut), m_bAtIndex(true), m_bGrow(store == Store::Grow) {}
    // Writes from nPos on.
    CCommandWriter(CByteArray* pOut, int nPos, Store store = Store::Checked)
        : m_pOut(pOut), m_bAtIndex(false), m_bGrow(store == Store::Grow), m_nPos(nPos) {}

    void Byte(BYTE b);
    // The low 16 bits, low byte first: a negative coordinate goes out in two's complement.
    void Word(int v);
    // ESC and the command byte.
    void Esc(BYTE cmd);

    // Bytes written so far.
    int Count() const { return m_nCount; }
    // Position after the last byte when writing from a position.
    int End() const { return m_nPos; }

private:
    CByteArray* m_pOut;
    bool m_bAtIndex;
    bool m_bGrow;
    int m_nPos = 0;
    int m_nCount = 0;
};

// The one-byte colour code of the commands: palette row in the high four bits, column low
// (row << 4 | column, cut to a byte).
constexpr BYTE ColorCode(BYTE row, BYTE col) {
    return static_cast<BYTE>((row << 4) | col);
}
