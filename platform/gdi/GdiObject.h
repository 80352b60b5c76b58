#pragma once

#include "platform/gdi/GdiTypes.h"

// Base of pens, brushes, bitmaps and regions. An object is empty until one of its Create calls
// succeeds; a second Create on a live object fails, as does deleting a stock object. Objects are
// not copyable. A device context keeps what it needs of a selected pen or brush, and shares the
// pixels of a selected bitmap, so destroying a selected object never leaves the context dangling.
class CGdiObject {
public:
    enum class Kind { Pen, Brush, Bitmap, Region };

    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    Kind GetKind() const { return m_kind; }
    // Non-null while the object holds something.
    HGDIOBJ GetSafeHandle() const {
        return m_bCreated ? const_cast<void*>(static_cast<const void*>(this)) : nullptr;
    }
    bool IsStock() const { return m_bStock; }
    // Empties the object. FALSE for an empty or a stock object.
    BOOL DeleteObject();

    // The shared stock object for WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN or
    // NULL_PEN; null for any other index.
    static CGdiObject* GetStockObject(int nIndex);

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    // Called by DeleteObject on a live, non-stock object to release what the derived class holds.
    virtual void Release() {}
    // Marks a shared default object: live, and never deleted.
    void MakeStock() {
        m_bStock = true;
        m_bCreated = true;
    }

    bool m_bCreated = false;

private:
    Kind m_kind;
    bool m_bStock = false;
};
