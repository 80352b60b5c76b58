#pragma once
// The project file (".vproj"): the main frame's page list stored through the archive.
//
//   count    WORD (0xFFFF and a DWORD from 65535 entries on)
//   entries  object reference, then the CDocObj record (see DocObj.h). The first entry's
//            reference is FF FF, schema 01 00, name length 07 00, "CDocObj"; every further
//            one is 01 80 (class index 1); a null entry is 00 00.
//
// Readers stop after the last entry: files written in place by older versions may carry the
// tail of a longer list behind it.

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CFileFailure;

namespace project {

// Whether a page name read from a project file may be opened: a plain file name, no drive.
bool IsPlainPageName(const CString& strName);

void StorePageList(CArchive& ar, const CObArray& arrPages);

// Reads a page list of CDocObj entries. Null entries are dropped; an entry whose name is not
// a plain file name is refused with a message and dropped. On success the old entries of
// arrPages are deleted and replaced; a malformed list throws CArchiveException and leaves
// arrPages as it was.
void LoadPageList(CArchive& ar, CObArray& arrPages);

// The file-level forms of the two above. Reading returns FALSE (arrPages unchanged) when the
// file cannot be opened or is malformed; the caller tells the user, with what *pFailure says
// (when given). An empty file (a new project without pages) is an empty list. Writing replaces
// an existing file atomically and returns FALSE without creating a missing one.
BOOL ReadProjectFile(const CString& strPath, CObArray& arrPages, CFileFailure* pFailure = nullptr);
BOOL WriteProjectFile(const CString& strPath, const CObArray& arrPages,
                      CFileFailure* pFailure = nullptr);

// Deletes every entry and empties the list.
void FreePageList(CObArray& arrPages);

}  // namespace project
