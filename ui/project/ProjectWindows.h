#pragma once

class CMainWindow;

// Registers the project set-up windows as the frame's window runners: the profile editor, the
// new-project dialog, the two new-page dialogs and the tool window.
void RegisterProjectWindows(CMainWindow& window);
