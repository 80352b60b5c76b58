#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/CtrlFuncTable.h"

// The control-function editor "控件控制函数添加" without its window: the table and the
// editor's fields, each button as an operation. One model lives as long as the page navigation
// bar; the table, the kind, the name, the current record and the search cursor keep their
// values between two openings of the editor, the parameter rows start empty at each opening.
class CCtrlFuncsModel {
public:
    static constexpr WORD kNoFunc = 0xFFFF;  // m_wCurFunc before a record was shown or made

    struct ParamRow {
        int iType = 0;  // 0 "数值型", 1 "字符串型"
        CString strDesc;
        CString strValue;
    };

    // Opening: the kind of CZarnApp::m_iToolKind is chosen (when it has functions), the names
    // of that kind are listed (sorted, as the name box shows them) and the rows are empty.
    void OnInitDialog();
    // Shows the next record of a kind from the search cursor on, wrapping once to the start;
    // with none, empties the name and the rows.
    void ShowNextOfKind(BYTE byKind);
    // The kind list changed, and "下一个".
    void OnKindChanged(int nKindSel);
    void OnNextFunc();
    // "保存": writes the fields into the current record and the table into the file. FALSE
    // when there is no current record (the user is told) or the file was not written.
    BOOL OnSaveFunc();
    // "新建": a new record at the end made from the fields, then saved. FALSE when the table
    // is full (the user is told).
    BOOL OnNewFunc();
    // "删除": removes the current record, writes the file and shows the next of the kind.
    BOOL OnDeleteFunc();

    CCtrlFuncTable m_table;
    int m_iKindSel = -1;
    CString m_strFuncName;
    WORD m_wCurFunc = kNoFunc;
    ParamRow m_rows[CtrlFuncRecord::kMaxParams];
    CStringArray m_arrNameList;  // the name box's rows since opening

private:
    void ClearRows();
    BYTE SelectedKind() const;
};
