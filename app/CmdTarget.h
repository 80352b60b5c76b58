#pragma once
// An object that handles commands. A command goes to the active view first, then to its page
// document, then to the main frame, then to the application; the first target that has a
// handler for it takes it. A command that no target handles is disabled.

#include "platform/core/WinTypes.h"

class CCmdUI;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of nID; FALSE when this target has none.
    virtual BOOL OnCommand(UINT /*nID*/) { return FALSE; }
    // Sets the state of pCmdUI->m_nID; FALSE when this target has no handler for it. A target
    // with a handler but no rule of its own leaves the command enabled and unchecked.
    virtual BOOL OnUpdateCommand(CCmdUI* /*pCmdUI*/) { return FALSE; }
};
