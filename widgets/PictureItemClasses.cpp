#include "widgets/PictureItemClasses.h"

#include "widgets/ItemBmp.h"

void RegisterPictureItemClasses() {
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBmp),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
