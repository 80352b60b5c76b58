#pragma once

#include <QObject>
#include <map>

#include "platform/core/WndTimers.h"

class QTimer;

// Window timers on the Qt event loop; they stop when the object (or its parent) goes.
class CQtWndTimers : public QObject, public CWndTimers {
public:
    explicit CQtWndTimers(QObject* pParent = nullptr) : QObject(pParent) {}

    void SetTimer(UINT nIDEvent, UINT nElapseMs) override;
    void KillTimer(UINT nIDEvent) override;

private:
    std::map<UINT, QTimer*> m_timers;
};
