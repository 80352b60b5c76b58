#include "pictures/PictureClasses.h"

#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"

void RegisterPictureClasses() {
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CBaseObj),
        RUNTIME_CLASS(CBmpObj),
    };
    (void)classes;
}
