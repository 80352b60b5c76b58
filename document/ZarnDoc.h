#pragma once
// A screen page: its item lists with the undo ring, its display properties, its place in the
// display's page flash and the background picture of picture pages. Its Serialize is the page
// file (".pgs"); it builds the page's display commands and its page record.
//
// Page file, current format (the only one written; little-endian, archive strings):
//    1 string  device name                 14 int     page range right
//    2 int     colour count | 0x40000000   15 int     page range bottom
//    3 double  physical width (mm)         16 int     transparent background
//    4 double  physical height (mm)        17 int     page index
//    5 int     width (pixels)              18 int     dynamic data
//    6 int     height (pixels)             19 int     switch key
//    7 int     transparency << 24 |        20 string  reserved
//              video flag << 20 |          21 string  project description
//              auto range << 16            22 int     file flag (1)
//    8 int     page type                   23 BYTE    load mode
//    9 int     background colour           24 BYTE    switch effect
//   10 BYTE    background palette column   25 int     show delay (100 ms)
//   11 BYTE    background palette row      26 string  background picture name
//   12 int     page range left             27         page type 2: the background picture's
//   13 int     page range top                         record, without class name
//                                          28         the current item list (ItemArray.h)
// A colour word below 0xFFFFFF (signed) marks the old format: fields 1-6, then int show delay
// (bits 0-8) and load mode (bits 10-13), int page type (low byte) and count (the rest, signed),
// fields 9-16, and when the count is above 1 the page index and the project description; then
// the background picture and the items as above.

#include <memory>
#include <vector>

#include "document/Document.h"
#include "document/ItemArray.h"
#include "platform/core/Arrays.h"
#include "platform/core/OwnedArray.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CChildFrame;
class CDC;
class CFile;
class CMainFrame;

class CZarnDoc : public CDocument {
public:
    // The lists of the undo ring.
    static constexpr int kUndoSlots = 5;

    // Takes the device name, colour count, picture support, physical and logical size and the
    // next page number from the main frame.
    CZarnDoc();
    // Destroys the items and the background picture. Pool entries owned by this page's items
    // lose their owner; the page leaves the open-page list.
    ~CZarnDoc() override;

    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    // Drops the page from the navigation bar's list, then tells the views to close.
    void OnCloseDocument() override;

    // The frame that shows the page; not owned. A page read without a frame adapts to the
    // panel of the main frame, as a new frame would.
    void SetFrame(CChildFrame* pFrame) { m_pFrame = pFrame; }
    CChildFrame* GetFrame() const { return m_pFrame; }

    // The title trimmed, with ".pgs" unless it ends in ".pgs" or ".PGS".
    CString GetPageFileName() const;
    // The first button (kind 70) of the current list with a pool picture whose tag is below
    // 0x2000 and equal to wSeq: its list index goes to *pListIndex and its pool index is the
    // result; -1 (out value untouched) when there is none.
    short FindButtonByKeyCode(WORD wSeq, WORD* pListIndex);
    // Points every paste copy of the page's lists (the undo ring's too) at the picture of its
    // source (CZarnApp::FindSharedSource).
    void RelinkAllSharedCopies();

    // The current item list (the one shown, edited and stored).
    CItemArray& GetCurrentList() { return m_arrItems[m_iCurrIndex]; }
    const CItemArray& GetCurrentList() const { return m_arrItems[m_iCurrIndex]; }

    // ---- Undo ring and document commands ----
    // Snapshot before a change: the next list receives clones of list nSource and becomes
    // current; nothing can be redone afterwards.
    void PushUndoState(int nSource);
    void ClearItemList(int nList);
    // Colour pickers and panels: bPen FALSE sets the page background; otherwise the selected
    // item's colour (when one is selected) and the page's pen colour.
    void SetDrawColor(COLORREF clr, BYTE cCol, BYTE cRow, BOOL bPen);
    void OnEditUndo();
    void OnEditRedo();
    BOOL OnUpdateEditUndo() const { return m_nUndoCount != 0; }
    BOOL OnUpdateEditRedo() const { return m_nRedoCount != 0; }
    // With the multi-select tool every selected item goes (DeleteMultiSelection); otherwise the
    // selected one. Then the views repaint and the page is modified.
    void OnDeleteSelected();
    BOOL OnUpdateDeleteSelected() const;
    // Deletes every selected item of the current list, each with its partners, under one undo
    // snapshot. 1 when something was deleted.
    int DeleteMultiSelection();
    void OnMoveCtrlDown();
    void OnMoveCtrlUp();
    BOOL OnUpdateMoveCtrlDown() const { return HasItemSelection(); }
    BOOL OnUpdateMoveCtrlUp() const { return HasItemSelection(); }
    // Toggles CZarnApp::m_bAllSameKind; the update tells whether it is checked.
    void OnAllSameKind();
    // Shows the link settings dialog; it stores every setting itself.
    void OnCommSettings();
    BOOL OnUpdateAllSameKind() const;

    // The range the page shows (m_rcPage): a popup page keeps its own, or with its automatic
    // choice takes the box of the items wholly on the screen (marked modified when that
    // changed); any other page shows the main frame's whole panel. The page panel shows it
    // and the import writes it.
    void UpdatePageArea();

    // ---- Page import (ZarnDocImport.cpp) ----
    // Command 32823 (enabled while the page is in no project): the page joins the open project,
    // or a new one made through the new-project window. Its name is the title's page file
    // name (in a batch import without up to two leading digits); a name the project has
    // already takes "1" before its ending until it is unique (a single import asks first).
    // The page is written into the project folder and listed behind the last page; its
    // pictures take the next free flash places (or keep theirs, CZarnApp::m_bKeepImportFlashPos,
    // with the next free place moved behind them); its item groups take fresh sequence
    // numbers; then the modified pages and the project file are saved.
    void OnImportPage();

    // ---- Flash map of the page manager: 16 columns of 20 x 20 cells from (20, 20) ----
    // Paints the page's cells (red once *pOverlap is set, else green) and marks them in used.
    void DrawFlashMap(CDC* pDC, const CRect& rcMap, int used[256], int* pOverlap);
    // Outlines the page's cells with a blue hatch and a blue pen of width 2.
    void DrawFlashMapSelection(CDC* pDC, const CRect& rcMap);
    void SetPageNoFromPoint(const CRect& rcMap, int x, int y);
    // Selects the page when the click hits one of its cells, else deselects it; TRUE when that
    // changed m_bMapSelected.
    BOOL OnLButtonDownCZarnDoc(const CRect& rcMap, int x, int y);

    // ---- Page command stream (ZarnDocCommands.cpp) ----
    // The show commands: clear screen, background picture, every item with its pictures
    // inline; appended at allSizeIndex. Returns 0.
    int BuildPageCommands(CByteArray* pOut);
    int GetPageCommandsSize();
    // The page record: head, body, 0xFF padding to whole units; appended at allSizeIndex.
    // Returns 0, or -1 without writing anything when the body needs more than 255 units.
    int BuildPageData(CByteArray* pOut);
    // The same record written from nPos on (allSizeIndex untouched); returns the position after
    // it, or -1 as above.
    int BuildPageDataAt(CByteArray* pOut, int nPos);
    int GetPageDataSize();
    // Units of CZarnApp::m_iPageAlign bytes that the record's body fills; kept in
    // m_nPageBlocks.
    int MeasurePageBlocks();
    // Command "导出页面(&E)": asks for a path, then ExportBin.
    void OnExportBin();
    // Builds the project image, then writes it to strPath (".bin" added unless it ends so).
    // TRUE when written; every failure is reported.
    BOOL ExportBin(const CString& strPath);
    // The same without the completion message; *pWrittenPath (when given) gets the path
    // written, with its ".bin".
    static BOOL WriteBinFile(const CString& strPath, CString* pWrittenPath);
    // Writes bytes 0..n-1 of the array, n = allSizeIndex (the array's size when allSizeIndex
    // is below 4). Returns 1; a write error throws CFileException.
    static int WriteBytes(CFile* pFile, const CByteArray& arr);

    // Not stored; set before the first page is read since the program started, cleared by it.
    static BYTE s_bFirstPageLoad;

    CItemArray m_arrItems[kUndoSlots];
    // The background picture object (CBmpObj) of a page of type 2; never in the pool.
    COwnedArray<CObject> m_arrBgBmp;
    int m_iCurrIndex = 0;
    int m_nRedoCount = 0;
    int m_nUndoCount = 0;  // at most 4
    int m_iSelIndex = -1;
    int m_iSelKind = -1;
    COLORREF m_clrPen = 0xFFFFFF;
    COLORREF m_clrBack = 0;
    int m_nShowDelay = 10;  // 100 ms units
    int m_nPageNo = 0;      // first cell of the page in the display's page flash
    int m_nPageBlocks = 1;
    CString m_strNextPage;  // "无" when none
    BYTE m_cNextPageNo = 0xFF;
    int m_iPageType = 0;  // 0 main, 1 popup, 2 own background picture, 3 another page's picture
    BYTE m_cBgPicIndex = 0xFF;
    BYTE m_cAutoRange = 0;
    BYTE m_cVideoPage = 0;  // 1: no clear-screen command
    BYTE m_cPageSerial = 0;
    BYTE m_cTransparency = 0;
    BYTE m_cPenRow = 0;
    BYTE m_cPenCol = 0;
    BYTE m_cBackRow = 0;
    BYTE m_cBackCol = 0;  // 0x7F or more: no palette code, 24-bit colour
    CString m_strDeviceName;
    int m_nColorNum = 0;
    int m_bBmpSupport = 0;
    double m_dPhyWidth = 0.0;
    double m_dPhyHeight = 0.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bMapSelected = 0;
    int m_bInProject = 0;
    CRect m_rcPage;  // popup range, both corners inclusive
    int m_bBgTransparent = 0;
    CPoint m_ptWindowPos;
    int m_nPageIndex = 0;
    CString m_strProjDesc;
    BYTE m_cLoadMode = 0;
    BYTE m_cSwitchEffect = 0;
    CString m_strBgBmpName;
    int m_bDynamicData = 0;
    int m_iSwitchKey = -1;
    CString m_strReserved;
    int m_iPickedIndex = -1;
    BYTE m_bNewFormat = 0;
    // Set when the page was read at the panel of its frame instead of the other size its file
    // holds (its background picture dropped with it); cleared by a save. Never stored.
    BYTE m_bResizedOnRead = 0;
    // The folder whose pages the page's paste copies and their sources are linked in: the one
    // its file was read from, or the project's it was imported into; empty for a page never
    // read (CZarnApp::GetPictureFolder). Never stored.
    CString m_strPictureFolder;

private:
    // The main frame's state (a fresh one's defaults when the program has no main frame).
    static CMainFrame& MainFrame();
    BOOL HasItemSelection() const {
        return m_iSelKind != -1 && m_iSelKind != 19 && m_iSelKind != 20;
    }
    // Pen colour code by colour count; FALSE (codes untouched) for counts without one.
    BOOL SetPenCodeFromColors(bool bAllCounts);

    // The import's pictures and sequence tags (ZarnDocImport.cpp).
    void ImportPictures();

    // Page file (ZarnDocSerialize.cpp).
    void StorePage(CArchive& ar);
    void LoadPage(CArchive& ar);
    void CopyPageFields(const CZarnDoc& from);

    // Undo ring (ZarnDocUndo.cpp): every pool entry owned by an item of this page's lists is
    // given to the item of the current list that holds it, or to nobody.
    void RelinkPictureOwners();
    // A table grid stores its carrier's pool index of the last save; after a read it is pointed
    // at the pool index its carrier (the grid of the page with its link tag) has now, and its
    // cells, which the file does not keep, are laid out again. Returns the names of the grids
    // whose buttons fit no layout and that are left without cells (CGridLayout::Restore).
    std::vector<CString> RelinkTableGrids();
    // After a read (document/SharedCopies.cpp), ar the archive of the file read: the page
    // belongs to that file's folder; the keys its items were stored with are taken, its sources'
    // pictures noted, each of its paste copies shows its source's picture, and so do the copies
    // on the folder's other open pages whose source is on this page. The page stays unmodified.
    void RelinkSharedCopies(const CArchive& ar);
    // Before the page's items go with it: the pictures of its sources stay shown by their copies
    // on other pages until the page is read again.
    void KeepClosedSources();
    // The page's sources and paste copies take the keys they have in strFolder, which the page
    // joins (the page import); the page's copies show their sources there.
    void MoveSharedCopiesTo(const CString& strFolder);
    // The page's sources are noted with their pictures, its copies show their sources', and so
    // do the copies of the folder's other open pages whose source is on this page.
    void LinkSharedSources();
    void UnlinkPictureOwners();
    void SelectFromRestoredList();

    // Command stream (ZarnDocCommands.cpp).
    int GetClearScreenLength() const;
    // The page's background rectangle: a popup page that is not transparent; null otherwise.
    std::unique_ptr<CItemBase> MakePopupRectangle() const;
    void WriteClearScreen(BYTE* pBytes) const;
    bool IsDelayDue() const;
    int GetBodyLength();
    int BuildRecord(CByteArray* pOut, int nPos, bool bAtIndex);

    CChildFrame* m_pFrame = nullptr;
};
