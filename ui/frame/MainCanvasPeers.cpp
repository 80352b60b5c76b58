#include "ui/frame/MainCanvasPeers.h"

#include "panels/PagePropertySetDlg.h"
#include "panels/PanelSet.h"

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
