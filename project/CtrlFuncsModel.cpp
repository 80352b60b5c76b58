/*
 * Drives the editing of a table of control functions through a set of plain fields. A kind is
 * picked and a search cursor in the table finds the next record of that kind, which is copied into
 * the name and parameter rows. Saving copies the fields back into the record at m_wCurFunc and
 * then writes the whole table. Creating and deleting both end in that same table write. A record
 * must be shown or created before it can be saved or deleted, because m_wCurFunc is what ties the
 * fields to the table.
 */
#include "project/CtrlFuncsModel.h"

#include <algorithm>
#include <vector>

#include "app/ZarnApp.h"
#include "platform/core/Prompt.h"

void CCtrlFuncsModel::ClearRows() {
    for (ParamRow& row : m_rows)
        row = ParamRow{};
}

BYTE CCtrlFuncsModel::SelectedKind() const {
    return m_iKindSel >= 0 && m_iKindSel < kCtrlKindCount ? ctrlKindTable[m_iKindSel].byKind : 0;
}

void CCtrlFuncsModel::OnInitDialog() {
    ClearRows();
    const int nPos = FindCtrlKindPos(theApp.m_iToolKind);
    // A kind that is not in the list gives a negative position, and the selection from the
    // previous opening then stays.
    if (nPos >= 0)
        m_iKindSel = nPos;
    std::vector<CString> names;
    if (m_iKindSel >= 0) {
        const BYTE byKind = SelectedKind();
        for (int i = 0; i < m_table.m_nFuncCount; ++i)
            if (m_table.m_arrFuncs[i].m_byKind == byKind)
                names.push_back(m_table.m_arrFuncs[i].m_strName);
    }
    // The name box sorts its rows ignoring letter case.
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    m_arrNameList.RemoveAll();
    for (const CString& name : names)
        m_arrNameList.Add(name);
    // The next search starts at the first record, whatever was shown before the editor was opened
    // again.
    m_table.m_iFindPos = 0;
}

void CCtrlFuncsModel::ShowNextOfKind(BYTE byKind) {
    CtrlFuncRecord* pRec = m_table.FindNextFunc(byKind);
    // A second pass is useful only when the first began past the start. With the cursor at 0 the
    // whole table has already been searched.
    if (pRec == nullptr && m_table.m_iFindPos > 0) {
        m_table.m_iFindPos = 0;
        pRec = m_table.FindNextFunc(byKind);
    }
    if (pRec == nullptr) {
        m_strFuncName.Empty();
        ClearRows();
        return;
    }
    m_iKindSel = FindCtrlKindPos(pRec->m_byKind);
    m_strFuncName = pRec->m_strName;
    // Rows past the record's parameters are emptied: left as they were, a save would give the
    // record the parameters of the one shown before.
    ClearRows();
    for (int i = 0; i < pRec->m_byParamCount && i < CtrlFuncRecord::kMaxParams; ++i) {
        m_rows[i].iType = pRec->m_params[i].m_byType;
        m_rows[i].strDesc = pRec->m_params[i].m_strDesc;
        m_rows[i].strValue = pRec->m_params[i].m_strValue;
    }
    // Saving and deleting use this index as the position in the table, so m_wIndex must match the
    // record's place. OnSaveFunc and OnDeleteFunc keep it so.
    m_wCurFunc = pRec->m_wIndex;
}

void CCtrlFuncsModel::OnKindChanged(int nKindSel) {
    m_iKindSel = nKindSel;
    OnNextFunc();
}

void CCtrlFuncsModel::OnNextFunc() {
    if (m_iKindSel >= 0 && m_iKindSel < kCtrlKindCount)
        ShowNextOfKind(SelectedKind());
}

BOOL CCtrlFuncsModel::OnSaveFunc() {
    CtrlFuncRecord* pRec = m_table.GetRecord(m_wCurFunc);
    if (pRec == nullptr || m_iKindSel < 0 || m_iKindSel >= kCtrlKindCount) {
        MessageBoxCaption("请先新建或选择一个函数", "提示", MB_OK);
        return FALSE;
    }
    pRec->m_byKind = SelectedKind();
    pRec->m_strName = m_strFuncName;
    pRec->m_byParamCount = 0;
    // Described rows fill the slots in order, so that every stored parameter is written.
    for (const ParamRow& row : m_rows) {
        if (row.strDesc.IsEmpty())
            continue;
        // The count doubles as the next free slot: with only rows 0 and 2 described, they land in
        // slots 0 and 1 and the count ends at 2. There are as many rows as slots, so the index
        // stays in range.
        CtrlFuncParam& param = pRec->m_params[pRec->m_byParamCount++];
        param.m_byType = static_cast<BYTE>(row.iType == 1 ? 1 : 0);
        param.m_strDesc = row.strDesc;
        param.m_strValue = row.strValue;
    }
    for (int i = pRec->m_byParamCount; i < CtrlFuncRecord::kMaxParams; ++i)
        pRec->m_params[i] = CtrlFuncParam{};
    pRec->m_wIndex = m_wCurFunc;
    return m_table.SaveFuncInfo();
}

BOOL CCtrlFuncsModel::OnNewFunc() {
    if (m_table.m_nFuncCount >= CCtrlFuncTable::kMaxFuncs) {
        MessageBoxCaption("函数表已满，最多可添加100个函数", "提示", MB_OK);
        return FALSE;
    }
    // The kind is checked before the table grows. Otherwise OnSaveFunc would refuse it only after
    // a blank record had been added.
    if (m_iKindSel < 0 || m_iKindSel >= kCtrlKindCount) {
        MessageBoxCaption("请先选择控件类型", "提示", MB_OK);
        return FALSE;
    }
    m_wCurFunc = static_cast<WORD>(m_table.m_nFuncCount);
    m_table.m_arrFuncs[m_wCurFunc] = CtrlFuncRecord{};
    ++m_table.m_nFuncCount;
    return OnSaveFunc();
}

BOOL CCtrlFuncsModel::OnDeleteFunc() {
    const int nCount = m_table.m_nFuncCount;
    if (m_table.GetRecord(m_wCurFunc) == nullptr)
        return FALSE;
    const int nDeleted = m_wCurFunc;
    // Closes the gap and renumbers what moves: deleting 1 of 4 records moves 2 to 1 and 3 to 2,
    // then slot 3 is blanked and the count becomes 3.
    for (int i = nDeleted; i + 1 < nCount; ++i) {
        m_table.m_arrFuncs[i] = m_table.m_arrFuncs[i + 1];
        m_table.m_arrFuncs[i].m_wIndex = static_cast<WORD>(i);
    }
    m_table.m_arrFuncs[nCount - 1] = CtrlFuncRecord{};
    m_table.m_nFuncCount = nCount - 1;
    // The position now holds the following record, possibly of another kind: it is current
    // again only when the next of the kind is shown.
    m_wCurFunc = kNoFunc;
    // The search resumes at the gap, so the record that moved into it is not skipped.
    m_table.m_iFindPos = nDeleted;
    const BOOL bSaved = m_table.SaveFuncInfo();
    OnNextFunc();
    return bSaved;
}
