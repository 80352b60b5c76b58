#pragma once
// CFile: a binary file. Opening with modeCreate (without modeNoTruncate) writes a temporary
// file in the same folder that Close() renames over the target, so a failed save never
// destroys the previous file; destroying or aborting such a file without Close() discards it.
// Paths are GBK bytes (as CString holds them); they are converted to UTF-8 for the system.

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* lpszFileName, UINT nOpenFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Reads up to nCount bytes; returns the number read (0 at the end).
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all bytes or throws CFileException.
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(long long lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void Flush();
    // Closes the file; for an atomic replace, makes the new content the file's. Throws
    // CFileException when that fails (the old content then stays).
    virtual void Close();
    // Closes without throwing; an atomic replace in progress is discarded.
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    const CString& GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    // Removes a file; throws CFileException on failure.
    static void Remove(const char* lpszFileName);
    static void Rename(const char* lpszOldName, const char* lpszNewName);
    // Whether a path names an existing regular file.
    static bool Exists(const char* lpszFileName);

protected:
    [[noreturn]] void ThrowOsError(int err) const;

private:
    int m_fd = -1;
    CString m_strFileName;
    std::string m_osPath;    // UTF-8 path of the target (a save's: the final target of links)
    std::string m_tempPath;  // non-empty while an atomic replace is in progress
};

// A file held in memory, for archives of clipboard data and for tests.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> bytes) : m_data(std::move(bytes)) {}
    CMemFile(const BYTE* p, UINT n) : m_data(p, p + n) {}

    BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(long long lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};
