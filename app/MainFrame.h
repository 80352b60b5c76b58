#pragma once

#include "platform/core/String.h"

// The main frame's state that model code reads and writes. The designer's window derives from
// this and overrides the hooks; tests use it as it stands.
class CMainFrame {
public:
    virtual ~CMainFrame() = default;

    // Refreshes the link text of the status bar after the link settings changed.
    virtual void UpdateCommStatus() {}

    CString m_strProjDir;   // folder of the open project, without trailing separator
    CString m_strProjFile;  // file name of the open project
    int m_bProjOpen = 0;
    int m_nLcdWidth = 0;
    int m_nLcdHeight = 0;
};
