#pragma once

#include "platform/gdi/GdiObject.h"

// A pen: style, width in pixels and colour. A width below 1 means 1; widths above kMaxWidth are
// cut to it (page files can hold any number). Width 1 draws the styled patterns; a wider pen
// draws solid, centred on the figure's 1-pixel outline, with round ends and joins.
class CPen : public CGdiObject {
public:
    static constexpr int kMaxWidth = 256;

    CPen() : CGdiObject(Kind::Pen) {}
    // A pen made at once; an unknown style leaves it empty.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    // FALSE for an unknown style or when the pen already holds one.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

private:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
};
