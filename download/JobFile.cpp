/*
 * Opens a file, checks its length against kMaxLength and, if asked, reads it whole. Measure and
 * ReadAll share Open and return a result code without telling the user. MeasureOrReport and
 * ReadOrReport call them and hand the code to Reported, which shows the matching message and
 * reduces it to true or false.
 */
#include "download/JobFile.h"

#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

namespace {

// Opens the file and takes its length.
CJobFile::Result Open(const CString& strPath, CFile* pFile, ULONGLONG* pLength,
                      std::string* pErrorUtf8) {
    CFileException error(CFileException::none, 0, "");
    if (!pFile->Open(strPath.GetString(), CFile::modeRead, &error)) {
        if (pErrorUtf8)
            *pErrorUtf8 = CFileFailure(strPath, error).GetReason();
        return CJobFile::Result::OpenFailed;
    }
    *pLength = pFile->GetLength();
    // Too long is decided here, before any buffer is allocated or byte read.
    return *pLength > static_cast<ULONGLONG>(CJobFile::kMaxLength) ? CJobFile::Result::ShortRead
                                                                   : CJobFile::Result::Ok;
}

bool Reported(CJobFile::Result result, const CString& strPath, const std::string& reason,
              const CJobFile::Report& report) {
    switch (result) {
        case CJobFile::Result::OpenFailed:
            MessageBoxCaption(CFileFailure(strPath, reason).Text(report.pszOpenFailed),
                              report.caption, MB_OK);
            return false;
        case CJobFile::Result::ShortRead:
            // The reason is left empty because only a failed open supplies one.
            MessageBoxCaption(CFileFailure(strPath, std::string()).Text(report.pszShortRead),
                              report.caption, MB_OK);
            return false;
        case CJobFile::Result::Ok:
            break;
    }
    return true;
}

}  // namespace

CJobFile::Result CJobFile::Measure(const CString& strPath, long long* pLength,
                                   std::string* pErrorUtf8) {
    CFile file;
    ULONGLONG nLength = 0;
    const Result result = Open(strPath, &file, &nLength, pErrorUtf8);
    // On failure the caller's *pLength keeps its old value.
    if (result == Result::Ok)
        *pLength = static_cast<long long>(nLength);
    return result;
}

CJobFile::Result CJobFile::ReadAll(const CString& strPath, std::vector<BYTE>* pOut,
                                   std::string* pErrorUtf8) {
    // Cleared before the open, so every failure leaves the array empty. An empty file also leaves
    // it empty but returns Ok, so callers must go by the result and not by the size.
    pOut->clear();
    CFile file;
    ULONGLONG nLength = 0;
    if (const Result result = Open(strPath, &file, &nLength, pErrorUtf8); result != Result::Ok)
        return result;
    pOut->resize(static_cast<size_t>(nLength));
    UINT nRead = 0;
    try {
        while (nRead < nLength) {
            // Open has limited the length to kMaxLength, which is below 2 GiB, so the cast to UINT
            // loses nothing.
            const UINT n = file.Read(pOut->data() + nRead, static_cast<UINT>(nLength) - nRead);
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (const CFileException&) {
    }
    // Catches both an early end and a read exception, and drops the partial data.
    if (nRead < nLength) {
        pOut->clear();
        return Result::ShortRead;
    }
    return Result::Ok;
}

bool CJobFile::MeasureOrReport(const CString& strPath, long long* pLength, const Report& report) {
    std::string error;
    return Reported(Measure(strPath, pLength, &error), strPath, error, report);
}

bool CJobFile::ReadOrReport(const CString& strPath, std::vector<BYTE>* pOut, const Report& report) {
    std::string error;
    return Reported(ReadAll(strPath, pOut, &error), strPath, error, report);
}
