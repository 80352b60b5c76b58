#include "link/CanAdapterList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "canlib/Brelk.h"

int ListCanAdapters(CStringArray& arrRows, int nMax) {
    nMax = std::clamp(nMax, 1, BRELK_FIND_MAX_ADAPTERS);
    // The record the library writes into: the board information and then four characters for
    // each of the first four adapters.
    std::vector<uint8_t> record(BRELK_FIND_RECORD_SIZE);
    const int32_t nFound = VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record.data()));
    if (nFound <= 0)
        return 0;
    for (int i = 0; i < std::min(nFound, nMax); ++i) {
        const char* pText = reinterpret_cast<const char*>(record.data()) +
                            BRELK_ADAPTER_STRING_OFFSET + BRELK_ADAPTER_STRING_LENGTH * i;
        arrRows.Add(CString("USBCAN-") +
                    CString(pText, static_cast<int>(strnlen(pText, BRELK_ADAPTER_STRING_LENGTH))));
    }
    return nFound;
}
