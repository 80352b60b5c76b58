/*
 * Guards the deletion of drawing objects by two flags and hands out six shared pens and brushes.
 * MakeStock sets both flags, so a stock object counts as live yet DeleteObject refuses it. The
 * first call of GetStockObject builds all six, whatever index it asks for, and later calls return
 * the same pointers.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/core/Colour.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

BOOL CGdiObject::DeleteObject() {
    if (!m_bCreated || m_bStock) {
        return FALSE;
    }
    // Release runs while m_bCreated is still true; clearing the flag afterwards lets a later
    // Create call fill the object again.
    Release();
    m_bCreated = false;
    return TRUE;
}

CGdiObject* CGdiObject::GetStockObject(int nIndex) {
    // Built once, never destroyed: contexts keep pointers to them as their defaults.
    static CBrush* const whiteBrush = [] {
        auto* b = new CBrush(RGB(255, 255, 255));
        b->MakeStock();
        return b;
    }();
    static CBrush* const blackBrush = [] {
        auto* b = new CBrush(RGB(0, 0, 0));
        b->MakeStock();
        return b;
    }();
    static CBrush* const nullBrush = [] {
        auto* b = new CBrush;
        // Must precede MakeStock, which marks the brush live: a Create call on a live object
        // fails.
        b->CreateNullBrush();
        b->MakeStock();
        return b;
    }();
    static CPen* const whitePen = [] {
        auto* p = new CPen(PS_SOLID, 1, RGB(255, 255, 255));
        p->MakeStock();
        return p;
    }();
    static CPen* const blackPen = [] {
        auto* p = new CPen(PS_SOLID, 1, RGB(0, 0, 0));
        p->MakeStock();
        return p;
    }();
    static CPen* const nullPen = [] {
        auto* p = new CPen(PS_NULL, 1, RGB(0, 0, 0));
        p->MakeStock();
        return p;
    }();
    switch (nIndex) {
        case WHITE_BRUSH:
            return whiteBrush;
        case BLACK_BRUSH:
            return blackBrush;
        case NULL_BRUSH:
            return nullBrush;
        case WHITE_PEN:
            return whitePen;
        case BLACK_PEN:
            return blackPen;
        case NULL_PEN:
            return nullPen;
        default:
            return nullptr;
    }
}
