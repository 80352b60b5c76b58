// The exports that open, close and find the adapter, and those that do nothing.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "canlib/Brelk.h"
#include "canlib/BrelkApp.h"
#include "canlib/BrelkTrace.h"
#include "platform/comm/UsbDeviceLibrary.h"

extern "C" {

// Holds the adapter lock until it returns. Failure codes differ by type: a serial port that does
// not open gives -1, a USB adapter 0, and UDP passes on its own result.
BRELK_API int32_t VCI_OpenDevice(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t BaudRate) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    CAdapterDevice& device = theBrelkApp.m_device;
    if (DeviceType < 1 || DeviceType > 10) {
        BrelkTrace("Error：device type not exist!");
        return -1;
    }
    // One adapter per process: whatever was open before goes first.
    device.CloseAll();
    switch (DeviceType) {
        case BRELK_DEVICE_SERIAL:
            if (device.m_serial.ComPortOpen(DeviceIndex, BaudRate) != 1) {
                return -1;
            }
            // The serial transport derives the pauses in Transmit and Receive from this rate; at
            // 19200 both wait 9 ms.
            device.m_nBaudRate = BaudRate;
            break;
        case BRELK_DEVICE_USB:
        case BRELK_DEVICE_USB_CHANNEL:
            if (device.m_usb.Open(DeviceIndex) != 1) {
                return 0;
            }
            break;
        case BRELK_DEVICE_UDP:
            if (const int nResult = device.m_udp.Open(DeviceIndex); nResult != 1) {
                return nResult;
            }
            break;
        default:
            break;  // types without a transport
    }
    // Reached only once the transport has opened, or for a type that has none. The CAN operations
    // return -1 while this flag is false.
    device.m_bOpen = true;
    return 1;
}

BRELK_API int32_t VCI_CloseDevice(uint32_t DeviceType, uint32_t DeviceIndex) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    CAdapterDevice& device = theBrelkApp.m_device;
    if (CAdapterTransport* pTransport = device.TransportOf(DeviceType)) {
        // When the transport reports a failed close, m_bOpen stays as it was. A type without a
        // transport skips this and just clears the flag.
        if (pTransport->Close() != 1) {
            return 0;
        }
    }
    device.m_bOpen = false;
    return 1;
}

// Returns the number of adapters found, which can exceed the number of names written. With a null
// pInfo it only counts.
BRELK_API int32_t VCI_FindQvUsbDevice(BoardInfoRecord* pInfo) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    UsbDeviceLibrary& library = theBrelkApp.m_device.UsbLibrary();
    std::uint32_t nCount = 0;
    if (library.GetNumDevices(nCount) != UsbStatus::Success) {
        BrelkTrace("Error finding Quvelin USB device.");
        return 0;
    }
    auto* pBytes = reinterpret_cast<std::uint8_t*>(pInfo);
    const std::uint32_t nListed =
        pInfo ? std::min<std::uint32_t>(nCount, BRELK_FIND_MAX_ADAPTERS) : 0;
    for (std::uint32_t i = 0; i < nListed; ++i) {
        char text[UsbDeviceLibrary::kStringSize] = {};
        // An unreadable name leaves its slot all zeros, so later adapters still land in the slot
        // of their own index.
        if (library.GetProductString(i, text, 0) != UsbStatus::Success) {
            text[0] = '\0';
        }
        std::uint8_t* pSlot = pBytes + BRELK_ADAPTER_STRING_OFFSET +
                              BRELK_ADAPTER_STRING_LENGTH * static_cast<std::size_t>(i);
        // Clearing first pads a shorter name with zeros; a name that fills the slot has no
        // terminator.
        std::memset(pSlot, 0, BRELK_ADAPTER_STRING_LENGTH);
        std::memcpy(pSlot, text, strnlen(text, BRELK_ADAPTER_STRING_LENGTH));
    }
    // The clamp keeps a huge count from turning into a negative result.
    return static_cast<int32_t>(std::min<std::uint32_t>(nCount, INT32_MAX));
}

BRELK_API int32_t VCI_ReadErrInfo(uint32_t, uint32_t, uint32_t, void*) {
    return 0;
}

}  // extern "C"

namespace {

// The one body of the two exports that have nothing to do.
int32_t NothingToDo() {
    return 0;
}

}  // namespace

extern "C" {

BRELK_API int32_t VCI_GetReceiveNum(uint32_t, uint32_t, uint32_t) {
    return NothingToDo();
}

BRELK_API int32_t VCI_ClearBuffer(uint32_t, uint32_t, uint32_t) {
    return NothingToDo();
}

}  // extern "C"
