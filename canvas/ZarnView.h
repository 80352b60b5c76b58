#pragma once
// The page canvas: the view of one page document. It paints the page (background, items, the
// trackers of the selected items) into the window image, holds the page's editing state
// (current tool, creation mode, drag points, the last mouse position, copies of the page
// colours), turns mouse and key events into edits of the page, and chooses the property panel
// that shows the selection.
//
// This class is the canvas without a window: tests drive it with the same handler calls the
// window makes (OnLButtonDown(nFlags, point) ...). The designer's widget (CZarnViewWnd) derives
// from it, overrides the window hooks and translates its Qt events.
//
// The selected item is the page's m_iSelIndex into its current list; every handler looks the
// item up again, so that no item pointer outlives an operation (the undo ring replaces the
// current list's items with copies).
//
// Coordinates are client pixels, which are page pixels: the canvas has no zoom and no offset.

#include <QImage>
#include <memory>
#include <string_view>

#include "app/CmdTarget.h"
#include "document/Document.h"
#include "items/ItemBase.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/Size.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CDC;
class CItemFont;
class CZarnDoc;

class CZarnView : public CCmdTarget, public IDocumentView, public ICursorHost {
public:
    // Construction values of the members below; clears CZarnApp::m_bRubberBand.
    CZarnView();
    ~CZarnView() override;
    CZarnView(const CZarnView&) = delete;
    CZarnView& operator=(const CZarnView&) = delete;

    // The page shown (not owned); the view registers with it as one of its views.
    void SetDocument(CZarnDoc* pDoc);
    CZarnDoc* GetDocument() const { return m_pDocument; }

    // ---- Painting ----
    // Paints the page into pDC through an off-screen bitmap: background, items in list order
    // (the item picked in the navigation bar last), trackers. The bitmap covers the part of the
    // client area that pDC's surface holds (pDC's window origin places it), all of the client
    // area for a context without a surface.
    virtual void OnDraw(CDC* pDC);
    // Paints into the window image, the image the window shows: the whole client area when it
    // is of an ordinary size, else only the part the window shows, so that the memory painting
    // takes follows the window and not the size a page declares.
    void PaintWindow();
    const QImage& GetWindowImage() const { return m_imgWindow; }
    // The client point at the window image's top-left pixel.
    CPoint GetWindowOrigin() const { return m_ptWindowOrg; }
    // Paints the part rc of the client area (client pixels) into a new image of rc's size. When
    // no image of that size can be had, the user is told the page's name and size, and nothing
    // else happens (false).
    bool PaintArea(const CRect& rc, QImage* pImage);

    // ---- Mouse and keys (client pixels; key-state flags MK_..., key codes VK_..., ViewKeys.h)
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A character code (GBK bytes one at a time) for the selected text item.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Typed text (UTF-8: the characters of a key press, or what an input method commits) for
    // the selected text item. Its GBK bytes take the way of the key codes, so that a Chinese
    // character becomes one double-byte cell. A text that GBK cannot hold is refused with a
    // message and nothing of it is inserted.
    void OnInputText(std::string_view utf8);
    // The selected text item while it takes typed characters (it has a caret); null otherwise.
    CItemFont* GetTextInputTarget() const;
    // Every key press before OnKeyDown: Ctrl+C copies the selected item, Ctrl+V pastes (the
    // copy and paste commands, 32858 and 32859, through the main frame's routing). The key is
    // not consumed.
    void PreTranslateKeyDown(UINT nChar, BOOL bCtrlDown);
    // The canvas got the keyboard focus: the page panel shows the page's type and the
    // navigation bar's page list selects the page.
    void OnSetFocus();
    // The window goes: an open drawing-instruction window goes with it.
    void OnDestroy();

    // ---- Editing operations ----
    // Creates the item of the current tool at the click point, inserts it and selects it.
    void CreateItemAtPoint(int x, int y);
    // Selects the topmost item under the point (the one picked in the navigation bar wins)
    // and lists every item hit in the navigation bar's control list, top first.
    void ChooseItemsAtPoint(int x, int y);
    // Removes the text items that have no glyph cells.
    void CheckItem();
    // Arrow keys with the multi-select tool: every selected item moves by ±1 (6 with Shift).
    void MoveSelectedItems(BOOL bVertical, int nStep);
    // Delete with the multi-select tool: every selected item goes, under one undo step.
    void DeleteSelectedItems();
    // Moves the first text item whose centre and the first fill item whose seed point lie
    // strictly inside the rectangle (16-bit) by (dx, dy).
    static void MoveInnerItems(CZarnDoc* pDoc, short left, short top, short right, short bottom,
                               int dx, int dy);
    // Shows the panel of an item kind (-2: the page panel) and loads it; none while the
    // property display is off.
    void ShowPropertyBar(int nKind, int nSelIndex);
    // After a gesture (placing, undo, delete, a click, a command): the panel shown is the one
    // of the item that its edits reach, the page's selected item, or the page panel when no
    // item is selected. A selection that names no item (an undo step took it away) is dropped.
    // The panel shown for the right item is left as it is; the window reloads its values.
    void FollowSelection();
    // The move-window tool; nPhase 0 button down, 1 move, 2 button up. Returns 1.
    virtual int MovePageWindow(int x, int y, CDC* pDC, int nPhase);

    // ---- Item clipboard, single-item files, picture replacement (ZarnViewClipboard.cpp) ----
    // They act on the menu target (CZarnApp::m_iMenuItemKind and its kind's pointer) through
    // the kinds' rows in PasteTable.h, CtrlFileTable.h and ReplaceTable.h.
    // Copy: a text in editing puts its text on the clipboard; otherwise Paste is armed (it
    // copies the menu target as it is when pasting). The paste names start again.
    void OnMenuCopy();
    // Paste: a text in editing takes the clipboard's text; otherwise, after a Copy, a copy of
    // the menu target goes at the last mouse point, at the end of the list, selected, under an
    // undo step.
    void OnMenuPaste();
    // Export: the menu target (or, with the multi-select tool, the selected buttons) into a
    // ".ctrl" file the user names.
    void OnExportCtrl();
    // Import: the items of a ".ctrl" file the user chooses, the first at the last mouse point,
    // under an undo step. A damaged file, or one whose first item would lie outside the
    // coordinates a page stores once placed there, changes nothing (no undo step either) and
    // is reported.
    void OnImportCtrl();
    // Reads the items of a ".ctrl" file of kind nKind into the page's current list (one item,
    // or a group of at most nMaxCount up to the archive's end), numbered from nFirst. Each
    // picture takes the next free flash place; the first item moves by (dx, dy), or to the
    // last mouse point when dx is 4095; a group gets a fresh sequence number. Returns the
    // items made; a malformed record or a picture item without its own picture throws
    // CArchiveException, a first item that would be placed outside -32768..65535 throws
    // std::runtime_error (the items made so far stay in the list).
    int CreateCtrlFromArchive(CArchive& ar, CZarnDoc* pDoc, int nKind, int nFirst, int nMaxCount,
                              int dx, int dy);
    // Replace: a new picture from a file for the menu target of the kind m_nHitKind, in the
    // target's pool entry; the item takes the picture's size. An item without a pool entry,
    // a picture that cannot be read or a cancelled dialog change nothing.
    void OnReplacePicture();
    // Whether the export command has something to write for the menu target.
    static bool CanExportMenuTarget();

    // ---- Commands: the tools, the property display, the instruction window, saving ----
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
    void OnFileSave();
    void OnInstructionSet();
    void OnTogglePropertyBar();
    // The class library's print commands (57607 print, 57609 print preview): the window asks
    // for the printer and prints what CopyPageImage gives. Without a window they do nothing.
    virtual void OnFilePrint() {}
    virtual void OnFilePrintPreview() {}
    // The page as drawn, which is what a print puts on paper: the client area painted whole
    // (PaintArea), the page's part of it. False when there is nothing to copy.
    bool CopyPageImage(QImage* pImage);

    // ---- IDocumentView ----
    void OnUpdate(CDocument* pDoc, long lHint) override;
    void OnDocumentClosing(CDocument* pDoc) override;
    // The whole client area painted afresh (PaintArea).
    bool CopyClientImage(QImage* pImage) override;

    // ---- ICursorHost: the cursor shown while the mouse is over the canvas ----
    void SetClassCursor(int nCursorId) override;
    int GetClassCursor() const { return m_nClassCursor; }

    // ---- Window hooks (the widget overrides them) ----
    // The client area. Without a window, the page's size.
    virtual CSize GetClientSize() const;
    // The part of the client area the window shows (client pixels). Without a window, all of
    // it.
    virtual CRect GetVisibleRect() const;
    // The canvas repaints at the next opportunity.
    virtual void Invalidate();
    // The canvas repaints now (an item asked for it during a drag).
    virtual void RepaintNow();
    // Places the page's frame window (move-window tool).
    virtual void MoveFrameWindow(CPoint /*ptPos*/, CSize /*size*/) {}
    // The canvas takes the keyboard focus (after a pick in the navigation bar).
    virtual void TakeFocus() {}
    // Repaints asked for so far (tests).
    int GetInvalidateCount() const { return m_nInvalidated; }

    // The Tab position, shared by every canvas.
    static int s_iTabIndex;
    // The program's cursor of the move-window tool.
    static constexpr int kMoveWindowCursor = 210;

    // Members in their declaration order.
    int m_bLBDown = 0;
    int m_bCreateMode = 1;
    int m_bDragStarted = 0;
    int m_nTooType = 19;
    int m_nHitKind = 200;
    COLORREF m_clrPagePen = 255;
    COLORREF m_clrPageBack = 0;
    BYTE m_cPenCol = 0;
    BYTE m_cPenRow = 0;
    BYTE m_cBackCol = 0;
    BYTE m_cBackRow = 0;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    CPoint m_ptDrag;
    int m_nLinePenWidth = 1;
    // The drawing-instruction window lives with the navigation part (CanvasPeers.h); only its
    // state is kept here: 0 closed, 1 open, 2 closed from its own side.
    int m_nOrderState = 0;
    int m_bShowPropertyBar = 1;
    int m_bArrowMove = 0;
    BYTE m_bMovingWindow = 0;
    CPoint m_ptLastMouse;

protected:
    // The page's logical size as its frame holds it (the page's own size without a frame).
    CSize GetPageSize() const;

private:
    // The page's selected item, looked up again; null when none.
    CItemBase* GetSelectedItem() const;
    // Takes the item at nIndex off the page and destroys it; the selection is cleared.
    void RemoveItemAt(int nIndex);
    // The canvas's copies of the page colours.
    void CopyPageColours();
    // What PaintWindow paints (client pixels).
    CRect GetWindowArea() const;
    // Paints the background; false when nothing can be painted this time.
    bool DrawBackground(CDC* pDC, const CRect& rcClient);
    void DrawItems(CDC* pDC);
    void DrawTrackers(CDC* pDC);
    void UpdateStatusLine(UINT nFlags, CPoint point);
    // The tool commands.
    bool OnToolCommand(UINT nID);
    bool OnUpdateToolCommand(CCmdUI* pCmdUI);
    // Creation helpers.
    std::unique_ptr<CItemBase> CreatePictureItem(int x, int y);
    // Keys.
    void OnArrowKey(UINT nChar);
    // Moves the caret of the selected text item; true when the key moved only the caret (a
    // text in editing).
    bool MoveTextCaret(CItemBase* pItem, UINT nChar);
    // The panel of the selected kind reloads the item (after an arrow move).
    void ReloadPropertyBar();
    // Moves an item with everything that places it (points, centre, seed) by (dx, dy).
    static void OffsetItem(CItemBase* pItem, int dx, int dy);

    // An edit box (80), marquee (156) or camera (158) created by a click, whose size the next
    // left-button-up checks: the creation point and whether the check is pending.
    struct PendingCreation {
        int nKind;
        CPoint pt;
        BYTE bPending;
    };
    static PendingCreation s_pending[3];
    static PendingCreation* FindPending(int nKind);
    static void ClearPending();
    // The start point of a move-window drag.
    static CPoint s_ptMoveStart;

    CZarnDoc* m_pDocument = nullptr;
    QImage m_imgWindow;
    CPoint m_ptWindowOrg;
    int m_nClassCursor = 0;
    int m_nInvalidated = 0;
};
