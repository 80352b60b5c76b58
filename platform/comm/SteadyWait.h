#pragma once

#include <chrono>

// Waits on the steady clock. A wait of a millisecond or more sleeps; a shorter one spins, since
// the scheduler cannot wake a thread that precisely. Code that waits takes a SteadyWait& so that
// tests can put in a clock of their own (recording the waits, running on virtual time).
class SteadyWait {
public:
    virtual ~SteadyWait() = default;

    // Returns once at least `duration` has passed on the steady clock.
    virtual void Wait(std::chrono::microseconds duration);

    void WaitMilliseconds(unsigned nMilliseconds) {
        Wait(std::chrono::milliseconds(nMilliseconds));
    }

    // The real clock, shared by the whole process.
    static SteadyWait& System();
};
