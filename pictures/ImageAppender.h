#pragma once
// Appends converted picture bytes to the byte image at allSizeIndex, as the growing store does
// one byte at a time (the array grows to hold every index written, and bytes already there are
// overwritten), but a block at a time.

#include "items/ByteImage.h"
#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

class CImageAppender {
public:
    explicit CImageAppender(CByteArray* pOut) : m_pOut(pOut), m_nStart(allSizeIndex) {}

    // Room for n bytes at allSizeIndex, which moves on by n; returns where they go. The pointer
    // is valid until the next Take. Throws std::out_of_range for a negative index and
    // std::length_error when the image would pass 2^31 bytes.
    BYTE* Take(int n);
    void Put(BYTE b) { *Take(1) = b; }
    // Bytes appended since construction.
    int Appended() const { return allSizeIndex - m_nStart; }

private:
    CByteArray* m_pOut;
    int m_nStart;
};
