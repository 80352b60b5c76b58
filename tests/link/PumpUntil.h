#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>

// Processes the window thread's events until pred holds; false after the timeout.
template <typename Pred>
bool PumpUntil(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
