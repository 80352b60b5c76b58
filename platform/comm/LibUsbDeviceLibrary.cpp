/*
 * Reaches USB devices through libusb: it lists the attached ones that match the id list, opens one
 * by its position in that list and hands out a number as its handle. Each open device has a thread
 * that moves incoming bulk data into a bounded queue; reads take from that queue, while writes go
 * straight to the OUT endpoint. Calls on a handle look it up under the library's mutex and then
 * work on a shared pointer without that mutex, so a long read does not hold up other calls. Every
 * listing is made afresh, so a position holds only while the attached devices stay the same.
 */
#include "platform/comm/LibUsbDeviceLibrary.h"

#include <libusb.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <thread>

namespace {

// The receive queue holds at most this much; later bytes are dropped and flagged as overrun.
constexpr std::size_t kQueueLimit = 64 * 1024;
// The reader's transfers end this often so that a close never waits long for the thread.
constexpr unsigned kReaderSliceMs = 50;

std::uint32_t LibUsbTimeout(std::uint32_t nMs) {
    // libusb waits without limit for 0, which is what kNoTimeout asks for; a real 0 becomes 1.
    if (nMs == UsbDeviceLibrary::kNoTimeout) {
        return 0;
    }
    // A real 0 still allows one short attempt of 1 ms instead of an endless wait.
    return nMs == 0 ? 1 : nMs;
}

}  // namespace

// One open device: its libusb handle and its receive queue with the thread that fills it.
class LibUsbDeviceLibrary::OpenDevice {
public:
    // Takes over the handle, whose interface 0 must already be claimed; the destructor releases
    // both.
    OpenDevice(libusb_device_handle* pHandle, unsigned char nIn, unsigned char nOut)
        : m_pHandle(pHandle), m_nIn(nIn), m_nOut(nOut) {
        // Started in the body, not in the initializer list: the flags, mutex and queue are
        // declared after m_reader, and the loop needs them constructed.
        m_reader = std::thread([this] { ReaderLoop(); });
    }

    // The order matters: the reader uses the handle, so it has to be joined before the interface
    // is released and the handle closed. The join can take about one reader slice.
    ~OpenDevice() {
        Shutdown();
        if (m_reader.joinable()) {
            m_reader.join();
        }
        libusb_release_interface(m_pHandle, 0);
        libusb_close(m_pHandle);
    }

    // Stops the reader and wakes every waiting read; the device is released on destruction.
    void Shutdown() {
        m_bRunning = false;
        {
            // Setting the flag under the mutex keeps a read that has just tested its condition,
            // but is not yet asleep, from missing the wake-up.
            std::lock_guard lock(m_mutex);
            m_bClosed = true;
        }
        m_cv.notify_all();
    }

    // Waits until all n bytes are queued, the time runs out, or the device is gone or closed, then
    // hands over what there is. With n = 10 and 6 bytes queued at the time-out, the caller gets
    // those 6, nRead = 6 and ReadTimedOut. A request for 0 bytes succeeds at once.
    UsbStatus Read(void* pBuffer, std::uint32_t n, std::uint32_t nTimeoutMs, std::uint32_t& nRead) {
        std::unique_lock lock(m_mutex);
        const auto ready = [&] { return m_queue.size() >= n || m_bGone || m_bClosed; };
        if (nTimeoutMs == kNoTimeout) {
            m_cv.wait(lock, ready);
        } else {
            m_cv.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), ready);
        }
        // Bytes already queued are still delivered after the device has gone; the error shows only
        // when they do not cover the request.
        const std::size_t nTake = std::min<std::size_t>(n, m_queue.size());
        std::copy_n(m_queue.begin(), nTake, static_cast<unsigned char*>(pBuffer));
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(nTake));
        nRead = static_cast<std::uint32_t>(nTake);
        if (nTake < n) {
            // A read cut short by Shutdown also ends as ReadTimedOut, unless the device was gone.
            return m_bGone ? UsbStatus::ReadError : UsbStatus::ReadTimedOut;
        }
        return UsbStatus::Success;
    }

    // Uses neither the queue nor m_mutex, so it can run beside the reader thread and a waiting
    // Read.
    UsbStatus Write(const void* pData, std::uint32_t n, std::uint32_t nTimeoutMs,
                    std::uint32_t& nWritten) {
        int nSent = 0;
        // libusb does not write through its buffer argument for an OUT transfer.
        const int r = libusb_bulk_transfer(m_pHandle, m_nOut,
                                           static_cast<unsigned char*>(const_cast<void*>(pData)),
                                           static_cast<int>(n), &nSent, LibUsbTimeout(nTimeoutMs));
        // Set before the result is judged, as a transfer that times out may have sent part of the
        // data.
        nWritten = static_cast<std::uint32_t>(nSent);
        if (r == LIBUSB_ERROR_TIMEOUT) {
            return UsbStatus::WriteTimedOut;
        }
        return r == 0 ? UsbStatus::Success : UsbStatus::WriteError;
    }

    // Reports an overrun once: the flag is cleared here and is set again only when more bytes are
    // dropped.
    void Check(std::uint32_t& nBytesWaiting, std::uint32_t& nQueueStatus) {
        std::lock_guard lock(m_mutex);
        nBytesWaiting = static_cast<std::uint32_t>(m_queue.size());
        nQueueStatus =
            (m_queue.empty() ? 0 : kUsbQueueHasData) | (m_bOverrun ? kUsbQueueOverrun : 0);
        m_bOverrun = false;
    }

private:
    // Runs on the reader thread until Shutdown or a lasting error. Received bytes are stored
    // before the result code is looked at, because a transfer that timed out can still have
    // delivered some.
    void ReaderLoop() {
        unsigned char buffer[512];
        while (m_bRunning) {
            int nGot = 0;
            const int r = libusb_bulk_transfer(m_pHandle, m_nIn, buffer, sizeof buffer, &nGot,
                                               kReaderSliceMs);
            if (nGot > 0) {
                std::lock_guard lock(m_mutex);
                // Cannot go below zero, since only this thread adds to the queue and never beyond
                // the limit. With 65400 bytes queued and 512 received, 136 fit, 376 are dropped
                // and the overrun flag is set.
                const std::size_t nRoom = kQueueLimit - m_queue.size();
                const std::size_t nKeep =
                    std::min<std::size_t>(nRoom, static_cast<std::size_t>(nGot));
                m_queue.insert(m_queue.end(), buffer, buffer + nKeep);
                if (nKeep < static_cast<std::size_t>(nGot)) {
                    m_bOverrun = true;
                }
            }
            if (nGot > 0) {
                m_cv.notify_all();
            }
            // A time-out is the normal result on an idle line and gives the loop its chance to
            // test m_bRunning.
            if (r == 0 || r == LIBUSB_ERROR_TIMEOUT || r == LIBUSB_ERROR_OVERFLOW) {
                continue;
            }
            // A stalled endpoint is cleared and reading goes on; if clearing fails, the device is
            // treated as gone.
            if (r == LIBUSB_ERROR_PIPE && libusb_clear_halt(m_pHandle, m_nIn) == 0) {
                continue;
            }
            // Unplugged or broken: readers get what is queued and then an error.
            {
                std::lock_guard lock(m_mutex);
                // Never reset: the thread ends here, so nothing more will reach the queue of this
                // object.
                m_bGone = true;
            }
            m_cv.notify_all();
            return;
        }
    }

    libusb_device_handle* m_pHandle;
    unsigned char m_nIn;
    unsigned char m_nOut;
    std::thread m_reader;
    // Atomic because Shutdown writes it without the mutex while the reader tests it.
    std::atomic<bool> m_bRunning{true};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // m_mutex guards this queue and the three flags below it.
    std::deque<unsigned char> m_queue;
    bool m_bOverrun = false;
    bool m_bGone = false;
    bool m_bClosed = false;
};

LibUsbDeviceLibrary::LibUsbDeviceLibrary(std::vector<UsbId> ids) : m_ids(std::move(ids)) {}

// Open devices go first, since their handles must be closed before the libusb context they belong
// to is ended.
LibUsbDeviceLibrary::~LibUsbDeviceLibrary() {
    m_devices.clear();
    if (m_pContext) {
        libusb_exit(m_pContext);
    }
}

// Cuts the text at commas and trims spaces around each entry, so "10c4:ea61, 1234:ff" gives two
// ids. An empty text gives an empty list, which matches no device.
std::vector<UsbId> LibUsbDeviceLibrary::ParseIds(std::string_view text) {
    std::vector<UsbId> ids;
    while (!text.empty()) {
        const std::size_t nComma = text.find(',');
        std::string_view entry = text.substr(0, nComma);
        text = nComma == std::string_view::npos ? std::string_view{} : text.substr(nComma + 1);
        while (!entry.empty() && entry.front() == ' ') {
            entry.remove_prefix(1);
        }
        while (!entry.empty() && entry.back() == ' ') {
            entry.remove_suffix(1);
        }
        const std::size_t nColon = entry.find(':');
        if (nColon == std::string_view::npos) {
            continue;
        }
        const auto parse = [](std::string_view part, std::uint16_t& nValue) {
            // Four hexadecimal digits are the most a 16-bit value can need, so a longer part such
            // as "0x10c4" is refused.
            if (part.empty() || part.size() > 4) {
                return false;
            }
            const auto [pEnd, ec] =
                std::from_chars(part.data(), part.data() + part.size(), nValue, 16);
            // The whole part must be digits: for "12g" the conversion stops at the g and the entry
            // is left out.
            return ec == std::errc{} && pEnd == part.data() + part.size();
        };
        UsbId id;
        if (parse(entry.substr(0, nColon), id.nVendor) &&
            parse(entry.substr(nColon + 1), id.nProduct)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Creates the context on first need and keeps it. After a failure the pointer is null again, so
// the next call tries anew. Callers hold m_mutex, which prevents two contexts from being made.
bool LibUsbDeviceLibrary::Start() {
    if (!m_pContext && libusb_init(&m_pContext) != 0) {
        m_pContext = nullptr;
    }
    return m_pContext != nullptr;
}

// The returned pointer keeps the device alive even if Close removes it from the table meanwhile.
// It is null for an unknown handle.
std::shared_ptr<LibUsbDeviceLibrary::OpenDevice> LibUsbDeviceLibrary::Find(UsbHandle hDevice) {
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(hDevice);
    return it == m_devices.end() ? nullptr : it->second;
}

namespace {

// The attached devices with one of the ids, in libusb's order; each holds a reference that the
// caller releases with libusb_unref_device.
std::vector<libusb_device*> MatchingDevices(libusb_context* pContext,
                                            const std::vector<UsbId>& ids) {
    std::vector<libusb_device*> found;
    libusb_device** ppList = nullptr;
    const ssize_t n = libusb_get_device_list(pContext, &ppList);
    // On an error n is negative, so the loop is skipped and the result is empty, just as when no
    // device matches.
    for (ssize_t i = 0; i < n; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(ppList[i], &desc) != 0) {
            continue;
        }
        const UsbId id{desc.idVendor, desc.idProduct};
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            // Freeing the list below drops one reference from each device; this extra one keeps
            // the matches valid for the caller.
            found.push_back(libusb_ref_device(ppList[i]));
        }
    }
    if (n >= 0) {
        libusb_free_device_list(ppList, 1);
    }
    return found;
}

void Release(std::vector<libusb_device*>& devices) {
    for (libusb_device* p : devices) {
        libusb_unref_device(p);
    }
    devices.clear();
}

}  // namespace

UsbStatus LibUsbDeviceLibrary::GetNumDevices(std::uint32_t& nCount) {
    std::lock_guard lock(m_mutex);
    nCount = 0;
    if (!Start()) {
        return UsbStatus::SystemError;
    }
    std::vector<libusb_device*> devices = MatchingDevices(m_pContext, m_ids);
    nCount = static_cast<std::uint32_t>(devices.size());
    Release(devices);
    return UsbStatus::Success;
}

// pBuffer must have room for kStringSize characters. It is emptied once the parameters are
// accepted, so it holds a terminated string if the device is not found or cannot be opened.
UsbStatus LibUsbDeviceLibrary::GetProductString(std::uint32_t nDevice, char* pBuffer,
                                                std::uint32_t nOption) {
    if (!pBuffer || nOption != 0) {
        return UsbStatus::InvalidParameter;
    }
    pBuffer[0] = '\0';
    std::lock_guard lock(m_mutex);
    if (!Start()) {
        return UsbStatus::SystemError;
    }
    std::vector<libusb_device*> devices = MatchingDevices(m_pContext, m_ids);
    if (nDevice >= devices.size()) {
        Release(devices);
        return UsbStatus::DeviceNotFound;
    }
    libusb_device* pDevice = devices[nDevice];
    libusb_device_descriptor desc{};
    libusb_device_handle* pHandle = nullptr;
    // Stands unless a step below succeeds, so a device that cannot be opened gives ReadError.
    UsbStatus status = UsbStatus::ReadError;
    if (libusb_get_device_descriptor(pDevice, &desc) == 0 && libusb_open(pDevice, &pHandle) == 0) {
        if (desc.iProduct == 0) {
            status = UsbStatus::Success;  // no product string: an empty one
        } else {
            // One character less than the buffer holds is asked for, which leaves room for the
            // terminator written at pBuffer[n].
            const int n = libusb_get_string_descriptor_ascii(
                pHandle, desc.iProduct, reinterpret_cast<unsigned char*>(pBuffer),
                static_cast<int>(kStringSize - 1));
            if (n >= 0) {
                pBuffer[n] = '\0';
                status = UsbStatus::Success;
            }
        }
        libusb_close(pHandle);
    }
    Release(devices);
    return status;
}

// Finds the endpoints, opens the device, claims interface 0 and only then enters it in the table.
// A device that is present but lacks an endpoint, or cannot be opened or claimed, gives
// DeviceNotFound too.
UsbStatus LibUsbDeviceLibrary::Open(std::uint32_t nDevice, UsbHandle& hDevice) {
    hDevice = kInvalidUsbHandle;
    std::lock_guard lock(m_mutex);
    if (!Start()) {
        return UsbStatus::SystemError;
    }
    std::vector<libusb_device*> devices = MatchingDevices(m_pContext, m_ids);
    if (nDevice >= devices.size()) {
        Release(devices);
        return UsbStatus::DeviceNotFound;
    }
    libusb_device* pDevice = devices[nDevice];
    // The first bulk endpoints of interface 0.
    int nIn = -1;
    int nOut = -1;
    libusb_config_descriptor* pConfig = nullptr;
    // Only the first alternate setting of the first interface is searched. If the descriptor
    // cannot be read, both endpoints stay at -1 and the open fails below.
    if (libusb_get_active_config_descriptor(pDevice, &pConfig) == 0) {
        if (pConfig->bNumInterfaces > 0 && pConfig->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor& alt = pConfig->interface[0].altsetting[0];
            for (int i = 0; i < alt.bNumEndpoints; ++i) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[i];
                if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) {
                    continue;
                }
                const bool bIn =
                    (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
                if (bIn && nIn < 0) {
                    nIn = ep.bEndpointAddress;
                } else if (!bIn && nOut < 0) {
                    nOut = ep.bEndpointAddress;
                }
            }
        }
        libusb_free_config_descriptor(pConfig);
    }
    libusb_device_handle* pHandle = nullptr;
    // Both directions are required, and the device is not opened at all when one is missing. The
    // references can go right after, as an open handle keeps its own.
    const bool bOpened = nIn >= 0 && nOut >= 0 && libusb_open(pDevice, &pHandle) == 0;
    Release(devices);
    if (!bOpened) {
        return UsbStatus::DeviceNotFound;
    }
    // The result is not tested, since not every platform supports this; whether the interface can
    // be used shows in the claim that follows.
    libusb_set_auto_detach_kernel_driver(pHandle, 1);
    if (libusb_claim_interface(pHandle, 0) != 0) {
        libusb_close(pHandle);
        return UsbStatus::DeviceNotFound;
    }
    // Numbers count upwards, step over kInvalidUsbHandle and start again at 1.
    hDevice = m_nNextHandle++;
    if (m_nNextHandle == kInvalidUsbHandle) {
        m_nNextHandle = 1;
    }
    m_devices[hDevice] = std::make_shared<OpenDevice>(pHandle, static_cast<unsigned char>(nIn),
                                                      static_cast<unsigned char>(nOut));
    return UsbStatus::Success;
}

// Removing the entry under the lock makes later calls with this handle fail with InvalidHandle,
// while calls already running keep their own pointer.
UsbStatus LibUsbDeviceLibrary::Close(UsbHandle hDevice) {
    std::shared_ptr<OpenDevice> pDevice;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_devices.find(hDevice);
        if (it == m_devices.end()) {
            return UsbStatus::InvalidHandle;
        }
        pDevice = std::move(it->second);
        m_devices.erase(it);
    }
    // The device goes (thread joined, interface released) when the last call using it returns.
    pDevice->Shutdown();
    // If no other call holds the device, its destructor runs here and waits for the reader. The
    // library's mutex is already free, so other devices are not held up.
    pDevice.reset();
    return UsbStatus::Success;
}

UsbStatus LibUsbDeviceLibrary::Read(UsbHandle hDevice, void* pBuffer, std::uint32_t n,
                                    std::uint32_t& nRead) {
    nRead = 0;
    const std::shared_ptr<OpenDevice> pDevice = Find(hDevice);
    if (!pDevice) {
        return UsbStatus::InvalidHandle;
    }
    if (!pBuffer && n > 0) {
        return UsbStatus::InvalidParameter;
    }
    std::uint32_t nTimeout;
    {
        // The time-out is copied and the lock dropped before the wait, so SetTimeouts affects
        // later reads and not one already waiting.
        std::lock_guard lock(m_mutex);
        nTimeout = m_nReadTimeout;
    }
    return pDevice->Read(pBuffer, n, nTimeout, nRead);
}

UsbStatus LibUsbDeviceLibrary::Write(UsbHandle hDevice, const void* pData, std::uint32_t n,
                                     std::uint32_t& nWritten) {
    nWritten = 0;
    const std::shared_ptr<OpenDevice> pDevice = Find(hDevice);
    if (!pDevice) {
        return UsbStatus::InvalidHandle;
    }
    if (!pData && n > 0) {
        return UsbStatus::InvalidParameter;
    }
    std::uint32_t nTimeout;
    {
        std::lock_guard lock(m_mutex);
        nTimeout = m_nWriteTimeout;
    }
    return pDevice->Write(pData, n, nTimeout, nWritten);
}

// The values belong to the library, not to one handle, so they hold for every open device.
UsbStatus LibUsbDeviceLibrary::SetTimeouts(std::uint32_t nReadMs, std::uint32_t nWriteMs) {
    std::lock_guard lock(m_mutex);
    m_nReadTimeout = nReadMs;
    m_nWriteTimeout = nWriteMs;
    return UsbStatus::Success;
}

// Both outputs are zero for an unknown handle. A successful call also clears the device's overrun
// flag, so the caller has to act on it now.
UsbStatus LibUsbDeviceLibrary::CheckRxQueue(UsbHandle hDevice, std::uint32_t& nBytesWaiting,
                                            std::uint32_t& nQueueStatus) {
    nBytesWaiting = 0;
    nQueueStatus = 0;
    const std::shared_ptr<OpenDevice> pDevice = Find(hDevice);
    if (!pDevice) {
        return UsbStatus::InvalidHandle;
    }
    pDevice->Check(nBytesWaiting, nQueueStatus);
    return UsbStatus::Success;
}
