#pragma once
// The state of one command as an update pass finds it: enabled, and checked for the commands
// shown as check buttons or checked menu entries.

#include "platform/core/WinTypes.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}

    void Enable(BOOL bOn = TRUE) {
        m_bEnabled = bOn ? TRUE : FALSE;
        m_bEnableChanged = TRUE;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int nCheck = 1) { m_nCheck = nCheck ? 1 : 0; }

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    BOOL m_bEnableChanged = FALSE;
    int m_nCheck = 0;
};
