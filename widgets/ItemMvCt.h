#pragma once
// The moving-picture item (kind 107). Its picture (a CMvCtObj of the pool) is the background on
// which a track is drawn in near-black pixels (value below 5 as a COLORREF); another picture item
// of the page (bitmap, button or animation, named in m_strRefName) moves along that track on the
// display. The item traces the track from m_ptTraceStart into m_ptTrack and keeps the movement
// parameters for the configuration text.
//
// m_ptTrack[0..pointsLen] hold the traced points; pointsLen is the index of the last one. The
// record, the drawing and the generator use the first pointsLen points.
//
// Record (after the class tag; little-endian, strings in the archive's form): top-left,
//   bottom-right (2 ints each), m_iBmpIndex (int), m_wFirst (WORD), m_strSpare, m_strID,
//   three colour triples (DWORD, BYTE, BYTE), m_iMvTime, m_iPointDist (ints), m_iMvOri,
//   m_iMvPath, iRectLen, m_iMvShowType (BYTEs), m_ptTraceStart (2 ints), m_iRefPx, m_iRefPy
//   (ints), m_bAutoRotate, m_bShowMv, m_bRunMv (BYTEs), m_strTriggerFunc, m_iRefCtrlType (BYTE),
//   m_strRefName, m_strMaskName, m_useStat (WORD), m_cPageIndex (BYTE), m_wSpare3 (WORD),
//   iRefBmpIndex (WORD), m_iAddrBytes, m_iSeqByte (ints), record version (WORD), pointsLen (int),
//   pointsLen points (2 ints each), then the CMvCtObj with its class tag (always; a null
//   reference without a pool object). A stored point count outside 0..kMaxTrackPoints is a
//   damaged record.
//
// Display commands: none in the show stream; in the page record, on the 8-colour 320 x 234 page
// only: ESC ')', block, page, x (2), y (2), width / 2, height (10 bytes).

#include <functional>
#include <memory>

#include "items/ItemBase.h"
#include "pictures/PictureOwnerItem.h"

class CMvCtObj;

class CItemMvCt : public CItemBase, public IPictureOwnerItem {
    DECLARE_SERIAL(CItemMvCt)

public:
    static constexpr int kMaxTrackPoints = 6000;

    // The colour of a page pixel as the canvas shows it (CLR_INVALID outside).
    using PixelReader = std::function<COLORREF(int x, int y)>;

    // What the archive builds before reading a record: kind 107, no track.
    CItemMvCt();
    // The moving-picture tool's item at the point from a picture file: a new pool entry,
    // "ID_MV_CT_" and the running number (saved), sized to the picture.
    CItemMvCt(CPoint pt, const CString& strPicturePath);
    ~CItemMvCt() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int HitTest(int x, int y) override;
    void DrawTracker(CDC* pDC) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SyncDrawRect() override;
    int GetCommandLengthEx(int nPicForm) override;
    void SetMenuTarget() override;

    // IPictureOwnerItem: m_wFirst switches the picture out of the display image.
    WORD GetPictureOff() const override { return m_wFirst; }

    // Traces the track from the item's page as its first canvas shows it. 1 when a track was
    // traced; 0 after a message (no moving picture item of that name, or a start pixel that is
    // not near-black).
    int TraceTrack();
    // The same on the given pixels (page coordinates).
    int TraceTrack(const PixelReader& pixelAt);
    // The point, compared as 16-bit values, is one of the 12 newest track points.
    BOOL IsRecentPoint(int x, int y) const;

    int m_iSpareFlag = 1;
    BYTE m_bAutoRotate = 0;
    BYTE m_bShowMv = 0;
    BYTE m_bRunMv = 0;
    CString m_strID;
    CString m_strSpare;
    int m_iSpare = 0;
    DWORD m_clrSpare1 = 0;
    BYTE m_cSpare1Row = 0;
    BYTE m_cSpare1Col = 0;
    DWORD m_clrSpare2 = 0x0000FF;
    BYTE m_cSpare2Row = 14;
    BYTE m_cSpare2Col = 0;
    DWORD m_clrSpare3 = 0xFFFFFF;
    BYTE m_cSpare3Row = 15;
    BYTE m_cSpare3Col = 15;
    BYTE m_iRefCtrlType = 0;  // 0 bitmap, 1 button, 2 animation
    CString m_strRefName;
    int m_iMvTime = 2;     // units of 20 ms per point
    int m_iPointDist = 2;  // pixels between moving points
    BYTE m_iMvOri = 0;     // 0..3 down, up, right, left; 4..7 the same over the whole track; 8 set
    BYTE m_iMvPath = 0;    // 0/1 straight, 2/3 curved; odd: a single run
    BYTE m_iMvShowType = 0;
    BYTE iRectLen = 0;  // straight runs found by the last tracing
    CString m_strMaskName;
    WORD m_wSpare1 = 10;
    WORD m_wSpare2 = 2;
    WORD m_wFirst = 0;
    WORD m_useStat = 0;
    WORD m_wSpare3 = 0;
    BYTE m_cSpare = 0;
    CString m_strTriggerFunc = "triger_point_func(void)";
    CPoint m_ptTraceStart;
    int m_iRefPx = 0;
    int m_iRefPy = 0;
    CPoint m_ptTrack[kMaxTrackPoints];
    int pointsLen = 0;
    int m_iBackTrack = -1;  // tracer state, not stored
    int m_iAddrBytes = 0;
    int m_iSeqByte = 1;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;

private:
    void CopyTo(CItemMvCt& copy) const;
    int FlashCommandLength();
    // Lengthens a curved track that reaches the far side of the item by its last stretch.
    void ExtendTrack(const CItemBase& moving);
    // Appends a traced point; false when the list is full.
    bool AppendPoint(CPoint pt);
};
