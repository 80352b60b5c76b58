/*
 * Keeps one borrowed pointer, null until installed, and never deletes it.
 */
#include "app/Clipboard.h"

namespace {
IClipboard* g_pClipboard = nullptr;
}

void SetClipboard(IClipboard* pClipboard) {
    g_pClipboard = pClipboard;
}

IClipboard* GetClipboard() {
    return g_pClipboard;
}
