#include "items/ItemBase.h"

void RegisterItemClasses() {
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBase),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
