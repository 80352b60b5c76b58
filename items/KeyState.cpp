/*
 * Keeps one replaceable Shift query, created at first use; while it is empty, Shift reads as not
 * held.
 */
#include "items/KeyState.h"

#include <utility>

namespace keys {

namespace {

Query& ShiftQuery() {
    static Query query;
    return query;
}

}  // namespace

bool IsShiftDown() {
    const Query& query = ShiftQuery();
    return query && query();
}

Query SetShiftQuery(Query query) {
    return std::exchange(ShiftQuery(), std::move(query));
}

}  // namespace keys
