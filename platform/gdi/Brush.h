#pragma once

#include "platform/gdi/GdiObject.h"

// A brush: solid, hatched (the hatch lines in the brush colour, the gaps in the context's
// background colour unless its background mode is TRANSPARENT) or null (paints nothing; the
// NULL_BRUSH stock object).
class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF crColor);          // solid
    CBrush(int nHatchStyle, COLORREF crColor);  // hatched; an unknown style leaves it empty

    // FALSE when the brush already holds one (or, for hatches, for an unknown style).
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nHatchStyle, COLORREF crColor);

    UINT GetStyle() const { return m_nStyle; }
    COLORREF GetColor() const { return m_crColor; }
    int GetHatch() const { return m_nHatch; }

private:
    friend class CGdiObject;  // builds the null stock brush
    void CreateNullBrush();

    UINT m_nStyle = BS_SOLID;
    COLORREF m_crColor = 0;
    int m_nHatch = 0;
};
