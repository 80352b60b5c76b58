/*
 * Stores and loads a page-list entry; both branches must keep the same field order.
 */
#include "document/DocObj.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CDocObj, CObject, 1)

void CDocObj::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strFileName << m_nPageNo << m_nPageBlocks;
    else
        ar >> m_strFileName >> m_nPageNo >> m_nPageBlocks;
}
