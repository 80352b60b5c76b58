/*
 * Chooses the link's printer port and clock anew at each call; a replacement is only borrowed,
 * never deleted here, so it must stay alive until it is reset.
 */
#include "link/LinkPorts.h"

#include "platform/comm/PpdevParallelPort.h"
#include "platform/comm/SteadyWait.h"

namespace {

ParallelPort* g_pParallel = nullptr;
SteadyWait* g_pWait = nullptr;

}  // namespace

namespace linkports {

ParallelPort& Parallel() {
    static PpdevParallelPort s_ppdev;
    return g_pParallel ? *g_pParallel : s_ppdev;
}

void SetParallel(ParallelPort* pPort) {
    g_pParallel = pPort;
}

SteadyWait& Wait() {
    return g_pWait ? *g_pWait : SteadyWait::System();
}

void SetWait(SteadyWait* pWait) {
    g_pWait = pWait;
}

}  // namespace linkports
