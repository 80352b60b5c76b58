/*
 * Keeps one installed menu host and forwards item menus to it; the host is borrowed and not
 * deleted here.
 */
#include "items/ItemMenu.h"

namespace {

IItemMenuHost* g_pHost = nullptr;

}  // namespace

IItemMenuHost* SetItemMenuHost(IItemMenuHost* pHost) {
    IItemMenuHost* previous = g_pHost;
    g_pHost = pHost;
    return previous;
}

void ShowItemMenu(std::initializer_list<ItemMenuEntry> entries) {
    if (g_pHost)
        g_pHost->TrackPopupMenu(std::vector<ItemMenuEntry>(entries));
}
