#pragma once
// The keyboard state that item editing reads while it runs (Shift snaps a line to an axis).
// The canvas window installs a query of the real keyboard; without one no key is held.

#include <functional>

namespace keys {

using Query = std::function<bool()>;

bool IsShiftDown();
// Installs the Shift query (empty: none) and returns the previous one.
Query SetShiftQuery(Query query);

}  // namespace keys
