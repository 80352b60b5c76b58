/*
 * Implements files over POSIX descriptors, and a memory file with the same operations. Opening
 * with create and truncate for writing is a save: the data goes to a temporary file beside the
 * target, and only Close renames it into place. m_tempPath is non-empty exactly while such a save
 * is pending, which tells Close to publish and Abort to discard. A writer must therefore call
 * Close; destroying the object without it keeps the old file.
 */
#include "platform/core/File.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/Gbk.h"

namespace {

// Errors not listed here become genericException; the exact number still travels in m_lOsError.
CFileException::Cause CauseOf(int err) {
    switch (err) {
        case ENOENT:
            return CFileException::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EISDIR:
            return CFileException::badPath;
        case EACCES:
        case EPERM:
        case EROFS:
            return CFileException::accessDenied;
        case ENOSPC:
        case EDQUOT:
            return CFileException::diskFull;
        default:
            return CFileException::genericException;
    }
}

// The file a path finally names: symbolic links followed (relative ones from their own folder),
// so that a save replaces the link's target and the link stays. A loop ends at its 40th step.
std::string FollowLinks(std::string path) {
    for (int i = 0; i < 40; ++i) {
        struct stat st;
        // A path that does not exist is returned as it is, so a save through a dangling link
        // creates the link's target.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string to(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        // readlink cuts a long target without an error, so a result that fills the buffer counts
        // as possibly cut and the link is left unresolved.
        if (n <= 0 || static_cast<size_t>(n) >= to.size())
            return path;
        to.resize(static_cast<size_t>(n));
        // A link /a/l that holds "b" becomes "/a/b".
        if (to[0] != '/') {
            const size_t slash = path.rfind('/');
            to = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + to;
        }
        path = std::move(to);
    }
    return path;
}

// The one temporary file of a save of path: a save killed before its rename leaves it, and
// the next save of the same file takes it over, so none accumulate.
std::string SaveTempPath(const std::string& path) {
    return path + ".zarn-save";
}

// Why a save may not replace the file at path (an errno), 0 when it may. The rename of the
// temporary file would replace it whatever its own mode says, so a file the user made
// read-only (no write bit at all, or none that the kernel grants this process) is refused
// here, as a read-only folder is by the temporary file's creation. A file on a read-only disk
// keeps the kernel's own reason, so that the user is told the disk is read-only.
int ReplaceRefusal(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    // Tested apart from access(), which grants root writing even when no write bit is set.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The mask can only be read by setting it, so it is put back at once. It is applied here because
// fchmod, unlike open, ignores it: a mask of 022 gives 0644.
mode_t DefaultMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CFile::CFile(const char* lpszFileName, UINT nOpenFlags) {
    // A placeholder that Open overwrites when it fails.
    CFileException error(CFileException::none, 0, {});
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile() {
    // Abort rather than Close: an exception during a save must not put half-written content in
    // place, and a destructor should not throw.
    Abort();
}

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Reusing an open object drops its pending save first.
    Abort();
    m_strFileName = lpszFileName ? lpszFileName : "";
    m_osPath = gbk::ToUtf8(m_strFileName.str());

    int access = O_RDONLY;
    if ((nOpenFlags & 3) == modeWrite)
        access = O_WRONLY;
    if ((nOpenFlags & 3) == modeReadWrite)
        access = O_RDWR;
    const bool create = (nOpenFlags & modeCreate) != 0;
    // Create with modeNoTruncate, or with read-only access, opens the file itself and changes it
    // in place.
    const bool atomic = create && !(nOpenFlags & modeNoTruncate) && access != O_RDONLY;

    int fd = -1;
    if (atomic) {
        // The temporary file then lies in the target's own folder, as rename cannot cross file
        // systems.
        m_osPath = FollowLinks(m_osPath);
        const std::string temp = SaveTempPath(m_osPath);
        if (const int nRefusal = ReplaceRefusal(m_osPath); nRefusal != 0) {
            errno = nRefusal;
        } else {
            ::unlink(temp.c_str());
            // O_EXCL insists on a new file after the unlink. Mode 0600 keeps the content private
            // until fchmod below gives it the old file's mode, or the default for a new one.
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        }
        if (fd >= 0) {
            struct stat st;
            mode_t mode =
                (::stat(m_osPath.c_str(), &st) == 0) ? (st.st_mode & 07777) : DefaultMode();
            fchmod(fd, mode);
            // Set only once the temporary file exists, so a failed open leaves nothing for Close
            // or Abort to act on.
            m_tempPath = temp;
        }
    } else {
        int flags = access | O_CLOEXEC | (create ? O_CREAT : 0);
        fd = ::open(m_osPath.c_str(), flags, 0666);
        if (fd >= 0) {
            struct stat st;
            // The system lets a folder be opened for reading, so it is turned away here.
            if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
                ::close(fd);
                fd = -1;
                // Set after close, which may change errno.
                errno = EISDIR;
            }
        }
    }
    if (fd < 0) {
        int err = errno;
        if (pError)
            *pError = CFileException(CauseOf(err), err, m_strFileName.str());
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

void CFile::ThrowOsError(int err) const {
    throw CFileException(CauseOf(err), err, m_strFileName.str());
}

// read may deliver less than asked, so it is repeated; a result below nCount means the end of the
// file was reached.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    UINT done = 0;
    auto* p = static_cast<char*>(lpBuf);
    while (done < nCount) {
        ssize_t n = ::read(m_fd, p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    UINT done = 0;
    auto* p = static_cast<const char*>(lpBuf);
    // A short write goes on where it stopped: if 4096 of 10000 bytes are taken, the next call
    // offers the 5904 from offset 4096.
    while (done < nCount) {
        ssize_t n = ::write(m_fd, p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(long long lOff, UINT nFrom) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    // Any origin other than begin or current counts from the end.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(m_fd, lOff, whence);
    if (r < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(r);
}

// During a save this is the size of the temporary file, not of the file being replaced.
ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        ThrowOsError(m_fd < 0 ? EBADF : errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(r);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) {
        ThrowOsError(m_fd < 0 ? EBADF : errno);
    }
}

void CFile::Flush() {
    // fsync reports EINVAL for descriptors that cannot be synced, such as pipes; that is no
    // failure here.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowOsError(errno);
}

// A save goes through fsync, close and rename in that order. If one fails, the temporary file is
// removed, the old file stays, and the exception carries the error. On an object that is not open
// this does nothing, so a second call is harmless.
void CFile::Close() {
    if (m_fd < 0)
        return;
    if (!m_tempPath.empty()) {
        // The new content must be on disk before it replaces the old.
        if (::fsync(m_fd) != 0) {
            // Kept first, because the close and unlink in Abort can change errno.
            int err = errno;
            Abort();
            ThrowOsError(err);
        }
    }
    int fd = m_fd;
    // Cleared before close, so that no later Abort closes a number the system may have given to
    // another file. For the same reason an interrupted close is not repeated.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        int err = errno;
        if (!m_tempPath.empty())
            ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        ThrowOsError(err);
    }
    if (!m_tempPath.empty()) {
        std::string temp = std::move(m_tempPath);
        // A moved-from string may hold anything; empty tells the destructor's Abort that no save
        // is pending.
        m_tempPath.clear();
        if (::rename(temp.c_str(), m_osPath.c_str()) != 0) {
            int err = errno;
            ::unlink(temp.c_str());
            ThrowOsError(err);
        }
    }
}

// Ignores errors and may be called repeatedly. For a file opened in place, what was already
// written stays.
void CFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

CString CFile::GetFileName() const {
    int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(const char* lpszFileName) {
    std::string path = gbk::ToUtf8(lpszFileName ? lpszFileName : "");
    // A null name becomes "", which the system reports as not found. A symbolic link is removed
    // itself, not its target.
    if (::unlink(path.c_str()) != 0) {
        int err = errno;
        throw CFileException(CauseOf(err), err, lpszFileName ? lpszFileName : "");
    }
}

void CFile::Rename(const char* lpszOldName, const char* lpszNewName) {
    std::string from = gbk::ToUtf8(lpszOldName ? lpszOldName : "");
    std::string to = gbk::ToUtf8(lpszNewName ? lpszNewName : "");
    // An existing file of the new name is replaced. The exception names the old path even when the
    // new one is the cause.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        throw CFileException(CauseOf(err), err, lpszOldName ? lpszOldName : "");
    }
}

bool CFile::Exists(const char* lpszFileName) {
    struct stat st;
    std::string path = gbk::ToUtf8(lpszFileName ? lpszFileName : "");
    // A link to a regular file counts; a folder, or a path that cannot be examined, gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // Seek may leave the position past the end, where the subtraction would wrap; such a read
    // gives 0. With 10 bytes and position 8, asking for 4 gives 2.
    size_t n = std::min<size_t>(nCount, m_pos < m_data.size() ? m_data.size() - m_pos : 0);
    if (n)
        std::memcpy(lpBuf, m_data.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    // Writing past the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte file make
    // it 12 long, with bytes 4 to 9 zero.
    if (m_pos + nCount > m_data.size())
        m_data.resize(m_pos + nCount);
    if (nCount)
        std::memcpy(m_data.data() + m_pos, lpBuf, nCount);
    m_pos += nCount;
}

ULONGLONG CMemFile::Seek(long long lOff, UINT nFrom) {
    long long base = nFrom == begin     ? 0
                     : nFrom == current ? static_cast<long long>(m_pos)
                                        : static_cast<long long>(m_data.size());
    long long p = base + lOff;
    // A position before the start throws and leaves the old one; one past the end is allowed and
    // takes no memory until a write.
    if (p < 0)
        throw CFileException(CFileException::badPath, EINVAL, "memory file");
    m_pos = static_cast<size_t>(p);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    m_data.resize(dwNewLen);
    // Shrinking pulls the position back to the new end, whereas CFile::SetLength leaves its
    // position alone.
    if (m_pos > m_data.size())
        m_pos = m_data.size();
}
