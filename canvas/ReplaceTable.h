#pragma once
// The rows of the picture replacement ("替换"), one per picture kind whose picture can be
// replaced: the dialog's title and the picture object class of the kind. A kind without a row
// replaces nothing. Each picture item class adds its row in ReplaceTable.cpp.

#include <memory>

#include "platform/core/String.h"

class CBaseObj;
class CItemBase;
class CZarnDoc;

struct ReplaceRow {
    int nKind;
    // The menu target of the kind; null when there is none.
    CItemBase* (*pfnTarget)();
    // The picture dialog's title (UTF-8).
    const char* pszTitleUtf8;
    // A picture object of the kind's class from the file, for the item (the class's at-path
    // constructor; it takes the next free flash place).
    std::unique_ptr<CBaseObj> (*pfnMakeObject)(const CString& strPath, CItemBase& item);
    // Optional: the new object takes over the old one's settings (alpha mode, second flag ...).
    void (*pfnKeepSettings)(CBaseObj& newObj, CBaseObj& oldObj);
    // Optional: after the new object is in the pool entry.
    void (*pfnAfterReplace)(CItemBase& item, CZarnDoc* pPage);
    // The kind's object holds no device-independent picture (a video's JPEG): pfnMakeObject
    // itself returns null for a picture that could not be read.
    bool bMakeChecksPicture = false;
};

// The row of a kind, or null.
const ReplaceRow* FindReplaceRow(int nKind);
