#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;

// One parameter of a control function: its type (0 numeric "数值型", 1 string "字符串型"),
// description and value text.
struct CtrlFuncParam {
    BYTE m_byType = 0;
    CString m_strDesc;
    CString m_strValue;
};

// One function that the display firmware offers on a kind of control.
struct CtrlFuncRecord {
    static constexpr int kMaxParams = 5;

    WORD m_wIndex = 0;  // the record's position in the table
    BYTE m_byKind = 0;  // item kind code (ctrlKindTable)
    CString m_strName;
    BYTE m_byParamCount = 0;  // the first m_byParamCount slots are in use
    CtrlFuncParam m_params[kMaxParams];
};

// The twelve kinds of controls that have functions, in the order of the editor's kind list.
struct CtrlKind {
    BYTE byKind;
    const char* pszCaption;  // UTF-8
};
inline constexpr int kCtrlKindCount = 12;
extern const CtrlKind ctrlKindTable[kCtrlKindCount];
// Position of a kind code in ctrlKindTable, -1 when it has no functions.
int FindCtrlKindPos(int nKind);

// The control-function table of "func_info.dll" in the data folder. The file holds plain
// values: the record count (int), then per record its kind (byte), name (string), parameter
// count (byte) and the parameters in use, each as type (byte), description and value
// (strings). At most 100 records of at most five parameters.
class CCtrlFuncTable {
public:
    static constexpr int kMaxFuncs = 100;

    // <data folder>/func_info.dll
    static CString GetFilePath();

    // Replaces the table with the file's. A missing file, and a damaged one (short, a count
    // beyond the limits), leave the table as it was; FALSE then.
    BOOL LoadFuncInfo();
    // Writes the table; FALSE (the old file stays) when the file cannot be written.
    BOOL SaveFuncInfo() const;

    // The file's form. Loading replaces the table only when the whole file was read, else
    // throws CArchiveException.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    // The next record of that kind from the search cursor on, which then moves past it; null
    // (cursor unchanged) when there is none. Listing a kind: m_iFindPos = 0, then call until
    // null.
    CtrlFuncRecord* FindNextFunc(BYTE byKind);
    // The record at a table position, null outside the records in use.
    CtrlFuncRecord* GetRecord(int nIndex);
    const CtrlFuncRecord* GetRecord(int nIndex) const;

    CtrlFuncRecord m_arrFuncs[kMaxFuncs];
    int m_nFuncCount = 0;
    int m_iFindPos = 0;
};
