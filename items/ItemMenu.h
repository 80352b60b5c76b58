#pragma once
// Right-button menus of items. An item that offers a menu records itself as the menu target
// (SetMenuTarget) and asks the installed menu host to show its entries at the cursor, owned by
// the main window; the chosen command reaches the canvas through the window's own routing.
// Without a host (tests, no window) nothing is shown.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

// The commands of the item menus and of the canvas's own menus and keys (Ctrl+C, Ctrl+V): they
// act on the menu target and reach the canvas through the main frame's routing.
constexpr UINT ID_ITEM_REPLACE = 32825;  // "替换": the target's picture
constexpr UINT ID_ITEM_COPY = 32858;     // "复制"
constexpr UINT ID_ITEM_PASTE = 32859;    // "粘贴"
constexpr UINT ID_ITEM_EXPORT = 32873;   // "导出": a ".ctrl" file
constexpr UINT ID_ITEM_IMPORT = 32874;   // "导入": a ".ctrl" file

// An entry is enabled, grayed (MF_GRAYED: disabled and drawn gray) or disabled without the gray
// look (MF_DISABLED); a host that cannot tell the last two apart shows both as disabled.
struct ItemMenuEntry {
    UINT nId = 0;
    std::string textUtf8;
    bool bEnabled = true;
    bool bGrayed = false;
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
