#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/comm/LibUsbDeviceLibrary.h"
#include "platform/comm/UsbDisplayPipe.h"

// USB displays on the bus, through libusb-1.0. A display's path is "usb:<bus>-<port>.<port>...",
// the place where it is plugged in, so that it stays the same display while it stays there.
class UsbDisplayBus {
public:
    // The paths of the attached devices with one of the ids, in libusb's order. Empty when
    // libusb cannot start.
    static std::vector<std::string> Paths(const std::vector<UsbId>& ids);
    static bool IsBusPath(const std::string& path);
    // Claims interface 0 of the device at the path and writes to its first bulk OUT endpoint.
    static std::unique_ptr<UsbDisplayPipe> Open(const std::string& path);
};
