/*
 * Finds the program's folders from the environment, seeds the data folder, and turns stored
 * Windows-style paths into paths of this system. Names travel as GBK CStrings and become UTF-8 in
 * OsPath just before the file system is asked. MapWindowsPath builds on DataFolder, HomeFolder and
 * Join, while ResolveInFolder and NormalizePath look at the disk, so their results depend on what
 * exists at the time of the call.
 */
#include "platform/core/DataFolder.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Gbk.h"

namespace fs = std::filesystem;

namespace paths {
namespace {

std::string Env(const char* name) {
    // An unset variable and an empty one both give "", so callers test only for empty.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeUtf8() {
    std::string home = Env("HOME");
    return home.empty() ? std::string("/") : home;
}

fs::path OsPath(const CString& path) {
    return fs::path(path.ToUtf8());
}

int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

bool IsDriveLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

CString DataFolder() {
    std::string dir = Env("ZARN_HOME");
    if (dir.empty()) {
        std::string xdg = Env("XDG_DATA_HOME");
        dir = (xdg.empty() ? HomeUtf8() + "/.local/share" : xdg) + "/zarn";
    }
    // The size test keeps a lone "/" from being stripped to nothing.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return CString::FromUtf8(dir);
}

CString HomeFolder() {
    std::string home = HomeUtf8();
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return CString::FromUtf8(home);
}

std::string SeedFolder() {
    std::error_code ec;
    std::string env = Env("ZARN_SEED_DIR");
    // A variable that names no existing folder is passed over, and the search goes on.
    if (!env.empty() && fs::is_directory(env, ec))
        return env;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two levels up from the executable: /usr/bin/zarn leads to /usr/share/zarn/seed.
        fs::path installed = exe.parent_path().parent_path() / "share" / "zarn" / "seed";
        if (fs::is_directory(installed, ec))
            return installed.string();
    }
#ifdef ZARN_BUILD_SEED_DIR
    if (fs::is_directory(ZARN_BUILD_SEED_DIR, ec))
        return ZARN_BUILD_SEED_DIR;
#endif
    return {};
}

bool EnsureDataFolder(std::string* error) {
    fs::path target = OsPath(DataFolder());
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target, ec)) {
        if (error)
            *error = target.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    // From here on the result is true: the return value speaks for the folder itself, not for the
    // seed copies.
    std::string seed = SeedFolder();
    if (seed.empty())
        return true;
    // The walk yields a folder before its contents, so the destination folder is created before
    // files are copied into it.
    for (auto it = fs::recursive_directory_iterator(seed, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), seed, ec);
        if (ec)
            break;
        fs::path dest = target / rel;
        // A separate code for each entry, so that one file that fails to copy does not end the
        // walk.
        std::error_code ec2;
        if (it->is_directory(ec2)) {
            fs::create_directories(dest, ec2);
        } else if (!fs::exists(dest, ec2)) {
            fs::copy_file(it->path(), dest, fs::copy_options::skip_existing, ec2);
            // The copy is the user's to change (an installed seed may be read-only, and a save
            // does not replace a read-only file).
            if (!ec2)
                fs::permissions(dest, fs::perms::owner_write, fs::perm_options::add, ec2);
        }
    }
    return true;
}

CString MapWindowsPath(const CString& path) {
    CString p(path);
    p.Replace('\\', '/');
    if (p.GetLength() >= 2 && p[1] == ':' && IsDriveLetter(p[0])) {
        // Setting bit 0x20 lowers an ASCII letter: 'D' (0x44) becomes 'd' (0x64).
        char drive = static_cast<char>(p[0] | 0x20);
        CString rest = p.Mid(2);
        rest.TrimLeft('/');
        if (drive == 'c') {
            CString lower = rest.Left(3);
            lower.MakeLower();
            // The fourth character must end the folder name: "C:\LCD\a.dat" gives <data
            // folder>/LCD/a.dat, but "C:\LCDX\a.dat" stays on drive C and comes back as
            // "C:/LCDX/a.dat".
            if (lower == "lcd" && (rest.GetLength() == 3 || rest[3] == '/')) {
                return Join(DataFolder(), "LCD" + rest.Mid(3));
            }
        }
        if (drive == 'd')
            return rest.IsEmpty() ? HomeFolder() : Join(HomeFolder(), rest);
    }
    return p;
}

CString FileNamePart(const CString& path) {
    // Without a separator LastSeparator gives -1, so Mid starts at 0 and returns the whole path.
    return path.Mid(LastSeparator(path) + 1);
}

CString FolderPart(const CString& path) {
    int sep = LastSeparator(path);
    return sep < 0 ? CString() : path.Left(sep);
}

CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty())
        return name;
    // Separators are trimmed on both sides and one is put back: "/a/" and "/b" give "/a/b". A
    // folder of "/" is kept whole and handled on its own, as "/" + "/" + name would double the
    // separator.
    CString n(name);
    n.TrimLeft('/');
    CString f(folder);
    if (f.GetLength() > 1)
        f.TrimRight('/');
    if (f == "/")
        return "/" + n;
    return n.IsEmpty() ? f : f + "/" + n;
}

bool IsPlainFileName(const CString& name) {
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    // The ".." test refuses it anywhere in the name, so "a..b" fails too.
    if (name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find("..") >= 0)
        return false;
    // A NUL inside the name would end it early wherever it is passed on as a C string.
    return name.Find('\0') < 0 && name.GetLength() == static_cast<int>(std::strlen(name));
}

CString ResolveInFolder(const CString& folder, const CString& name) {
    CString exact = Join(folder, name);
    std::error_code ec;
    if (fs::exists(OsPath(exact), ec))
        return exact;
    // If several entries differ only in case, the one the directory lists first wins. A folder
    // that cannot be opened gives an empty loop and the exact path.
    for (const auto& entry : fs::directory_iterator(OsPath(folder), ec)) {
        CString candidate = CString::FromUtf8(entry.path().filename().string());
        if (candidate.CompareNoCase(name) == 0)
            return Join(folder, candidate);
    }
    return exact;
}

bool MakeFolders(const CString& folder, std::string* error, int* pOsError) {
    std::error_code ec;
    fs::path p = OsPath(folder);
    // The return value is ignored because it is false for a folder that already exists; ec and
    // is_directory decide.
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p, ec)) {
        if (error)
            *error = p.string() + ": " + (ec ? ec.message() : "not a folder");
        if (pOsError)
            *pOsError = ec ? ec.value() : ENOTDIR;
        return false;
    }
    return true;
}

CString NormalizePath(const CString& path) {
    if (path.IsEmpty())
        return path;
    std::error_code ec;
    fs::path p = fs::absolute(OsPath(path), ec);
    if (ec)
        return path;
    // "/a/b/" has an empty file name and becomes "/a/b"; the root has no relative part, which ends
    // the loop there.
    const auto dropTrailingSeparator = [](fs::path& q) {
        while (!q.has_filename() && q.has_relative_path())
            q = q.parent_path();
    };
    dropTrailingSeparator(p);
    // The links are followed before "." and ".." go, as the system does when it opens the path:
    // "link/.." is the folder above the link's target. The last name stays as it is (the file
    // itself may be a link), unless it is "." or "..".
    const fs::path name = p.filename();
    const bool bFolderName = name == "." || name == "..";
    // For "/a/link" only "/a" is resolved and "link" is put back below; for "/a/link/.." the whole
    // path is resolved, since ".." must apply to the link's target.
    const fs::path resolved = fs::weakly_canonical(bFolderName ? p : p.parent_path(), ec);
    // When links cannot be resolved, "." and ".." are removed by text alone.
    if (ec)
        p = p.lexically_normal();
    else
        p = bFolderName || !p.has_relative_path() ? resolved : resolved / name;
    dropTrailingSeparator(p);  // a missing folder's ".." leaves one
    return CString::FromUtf8(p.string());
}

bool IsAbsolutePath(const CString& path) {
    if (path.GetLength() >= 1 && (path[0] == '/' || path[0] == '\\'))
        return true;
    return path.GetLength() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

}  // namespace paths
