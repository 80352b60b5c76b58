/*
 * Registers the runtime class of the bitmap item; the array is the list to extend.
 */
#include "items/PictureItemClasses.h"

#include "items/ItemBmp.h"

void RegisterPictureItemClasses() {
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBmp),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
