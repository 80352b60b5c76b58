/*
 * Talks to the adapter through the USB device library, one request at a time over a single handle.
 * Exchange, Transmit and Receive share the same opening steps: check that the handle is open,
 * empty the receive queue, write the frame. They differ in what follows: Exchange waits for a
 * reply of known length, Receive for one whose length it must find out, and Transmit for none.
 * Replies land in the device object's m_receiveBuffer, and the returned byte count tells how much
 * of it is new.
 */
#include "canlib/UsbTransport.h"

#include <algorithm>

#include "canlib/AdapterDevice.h"
#include "canlib/BrelkTrace.h"
#include "platform/comm/SteadyWait.h"

namespace {

constexpr std::uint32_t kTimeoutMs = 10;
constexpr int kReplyChecks = 5;
constexpr std::chrono::milliseconds kCheckInterval{1};

}  // namespace

int CUsbTransport::Open(std::uint32_t nDeviceIndex) {
    // A failed Close keeps the handle, so it is dropped here; otherwise a failed open below would
    // leave IsOpen true for the old device.
    if (Close() == 0) {
        m_hDevice = kInvalidUsbHandle;  // the library no longer knows it either way
    }
    UsbDeviceLibrary& library = m_device.UsbLibrary();
    library.SetTimeouts(kTimeoutMs, kTimeoutMs);
    UsbHandle hDevice = kInvalidUsbHandle;
    const UsbStatus status = library.Open(nDeviceIndex, hDevice);
    if (status != UsbStatus::Success) {
        BrelkTrace("USB device %u does not open (status %d)", nDeviceIndex,
                   static_cast<int>(status));
        return 0;
    }
    m_hDevice = hDevice;
    return 1;
}

int CUsbTransport::Close() {
    // Closing twice is harmless: with no handle held this reports success without calling the
    // library.
    if (m_hDevice == kInvalidUsbHandle) {
        return 1;
    }
    UsbDeviceLibrary& library = m_device.UsbLibrary();
    library.SetTimeouts(UsbDeviceLibrary::kNoTimeout, UsbDeviceLibrary::kNoTimeout);
    const UsbStatus status = library.Close(m_hDevice);
    if (status != UsbStatus::Success) {
        BrelkTrace("USB device does not close (status %d)", static_cast<int>(status));
        return 0;
    }
    m_hDevice = kInvalidUsbHandle;
    return 1;
}

bool CUsbTransport::Discard() {
    UsbDeviceLibrary& library = m_device.UsbLibrary();
    std::uint32_t nWaiting = 0;
    std::uint32_t nQueueStatus = 0;
    if (library.CheckRxQueue(m_hDevice, nWaiting, nQueueStatus) != UsbStatus::Success) {
        return false;
    }
    // Drains in pieces no larger than the receive buffer, overwriting its contents each time, so
    // an earlier reply must be used before the next request.
    while (nWaiting > 0) {
        const std::uint32_t nChunk =
            std::min<std::uint32_t>(nWaiting, CAdapterDevice::kReceiveBufferSize);
        std::uint32_t nRead = 0;
        library.Read(m_hDevice, m_device.m_receiveBuffer, nChunk, nRead);
        // A read that delivers nothing leaves nWaiting unchanged, so without this exit the loop
        // would never end.
        if (nRead == 0) {
            break;
        }
        // The min keeps the unsigned count from wrapping below zero.
        nWaiting -= std::min(nRead, nWaiting);
    }
    return true;
}

bool CUsbTransport::WriteFrame(const std::vector<std::uint8_t>& frame) {
    std::uint32_t nWritten = 0;
    const UsbStatus status = m_device.UsbLibrary().Write(
        m_hDevice, frame.data(), static_cast<std::uint32_t>(frame.size()), nWritten);
    if (status != UsbStatus::Success || nWritten != frame.size()) {
        BrelkTrace("USB write of %zu bytes ended after %u (status %d)", frame.size(), nWritten,
                   static_cast<int>(status));
        return false;
    }
    return true;
}

int CUsbTransport::Exchange(const AdapterRequest& request, std::uint32_t /*nDeviceIndex*/) {
    if (!IsOpen() || !Discard() || !WriteFrame(request.frame)) {
        return 0;
    }
    UsbDeviceLibrary& library = m_device.UsbLibrary();
    // The cap keeps the read within m_receiveBuffer.
    const std::uint32_t nWant = static_cast<std::uint32_t>(
        std::min(request.nReplyLength, CAdapterDevice::kReceiveBufferSize));
    std::uint32_t nRead = 0;
    for (int i = 0; i < kReplyChecks; ++i) {
        m_device.Wait().Wait(kCheckInterval);
        std::uint32_t nWaiting = 0;
        std::uint32_t nQueueStatus = 0;
        if (library.CheckRxQueue(m_hDevice, nWaiting, nQueueStatus) != UsbStatus::Success) {
            return 0;
        }
        // Only an exact count is read. With 12 bytes wanted, checks seeing 0, 7 and 12 read on the
        // third; if the count stays at 7, all five checks pass, nRead stays 0 and the caller gets
        // 0.
        if (nWaiting == nWant) {
            library.Read(m_hDevice, m_device.m_receiveBuffer, nWant, nRead);
            break;
        }
    }
    // The request's own pause runs whether or not a reply came, but not after a failed queue
    // check.
    m_device.Wait().Wait(request.usbWait);
    return static_cast<int>(nRead);
}

int CUsbTransport::Transmit(const std::vector<std::uint8_t>& frame) {
    if (!IsOpen() || !Discard() || !WriteFrame(frame)) {
        return 0;
    }
    m_device.Wait().Wait(kCheckInterval);
    return 1;
}

int CUsbTransport::Receive(const std::vector<std::uint8_t>& request,
                           std::uint32_t /*nDeviceIndex*/) {
    if (!IsOpen() || !Discard() || !WriteFrame(request)) {
        return 0;
    }
    UsbDeviceLibrary& library = m_device.UsbLibrary();
    // The answer is complete when two checks a millisecond apart see the same count.
    std::uint32_t nWaiting = 0;
    for (int i = 0; i < kReplyChecks; ++i) {
        std::uint32_t nFirst = 0;
        std::uint32_t nQueueStatus = 0;
        m_device.Wait().Wait(kCheckInterval);
        if (library.CheckRxQueue(m_hDevice, nFirst, nQueueStatus) != UsbStatus::Success) {
            return 0;
        }
        m_device.Wait().Wait(kCheckInterval);
        if (library.CheckRxQueue(m_hDevice, nWaiting, nQueueStatus) != UsbStatus::Success) {
            return 0;
        }
        if (nFirst == nWaiting) {
            break;
        }
    }
    // If five rounds bring no two equal counts, the last count is used, so the result may be part
    // of an answer.
    const std::uint32_t nWant =
        std::min<std::uint32_t>(nWaiting, CAdapterDevice::kReceiveBufferSize);
    std::uint32_t nRead = 0;
    if (nWant > 0) {
        library.Read(m_hDevice, m_device.m_receiveBuffer, nWant, nRead);
    }
    return static_cast<int>(nRead);
}
