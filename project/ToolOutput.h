#pragma once
// Reading and writing the files of the conversion tools: whole input files, outputs that are
// created or replaced, and never an output over the very input it was made from.

#include <cstddef>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CToolOutput {
public:
    // The file filter of the tools' texts.
    static constexpr const char* kTextFilter = "文本文件 (*.TXT)|*.TXT|All Files (*.*)|*.*||";
    static constexpr char kOutputIsInput[] = "输出文件不能是输入文件!";
    static constexpr char kWriteFailed[] = "写文件失败";

    // Reads a whole input file; false after telling the user.
    static bool ReadInput(const CString& strPath, std::vector<BYTE>* pBytes);
    // Creates or replaces a file with the bytes; false after telling the user.
    static bool WriteBytes(const CString& strPath, const BYTE* p, size_t n);
    // Writes the output unless it is the input; false after telling the user.
    static bool WriteOutput(const CString& strInput, const CString& strOutput, const BYTE* p,
                            size_t n);
};
