#pragma once
// What the page canvases tell the windows beside them, for the main window: the property
// panels load the page or the selected item, the page panel's type list follows the page, the
// page navigation bar lists the controls under a click and selects the page, and each canvas
// opens and closes its drawing-instruction window. One object for every neighbour of the
// canvas. Installed while the main window lives.

#include <QPointer>
#include <map>

#include "canvas/CanvasPeers.h"

class AllPageList;
class COrderChildFrm;
class CPanelSet;
class QMdiArea;

class CMainCanvasPeers : public ICanvasPeers {
public:
    explicit CMainCanvasPeers(CPanelSet& panels);
    ~CMainCanvasPeers() override;
    CMainCanvasPeers(const CMainCanvasPeers&) = delete;
    CMainCanvasPeers& operator=(const CMainCanvasPeers&) = delete;

    // The windows the peers reach, once the main window has made them.
    void SetPageBar(AllPageList* pBar) { m_pPageBar = pBar; }
    void SetMdiArea(QMdiArea* pArea) { m_pMdiArea = pArea; }

    // ---- Property panels ----
    void ShowPageType(int nPageType) override;
    void LoadFromItem(UINT nPanel, CZarnDoc* pDoc, int nSelIndex) override;
    void LoadFromPage(CZarnDoc* pDoc) override;

    // ---- Page navigation bar: control list and page list ----
    void ClearControlList() override;
    void AddControlListEntry(const CString& strEntry) override;
    void SelectPageInList(const CString& strFileName) override;

    // ---- Drawing-instruction window ----
    BOOL OpenInstructionWindow(CZarnView* pView) override;
    void CloseInstructionWindow(CZarnView* pView) override;
    // The open window of a canvas; null when none.
    COrderChildFrm* InstructionWindow(CZarnView* pView) const;

private:
    CPanelSet& m_panels;
    ICanvasPeers* m_pPrevious = nullptr;
    QPointer<AllPageList> m_pPageBar;
    QPointer<QMdiArea> m_pMdiArea;
    std::map<CZarnView*, QPointer<COrderChildFrm>> m_orderFrames;
};
