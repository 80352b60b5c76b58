#pragma once
// The designer's command texts, toolbar contents and menu layout: what the resource script of
// the program held. Texts are UTF-8 as the user sees them.

#include <span>

#include "platform/core/WinTypes.h"

struct CommandText {
    UINT nID;
    const char* pszMenu;      // menu entry text with its mnemonic; null: the tooltip text
    const char* pszTip;       // tooltip and status-bar prompt; null: none
    const char* pszShortcut;  // accelerator in Qt's portable form ("Ctrl+S"); null: none
};

// The text record of a command; null for an unknown id.
const CommandText* FindCommandText(UINT nID);
std::span<const CommandText> AllCommandTexts();

// Toolbar contents in resource order; 0 stands for a separator.
std::span<const UINT> MainToolBarButtons();      // 133
std::span<const UINT> ToolBoxButtons();          // 132, two columns of check buttons
std::span<const UINT> ViewToolBarButtons();      // 137, check buttons
std::span<const UINT> DownloadToolBarButtons();  // 164
constexpr int kToolBoxColumns = 2;

// The canvas tool of a tool command: the kind code it selects (19 select, 60 multi-select, 108
// move window, 159 the tool without item); -1 for other ids.
int ToolKindOfCommand(UINT nID);

// Menu bar. Entries marked bPageOnly belong to the menu shown while a page frame is active
// (the page menu); the others are in both menus.
struct MenuEntry {
    UINT nID;  // 0: separator; kMenuRecentFiles: the recent-file entries
    bool bPageOnly;
};
constexpr UINT kMenuRecentFiles = 0xFFFFFFFFu;

struct MenuDef {
    const char* pszTitle;
    bool bPageOnly;
    std::span<const MenuEntry> entries;
};
std::span<const MenuDef> MenuBarLayout();

// Status bar panes in order: indicator id and initial text.
struct PaneDef {
    UINT nID;
    const char* pszText;
};
std::span<const PaneDef> StatusBarPanes();
