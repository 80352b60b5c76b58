/*
 * Keeps one QTimer per event id, created on first use as a child of this object and reused
 * afterwards.
 */
#include "ui/QtWndTimers.h"

#include <QTimer>

void CQtWndTimers::SetTimer(UINT nIDEvent, UINT nElapseMs) {
    QTimer*& pTimer = m_timers[nIDEvent];
    if (pTimer == nullptr) {
        pTimer = new QTimer(this);
        connect(pTimer, &QTimer::timeout, this, [this, nIDEvent] { Fire(nIDEvent); });
    }
    // Starting a running timer restarts it with the new interval.
    pTimer->start(static_cast<int>(nElapseMs));
}

void CQtWndTimers::KillTimer(UINT nIDEvent) {
    const auto it = m_timers.find(nIDEvent);
    if (it != m_timers.end())
        it->second->stop();
}
