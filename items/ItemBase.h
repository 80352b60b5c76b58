#pragma once
// The base of every canvas item: the fields all items share, the selection tracker with its
// nine handles, hit testing, handle dragging, and the virtual interface through which the
// canvas, the page document, the panels and the generator use an item.
//
// Display commands: BuildCommand writes the item's plain commands (ESC, command byte,
// parameters; 16-bit values low byte first) into the byte image at allSizeIndex, and
// GetCommandLength is exactly the number of bytes it writes.
//
// Stored records: every item class is stored under its class name with schema 1; the base
// itself contributes nothing to a record.

#include <memory>
#include <utility>

#include "platform/core/Archive.h"
#include "platform/core/Arrays.h"
#include "platform/core/Object.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/TreeCtrl.h"
#include "platform/core/WinTypes.h"

class CCommandWriter;
class CDC;
class CZarnDoc;

// The canvas window as an item sees it: it can change the cursor shown over the canvas.
class ICursorHost {
public:
    virtual ~ICursorHost() = default;
    // Makes the cursor stay while the mouse is over the canvas (one of the ids in cursor::).
    virtual void SetClassCursor(int nCursorId) = 0;
};

class CItemBase : public CObject {
    DECLARE_SERIAL(CItemBase)

public:
    CItemBase();
    ~CItemBase() override;

    void Serialize(CArchive& ar) override;

    // The virtual interface, in its order.
    virtual std::unique_ptr<CItemBase> Clone();
    virtual int CalcHandles();
    // -1 outside, 0 inside, 1..9 a handle; stored in m_iHandle.
    virtual int HitTest(int x, int y);
    virtual void DrawTracker(CDC* pDC);
    virtual void SetBounds(int x1, int y1, int x2, int y2);
    // (x0, y0) the previous mouse point, (x1, y1) the current one.
    virtual int MoveHandleTo(int x0, int y0, int x1, int y1);
    // Non-zero when the selection changed; the canvas reads m_iHandle to see whether it hit.
    virtual int OnLButtonDown(int x, int y);
    // -1: delete the item (created without extent); 0: done; 1: the item expects more clicks.
    virtual int OnLButtonUp(int x, int y);
    // 1 when the item changed and the canvas must repaint.
    virtual int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1);
    virtual void Draw(CDC* pDC, CZarnDoc* pDoc);
    virtual void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent);
    virtual CString GetCaption();
    // The same bytes as BuildCommand, written from nPos on (allSizeIndex is left alone).
    // Returns (byte count, position after). The base writes what WriteCommand writes.
    virtual std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos);
    // nPicForm: 0 pictures inline (show stream), 1 pictures by flash number (page record).
    // The base writes what WriteCommand writes, at allSizeIndex.
    virtual int BuildCommand(int nPicForm, CByteArray* pOut);
    virtual int OnRButtonDown(UINT nFlags, int x, int y);
    virtual int GetCommandLength();
    virtual void SyncDrawRect();
    virtual int GetCommandLengthEx(int nPicForm);
    virtual void SetMenuTarget();
    // Whether the download images carry the item's own picture object. Items whose picture can
    // be replaced by a background of their own (a dial without an alpha picture, a table or a
    // list with a chosen background) answer no then.
    virtual BOOL IsPictureDownloaded() { return TRUE; }

    CItemBase* SetHandle(int nHandle);
    // True once the item has taken itself off its page (a polyline or polygon whose point
    // entry ended with too few points): whoever holds it removes it from the page's list,
    // destroys it and clears the page's selection.
    bool NeedsRemoval() const { return m_bNeedsRemoval; }
    // Moves both corners by the (16-bit signed) mouse delta; undone when the item would leave
    // the project screen.
    void MoveWithinScreen(int x0, int y0, int x1, int y1);

    int m_nItemType = 0;
    CPoint m_ptTopLeft;
    CPoint m_ptBottomRight;
    COLORREF m_clrColor = 0;
    DWORD m_nColorWord = 0;
    BYTE m_cColorCol = 0;
    BYTE m_cColorRow = 0;
    int m_bSelected = 0;
    int m_bDragging = 0;
    int m_bCreating = 0;
    int m_bTextEdit = 0;
    int m_iHandle = -1;
    int m_iPenWidth = 1;
    CRect m_rcHandles[10];  // [0] tracker outline, [1]..[9] handle squares
    int m_iStyle = 0;       // fill flag in the bits other than 0x8000; 0x8000 24-bit colour form
    CZarnDoc* m_pDoc = nullptr;
    int m_iBmpIndex = -1;
    WORD iRefBmpIndex = 0;
    // A paste copy's link to its source (the item whose picture it shows): the key the source is
    // stored under (its iRefBmpIndex), which the copy's record stores in its pool index field;
    // -1 when it names none. m_iBmpIndex is the pool entry of the source's picture.
    int m_iSharedKey = -1;
    CRect m_rcDraw;
    BYTE m_cPageTableIndex = 0;
    int m_iCmdIndex = 0;
    CString m_strName;
    WORD m_SeqTag = 0;
    int m_iPageBgIndex = 0;
    CString m_strPageName;
    BYTE m_cPageIndex = 0;
    int m_bShow = 0;
    int m_bCtrl = 0;
    int m_bTouch = 0;
    WORD m_wRecordVersion = 0;
    int m_bAntiAlias = 0;
    int m_iClickDelay = 0;

protected:
    // The cursor over tracker handle h: the resize arrows for handles 1 to 8, `other` for the
    // rest (each class decides what its inside and its own handles show).
    static int TrackerCursor(int h, int other);

    // Copies what every item shares; Clone implementations start from it.
    void CopyBaseTo(CItemBase& copy) const;
    // The item's display command bytes, for BuildCommand and BuildCommandVector alike. The
    // base writes nothing.
    virtual void WriteCommand(int nPicForm, CCommandWriter& w);
    void RequestRemoval() { m_bNeedsRemoval = true; }

private:
    bool m_bNeedsRemoval = false;
};

// Every stored item class must be named here so that static linking keeps its registration;
// call once before reading a page file.
void RegisterItemClasses();
