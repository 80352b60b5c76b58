#pragma once

#include "canlib/AdapterDevice.h"
#include "canlib/CriticalSectionLock.h"

// The library's one application object: the process-wide adapter lock and the state of the
// adapter. Built when the library loads, destroyed (closing what is open) when it unloads.
class CBrelkApp {
public:
    CCriticalSectionLock m_lock;
    CAdapterDevice m_device;
};

extern CBrelkApp theBrelkApp;

// Waits n milliseconds on the library's clock. Every wait of the adapter protocol is a
// millisecond or more, so this sleeps rather than spins.
void BusyWaitMilliseconds(unsigned n);
