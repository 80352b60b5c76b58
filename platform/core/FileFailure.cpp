/*
 * Turns a failed file operation into Chinese text for the user. The constructors settle the path
 * and the reason once; Text and Report only put the stored parts together. Error numbers go
 * through ReasonOf, which may look at the disk again, so its answer describes the folders as they
 * are when the object is built, not when the operation failed. Archive causes go through
 * ArchiveReason.
 */
#include "platform/core/FileFailure.h"

#include <errno.h>
#include <sys/stat.h>

#include <new>

#include "platform/core/DataFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A failing stat gives false
// whatever its cause, a folder that cannot be reached included.
bool IsFolder(const CString& strPath) {
    struct stat st;
    return ::stat(gbk::ToUtf8(strPath.str()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ArchiveReason(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::endOfFile:
            return "文件内容不完整：数据没有读完文件就结束了";
        case CArchiveException::badClass:
            return "文件中有本软件不认识的内容，它不是本软件的文件或已经损坏";
        case CArchiveException::badSchema:
            return "文件的版本不受支持";
        default:
            return "文件格式有误或已经损坏";
    }
}

}  // namespace

// The dynamic type of e picks the branch. For a CFileException the cause matters only when the
// error number is 0.
CFileFailure::CFileFailure(const CString& strPath, const std::exception& e) : m_strPath(strPath) {
    if (const auto* pFile = dynamic_cast<const CFileException*>(&e)) {
        if (pFile->m_lOsError != 0)
            m_reason = ReasonOf(strPath, pFile->m_lOsError);
        else if (pFile->m_cause == CFileException::endOfFile)
            m_reason = "文件未读取完毕：文件比应有的短";
        else
            m_reason = "读写文件时出错";
    } else if (const auto* pArchive = dynamic_cast<const CArchiveException*>(&e)) {
        m_reason = ArchiveReason(pArchive->m_cause);
    } else if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
        m_reason = "内存不足";
    } else {
        // The exception's own what() text is dropped, as the user is not shown English.
        m_reason = ArchiveReason(CArchiveException::genericException);
    }
}

CFileFailure::CFileFailure(const CString& strPath, int nOsError)
    : m_strPath(strPath), m_reason(ReasonOf(strPath, nOsError)) {}

CFileFailure::CFileFailure(const CString& strPath, std::string reasonUtf8)
    : m_strPath(strPath), m_reason(std::move(reasonUtf8)) {}

std::string CFileFailure::ReasonOf(const CString& strPath, int nOsError) {
    const CString strFolder = paths::FolderPart(strPath);
    const std::string folder = strFolder.IsEmpty() ? std::string(".") : strFolder.ToUtf8();
    switch (nOsError) {
        case ENOENT:
            // ENOENT comes both for a missing file and for a missing folder on the way to it; this
            // check tells them apart. A bare file name has no folder to test and is reported as
            // missing from ".".
            if (!strFolder.IsEmpty() && !IsFolder(strFolder))
                return "文件夹 " + folder + " 不存在";
            return "文件夹 " + folder + " 中没有这个文件";
        case EACCES:
        case EPERM:
            return "没有访问权限：请检查这个文件和文件夹 " + folder + " 的权限";
        case EROFS:
            return "文件所在的磁盘是只读的";
        case ENOSPC:
        case EDQUOT:
            return "磁盘空间不足";
        case EISDIR:
            return "这是一个文件夹，不是文件";
        case ENOTDIR:
            return "路径中有一部分不是文件夹";
        case ENAMETOOLONG:
            return "文件名或路径太长";
        case EMFILE:
        case ENFILE:
            return "同时打开的文件太多";
        case EBUSY:
        case ETXTBSY:
            return "文件正被其他程序使用";
        case ELOOP:
            return "路径中的符号链接太多";
        case EIO:
            return "读写磁盘时出错";
        default:
            return "系统错误（错误号 " + std::to_string(nOsError) + "）";
    }
}

std::string CFileFailure::Text(const char* pszWhatUtf8) const {
    std::string text =
        std::string(pszWhatUtf8 ? pszWhatUtf8 : "打开文件失败") + "：" + m_strPath.ToUtf8();
    // A default-constructed object has no reason, and its text ends after the path.
    if (!m_reason.empty())
        text += "\n" + m_reason;
    return text;
}

int CFileFailure::Report(const char* pszWhatUtf8, UINT nType) const {
    return MessageBoxCaption(Text(pszWhatUtf8), kAppTitleUtf8, nType);
}
