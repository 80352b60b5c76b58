#pragma once
// The jump-page lists of the button and animation panels: "无", then the file name of every
// open page, and the name an item stores for the chosen row.

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

namespace jumppage {

// Fills rows ("无" and the pages' file names as they are spelled) and lower-cases strToPage in
// place. Returns the row of the last page whose lower-cased file name, or that name followed by
// ".pgs", equals strToPage; 0 when none does.
int FillRows(CStringArray& rows, CString& strToPage);
// The name stored for a chosen row's text: with ".pgs" appended when the (lower-cased) text has
// no 's' after its first character.
CString StoredName(const CString& strRow);

}  // namespace jumppage
