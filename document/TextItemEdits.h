#pragma once
// What the page document does to a text item's character cells: the colour of the selected
// cells and the Delete key in place editing. The text items install the implementation; until
// then a text item's colour is set as for any item and the Delete key in place does nothing.

#include "platform/core/WinTypes.h"

class CItemBase;

class ITextItemEdits {
public:
    virtual ~ITextItemEdits() = default;
    // The selected cells take the colour; all cells and the item too when none is selected;
    // the item as well when all are selected.
    virtual void SetSelectedCellsColor(CItemBase* pText, COLORREF clr, BYTE cCol, BYTE cRow) = 0;
    // CItemFont::DeleteChar: n 0 is the Delete key (the selected characters, else the one at
    // the caret).
    virtual void DeleteChar(CItemBase* pText, int n) = 0;
};

// The implementation in use; null removes it.
void SetTextItemEdits(ITextItemEdits* pEdits);
ITextItemEdits* GetTextItemEdits();
