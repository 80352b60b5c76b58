#pragma once
// The commands that open, make, close and change pages, routed after the application's own:
// new project, new page, project settings, delete page, close project, open page, open and save
// project, Ctrl+N, the recent files and the alignment of selected items. Their handlers are
// members of CMainFrame and CZarnApp (MainFrameDocs.cpp, ZarnAppDocs.cpp, ZarnAppProject.cpp);
// this target only dispatches, so that the
// frame and application models build without the page document.

#include "app/CmdTarget.h"

class CDocManager : public CCmdTarget {
public:
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
};
