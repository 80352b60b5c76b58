#pragma once

#include "app/Clipboard.h"

// The system clipboard through Qt (plain text).
class CQtClipboard : public IClipboard {
public:
    bool SetText(const CString& strTextGbk) override;
    // Characters that GBK cannot hold become '?'.
    bool GetText(CString* pTextGbk) override;
};
