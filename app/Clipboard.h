#pragma once
// The system clipboard as model code sees it: plain text only. The window code installs the
// real one; without one, nothing can be copied.

#include "platform/core/String.h"

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Replaces the clipboard's content by the text (GBK). False when the clipboard cannot be
    // used.
    virtual bool SetText(const CString& strTextGbk) = 0;
    // The clipboard's text (GBK, up to its first zero byte). False when the clipboard cannot be
    // used or holds no text.
    virtual bool GetText(CString* /*pTextGbk*/) { return false; }
};

// The clipboard in use; null removes it.
void SetClipboard(IClipboard* pClipboard);
IClipboard* GetClipboard();
