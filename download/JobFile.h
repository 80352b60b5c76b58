#pragma once
// The files that job images carry (font libraries, firmware, sound files, the file job):
// opened, measured and read whole, with the reason when that fails.

#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CJobFile {
public:
    enum class Result { Ok, OpenFailed, ShortRead };

    // The largest file a job takes: the byte image is indexed by int and holds headers too.
    static constexpr long long kMaxLength = 0x7FFFFFFFll - 0x100000;

    // The file's length in *pLength. OpenFailed with the reason in words in *pErrorUtf8 (when
    // given); a file longer than kMaxLength counts as a short read.
    static Result Measure(const CString& strPath, long long* pLength,
                          std::string* pErrorUtf8 = nullptr);
    // Reads the whole file. OpenFailed as Measure; ShortRead when fewer bytes than its length
    // arrived (*pOut is empty then).
    static Result ReadAll(const CString& strPath, std::vector<BYTE>* pOut,
                          std::string* pErrorUtf8 = nullptr);

    // What the user is told when a file cannot be had: the open failure's text and the short
    // read's text, each followed by the file's path (and, for an open failure, the reason), and
    // the caption of both.
    struct Report {
        const char* pszOpenFailed;
        const char* pszShortRead;
        std::string caption;
    };
    // The file job's and the firmware's texts.
    static inline const Report kPlainFileReport{"打开文件失败", "文件未读取完毕", "提示"};
    // Measure and ReadAll that tell the user; false after the message.
    static bool MeasureOrReport(const CString& strPath, long long* pLength, const Report& report);
    static bool ReadOrReport(const CString& strPath, std::vector<BYTE>* pOut, const Report& report);
};
