#include "widgets/PictureItemClasses.h"

#include "widgets/ItemAnimationWidget.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemDial.h"

void RegisterPictureItemClasses() {
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBmp),  RUNTIME_CLASS(CItemButton),          RUNTIME_CLASS(CItemCartoon),
        RUNTIME_CLASS(CItemCams), RUNTIME_CLASS(CitemAnimationWidget), RUNTIME_CLASS(CItemDial),
        RUNTIME_CLASS(CItemBar),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
