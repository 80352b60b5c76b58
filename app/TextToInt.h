#pragma once

#include <climits>
#include <cstdlib>

#include "platform/core/String.h"

// The C library's text-to-integer conversion as stored texts were written for: leading blanks
// and a sign are taken, trailing text is ignored, values out of range stop at the int limits.
inline int TextToInt(const CString& strText) {
    long v = std::strtol(strText.GetString(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}
