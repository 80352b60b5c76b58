/*
 * Keeps a panel's fixed-capacity rows by calling the functions in Rows, so storage stays with the
 * panel. Each operation first bounds the stored count, then touches rows below that bound.
 */
#include "panels/RowListEditor.h"

#include <algorithm>
#include <string>

#include "platform/core/Prompt.h"

CRowListEditor::CRowListEditor(int nCapacity, const char* pszFullUtf8)
    : m_nCapacity(std::max(nCapacity, 0)), m_pszFull(pszFullUtf8) {}

int CRowListEditor::Count(const Rows& rows) const {
    return std::clamp(rows.count(), 0, m_nCapacity);
}

int CRowListEditor::Add(const Rows& rows) const {
    const int nCount = Count(rows);
    if (nCount >= m_nCapacity) {
        AfxMessageBox(std::string(m_pszFull), MB_OK | MB_ICONWARNING);
        return -1;
    }
    // The row is filled before the count grows to cover it.
    rows.writeScratch(nCount);
    rows.setCount(nCount + 1);
    return nCount;
}

bool CRowListEditor::Update(const Rows& rows, int nSel) const {
    if (nSel < 0 || nSel >= Count(rows))
        return false;
    rows.writeScratch(nSel);
    return true;
}

bool CRowListEditor::Delete(const Rows& rows, int nSel) const {
    const int nCount = Count(rows);
    if (nSel < 0 || nSel >= nCount)
        return false;
    // Ascending order reads a row before it is overwritten: with 4 rows and nSel 1, row 2 goes to
    // 1, then 3 to 2.
    for (int i = nSel; i + 1 < nCount; ++i)
        rows.copyRow(i + 1, i);
    // The old last row's contents stay in storage, past the new count.
    rows.setCount(nCount - 1);
    return true;
}

CStringArray CRowListEditor::Lines(const Rows& rows) const {
    CStringArray arrLines;
    const int nCount = Count(rows);
    for (int i = 0; i < nCount; ++i)
        arrLines.Add(rows.line(i));
    return arrLines;
}
