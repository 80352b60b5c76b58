#pragma once

class CMainWindow;

// Registers the project set-up windows as the frame's window runners: the profile editor, the
// new-project dialog, the two new-page dialogs, the tool window, the project management dialog
// and the display settings dialog.
void RegisterProjectWindows(CMainWindow& window);
