/*
 * Edits the character cells of an item that proves to be a CItemFont and ignores other items.
 */
#include "document/DocTextItemEdits.h"

#include "items/ItemChar.h"
#include "items/ItemFont.h"

void CDocTextItemEdits::SetSelectedCellsColor(CItemBase* pText, COLORREF clr, BYTE cCol,
                                              BYTE cRow) {
    auto* pFont = dynamic_cast<CItemFont*>(pText);
    if (pFont == nullptr)
        return;
    // Counted before any cell changes, because an empty selection means that all cells are
    // coloured.
    size_t nSelected = 0;
    for (const auto& pChar : pFont->m_arrChars)
        if (pChar && pChar->m_bSelected)
            ++nSelected;
    const bool bNone = nSelected == 0;
    for (const auto& pChar : pFont->m_arrChars) {
        if (pChar && (bNone || pChar->m_bSelected)) {
            pChar->m_clrColor = clr;
            pChar->m_cColorCol = cCol;
            pChar->m_cColorRow = cRow;
        }
    }
    // With 5 cells, 5 or 0 selected recolours the item too, 3 does not; an item without cells also
    // takes the colour.
    if (bNone || nSelected == pFont->m_arrChars.size()) {
        pFont->m_clrColor = clr;
        pFont->m_cColorCol = cCol;
        pFont->m_cColorRow = cRow;
    }
}

void CDocTextItemEdits::DeleteChar(CItemBase* pText, int n) {
    if (auto* pFont = dynamic_cast<CItemFont*>(pText))
        pFont->DeleteChar(n);
}
