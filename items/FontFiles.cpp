/*
 * Fetches single glyph records from the dot-matrix font files and tests dots in them. A caller
 * picks a Layout by size index, lets ReadRecord fill a buffer of recordSize bytes, then asks
 * RecordDot about each position. The file is opened anew for every record, and a process-wide set
 * of names remembers which missing files were already reported.
 */
#include "items/FontFiles.h"

#include <cstring>
#include <set>
#include <string>

#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"

namespace fontfiles {

namespace {

// recordSize must equal height * bytesPerRow, for example 24 * 3 = 72, because ReadRecord uses it
// both as stride and as length.
constexpr Layout kHzk[3] = {
    {"hzk16", 16, 16, 2, 32},
    {"hzk24", 24, 24, 3, 72},
    {"hzk32", 32, 32, 4, 128},
};
constexpr Layout kAsc[3] = {
    {"ASC16", 8, 16, 1, 16},
    {"ASC24", 12, 24, 2, 48},
    {"ASC32", 16, 32, 2, 64},
};

int ValidSize(int nSizeIndex) {
    return (nSizeIndex >= 0 && nSizeIndex <= 2) ? nSizeIndex : 0;
}

// Names of the files reported missing and not found since.
std::set<std::string>& MissingReported() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

const Layout& HzkLayout(int nSizeIndex) {
    return kHzk[ValidSize(nSizeIndex)];
}

const Layout& AscLayout(int nSizeIndex) {
    return kAsc[ValidSize(nSizeIndex)];
}

bool RecordDot(const Layout& layout, const BYTE* pRecord, int x, int y) {
    if (x < 0 || y < 0 || x >= layout.width || y >= layout.height)
        return false;
    // In a 16-dot record with 2 bytes per row, dot (10, 3) is in byte 3 * 2 + 1 = 7, at bit 7 - 2
    // = 5.
    const BYTE b = pRecord[y * layout.bytesPerRow + x / 8];
    return ((b >> (7 - x % 8)) & 1) != 0;
}

CString FontPath(const Layout& layout) {
    return paths::ResolveInFolder(theApp.m_strExeDir, layout.name);
}

bool ReadRecord(const Layout& layout, DWORD index, BYTE* pBuffer, const char* missingTextUtf8) {
    // Clearing first is what makes a short read, or an index past the end, come out as empty dots.
    std::memset(pBuffer, 0, static_cast<size_t>(layout.recordSize));
    CFile file;
    if (!file.Open(FontPath(layout), CFile::modeRead | CFile::typeBinary)) {
        // insert reports true only for a name not yet in the set, so the message appears once
        // until a successful open erases the name.
        if (MissingReported().insert(layout.name).second)
            AfxMessageBox(std::string(missingTextUtf8), MB_OK);
        return false;
    }
    MissingReported().erase(layout.name);
    // Widened before multiplying, so a large index cannot wrap in 32 bits and land on a wrong
    // record.
    const ULONGLONG offset = static_cast<ULONGLONG>(index) * layout.recordSize;
    try {
        if (offset < file.GetLength()) {
            file.Seek(static_cast<long long>(offset), CFile::begin);
            file.Read(pBuffer, static_cast<UINT>(layout.recordSize));
        }
    } catch (const CFileException&) {
        // A file that opens but cannot be read shows no dots, like a record past its end.
        std::memset(pBuffer, 0, static_cast<size_t>(layout.recordSize));
    }
    file.Abort();
    return true;
}

void ResetMissingReports() {
    MissingReported().clear();
}

}  // namespace fontfiles
