#pragma once
// The generator of the configuration text and the C sources, one object per run. Holds the
// name and bounds checks that the download images call before they build.

#include "platform/core/WinTypes.h"

class CGenerateSourceFile {
public:
    // Walks the current item list of every open page; the first item that leaves the screen
    // (items parked at 2000 or beyond are left alone) is shown with its page, kind and
    // corners. TRUE when one was found.
    BOOL ReportOutOfScreen();
};
