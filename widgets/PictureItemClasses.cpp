/*
 * Passes the runtime class of each listed picture widget to CRuntimeClass::Register, in array
 * order and without keeping any state here.
 */
#include "widgets/PictureItemClasses.h"

#include "widgets/ItemAnimationWidget.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

void RegisterPictureItemClasses() {
    // A further picture item class needs both its header included above and an entry in this
    // array; the loop below takes its bounds from the array, so no count has to be kept in step.
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBmp),
        RUNTIME_CLASS(CItemButton),
        RUNTIME_CLASS(CItemCartoon),
        RUNTIME_CLASS(CItemCams),
        RUNTIME_CLASS(CitemAnimationWidget),
        RUNTIME_CLASS(CItemCtrlLine),
        RUNTIME_CLASS(CItemGrid),
        RUNTIME_CLASS(CItemList),
        RUNTIME_CLASS(CItemTable),
        RUNTIME_CLASS(CItemMvCt),
        RUNTIME_CLASS(CItemSlider),
        RUNTIME_CLASS(CItemVideo),
        RUNTIME_CLASS(CItemDial),
        RUNTIME_CLASS(CItemBar),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
