/*
 * Keeps the installed peers in one pointer it does not own, with a shared do-nothing fallback.
 */
#include "canvas/CanvasPeers.h"

#include <utility>

namespace {

ICanvasPeers* g_pPeers = nullptr;

}  // namespace

ICanvasPeers* SetCanvasPeers(ICanvasPeers* pPeers) {
    return std::exchange(g_pPeers, pPeers);
}

ICanvasPeers& GetCanvasPeers() {
    static ICanvasPeers none;
    return g_pPeers ? *g_pPeers : none;
}
