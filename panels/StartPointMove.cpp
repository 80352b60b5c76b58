/*
 * Moves a pair of opposite edges, measuring the size before overwriting the near one: 10..110
 * moved to 50 becomes 50..150.
 */
#include "panels/StartPointMove.h"

#include "items/ItemBase.h"

namespace startpoint {

LONG Move(CItemBase& item, bool bX, int n) {
    LONG& nNear = bX ? item.m_ptTopLeft.x : item.m_ptTopLeft.y;
    LONG& nFar = bX ? item.m_ptBottomRight.x : item.m_ptBottomRight.y;
    const short nSize = static_cast<short>(nFar - nNear);
    nNear = n;
    nFar = n + nSize;
    return nFar;
}

}  // namespace startpoint
