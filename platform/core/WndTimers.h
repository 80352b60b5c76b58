#pragma once
// A window's timers (the class library's SetTimer and KillTimer) as its model sees them. The
// window gives its model timers that run on its event loop; tests give timers on virtual time,
// so that nothing waits.

#include <functional>
#include <utility>

#include "platform/core/WinTypes.h"

class CWndTimers {
public:
    using Handler = std::function<void(UINT nIDEvent)>;

    virtual ~CWndTimers() = default;

    // Starts timer nIDEvent, or restarts it when it runs: the handler gets its id every
    // nElapseMs milliseconds from now.
    virtual void SetTimer(UINT nIDEvent, UINT nElapseMs) = 0;
    // Stops the timer; nothing happens when it does not run.
    virtual void KillTimer(UINT nIDEvent) = 0;

    // The model that owns the timers takes their ticks.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

protected:
    void Fire(UINT nIDEvent) {
        if (m_handler)
            m_handler(nIDEvent);
    }

private:
    Handler m_handler;
};
