/*
 * Keeps one shared pointer to the installed dialogs; nothing here deletes the object.
 */
#include "panels/ColorDialogs.h"

#include <utility>

namespace {

IColorDialogs* g_pDialogs = nullptr;

}  // namespace

IColorDialogs* SetColorDialogs(IColorDialogs* pDialogs) {
    return std::exchange(g_pDialogs, pDialogs);
}

IColorDialogs* GetColorDialogs() {
    return g_pDialogs;
}
