/*
 * Holds the lock interface's one out-of-line definition, its virtual destructor.
 */
#include "canlib/AdapterLock.h"

CAdapterLock::~CAdapterLock() = default;
