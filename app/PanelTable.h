#pragma once
// The property panels of the main frame and the one mapping from item kinds to them. Each
// panel is known by its dialog template number, which is also its bar id.

#include <span>

#include "platform/core/WinTypes.h"

struct PanelRow {
    UINT nTemplate;
    const char* pszMember;  // the main frame's member that holds the panel
    const char* pszClass;   // the panel's class
    int arrKinds[6];        // item kinds whose panel it is; 0 ends the list
};

// Every item panel in declaration order, followed by the page panel (186), whose row has no
// kinds: it stands for the page itself and for every kind without a row.
std::span<const PanelRow> PanelRows();
const PanelRow* FindPanelRow(UINT nTemplate);

// The panel of an item kind; the page panel (186) for -1, -2, 65535 and every kind without a
// row. The number display (12) and the animation widget (13) have their panels too.
UINT PanelForKind(int nKind);

// The order in which the main frame creates the item panels.
std::span<const UINT> PanelCreationOrder();
// The panels that closing a page frame hides, in order. The video (245) and camera (243)
// panels, the palette and the navigation bar keep their state.
std::span<const UINT> PanelsHiddenOnPageClose();
