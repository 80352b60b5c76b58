/*
 * Lists and edits the vertices a dial keeps in two parallel arrays, x in ceilArr[0] and y in
 * ceilArr[1], with ceilCount as their common length. Reading and editing both start from the
 * clamped Count, so row numbers stay within the arrays. The object holds only a reference, so the
 * dial must outlive it.
 */
#include "panels/DialVertexList.h"

#include <algorithm>

#include "widgets/ItemDial.h"

int CDialVertexList::Count() const {
    // A damaged record may claim more vertices than the polygon holds.
    return std::clamp<int>(m_dial.ceilCount, 0, CItemDial::kMaxVertices);
}

CString CDialVertexList::Line(int i, int x, int y) {
    CString strLine;
    strLine.Format("(x%d,y%d)=(%d,%d)", i + 1, i + 1, x, y);
    return strLine;
}

CStringArray CDialVertexList::Lines() const {
    CStringArray lines;
    for (int i = 0; i < Count(); ++i)
        lines.Add(Line(i, m_dial.ceilArr[0][i], m_dial.ceilArr[1][i]));
    return lines;
}

bool CDialVertexList::Add(int x, int y) {
    const int n = Count();
    // n is the count and also the index of the first free slot.
    if (n >= CItemDial::kMaxVertices)
        return false;
    m_dial.ceilArr[0][n] = static_cast<short>(x);
    m_dial.ceilArr[1][n] = static_cast<short>(y);
    m_dial.ceilCount = static_cast<short>(n + 1);
    m_dial.m_bCeilEdited = 1;
    return true;
}

bool CDialVertexList::Update(int i, int x, int y) {
    if (!HasRow(i))
        return false;
    m_dial.ceilArr[0][i] = static_cast<short>(x);
    m_dial.ceilArr[1][i] = static_cast<short>(y);
    m_dial.m_bCeilEdited = 1;
    return true;
}

bool CDialVertexList::Remove(int i) {
    const int n = Count();
    if (!HasRow(i))
        return false;
    for (int axis = 0; axis < 2; ++axis) {
        // With n = 4 and i = 1, entries 2 and 3 move to 1 and 2, and slot 3 is zeroed. Copying
        // forwards suits the overlap, since the target starts before the source.
        std::copy(m_dial.ceilArr[axis] + i + 1, m_dial.ceilArr[axis] + n, m_dial.ceilArr[axis] + i);
        m_dial.ceilArr[axis][n - 1] = 0;
    }
    m_dial.ceilCount = static_cast<short>(n - 1);
    m_dial.m_bCeilEdited = 1;
    return true;
}
