#pragma once
// The two failures of stored files: a malformed archive and a file that cannot be used.

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(Cause cause, const std::string& what = {})
        : std::runtime_error(what.empty() ? DefaultText(cause) : what), m_cause(cause) {}

    Cause m_cause;

private:
    static std::string DefaultText(Cause cause);
};

class CFileException : public std::runtime_error {
public:
    enum Cause { none, genericException, fileNotFound, badPath, accessDenied, diskFull, endOfFile };

    CFileException(Cause cause, int osError, const std::string& fileName);

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;  // as given (GBK bytes)
};
