#pragma once
// Default names of new items and the names of pasted copies.

#include "platform/core/String.h"

// The prefix followed by the running number CZarnApp::m_iCtrlCount, which then grows by one
// ("ID_EDIT_" -> "ID_EDIT_7"). Saving the settings is the caller's part.
CString NextItemName(const char* pszPrefix);

// The name of a pasted copy (edit boxes, bitmaps, buttons), derived from its source's name with
// the paste counter CZarnApp::m_iPasteNameSeq:

// head = the name before its last '_', tail = the rest ('_' included; the whole name when there
// is none, with an empty head). Up to two digits that end the head leave it; when the counter is
// -1 (a Copy command came before) it is first seeded from them (0 without). The counter then
// grows by one and stands between head and tail: ID_EDIT_3 -> ID_EDIT1_3, ID_BMP15_12 ->
// ID_BMP16_12, num05_val -> num6_val.
CString BumpedPasteName(const CString& strSource);
