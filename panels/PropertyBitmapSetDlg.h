#pragma once
// The bitmap panel (template 218): the bitmap's position, name and flags, the flags of its
// picture object (transparency, fully transparent pixels, covering the background), its
// address, the page it belongs to on a popup page, and the picture it shows: its own, or that of
// another bitmap, which it then shares.

#include "panels/PanelModel.h"

class CItemBmp;
class CZarnDoc;

class CPropertyBitmapSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 218;
    static constexpr UINT IDC_LEFT = 10100, IDC_TOP = 10151, IDC_RIGHT = 10161, IDC_BOTTOM = 10171,
                          IDC_NAME = 1454, IDC_SHOW = 1455, IDC_PAGE = 10282, IDC_CTRL = 1504,
                          IDC_ALPHA = 1193, IDC_SKIP_CLEAR = 1745, IDC_COVER = 1194,
                          IDC_NOTE = 1549, IDC_PICTURE = 1532, IDC_LANG_SWITCH = 1551,
                          IDC_ADDR = 1800, IDC_ADDR_BYTES = 1670, IDC_ADDR_BIT = 1671,
                          IDC_TOUCH = 1505, IDC_TOUCH_NOTE = 0xFFFF;
    // The record keeps 7 bits of the address and 12 of the offset.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxAddrBytes = 0xFFF;

    CPropertyBitmapSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadPageList(CZarnDoc* pDoc, CItemBmp& bmp);
    void LoadPictureList(const CItemBmp& bmp);
    void OnPicture(CZarnDoc* pDoc, CItemBmp& bmp);
    void OnPage(CZarnDoc* pDoc, CItemBmp& bmp);
    // The object flags; false when nId is none of them.
    bool WriteObjectFlag(CZarnDoc* pDoc, CItemBmp& bmp, UINT nId);
};
