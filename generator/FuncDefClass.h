#pragma once
// One entry of the generator's function definition list: an event function that an item names,
// with the values its record keeps beside it (not written to any file).

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFuncDefClass {
public:
    CString m_strFunc;  // the name with its parameter list, e.g. "ID_BTN_1_click(void)"
    BYTE m_byType = 0;
    short m_sParam = 0;
};
