/*
 * Defines the global menu-target pointers and saves, restores and clears them as one set. Each
 * step expands ZARN_MENU_TARGETS, so a class added to that list is covered throughout.
 */
#include "app/MenuTargets.h"

#define ZARN_DEFINE_MENU_TARGET(Class, pointer) Class* pointer = nullptr;
ZARN_MENU_TARGETS(ZARN_DEFINE_MENU_TARGET)
#undef ZARN_DEFINE_MENU_TARGET

CMenuTargets SaveMenuTargets() {
    CMenuTargets targets;
#define ZARN_SAVE_MENU_TARGET(Class, pointer) targets.pointer = pointer;
    ZARN_MENU_TARGETS(ZARN_SAVE_MENU_TARGET)
#undef ZARN_SAVE_MENU_TARGET
    return targets;
}

void RestoreMenuTargets(const CMenuTargets& targets) {
#define ZARN_RESTORE_MENU_TARGET(Class, pointer) pointer = targets.pointer;
    ZARN_MENU_TARGETS(ZARN_RESTORE_MENU_TARGET)
#undef ZARN_RESTORE_MENU_TARGET
}

void ClearMenuTargets() {
    // The struct's default initializers make every field null.
    RestoreMenuTargets(CMenuTargets{});
}
