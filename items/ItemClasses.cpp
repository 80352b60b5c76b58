/*
 * Registers the runtime classes of the stored items from one table. Naming each class here makes
 * the program refer to it, which is what keeps the linker from dropping it.
 */
#include "items/ItemArc.h"
#include "items/ItemBase.h"
#include "items/ItemEdite.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemMultiLine.h"
#include "items/ItemNumberWidget.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"

void RegisterItemClasses() {
    // A new stored item class needs an entry here. CItemBoxShape has none because it is only a
    // base and declares no serial class of its own.
    const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CItemBase),         RUNTIME_CLASS(CItemRectangle),
        RUNTIME_CLASS(CItemEllipse),      RUNTIME_CLASS(CItemRound),
        RUNTIME_CLASS(CItemLine),         RUNTIME_CLASS(CItemPoly),
        RUNTIME_CLASS(CItemMultiLine),    RUNTIME_CLASS(CItemArc),
        RUNTIME_CLASS(CItemPie),          RUNTIME_CLASS(CItemFill),
        RUNTIME_CLASS(CItemFont),         RUNTIME_CLASS(CItemMarquee),
        RUNTIME_CLASS(CItemNumberWidget), RUNTIME_CLASS(CItemEdite),
    };
    for (const CRuntimeClass* c : classes)
        CRuntimeClass::Register(c);
}
