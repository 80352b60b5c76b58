#pragma once
// The video item (kind 205): a window in which the display plays a list of JPEG pictures, one
// after the other, in one of three modes (0 cyclic, 1 sequential, 2 independent), switching
// after videoDelays × 20 ms. Its CVideoObj keeps the first picture, which the canvas shows, and
// writes the whole list as the video data block when the page is built with its pictures
// inline. The list itself is the item's: titles, each followed by ';', of "<title>.jpg" files
// in m_strPicDir (found in any letter case).
//
// Record (after the class tag; little-endian, strings in the archive's form; one layout for old
// and current pages): top-left (2 ints), bottom-right (2 ints), m_SeqTag (WORD),
//   m_iPageBgIndex, m_bShow (ints), m_strName, iShowStyle, m_iFirstContent, m_iListSel,
//   videoDelays, bRunStart, picsCnt (ints), m_strPicDir, m_strPicList, m_clrSpare1 (DWORD),
//   m_cSpareA, m_cSpareB (BYTEs), m_clrSpare2 (DWORD), m_cSpareC, m_cSpareD (BYTEs),
//   m_strToPage, m_strClickFunc, m_cPageIndex (BYTE), m_strSpare1, m_strSwitchFunc,
//   m_cKeyTrigger (BYTE), m_iBmpIndex (int), iRefBmpIndex (WORD), m_iAddrBytes, m_iSeqByte,
//   m_iSpare1 (ints), m_strSpare2, m_iResource (int), record version (WORD);
//   then the CVideoObj (class tag and record; a null reference for an owner without a pool
//   object) when iRefBmpIndex, as a signed 16-bit value, is below 0x2FFF.
//
// Display commands: the inline picture command (PictureItem.h) followed by the video data block
// in the show stream; in the page record, while shown: ESC 'p' and the video's number
// m_iCmdIndex (2, low byte first), or on the 8-colour 320 x 234 page ESC 'p', block, page,
// x (2), y (2), width / 2, height.

#include <memory>

#include "pictures/PictureOwnerItem.h"
#include "widgets/FlashPictureItem.h"

class CVideoObj;

class CItemVideo : public CFlashPictureItem, public IPictureOwnerItem {
    DECLARE_SERIAL(CItemVideo)

public:
    // What the archive builds before reading a record: kind 205, not selected, not dragging.
    CItemVideo();
    // The video tool's item at (x, y) from a JPEG file: a new pool object holding the first
    // picture (any other file gives an empty object and a video of no size), the active page's
    // index, "ID_VIDEO_" and the running number (saved at once), and event names from the
    // picture's title.
    CItemVideo(int x, int y, const CString& strPicturePath);
    ~CItemVideo() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int HitTest(int x, int y) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    // The first picture stretched over the item, whatever the shown flag and the preview say.
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    void SyncDrawRect() override;
    void SetMenuTarget() override;

    // A copy for the Paste command that shares this item's picture (iRefBmpIndex 0x2FFF), named
    // "ID_VIDEO_" and the running number (the settings are not saved here).
    std::unique_ptr<CItemVideo> MakePasteCopy();

    // IPictureOwnerItem: the list, its folder and the header's three properties (the display
    // mode, the switch delay and the run-at-start flag).
    CString GetJpegList() const override { return m_strPicList; }
    CString GetJpegFolder() const override { return m_strPicDir; }
    DWORD GetVideoHeaderProperty(int nIndex) const override;

    CString m_strPicList;  // titles, each followed by ';'
    CString m_strPicDir;   // the folder of the listed files
    int picsCnt = 0;
    int iShowStyle = 0;    // 0 cyclic, 1 sequential, 2 independent
    int videoDelays = 50;  // units of 20 ms
    int m_iFirstContent = 0;
    int m_iListSel = 0;
    int bRunStart = 1;
    CString m_strClickFunc;
    CString m_strSwitchFunc;
    CString m_strToPage;
    WORD m_wToPageSel = 0;  // the jump page's row in the panel (not stored)
    BYTE m_cKeyTrigger = 0;
    int m_iAddrBytes = 0;
    int m_iSeqByte = 0;
    int m_iResource = 0;  // 0 internal flash, 1 SD card
    int m_iSpare1 = 0;
    DWORD m_clrSpare1 = 0;
    DWORD m_clrSpare2 = 0;
    BYTE m_cSpareA = 0;
    BYTE m_cSpareB = 0;
    BYTE m_cSpareC = 0;
    BYTE m_cSpareD = 0;
    CString m_strSpare1 = "NONE";
    CString m_strSpare2;

private:
    void CopyTo(CItemVideo& copy) const;
    // The flash form into w (nothing without a usable object or while hidden).
    void WriteFlashPictureCmd(CCommandWriter& w) override;
    int GetFlashPictureCmdLength() override;
};
