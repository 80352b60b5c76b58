#include "items/ItemBase.h"
#include "items/ItemFont.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"

void RegisterItemClasses() {
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBase),
        RUNTIME_CLASS(CItemFont),
        RUNTIME_CLASS(CItemMarquee),
        RUNTIME_CLASS(CItemNumberWidget),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
