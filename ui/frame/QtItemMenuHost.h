#pragma once
// The popup menus of the items and of the canvas, shown as Qt menus at the cursor. The chosen
// command runs after the menu's caller has returned (as a posted command would), through the
// main frame's routing, so that it finds its target again instead of acting inside the
// handler that opened the menu.

#include "items/ItemMenu.h"

class CQtItemMenuHost : public IItemMenuHost {
public:
    void TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) override;
    // Runs a chosen entry through the main frame's routing.
    static void RunChosen(UINT nID);
};
