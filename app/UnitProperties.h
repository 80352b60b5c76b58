#pragma once

#include "platform/core/String.h"

// One key/value pair of a project's "config.properties".
struct UnitProperties {
    CString m_strKey;
    CString m_strValue;
};
