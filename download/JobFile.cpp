#include "download/JobFile.h"

#include "platform/core/File.h"

namespace {

CJobFile::Result OpenFile(const CString& strPath, CFile* pFile, std::string* pErrorUtf8) {
    CFileException error(CFileException::none, 0, "");
    if (pFile->Open(strPath.GetString(), CFile::modeRead, &error))
        return CJobFile::Result::Ok;
    if (pErrorUtf8)
        *pErrorUtf8 = error.what();
    return CJobFile::Result::OpenFailed;
}

}  // namespace

CJobFile::Result CJobFile::Measure(const CString& strPath, long long* pLength,
                                   std::string* pErrorUtf8) {
    CFile file;
    if (OpenFile(strPath, &file, pErrorUtf8) != Result::Ok)
        return Result::OpenFailed;
    const ULONGLONG nLength = file.GetLength();
    if (nLength > static_cast<ULONGLONG>(kMaxLength))
        return Result::ShortRead;
    *pLength = static_cast<long long>(nLength);
    return Result::Ok;
}

CJobFile::Result CJobFile::ReadAll(const CString& strPath, std::vector<BYTE>* pOut,
                                   std::string* pErrorUtf8) {
    pOut->clear();
    CFile file;
    if (OpenFile(strPath, &file, pErrorUtf8) != Result::Ok)
        return Result::OpenFailed;
    const ULONGLONG nLength = file.GetLength();
    if (nLength > static_cast<ULONGLONG>(kMaxLength))
        return Result::ShortRead;
    pOut->resize(static_cast<size_t>(nLength));
    UINT nRead = 0;
    try {
        while (nRead < nLength) {
            const UINT n = file.Read(pOut->data() + nRead, static_cast<UINT>(nLength) - nRead);
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (const CFileException&) {
    }
    if (nRead < nLength) {
        pOut->clear();
        return Result::ShortRead;
    }
    return Result::Ok;
}
