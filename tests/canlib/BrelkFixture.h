#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "canlib/Brelk.h"
#include "canlib/BrelkApp.h"
#include "tests/canlib/RecordingWait.h"
#include "tests/peers/PtyCanAdapter.h"
#include "tests/peers/SimulatedCanAdapter.h"

// Every Brelk test runs against the library's one device state, with waits on virtual time and
// the trace lines collected; the device is closed again afterwards.
class BrelkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static CAdapterDevice& Device() { return theBrelkApp.m_device; }
    bool Traced(const std::string& strText) const;
    std::vector<std::string> TraceLines() const;

    RecordingWait m_wait;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_trace;
};

// A Brelk test with an adapter on a pseudo-terminal as COM3 (device index 2). Each wait of the
// library lets the adapter answer everything written so far before the library reads.
class SerialBrelkTest : public BrelkFixture {
protected:
    static constexpr std::uint32_t kIndex = 2;

    void SetUp() override;
    void TearDown() override;
    int32_t Open(std::uint32_t nBaudRate = 57600);
    SimulatedCanAdapter& Adapter() { return m_pty.Adapter(); }
    std::vector<Bytes> Requests() { return m_pty.Adapter().Requests(); }

    PtyCanAdapter m_pty;

private:
    std::uint64_t m_nBase = 0;
};
