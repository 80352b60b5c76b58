/*
 * Gathers the runtime class objects of the picture classes in one static array; referring to them
 * makes a static linker pull in the object files whose initialisers register those classes for
 * loading by name.
 */
#include "pictures/PictureClasses.h"

#include "pictures/BarObj.h"
#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/GridObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "pictures/VideoObj.h"

void RegisterPictureClasses() {
    // A new stored class needs its include above and an entry in this array.
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CBaseObj),     RUNTIME_CLASS(CBmpObj),    RUNTIME_CLASS(CButtonObj),
        RUNTIME_CLASS(CCartoonObj),  RUNTIME_CLASS(CSliderObj), RUNTIME_CLASS(CBarObj),
        RUNTIME_CLASS(CCtrlLineObj), RUNTIME_CLASS(CDialObj),   RUNTIME_CLASS(CGridObj),
        RUNTIME_CLASS(CListObj),     RUNTIME_CLASS(CTableObj),  RUNTIME_CLASS(CMvCtObj),
        RUNTIME_CLASS(CVideoObj),
    };
    (void)classes;
}
