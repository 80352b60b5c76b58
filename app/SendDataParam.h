#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// One entry of the font send list. Only m_byCmd and m_strFile are read by the image builders;
// the other fields are carried along.
struct CSendDataParam {
    BYTE m_byCmd = 0;
    BYTE m_byIndex = 0;
    BYTE m_byField2 = 0;
    BYTE m_byField3 = 0;
    BYTE m_byParam = 0;
    CString m_strFile;
};
