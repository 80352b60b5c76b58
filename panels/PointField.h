#pragma once
// The two-point geometry of the line and the two-point shapes as a table: each field is one
// coordinate of the item's first or second point.

#include <span>

#include "platform/core/Point.h"
#include "platform/core/WinTypes.h"

class CItemBase;

struct PointField {
    UINT nId;
    bool bSecond;  // the second point (m_ptBottomRight), else the first (m_ptTopLeft)
    bool bY;       // the y coordinate, else x
};

// The coordinate a field names, in the item.
LONG& PointFieldValue(CItemBase& item, const PointField& field);
// The field with id nId, or null.
const PointField* FindPointField(std::span<const PointField> fields, UINT nId);
