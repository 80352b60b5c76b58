/*
 * Turns a table row into a reference to one coordinate of the item, so a caller can read or write
 * through it.
 */
#include "panels/PointField.h"

#include "items/ItemBase.h"

LONG& PointFieldValue(CItemBase& item, const PointField& field) {
    CPoint& pt = field.bSecond ? item.m_ptBottomRight : item.m_ptTopLeft;
    return field.bY ? pt.y : pt.x;
}

const PointField* FindPointField(std::span<const PointField> fields, UINT nId) {
    for (const PointField& field : fields)
        if (field.nId == nId)
            return &field;
    return nullptr;
}
