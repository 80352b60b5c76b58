#pragma once
// The data folder (what the program folder was: conf.dll, device.dll, sys_file/, fonts) and
// the path rules for names that come from stored files. Paths are CString (GBK bytes) and use
// '/'; code that splits stored paths accepts '\' too.

#include <string>

#include "platform/core/String.h"

namespace paths {

// $ZARN_HOME, else $XDG_DATA_HOME/zarn, else ~/.local/share/zarn; without a trailing '/'.
CString DataFolder();
// The user's home folder, which stands for the "D:\" of stored paths.
CString HomeFolder();
// Creates the data folder and copies into it what the installation seeds it with (never
// overwriting a file that is there). Returns false and sets *error when the folder cannot be
// made.
bool EnsureDataFolder(std::string* error);
// Where the seed files are: $ZARN_SEED_DIR, else beside the installed program, else the build
// tree's seed folder. Empty when none exists.
std::string SeedFolder();

// "c:\LCD\..." → <data folder>/LCD/...; "D:\..." → <home>/...; other paths get '/' for '\'.
CString MapWindowsPath(const CString& path);
// The part after the last '/' or '\' (the whole path when there is none).
CString FileNamePart(const CString& path);
// The part before the last '/' or '\', without it ("" when there is none).
CString FolderPart(const CString& path);
// folder + '/' + name, without doubling a separator.
CString Join(const CString& folder, const CString& name);
// A name read from a file must be a plain file name: no separator, not "." or "..", no "..".
bool IsPlainFileName(const CString& name);
// The path of `name` in `folder`: the exact name when it exists, else the first entry whose
// name equals it ignoring ASCII case (projects made on Windows), else folder/name.
CString ResolveInFolder(const CString& folder, const CString& name);
// Creates a folder and its parents; false when that fails (*pOsError: the system's error
// number, ENOTDIR when something that is no folder is in the way).
bool MakeFolders(const CString& folder, std::string* error = nullptr, int* pOsError = nullptr);
// The one spelling of a file's path, so that one file is one document and one recent entry:
// absolute (from the working folder), the links of its folder followed as far as the folder
// exists and then "." and ".." taken out, so that it names the file the system opens; no
// trailing '/'. "" stays "".
CString NormalizePath(const CString& path);
// Whether a path is absolute ('/' first, or a drive letter and ':' in a stored path).
bool IsAbsolutePath(const CString& path);

}  // namespace paths
