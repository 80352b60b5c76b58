#pragma once
// What the page canvases tell the windows beside them, for the main window: the property
// panels load the page or the selected item, the page panel's type list follows the page.
// One object for every neighbour of the canvas; the page navigation bar's lists belong here
// too (below) when that bar is built. Installed while the main window lives.

#include "canvas/CanvasPeers.h"

class CPanelSet;

class CMainCanvasPeers : public ICanvasPeers {
public:
    explicit CMainCanvasPeers(CPanelSet& panels);
    ~CMainCanvasPeers() override;
    CMainCanvasPeers(const CMainCanvasPeers&) = delete;
    CMainCanvasPeers& operator=(const CMainCanvasPeers&) = delete;

    // ---- Property panels ----
    void ShowPageType(int nPageType) override;
    void LoadFromItem(UINT nPanel, CZarnDoc* pDoc, int nSelIndex) override;
    void LoadFromPage(CZarnDoc* pDoc) override;

    // ---- Page navigation bar: control list and page list ----
    // (ClearControlList, AddControlListEntry, SelectPageInList come with the bar.)

    // ---- Drawing-instruction window ----
    // (OpenInstructionWindow, CloseInstructionWindow come with the window.)

private:
    CPanelSet& m_panels;
    ICanvasPeers* m_pPrevious = nullptr;
};
