#pragma once
// The six dot-matrix font files in the program folder: "hzk16", "hzk24", "hzk32" (one record
// per GB2312 code position) and "ASC16", "ASC24", "ASC32" (one record per byte value).
//
// Every file is a headerless run of fixed-size records. A record is the glyph row by row from
// the top; each row is `bytesPerRow` bytes left to right; within a byte the most significant
// bit is the leftmost dot; a set bit is a dot.

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

namespace fontfiles {

struct Layout {
    const char* name;
    int width;        // dots per row
    int height;       // rows
    int bytesPerRow;  // the 12-dot rows of "ASC24" leave the low four bits of byte 2 unused
    int recordSize;
};

// Size index 0 = 16, 1 = 24, 2 = 32 pixels; any other value counts as 0.
const Layout& HzkLayout(int nSizeIndex);
const Layout& AscLayout(int nSizeIndex);

// Record index of a double-byte code, computed in 16 bits without sign as the display does:
// (code - 0xA0A0), then (high byte - 1) * 94 + (low byte - 1). Codes outside the GB2312 rows
// fold into large indices past the end of the file.
constexpr WORD GbRecordIndex(BYTE first, BYTE second) {
    const WORD code = static_cast<WORD>(first * 256 + second - 0xA0A0);
    return static_cast<WORD>(((code >> 8) - 1) * 94 + ((code & 0xFF) - 1));
}

// Dot (x, y) of a record; false outside the record's geometry.
bool RecordDot(const Layout& layout, const BYTE* pRecord, int x, int y);

// The file's path in the program folder (CZarnApp::m_strExeDir); a file whose name differs
// only in letter case is found too.
CString FontPath(const Layout& layout);

// Reads record `index` into pBuffer (layout.recordSize bytes). The part of a record that lies
// past the end of the file reads as zeros (no dots). False when the file cannot be opened:
// then the message (UTF-8) is shown, but only the first time in a row that this file is
// found missing, so that repaints do not pile up message boxes; once the file has been read
// again, a later loss is reported again.
bool ReadRecord(const Layout& layout, DWORD index, BYTE* pBuffer, const char* missingTextUtf8);

// The messages of a missing double-byte and single-byte file.
inline constexpr const char* kHzkMissingText = "找不到字库文件";
inline constexpr const char* kAscMissingText = "字库文件丢失";

// Forgets which files were reported missing (tests).
void ResetMissingReports();

}  // namespace fontfiles
