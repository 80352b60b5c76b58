#pragma once
// Puts the rows that the model's combo fills produce into a QComboBox.

#include <functional>

#include "platform/core/Arrays.h"

class QComboBox;

namespace ui {

// The combo's rows as GBK texts.
CStringArray GetComboRows(const QComboBox& combo);

// Runs a fill over the combo's rows and puts the result back. The fill returns the row to
// select, or a negative value to leave the selection to the combo (its current row when that
// still exists). No change signals are emitted while the rows are replaced.
void FillComboRows(QComboBox& combo, const std::function<int(CStringArray&)>& fill);

}  // namespace ui
