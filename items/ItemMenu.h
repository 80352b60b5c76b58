#pragma once
// Right-button menus of items. An item that offers a menu records itself as the menu target
// (SetMenuTarget) and asks the installed menu host to show its entries at the cursor, owned by
// the main window; the chosen command reaches the canvas through the window's own routing.
// Without a host (tests, no window) nothing is shown.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

// The copy command of the item menus.
constexpr UINT ID_ITEM_COPY = 32858;

struct ItemMenuEntry {
    UINT nId = 0;
    std::string textUtf8;
    bool bEnabled = true;
};

class IItemMenuHost {
public:
    virtual ~IItemMenuHost() = default;
    // Shows the entries as a popup menu at the cursor and returns when it closed.
    virtual void TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) = 0;
};

// Installs the host (null: none) and returns the previous one.
IItemMenuHost* SetItemMenuHost(IItemMenuHost* pHost);
void ShowItemMenu(std::initializer_list<ItemMenuEntry> entries);
