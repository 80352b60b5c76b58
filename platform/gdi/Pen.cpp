/*
 * Fills an empty pen after checking its style; a refused call changes nothing.
 */
#include "platform/gdi/Pen.h"

#include <algorithm>

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) : CGdiObject(Kind::Pen) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (m_bCreated || nPenStyle < PS_SOLID || nPenStyle > PS_NULL) {
        return FALSE;
    }
    m_nStyle = nPenStyle;
    m_nWidth = std::clamp(nWidth, 1, kMaxWidth);
    // Drops the top byte: 0x020000FF is kept as 0x000000FF.
    m_crColor = crColor & 0x00FFFFFF;
    m_bCreated = true;
    return TRUE;
}
