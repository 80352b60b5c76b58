/*
 * Builds, stores and copies the state shared by shapes that are defined by two corners. A new
 * shape starts selected and in mid-drag with no extent; a loaded one has its creation flag
 * cleared, and a copy takes over the drag state of its source.
 */
#include "items/ItemBoxShape.h"

#include "items/ItemLoadContext.h"

CItemBoxShape::CItemBoxShape(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord,
                             int nFill, int nKind) {
    m_ptTopLeft = m_ptBottomRight = CPoint(x, y);
    m_clrColor = clr;
    m_cColorRow = cRow;
    m_cColorCol = cCol;
    m_nColorWord = nColorWord;
    m_iStyle = nFill;
    m_nItemType = nKind;
    m_bSelected = 1;
    m_bDragging = 1;
    m_bCreating = 1;
    SetHandle(5);
    m_iPenWidth = 1;
    m_bAntiAlias = 0;
}

void CItemBoxShape::SerializeBox(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_clrColor << m_nColorWord
           << m_iStyle << m_cColorCol << m_cColorRow << m_iPenWidth << m_bAntiAlias;
        return;
    }
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> m_clrColor >> m_nColorWord >> m_iStyle >>
        m_cColorCol >> m_cColorRow;
    // Older records stop after the colour row, so reading further would eat the next item's bytes;
    // both fields then keep their current values.
    if (CurrentLoadContext().bNewFormat)
        ar >> m_iPenWidth >> m_bAntiAlias;
    m_iPenWidth = LoadedPenWidth(m_iPenWidth);
    ScaleLoadedCorners(&m_ptTopLeft, &m_ptBottomRight);
    m_bCreating = 0;
}

void CItemBoxShape::CopyBoxTo(CItemBoxShape& copy, int nFilledKind, int nHollowKind) const {
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_iHandle = m_iHandle;
    copy.m_bCreating = m_bCreating;
    // The kind follows the style, not the source's stored kind.
    copy.m_nItemType = m_iStyle ? nFilledKind : nHollowKind;
    copy.CalcHandles();
}
