#pragma once
// What a picture object asks of the widget item that owns it beyond the item base: the keep-alpha
// byte of buttons and sliders, the slider's picture role, the picture-off switch of lists, tables
// and moving pictures, the dial's own-picture rule, the list's page-index property and the video
// item's JPEG list. A widget item derives from CItemBase and from this interface and answers what
// its kind has; the defaults answer as for an item without these properties.

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CItemBase;

class IPictureOwnerItem {
public:
    virtual ~IPictureOwnerItem() = default;

    // Button: keep-alpha flag; slider: keep-alpha byte, written by every PNG conversion.
    virtual BYTE GetKeepAlpha() const { return 0; }
    virtual void SetKeepAlpha(BYTE /*byKeep*/) {}
    // Slider: 0 base picture, 1 knob, 2 pressed knob, 3 selected part of the bar.
    virtual int GetPictureRole() const { return 0; }
    // List, table, moving picture: non-zero leaves the picture out of the display image.
    virtual WORD GetPictureOff() const { return 0; }
    // Dial: false when the dial's own-picture flag is set and its picture is not a PNG.
    virtual bool HasAlphaPicture() const { return true; }
    // List: its 32-bit page-index property.
    virtual void SetPageIndexProperty(int /*nPageIndex*/) {}
    // Video: the names, each followed by ";", the folder that holds "<name>.jpg", and the three
    // properties whose low bytes go into the video header.
    virtual CString GetJpegList() const { return CString(); }
    virtual CString GetJpegFolder() const { return CString(); }
    virtual DWORD GetVideoHeaderProperty(int /*nIndex*/) const { return 0; }
};

// The item's answers, or the defaults' when it has none (or is null).
const IPictureOwnerItem& OwnerItemProps(CItemBase* pItem);
IPictureOwnerItem* OwnerItemPropsForWrite(CItemBase* pItem);
