#pragma once
// The picture items whose rectangle the user sizes with the tracker handles (list and table):
// their picture is the background stretched over the rectangle. Handles 1 to 8 move their
// corner or side, handle 9 moves the whole item within the screen; a drag that starts inside
// the rectangle, off the handles, moves nothing.

#include "widgets/FlashPictureItem.h"

class CResizablePictureItem : public CFlashPictureItem {
public:
    // A handle square 1..9 under the point sets m_iHandle to it; inside m_rcDraw 0; else -1.
    int HitTest(int x, int y) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    // Outside a selected item: deselect; on a handle or inside an unselected item: select.
    // Both return 1 and start a drag only in the second case.
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void SyncDrawRect() override;

    // Background choices of both kinds.
    static constexpr WORD kBgPartPicture = 0;  // "局部位图": the item's own picture
    static constexpr WORD kBgFullScreen = 1;   // "全屏位图": ANDed over the page
    static constexpr WORD kBgSolidColour = 2;  // "选取纯色"

protected:
    // Called when a click newly selects the item.
    virtual void OnSelectedByClick() {}
    // Draws the background picture: a PNG at the rectangle's corner at the picture's size
    // whatever the choice; a BMP stretched over m_rcDraw, copied for the part-picture choice,
    // ANDed for the full-screen one, not at all for others. An object that lost its owner
    // pointer is taken back first. False when there is no usable object or a BMP object
    // without its bitmap (nothing more is to be drawn then).
    bool DrawBackground(CDC* pDC, WORD wChoice);
    // Destructor rule: unless the pool is being freed, the pool object that names this item
    // as its own names nobody any more (the entry stays).
    void ReleaseOwnPicture();
};
