#pragma once

#include "platform/core/WinTypes.h"

// The diagnostics window as the serial event handler reaches it while the window is open
// (CZarnApp::m_pComtestDlg). The window's receive side implements these.
class CComtestDlg {
public:
    virtual ~CComtestDlg() = default;
    // Counts n received bytes.
    virtual void AddRxCount(int n) = 0;
    // Shows n received bytes as a line of hex text.
    virtual void AppendRxHexLine(const BYTE* pData, int n) = 0;
};
