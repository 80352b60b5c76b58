#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// The new-page dialog of an open project, "页面名称", without its window.
class CNewPageModel {
public:
    // The page's file name: the name itself when it ends in ".pgs" or ".PGS", else the name
    // followed by ".pgs" ("main" and "page.2" gain it, so does "main.Pgs").
    static CString MakeFileName(const CString& strPageName);
    // Whether a typed page name may become a file in the project folder; tells the user when
    // not (no separator, no "..", no drive).
    static BOOL CheckPlainName(const CString& strPageName);

    // Checks the name against the pages of the project (CDocObj entries): it must not be
    // empty, must be a plain file name, and its file name must differ, ignoring letter case,
    // from every page's. TRUE with m_strPageName set to the file name.
    BOOL OnOK(const CObArray& arrPages);

    CString m_strPageName;
};
