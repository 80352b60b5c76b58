/*
 * Fills a brush from a colour and, for hatches, a style; the two public create calls refuse a
 * brush that already holds one and then change nothing.
 */
#include "platform/gdi/Brush.h"

CBrush::CBrush(COLORREF crColor) : CGdiObject(Kind::Brush) {
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nHatchStyle, COLORREF crColor) : CGdiObject(Kind::Brush) {
    CreateHatchBrush(nHatchStyle, crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    if (m_bCreated) {
        return FALSE;
    }
    m_nStyle = BS_SOLID;
    // The top byte is dropped, so 0x02FF0000 is stored as 0x00FF0000.
    m_crColor = crColor & 0x00FFFFFF;
    m_bCreated = true;
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nHatchStyle, COLORREF crColor) {
    if (m_bCreated || nHatchStyle < HS_HORIZONTAL || nHatchStyle > HS_DIAGCROSS) {
        return FALSE;
    }
    m_nStyle = BS_HATCHED;
    m_nHatch = nHatchStyle;
    m_crColor = crColor & 0x00FFFFFF;
    m_bCreated = true;
    return TRUE;
}

void CBrush::CreateNullBrush() {
    m_nStyle = BS_NULL;
    m_bCreated = true;
}
