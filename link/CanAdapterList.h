#pragma once

#include "platform/core/Arrays.h"

// The attached USB-CAN adapters as the link settings dialog lists them: "USBCAN-" and the first
// four characters of each adapter's string, at most nMax (1 to 4) of them. Returns how many
// adapters the library reports, which may be more than are listed; 0 when none or the search
// fails.
int ListCanAdapters(CStringArray& arrRows, int nMax = 4);
