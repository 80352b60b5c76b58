#pragma once
// The windows beside a page canvas that follow what happens on it: the navigation bar's
// control list and page list, the page panel's type combo, the contents of the property panels
// and the drawing-instruction window. The main window installs the implementation once those
// windows exist; until then (and in tests that install nothing) the canvas's calls reach
// nothing. Showing and hiding the panels goes through the main frame (CMainFrame).

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;
class CZarnView;

class ICanvasPeers {
public:
    virtual ~ICanvasPeers() = default;

    // The navigation bar's control list, emptied before a select click lists what it hit.
    virtual void ClearControlList() {}
    // One entry of it: the item's name, a comma and its list index ("ID_BMP_3,4"), GBK.
    virtual void AddControlListEntry(const CString& /*strEntry*/) {}
    // The navigation bar's page list selects the entry equal to the page's file name.
    virtual void SelectPageInList(const CString& /*strFileName*/) {}
    // The page panel's page-type combo shows the page's type.
    virtual void ShowPageType(int /*nPageType*/) {}

    // The property panel nPanel (its template number) loads the page's item at nSelIndex; the
    // panel looks the item up itself, now and on every later edit.
    virtual void LoadFromItem(UINT /*nPanel*/, CZarnDoc* /*pDoc*/, int /*nSelIndex*/) {}
    // The page panel loads the page.
    virtual void LoadFromPage(CZarnDoc* /*pDoc*/) {}

    // The drawing-instruction window of a canvas, opened visible; FALSE when none was made.
    virtual BOOL OpenInstructionWindow(CZarnView* /*pView*/) { return FALSE; }
    virtual void CloseInstructionWindow(CZarnView* /*pView*/) {}
};

// Installs the implementation (null: none) and returns the previous one.
ICanvasPeers* SetCanvasPeers(ICanvasPeers* pPeers);
// The implementation in use, or one that does nothing.
ICanvasPeers& GetCanvasPeers();
