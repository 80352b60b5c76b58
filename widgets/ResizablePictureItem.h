#pragma once
// The picture items whose picture is a background that the user sizes with the tracker handles
// (list and table). Handles 1 to 8 move their corner or side, handle 9 moves the whole item
// within the screen; a drag that starts inside the rectangle, off the handles, moves nothing.
//
// The background is the item's own picture, the page's full-screen picture or a solid colour.
// Only the first is sent: its flash command is ESC, the class's command byte and the picture
// number m_iCmdIndex (2); the others send nothing, and the own picture is left out of the
// display image. On the 8-colour 320 x 234 page the command is ESC ')' with block, page,
// position and size whatever the background.

#include "pictures/PictureOwnerItem.h"
#include "widgets/FlashPictureItem.h"

class CResizablePictureItem : public CFlashPictureItem, public IPictureOwnerItem {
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
    // "替换" enabled, "导出" grayed, for the item as the menu target.
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    BOOL IsPictureDownloaded() override { return GetBackgroundChoice() == kBgPartPicture; }

    // IPictureOwnerItem: any background but the item's own picture leaves it out of the image.
    WORD GetPictureOff() const override { return GetBackgroundChoice(); }

    // Background choices of both kinds.
    static constexpr WORD kBgPartPicture = 0;  // "局部位图": the item's own picture
    static constexpr WORD kBgFullScreen = 1;   // "全屏位图": ANDed over the page
    static constexpr WORD kBgSolidColour = 2;  // "选取纯色"

protected:
    // The background choice (kBg...) and the flash command byte of the class.
    virtual WORD GetBackgroundChoice() const = 0;
    virtual BYTE GetFlashCommandByte() const = 0;
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
    // Called when a click newly selects the item.
    virtual void OnSelectedByClick() {}
    // Draws the background picture: a PNG at the rectangle's corner at the picture's size
    // whatever the choice; a BMP stretched over m_rcDraw, copied for the part-picture choice,
    // ANDed for the full-screen one, not at all for others. An object that lost its owner
    // pointer is taken back first. False when there is no usable object or a BMP object
    // without its bitmap (nothing more is to be drawn then).
    bool DrawBackground(CDC* pDC, WORD wChoice);
};
