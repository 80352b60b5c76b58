/*
 * Stands in for the USB device library and keeps all of its traffic in memory. Write records the
 * bytes, hands them to the simulated adapter and stores the answer with the virtual time at which
 * it is due. Read and CheckRxQueue first call Deliver, which moves due answers into the receive
 * queue, so a reply shows up only once the code under test has waited long enough. Preset statuses
 * make single calls fail.
 */
#include "tests/canlib/FakeUsbDeviceLibrary.h"

#include <algorithm>
#include <cstring>

void FakeUsbDeviceLibrary::Inject(const Bytes& bytes) {
    m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
}

// With a delay of 0 an answer is due at the time of its own write, so the next read already finds
// it.
void FakeUsbDeviceLibrary::Deliver() {
    const auto now = m_clock.Now();
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (it->first <= now) {
            m_queue.insert(m_queue.end(), it->second.begin(), it->second.end());
            it = m_inFlight.erase(it);
        } else {
            ++it;
        }
    }
}

UsbStatus FakeUsbDeviceLibrary::GetNumDevices(std::uint32_t& nCount) {
    // Calls are counted before any check, failed ones included, so an unchanged count proves that
    // the library was not called.
    ++m_nCalls;
    nCount =
        m_countStatus == UsbStatus::Success ? static_cast<std::uint32_t>(m_products.size()) : 0;
    return m_countStatus;
}

UsbStatus FakeUsbDeviceLibrary::GetProductString(std::uint32_t nDevice, char* pBuffer,
                                                 std::uint32_t nOption) {
    ++m_nCalls;
    pBuffer[0] = '\0';
    if (m_stringStatus != UsbStatus::Success) {
        std::strcpy(pBuffer, "junk");  // what a failed call leaves must not be used
        return m_stringStatus;
    }
    if (nOption != 0 || nDevice >= m_products.size()) {
        return UsbStatus::DeviceNotFound;
    }
    std::strncpy(pBuffer, m_products[nDevice].c_str(), kStringSize - 1);
    // strncpy adds no terminator when the text fills the space it is given.
    pBuffer[kStringSize - 1] = '\0';
    return UsbStatus::Success;
}

UsbStatus FakeUsbDeviceLibrary::Open(std::uint32_t nDevice, UsbHandle& hDevice) {
    ++m_nCalls;
    // Recorded even when the open then fails.
    m_openedDevices.push_back(nDevice);
    if (m_openStatus != UsbStatus::Success) {
        return m_openStatus;
    }
    if (nDevice >= m_products.size()) {
        return UsbStatus::DeviceNotFound;
    }
    // Handles are not reused: the first open gives 1, the next 2, and the old one is then refused.
    // Clearing both queues keeps answers of an earlier session out of the new one.
    hDevice = m_hOpen = m_hNext++;
    m_queue.clear();
    m_inFlight.clear();
    return UsbStatus::Success;
}

UsbStatus FakeUsbDeviceLibrary::Close(UsbHandle hDevice) {
    ++m_nCalls;
    m_closedHandles.push_back(hDevice);
    // A preset failure leaves the handle open, though the attempt is recorded.
    if (m_closeStatus != UsbStatus::Success) {
        return m_closeStatus;
    }
    if (hDevice != m_hOpen) {
        return UsbStatus::InvalidHandle;
    }
    m_hOpen = kInvalidUsbHandle;
    return UsbStatus::Success;
}

UsbStatus FakeUsbDeviceLibrary::Read(UsbHandle hDevice, void* pBuffer, std::uint32_t n,
                                     std::uint32_t& nRead) {
    ++m_nCalls;
    nRead = 0;
    if (hDevice != m_hOpen) {
        return UsbStatus::InvalidHandle;
    }
    Deliver();
    const std::size_t nTake = std::min<std::size_t>(n, m_queue.size());
    std::copy_n(m_queue.begin(), nTake, static_cast<std::uint8_t*>(pBuffer));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(nTake));
    nRead = static_cast<std::uint32_t>(nTake);
    // Never blocks or moves the time on. Asking for 5 bytes with 3 queued gives those 3, nRead = 3
    // and ReadTimedOut.
    return nTake == n ? UsbStatus::Success : UsbStatus::ReadTimedOut;
}

UsbStatus FakeUsbDeviceLibrary::Write(UsbHandle hDevice, const void* pData, std::uint32_t n,
                                      std::uint32_t& nWritten) {
    ++m_nCalls;
    nWritten = 0;
    if (hDevice != m_hOpen) {
        return UsbStatus::InvalidHandle;
    }
    if (m_writeStatus != UsbStatus::Success) {
        return m_writeStatus;
    }
    // A write cut short still reports Success, so the caller has to compare nWritten with n. The
    // adapter sees just the bytes that were taken.
    nWritten = std::min(n, m_nWriteLimit);
    const auto* p = static_cast<const std::uint8_t*>(pData);
    const Bytes frame(p, p + nWritten);
    m_writes.push_back(frame);
    Bytes reply = m_adapter.Answer(frame);
    if (!reply.empty()) {
        m_inFlight.emplace_back(m_clock.Now() + m_replyDelay, std::move(reply));
    }
    return UsbStatus::Success;
}

UsbStatus FakeUsbDeviceLibrary::SetTimeouts(std::uint32_t nReadMs, std::uint32_t nWriteMs) {
    ++m_nCalls;
    m_timeouts.emplace_back(nReadMs, nWriteMs);
    return UsbStatus::Success;
}

UsbStatus FakeUsbDeviceLibrary::CheckRxQueue(UsbHandle hDevice, std::uint32_t& nBytesWaiting,
                                             std::uint32_t& nQueueStatus) {
    ++m_nCalls;
    nBytesWaiting = 0;
    nQueueStatus = 0;
    if (m_checkStatus != UsbStatus::Success) {
        return m_checkStatus;
    }
    if (hDevice != m_hOpen) {
        return UsbStatus::InvalidHandle;
    }
    Deliver();
    nBytesWaiting = static_cast<std::uint32_t>(m_queue.size());
    nQueueStatus = m_queue.empty() ? 0 : kUsbQueueHasData;
    return UsbStatus::Success;
}
