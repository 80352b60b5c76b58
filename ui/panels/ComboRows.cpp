/*
 * Copies combo rows out as strings, lets a fill change them, and writes them back.
 */
#include "ui/panels/ComboRows.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

namespace ui {

CStringArray GetComboRows(const QComboBox& combo) {
    CStringArray rows;
    for (int i = 0; i < combo.count(); ++i)
        rows.Add(CString::FromUtf8(combo.itemText(i).toStdString()));
    return rows;
}

void FillComboRows(QComboBox& combo, const std::function<int(CStringArray&)>& fill) {
    CStringArray rows = GetComboRows(combo);
    // Read before clear(), which loses the selection.
    const int nOldSel = combo.currentIndex();
    const int nSel = fill(rows);

    QSignalBlocker block(combo);
    combo.clear();
    for (const CString& row : rows)
        combo.addItem(QString::fromStdString(row.ToUtf8()));
    // The fill's row wins, then the old one. Old row 4 with three new rows and a negative result
    // fits neither test, so the combo keeps its own choice.
    if (nSel >= 0 && nSel < combo.count())
        combo.setCurrentIndex(nSel);
    else if (nOldSel >= 0 && nOldSel < combo.count())
        combo.setCurrentIndex(nOldSel);
}

}  // namespace ui
