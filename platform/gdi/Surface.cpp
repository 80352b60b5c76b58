/*
 * Creates 32-bit images within the allowed size and remembers the largest pixel count requested
 * since the last reset.
 */
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <atomic>

#include "platform/gdi/Dib.h"

namespace gdi {

namespace {

// Picture conversions make bitmaps on worker threads.
std::atomic<long long> s_nLargestAsked{0};

// A failed exchange reloads seen, so the loop ends once another thread has stored a larger count.
void NoteAsked(long long nPixels) {
    long long seen = s_nLargestAsked.load(std::memory_order_relaxed);
    while (nPixels > seen &&
           !s_nLargestAsked.compare_exchange_weak(seen, nPixels, std::memory_order_relaxed)) {
    }
}

}  // namespace

QImage NewSurface(int w, int h) {
    // Noted before the size check, so refused sizes count too.
    NoteAsked(static_cast<long long>(std::max(w, 0)) * std::max(h, 0));
    if (!BitmapSizeAllowed(w, h))
        return {};
    return QImage(w, h, QImage::Format_RGB32);
}

long long LargestSurfaceAsked() {
    return s_nLargestAsked.load(std::memory_order_relaxed);
}

void ResetLargestSurfaceAsked() {
    s_nLargestAsked.store(0, std::memory_order_relaxed);
}

}  // namespace gdi
