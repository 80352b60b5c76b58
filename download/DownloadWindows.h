#pragma once
// How the download commands run the font, sound and MCU upgrade windows: the program installs
// a runner for each that shows the window modally; tests install their own.

#include <functional>

enum class DownloadWindow {
    FontSend,  // CFontSendDlg: IDOK when it has prepared a font job
    Mp3,       // CMp3Dialog: IDOK when it has set the sound job
    CpuWrite,  // CCPUWriteWin: runs the firmware job itself
};

// Returns IDOK or IDCANCEL.
using DownloadWindowRunner = std::function<int()>;
void SetDownloadWindowRunner(DownloadWindow window, DownloadWindowRunner runner);
bool HasDownloadWindowRunner(DownloadWindow window);
// IDCANCEL without a runner.
int RunDownloadWindow(DownloadWindow window);
