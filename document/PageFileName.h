#pragma once
// Page file names: whether a name already has the page file's ending.

#include "platform/core/String.h"

// ".pgs" in either letter case, as the page dialogs write it.
inline bool EndsInPgs(const CString& strName) {
    const CString tail = strName.Right(4);
    return tail == ".pgs" || tail == ".PGS";
}
