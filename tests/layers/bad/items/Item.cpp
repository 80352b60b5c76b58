// A fixture of the layer check: an item including a lower layer, which is allowed.
#include "app/Settings.h"
#include "platform/core/String.h"
