#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDeviceObj;

// The profile list that the new-project and new-page dialogs offer for choice.
class CDeviceChoice {
public:
    // Lists the profile names in file order. FALSE when the file holds no profile (the user is
    // told "请添加设备后再创建") or cannot be read (the reader told the user).
    BOOL Load();
    // The values of the profile of that name, read afresh from the file; FALSE when it is gone.
    static BOOL Fetch(const CString& strName, CDeviceObj* pOut);
    // "支持" for a profile that shows pictures, else "不支持".
    static CString BitmapText(int bBitmap);

    CStringArray m_arrNames;
};
