#pragma once
// Small helpers the window tests share.

#include <filesystem>

#include <QApplication>
#include <QEvent>

#include "platform/core/String.h"

// A test's file path as the program's texts hold it.
inline CString Path(const std::filesystem::path& p) {
    return CString::FromUtf8(p.string());
}

// Runs what the event loop would: posted events, and the deletions of closed windows.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
