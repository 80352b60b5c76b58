/*
 * Emits command bytes through a single function, Byte, which alone picks the store, advances the
 * position and counts.
 */
#include "items/ItemCommand.h"

#include "items/ByteImage.h"

void CCommandWriter::Byte(BYTE b) {
    if (m_bAtIndex) {
        if (m_bGrow)
            image::PutGrow(m_pOut, b);
        else
            image::Put(m_pOut, b);
    } else {
        if (m_bGrow)
            m_pOut->SetAtGrow(m_nPos, b);
        else
            m_pOut->SetAt(m_nPos, b);
        ++m_nPos;
    }
    ++m_nCount;
}

// For example, -2 goes out as FE FF and 0x0102 as 02 01.
void CCommandWriter::Word(int v) {
    Byte(LOBYTE(static_cast<DWORD>(v)));
    Byte(HIBYTE(static_cast<DWORD>(v)));
}

void CCommandWriter::Esc(BYTE cmd) {
    Byte(0x1B);
    Byte(cmd);
}
