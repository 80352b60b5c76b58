/*
 * Keeps one runner for each window kind and calls the one asked for; a missing or empty runner
 * counts as a cancelled window.
 */
#include "download/DownloadWindows.h"

#include <map>

#include "platform/core/Prompt.h"

namespace {

std::map<DownloadWindow, DownloadWindowRunner>& Runners() {
    // Created on first use, so a runner can be installed even during static initialization.
    static std::map<DownloadWindow, DownloadWindowRunner> runners;
    return runners;
}

}  // namespace

void SetDownloadWindowRunner(DownloadWindow window, DownloadWindowRunner runner) {
    Runners()[window] = std::move(runner);
}

bool HasDownloadWindowRunner(DownloadWindow window) {
    auto it = Runners().find(window);
    return it != Runners().end() && it->second;
}

int RunDownloadWindow(DownloadWindow window) {
    auto it = Runners().find(window);
    return it != Runners().end() && it->second ? it->second() : IDCANCEL;
}
