/*
 * Holds one resolver pointer for the whole program; a lookup calls it only when both page and
 * resolver are non-null.
 */
#include "items/ItemPageHost.h"

namespace {

ItemPageResolver g_resolver = nullptr;

}  // namespace

ItemPageResolver SetItemPageResolver(ItemPageResolver resolver) {
    ItemPageResolver previous = g_resolver;
    g_resolver = resolver;
    return previous;
}

IItemPageHost* ItemPageHostOf(CZarnDoc* pDoc) {
    return (pDoc != nullptr && g_resolver != nullptr) ? g_resolver(pDoc) : nullptr;
}
