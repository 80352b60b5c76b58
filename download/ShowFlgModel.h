#pragma once
// The page display test window "测试页面显示" without its widgets: it lists the project's open
// pages in the project's order (CZarnApp::GetProjectPages, the page table's order, so that row i
// is the page the display shows as page i) and, on its timer, tells the display to show page 0,
// 1, 2 ... one after the other, the first at once, and stops after the last of them.

#include <string>

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CWndTimers;

// What the model needs of its window.
class IShowFlgView {
public:
    virtual ~IShowFlgView() = default;
    virtual void SetToggleText(const std::string& textUtf8) = 0;
    virtual void SelectPageRow(int nRow) = 0;
};

class CShowFlgModel {
public:
    enum : int {
        IDD = 167,
        IDC_TOGGLE = 3,
        IDC_DELAY = 1101,
        IDC_PAGE_LIST = 1102,
    };
    static constexpr UINT kCycleTimer = 1;
    // One delay unit.
    static constexpr UINT kUnitMs = 500;

    CShowFlgModel(IShowFlgView& view, CWndTimers& timers);
    ~CShowFlgModel();
    CShowFlgModel(const CShowFlgModel&) = delete;
    CShowFlgModel& operator=(const CShowFlgModel&) = delete;

    // The page list (file names of the project's open pages in its order), the delay row 3
    // ("4"), the page counter 0.
    BOOL OnInitDialog();
    // Row 0 to 9 of the delay combo: 1 to 10 units.
    void OnDelayChanged(int nRow);
    // Starts the cycle from page 0, or stops it.
    void OnToggleCycle();
    // Any timer: shows the next page, or stops after the last one.
    void OnTimer(UINT nIDEvent);
    // Stops the cycle; the window closes.
    void OnOK();

    // 1B 2F 03 64 65 p Sum16 through the immediate sender.
    static void SendShowPage(BYTE byPage);

    CStringArray m_arrPageNames;
    int m_iDelayRow = 3;
    BOOL m_bRunning = FALSE;
    int m_nDelay = 4;
    int m_nNextDoc = 0;  // position of the next page in CZarnApp::GetProjectPages
    int m_nPageCounter = 0;

private:
    void Stop();

    IShowFlgView& m_view;
    CWndTimers& m_timers;
};
