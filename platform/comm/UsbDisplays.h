#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/comm/UsbDisplayPipe.h"

// The USB displays attached to the computer. Displays come in two interface classes: class 0
// takes packets of 1024 bytes, class 1 packets of 16.
//
// Two kinds of display are found:
// - devices on the bus whose "vid:pid" (hexadecimal) is listed in $ZARN_USB_IDS; their path is
//   "usb:<bus>-<port>.<port>...", and their pipe is the first bulk OUT endpoint of interface 0;
// - the paths listed in $ZARN_USB_PIPES: a Unix packet socket (each write one datagram, as tests
//   use it) or any other file that opens for writing.
// Entries of both lists are separated by commas; an entry that ends in "@16" is of class 1,
// any other of class 0: ZARN_USB_IDS="1234:5678,1234:5679@16".
class UsbDisplays {
public:
    static constexpr int kClassCount = 2;

    struct Entry {
        std::string text;
        int nClass = 0;
    };
    static std::vector<Entry> ParseList(std::string_view list);

    // The paths of the attached displays of one class: bus devices first, in the order libusb
    // lists them, then the listed paths that exist, in list order.
    static std::vector<std::string> Enumerate(int nClass);

    // Opens the pipe of a path that Enumerate gives; null when it does not open, or when the
    // path is none of the displays. The pipe closes when destroyed.
    static std::unique_ptr<UsbDisplayPipe> Open(const std::string& path);
};
