#include "link/CanAdapterList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "canlib/Brelk.h"

int ListCanAdapters(CStringArray& arrRows, int nMax) {
    nMax = std::clamp(nMax, 1, 4);
    // The record the library writes into: the board information and then four characters per
    // adapter, room for exactly as many adapters as it is allowed to write.
    std::vector<uint8_t> record(std::max<size_t>(
        sizeof(BoardInfoRecord), BRELK_ADAPTER_STRING_OFFSET + BRELK_ADAPTER_STRING_LENGTH * nMax));
    const int32_t nFound = VCI_FindQvUsbDevice(reinterpret_cast<BoardInfoRecord*>(record.data()),
                                               static_cast<uint32_t>(nMax));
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
