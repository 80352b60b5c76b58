#pragma once
// The item each popup menu acts on, one pointer per item class. Null until an item's
// SetMenuTarget runs; every user checks for null.

// The one list of menu targets: X(class, pointer name).
#define ZARN_MENU_TARGETS(X)             \
    X(CItemRectangle, pCurItemRectangle) \
    X(CItemRound, pCurItemRound)         \
    X(CItemLine, pCurItemLine)           \
    X(CItemFont, pCurItemFont)           \
    X(CItemEdite, pCurItemEdite)         \
    X(CItemBmp, pCurItemBmp)             \
    X(CItemButton, pCurItemButton)       \
    X(CItemDial, pCurItemDial)           \
    X(CItemTable, pCurItemTable)         \
    X(CItemBar, pCurItemBar)             \
    X(CItemCtrlLine, pCurItemCtrlLine)   \
    X(CItemCartoon, pCurItemCartoon)     \
    X(CItemSlider, pCurItemSlider)       \
    X(CItemList, pCurItemList)           \
    X(CItemMvCt, pCurItemMvCt)           \
    X(CItemMarquee, pCurItemMarquee)     \
    X(CItemCams, pCurItemCams)           \
    X(CItemGrid, pCurItemGrid)           \
    X(CItemVideo, pCurItemVideo)

#define ZARN_DECLARE_MENU_TARGET(Class, pointer) \
    class Class;                                 \
    extern Class* pointer;
ZARN_MENU_TARGETS(ZARN_DECLARE_MENU_TARGET)
#undef ZARN_DECLARE_MENU_TARGET

// Every menu target at one moment, one field per target, to be put back later (a page read
// that fails leaves the targets as they were before it).
struct CMenuTargets {
#define ZARN_MENU_TARGET_FIELD(Class, pointer) Class* pointer = nullptr;
    ZARN_MENU_TARGETS(ZARN_MENU_TARGET_FIELD)
#undef ZARN_MENU_TARGET_FIELD
};

CMenuTargets SaveMenuTargets();
void RestoreMenuTargets(const CMenuTargets& targets);
// Clears every menu-target pointer (an item being destroyed may have been one).
void ClearMenuTargets();
