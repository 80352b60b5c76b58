#pragma once
// Commands of the canvas's own popup menus and of its Ctrl+C / Ctrl+V keys. They act on the
// menu target and reach their handlers through the main frame's routing.

#include "items/ItemMenu.h"
#include "platform/core/WinTypes.h"

// ID_ITEM_COPY (32858, "复制") comes with the item menus.
constexpr UINT ID_MENU_PASTE = 32859;   // "粘贴"
constexpr UINT ID_EXPORT_CTRL = 32873;  // "导出"
constexpr UINT ID_IMPORT_CTRL = 32874;  // "导入"
