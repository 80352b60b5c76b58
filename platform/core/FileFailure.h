#pragma once
// Why a file could not be opened, read or written, as the user is told it: the file's full path
// and the reason in Chinese words, never the system's English text. Texts are UTF-8.

#include <exception>
#include <string>

#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFileFailure {
public:
    CFileFailure() = default;
    // From what a file operation threw: CFileException (the system's error number),
    // CArchiveException (content that cannot be read) or anything else (taken as content that
    // cannot be read; running out of memory as such).
    CFileFailure(const CString& strPath, const std::exception& e);
    // From a system error number (errno).
    CFileFailure(const CString& strPath, int nOsError);
    // With the caller's own reason.
    CFileFailure(const CString& strPath, std::string reasonUtf8);

    bool IsSet() const { return !m_reason.empty(); }
    const CString& GetPath() const { return m_strPath; }
    const std::string& GetReason() const { return m_reason; }

    // "<what>：<path>\n<reason>", for example
    // "打开文件失败：/home/u/p/MAIN.pgs\n文件夹 /home/u/p 中没有这个文件".
    std::string Text(const char* pszWhatUtf8) const;
    // Shows Text in a message box and returns the answer.
    int Report(const char* pszWhatUtf8, UINT nType = MB_OK | MB_ICONERROR) const;

    // The reason of a system error number for the file at strPath (a missing file names its
    // folder, or says that the folder itself is missing).
    static std::string ReasonOf(const CString& strPath, int nOsError);

private:
    CString m_strPath;
    std::string m_reason;
};
