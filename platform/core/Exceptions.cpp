/*
 * Builds the message texts of the two exception types. An archive failure takes its text from its
 * cause unless the thrower gave one; a file failure joins the file name and the system's error
 * text.
 */
#include "platform/core/Exceptions.h"

#include <cstring>

std::string CArchiveException::DefaultText(Cause cause) {
    switch (cause) {
        case endOfFile:
            return "archive ends early";
        case badIndex:
            return "archive refers to an object or class it does not hold";
        case badClass:
            return "archive holds an unknown or unexpected class";
        case badSchema:
            return "archive holds an unknown class version";
        case readOnly:
            return "archive is for reading";
        case writeOnly:
            return "archive is for writing";
        default:
            return "malformed archive";
    }
}

// An osError of 0 means no system call failed, so "file error" stands in for strerror's text.
CFileException::CFileException(Cause cause, int osError, const std::string& fileName)
    : std::runtime_error(fileName + ": " + (osError ? std::strerror(osError) : "file error")),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(fileName) {}
