/*
 * Reads and writes whole files for the conversion tools and reports failures to the user, so
 * callers only need to test the result.
 */
#include "project/ToolOutput.h"

#include <algorithm>

#include "download/JobFile.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "project/BinConvert.h"

bool CToolOutput::ReadInput(const CString& strPath, std::vector<BYTE>* pBytes) {
    return CJobFile::ReadOrReport(strPath, pBytes, CJobFile::kPlainFileReport);
}

bool CToolOutput::WriteBytes(const CString& strPath, const BYTE* p, size_t n) {
    try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        // CFile writes at most UINT bytes a call.
        for (size_t nDone = 0; nDone < n;) {
            // 0x40000000 bytes fit a UINT, so 0x50000000 bytes go out as 0x40000000 and
            // 0x10000000. With n 0 nothing is written and the file stays empty.
            const size_t nChunk = std::min<size_t>(n - nDone, 0x40000000);
            file.Write(p + nDone, static_cast<UINT>(nChunk));
            nDone += nChunk;
        }
        // Closed inside the try, so that an exception from Close is reported like one from Write.
        file.Close();
    } catch (const CFileException& e) {
        CFileFailure(strPath, e).Report(kWriteFailed);
        return false;
    }
    return true;
}

bool CToolOutput::WriteOutput(const CString& strInput, const CString& strOutput, const BYTE* p,
                              size_t n) {
    // Replacing the input would lose the very bytes being converted.
    if (CBinConvert::SameFile(strInput, strOutput)) {
        AfxMessageBox(kOutputIsInput);
        return false;
    }
    return WriteBytes(strOutput, p, n);
}
