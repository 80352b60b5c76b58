/*
 * Steps the display through the project's pages, one per timer tick. Starting the cycle resets
 * both counters, sets the timer and calls the tick handler directly, so the first page needs no
 * wait. Each tick selects the row in the view and sends the same number to the display, until the
 * page list is used up and the timer is killed.
 */
#include "download/ShowFlgModel.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "platform/core/WndTimers.h"

CShowFlgModel::CShowFlgModel(IShowFlgView& view, CWndTimers& timers)
    : m_view(view), m_timers(timers) {
    // The handler holds this object's address, so the destructor has to take it out again.
    m_timers.SetHandler([this](UINT nIDEvent) { OnTimer(nIDEvent); });
}

CShowFlgModel::~CShowFlgModel() {
    m_timers.KillTimer(kCycleTimer);
    m_timers.SetHandler({});
}

BOOL CShowFlgModel::OnInitDialog() {
    m_iDelayRow = 3;
    m_arrPageNames.RemoveAll();
    for (CZarnDoc* pDoc : theApp.GetProjectPages())
        m_arrPageNames.Add(pDoc->GetPageFileName());
    m_nPageCounter = 0;
    return TRUE;
}

void CShowFlgModel::OnDelayChanged(int nRow) {
    m_iDelayRow = nRow;
    // Row 3 gives 4 units, 2000 ms. A running timer keeps its interval; the new delay counts from
    // the next start.
    m_nDelay = nRow + 1;
}

void CShowFlgModel::Stop() {
    m_timers.KillTimer(kCycleTimer);
    m_bRunning = FALSE;
    m_view.SetToggleText("关");
}

void CShowFlgModel::OnToggleCycle() {
    if (m_bRunning) {
        Stop();
        return;
    }
    m_timers.SetTimer(kCycleTimer, static_cast<UINT>(m_nDelay) * kUnitMs);
    m_bRunning = TRUE;
    m_nNextDoc = 0;
    m_view.SetToggleText("开");
    m_nPageCounter = 0;
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->SelectFirstPageInList();
    OnTimer(kCycleTimer);
}

void CShowFlgModel::OnTimer(UINT /*nIDEvent*/) {
    // The page list is read afresh on each tick. With three pages, the start and two ticks show
    // pages 0 to 2, and the third tick stops the cycle.
    if (m_nNextDoc >= static_cast<int>(theApp.GetProjectPages().size())) {
        Stop();
        return;
    }
    ++m_nNextDoc;
    m_view.SelectPageRow(m_nPageCounter);
    SendShowPage(static_cast<BYTE>(m_nPageCounter));
    ++m_nPageCounter;
}

void CShowFlgModel::OnOK() {
    if (m_bRunning)
        Stop();
}

void CShowFlgModel::SendShowPage(BYTE byPage) {
    CByteArray arr;
    CmdFrame(CMD_SHOW_PAGE, CmdFrame::Form::Checksum, {0x64, 0x65, byPage}).AppendTo(arr);
    CProjSettingDlg().SendToDisplay(arr);
}
