#include "platform/comm/UsbDisplayBus.h"

#include <libusb.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr unsigned kWriteTimeoutMs = 5000;

// One libusb context for the program's life, made on first use.
libusb_context* Context() {
    static libusb_context* s_pContext = nullptr;
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        if (libusb_init(&s_pContext) != 0) {
            s_pContext = nullptr;
        }
    });
    return s_pContext;
}

std::string PathOf(libusb_device* pDevice) {
    std::uint8_t ports[8] = {};
    const int n = libusb_get_port_numbers(pDevice, ports, sizeof ports);
    std::string path = "usb:" + std::to_string(libusb_get_bus_number(pDevice)) + "-";
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            path += '.';
        }
        path += std::to_string(ports[i]);
    }
    return path;
}

// Calls f for every attached device (with its path) until f returns true.
template <typename F>
void ForEachDevice(F f) {
    libusb_context* pContext = Context();
    if (!pContext) {
        return;
    }
    libusb_device** ppList = nullptr;
    const ssize_t n = libusb_get_device_list(pContext, &ppList);
    for (ssize_t i = 0; i < n; ++i) {
        if (f(ppList[i], PathOf(ppList[i]))) {
            break;
        }
    }
    if (n >= 0) {
        libusb_free_device_list(ppList, 1);
    }
}

class BusPipe : public UsbDisplayPipe {
public:
    BusPipe(libusb_device_handle* pHandle, unsigned char nEndpoint)
        : m_pHandle(pHandle), m_nEndpoint(nEndpoint) {}
    ~BusPipe() override {
        libusb_release_interface(m_pHandle, 0);
        libusb_close(m_pHandle);
    }

    bool Write(const void* pData, std::size_t n) override {
        int nSent = 0;
        // libusb does not write through its buffer argument for an OUT transfer.
        const int r = libusb_bulk_transfer(m_pHandle, m_nEndpoint,
                                           static_cast<unsigned char*>(const_cast<void*>(pData)),
                                           static_cast<int>(n), &nSent, kWriteTimeoutMs);
        return r == 0 && static_cast<std::size_t>(nSent) == n;
    }

private:
    libusb_device_handle* m_pHandle;
    unsigned char m_nEndpoint;
};

// The first bulk OUT endpoint of interface 0; -1 when there is none.
int FirstBulkOut(libusb_device* pDevice) {
    int nOut = -1;
    libusb_config_descriptor* pConfig = nullptr;
    if (libusb_get_active_config_descriptor(pDevice, &pConfig) != 0) {
        return -1;
    }
    if (pConfig->bNumInterfaces > 0 && pConfig->interface[0].num_altsetting > 0) {
        const libusb_interface_descriptor& alt = pConfig->interface[0].altsetting[0];
        for (int i = 0; i < alt.bNumEndpoints && nOut < 0; ++i) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[i];
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK &&
                (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT) {
                nOut = ep.bEndpointAddress;
            }
        }
    }
    libusb_free_config_descriptor(pConfig);
    return nOut;
}

}  // namespace

std::vector<std::string> UsbDisplayBus::Paths(const std::vector<UsbId>& ids) {
    std::vector<std::string> paths;
    ForEachDevice([&](libusb_device* pDevice, const std::string& path) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(pDevice, &desc) == 0 &&
            std::find(ids.begin(), ids.end(), UsbId{desc.idVendor, desc.idProduct}) != ids.end()) {
            paths.push_back(path);
        }
        return false;
    });
    return paths;
}

bool UsbDisplayBus::IsBusPath(const std::string& path) {
    return path.rfind("usb:", 0) == 0;
}

std::unique_ptr<UsbDisplayPipe> UsbDisplayBus::Open(const std::string& path) {
    std::unique_ptr<UsbDisplayPipe> pipe;
    ForEachDevice([&](libusb_device* pDevice, const std::string& candidate) {
        if (candidate != path) {
            return false;
        }
        const int nOut = FirstBulkOut(pDevice);
        libusb_device_handle* pHandle = nullptr;
        if (nOut < 0 || libusb_open(pDevice, &pHandle) != 0) {
            return true;
        }
        libusb_set_auto_detach_kernel_driver(pHandle, 1);
        if (libusb_claim_interface(pHandle, 0) != 0) {
            libusb_close(pHandle);
            return true;
        }
        pipe = std::make_unique<BusPipe>(pHandle, static_cast<unsigned char>(nOut));
        return true;
    });
    return pipe;
}
