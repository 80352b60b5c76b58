/*
 * Puts the library's one device state on virtual time before each test, collects its trace lines,
 * and afterwards closes it and resets what was changed. The serial variant adds an adapter on a
 * pseudo-terminal and hooks into the wait, so the adapter has handled all written bytes before the
 * library reads.
 */
#include "tests/canlib/BrelkFixture.h"

#include <stdlib.h>

#include <algorithm>

#include "canlib/BrelkTrace.h"

void BrelkFixture::SetUp() {
    Device().SetWait(&m_wait);
    // Long enough for a loaded machine, short enough that the silence tests stay quick.
    Device().m_udpReplyTimeout = std::chrono::milliseconds(300);
    Device().m_udpReceiveTimeout = std::chrono::milliseconds(300);
    SetBrelkTraceSink([this](const std::string& strLine) {
        std::lock_guard lock(m_mutex);
        m_trace.push_back(strLine);
    });
}

void BrelkFixture::TearDown() {
    {
        // Closing comes first, while the test's USB library and wait are still attached.
        CAdapterLock::Holder hold(theBrelkApp.m_lock);
        Device().CloseAll();
    }
    Device().SetUsbLibrary(nullptr);
    Device().SetWait(nullptr);
    Device().m_udpReplyTimeout = std::chrono::milliseconds(500);
    Device().m_udpReceiveTimeout = std::chrono::milliseconds(100);
    SetBrelkTraceSink(nullptr);
    for (const char* pszName :
         {"BRELK_COM3", "BRELK_COM4", "BRELK_UDP_LOCAL_PORT", "BRELK_UDP_ADAPTER_PORT"}) {
        ::unsetenv(pszName);
    }
}

bool BrelkFixture::Traced(const std::string& strText) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_trace.begin(), m_trace.end(), [&](const std::string& line) {
        return line.find(strText) != std::string::npos;
    });
}

std::vector<std::string> BrelkFixture::TraceLines() const {
    std::lock_guard lock(m_mutex);
    return m_trace;
}

void SerialBrelkTest::SetUp() {
    BrelkFixture::SetUp();
    ::setenv("BRELK_COM3", m_pty.SlavePath().c_str(), 1);
    // The port outlives a test and its byte counter runs on, while m_pty starts afresh; the
    // difference is what this adapter has been sent.
    m_nBase = Device().m_serial.Port().BytesWritten();
    m_wait.SetOnWait([this] {
        const std::uint64_t nWritten = Device().m_serial.Port().BytesWritten() - m_nBase;
        ASSERT_TRUE(m_pty.WaitHandled(nWritten, std::chrono::seconds(5)))
            << "the adapter did not take " << nWritten << " bytes";
    });
}

void SerialBrelkTest::TearDown() {
    m_wait.SetOnWait(nullptr);
    BrelkFixture::TearDown();
}

int32_t SerialBrelkTest::Open(std::uint32_t nBaudRate) {
    const int32_t nResult = VCI_OpenDevice(BRELK_DEVICE_SERIAL, kIndex, nBaudRate);
    // Drops the waits of the open, so a test sees those of its own calls.
    m_wait.Clear();
    return nResult;
}
