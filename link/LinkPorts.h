#pragma once
// The hardware the immediate sender reaches besides the serial control, and the clock of its
// waits. The program uses the real ones; tests put in a fake printer port and a clock of their
// own.

class ParallelPort;
class SteadyWait;

namespace linkports {

// The printer port: the ppdev one unless replaced.
ParallelPort& Parallel();
// Replaces the printer port; null restores the ppdev one.
void SetParallel(ParallelPort* pPort);

// The clock of the link's waits: the real one unless replaced.
SteadyWait& Wait();
// Replaces the clock; null restores the real one.
void SetWait(SteadyWait* pWait);

}  // namespace linkports
