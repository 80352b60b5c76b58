#pragma once
// The "背景:" page lists of the bitmap and slider panels: "本页面", and on a popup page the file
// name of every other open page that is no popup page, which its items may belong to.

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;

namespace popuppagelist {

// Fills rows for pDoc and returns the row of strPageName (0 when it names none); on a popup
// page *pPageIndex takes the record index of the page found.
int FillRows(const CZarnDoc& doc, const CString& strPageName, CStringArray& rows, BYTE* pPageIndex);

}  // namespace popuppagelist
