#pragma once
// The row list of a panel (the dial's vertices, the chart's bars and curves, the schemes): the
// item keeps its rows in fixed arrays with a count, the panel keeps one scratch row in its
// fields, and the list box shows one formatted line per row. The editor adds the scratch row,
// writes it over the chosen row or deletes the chosen row, and never lets the count pass the
// item's capacity; the panel says how rows are stored and how a line reads.
//
// A count read from a damaged page may stand above the capacity: the editor treats the rows
// past the capacity as absent.

#include <functional>

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

class CRowListEditor {
public:
    // How the panel's item keeps its rows.
    struct Rows {
        std::function<int()> count;             // rows in use as the item stores it
        std::function<void(int)> setCount;      // the new count
        std::function<void(int)> writeScratch;  // the scratch row into row n
        std::function<void(int, int)> copyRow;  // row from into row to
        std::function<CString(int)> line;       // the list line of row n (GBK)
    };

    // nCapacity: the item's array size. pszFullUtf8: the message shown when an add finds the
    // list full.
    CRowListEditor(int nCapacity, const char* pszFullUtf8);

    int Capacity() const { return m_nCapacity; }
    // The rows in use, within 0..Capacity().
    int Count(const Rows& rows) const;
    // Appends the scratch row and returns its index; when the list is full, shows the message
    // and returns -1 (nothing changes).
    int Add(const Rows& rows) const;
    // Writes the scratch row over row nSel; false (nothing changes) when nSel is no row.
    bool Update(const Rows& rows, int nSel) const;
    // Removes row nSel, the later rows moving up one place; false (nothing changes) when nSel
    // is no row.
    bool Delete(const Rows& rows, int nSel) const;
    // The list's lines, one per row in use.
    CStringArray Lines(const Rows& rows) const;

private:
    int m_nCapacity;
    const char* m_pszFull;
};
