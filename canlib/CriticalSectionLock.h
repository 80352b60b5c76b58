#pragma once

#include <mutex>

#include "canlib/AdapterLock.h"

// The adapter lock as a critical section: one thread at a time, and the thread that holds it
// may take it again.
class CCriticalSectionLock : public CAdapterLock {
public:
    CCriticalSectionLock() = default;
    ~CCriticalSectionLock() override = default;
    void Lock() override { m_section.lock(); }
    void Unlock() override { m_section.unlock(); }

private:
    std::recursive_mutex m_section;
};
