#include "pictures/PictureClasses.h"

#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/SliderObj.h"

void RegisterPictureClasses() {
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CBaseObj),
        RUNTIME_CLASS(CBmpObj),
        RUNTIME_CLASS(CButtonObj),
        RUNTIME_CLASS(CCartoonObj),
        RUNTIME_CLASS(CSliderObj),
    };
    (void)classes;
}
