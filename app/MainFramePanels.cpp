// The property panels of the main frame: which one is shown for the selected item's kind.

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/PanelTable.h"

void CMainFrame::ShowPropertyBarForKind(int nKind) {
    HidePropertyBar();
    ShowControlBar(PanelForKind(nKind), TRUE);
    m_iPropBarKind = nKind;
}

void CMainFrame::HidePropertyBar() {
    // Kinds 12 and 13 hide their own panels as well: a panel shown for them stays visible
    // otherwise until a page frame closes.
    ShowControlBar(PanelForKind(m_iPropBarKind), FALSE);
}

void CMainFrame::HidePanelsOnPageClose() {
    for (UINT nTemplate : PanelsHiddenOnPageClose())
        ShowControlBar(nTemplate, FALSE);
}
