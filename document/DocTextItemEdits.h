#pragma once
// The page document's edits of a text item's character cells, done by the text item.

#include "document/TextItemEdits.h"

class CDocTextItemEdits : public ITextItemEdits {
public:
    // Selected cells take the colour; with all cells selected the item too; with none selected
    // every cell and the item. Items that are not text items are left alone.
    void SetSelectedCellsColor(CItemBase* pText, COLORREF clr, BYTE cCol, BYTE cRow) override;
    void DeleteChar(CItemBase* pText, int n) override;
};
