#pragma once

class CMainWindow;

// Registers the project set-up windows as the frame's window runners: the profile editor, the
// new-project dialog and the two new-page dialogs.
void RegisterProjectWindows(CMainWindow& window);
