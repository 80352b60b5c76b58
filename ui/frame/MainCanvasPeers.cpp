/*
 * Forwards what the canvases report to the property panels and the page bar, and keeps the
 * instruction window of each canvas in a map keyed by its view. The page bar and the MDI area are
 * set later and may go earlier than this object, so calls that need a missing one do nothing.
 */
#include "ui/frame/MainCanvasPeers.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "canvas/ZarnView.h"
#include "panels/PagePropertySetDlg.h"
#include "panels/PanelSet.h"
#include "ui/frame/AllPageList.h"
#include "ui/frame/OrderChildFrm.h"

// Installs itself and keeps the peers it replaces; the destructor puts those back, so nested
// objects must go in reverse order.
CMainCanvasPeers::CMainCanvasPeers(CPanelSet& panels) : m_panels(panels) {
    m_pPrevious = SetCanvasPeers(this);
}

CMainCanvasPeers::~CMainCanvasPeers() {
    SetCanvasPeers(m_pPrevious);
}

void CMainCanvasPeers::ShowPageType(int nPageType) {
    m_panels.PagePanel().ShowPageType(nPageType);
}

// The panels look the page and its selected item up themselves: the active page's selection.
void CMainCanvasPeers::LoadFromItem(UINT nPanel, CZarnDoc*, int) {
    m_panels.LoadFromItem(nPanel);
}

void CMainCanvasPeers::LoadFromPage(CZarnDoc*) {
    m_panels.PagePanel().LoadFromPage();
}

void CMainCanvasPeers::ClearControlList() {
    // The rows come from the canvas clicked, which is the active one by now.
    QMdiSubWindow* pActive = m_pMdiArea ? m_pMdiArea->currentSubWindow() : nullptr;
    if (m_pPageBar)
        m_pPageBar->ClearControlList(pActive ? pActive->widget() : nullptr);
}

void CMainCanvasPeers::AddControlListEntry(const CString& strEntry) {
    if (m_pPageBar)
        m_pPageBar->AddControlListEntry(strEntry);
}

void CMainCanvasPeers::SelectPageInList(const CString& strFileName) {
    if (m_pPageBar)
        m_pPageBar->SelectPageInList(strFileName);
}

// Also null when the window was destroyed by other means: the map entry stays, but its QPointer
// has become null.
COrderChildFrm* CMainCanvasPeers::InstructionWindow(CZarnView* pView) const {
    auto it = m_orderFrames.find(pView);
    return it == m_orderFrames.end() ? nullptr : it->second.data();
}

BOOL CMainCanvasPeers::OpenInstructionWindow(CZarnView* pView) {
    if (!m_pMdiArea || pView == nullptr || pView->GetDocument() == nullptr)
        return FALSE;
    // One window per canvas.
    CloseInstructionWindow(pView);
    auto* pFrame = new COrderChildFrm(pView);
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->show();
    m_orderFrames[pView] = pFrame;
    return TRUE;
}

void CMainCanvasPeers::CloseInstructionWindow(CZarnView* pView) {
    auto it = m_orderFrames.find(pView);
    if (it == m_orderFrames.end())
        return;
    // Copied before the erase, which destroys the stored pointer. The entry goes before the
    // window, so a lookup during the deletion finds nothing.
    QPointer<COrderChildFrm> pFrame = it->second;
    m_orderFrames.erase(it);
    delete pFrame.data();
}
