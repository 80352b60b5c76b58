#pragma once
// What the canvas does with text items (kind 15) beyond the item interface: counting their
// glyph cells, moving the caret with the arrow keys and typing. The text items install the
// implementation. Without one, empty text items stay on the page, the arrow keys move a
// selected text item like any other item, and typed characters go nowhere.

#include "platform/core/Point.h"
#include "platform/core/WinTypes.h"

class CItemBase;

class ICanvasTextItems {
public:
    virtual ~ICanvasTextItems() = default;

    // One glyph cell as the caret moves see it.
    struct Cell {
        CPoint ptPos;         // the cell's top-left corner
        int nCellW = 0;       // its width in pixels
        UINT nZoomX = 1;      // its horizontal zoom
        int bDoubleByte = 0;  // a double-byte character (16 dots wide at zoom 1, else 8)
    };

    virtual int GetCellCount(CItemBase* pText) = 0;
    virtual Cell GetCell(CItemBase* pText, int nIndex) = 0;
    // The caret: the index of the cell before which it stands, and its position.
    virtual int GetCaretIndex(CItemBase* pText) = 0;
    virtual CPoint GetCaretPos(CItemBase* pText) = 0;
    virtual void SetCaretIndex(CItemBase* pText, int nIndex) = 0;
    virtual void SetCaretPos(CItemBase* pText, CPoint pt) = 0;
    // CItemFont::OnCharInput with the item's own colour code, zooms and font size.
    virtual void OnCharInput(CItemBase* pText, UINT nKey) = 0;
};

// The implementation in use; null removes it. Returns the previous one.
ICanvasTextItems* SetCanvasTextItems(ICanvasTextItems* pText);
ICanvasTextItems* GetCanvasTextItems();
