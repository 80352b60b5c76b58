#pragma once
// The program's start-up (theApp.InitInstance) in a test: the first page read sets the screen
// size, as after a start, and what the start-up leaves behind is taken down when the guard goes,
// also when an assertion ends the test early: the main window it made and the document services
// it installed. The desktop's data folder is the test's own for the time of the guard.

#include <string>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "document/ZarnDoc.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

class StartupScope {
public:
    StartupScope() { CZarnDoc::s_bFirstPageLoad = 1; }
    ~StartupScope() {
        // The window leaves theApp when it goes; a window deleted by the test is gone already.
        delete theApp.m_pMainWnd;
        RemoveDocumentServices();
    }
    StartupScope(const StartupScope&) = delete;
    StartupScope& operator=(const StartupScope&) = delete;

    const TempDir& Xdg() const { return m_xdg; }

private:
    TempDir m_xdg;
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
};
