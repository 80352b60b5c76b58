#pragma once
// File-open and file-save dialogs for model code. A dialog describes what it asks for; the
// file chooser installed with SetFileChooser shows it (the windows install a Qt one, tests a
// scripted one). Without a chooser every dialog is cancelled.

#include <deque>
#include <string>
#include <vector>

#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

enum : DWORD {
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_ALLOWMULTISELECT = 0x00000200,
};

// What a file dialog asks for.
struct FileDialogRequest {
    bool bOpen = true;
    bool bMultiple = false;
    bool bOverwritePrompt = false;
    bool bFolder = false;    // an existing folder is chosen (bOpen, filters unused)
    std::string titleUtf8;   // empty: the chooser's default title
    std::string filterUtf8;  // pairs "description|pattern|", ending in "|" ("" for none)
    CString strDefExt;       // added to a typed name without extension ("pgs", "*.pgs")
    CString strInitialDir;
    CString strFileName;  // name the dialog starts with
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // Shows the dialog; false when cancelled. Paths are full paths (GBK bytes, as CString
    // holds them); more than one only for a multiple selection.
    virtual bool Choose(const FileDialogRequest& request, std::vector<CString>* pPaths) = 0;
};

void SetFileChooser(IFileChooser* pChooser);
IFileChooser* GetFileChooser();

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                const CString& strFileName = CString(), DWORD dwFlags = OFN_HIDEREADONLY,
                const char* lpszFilterUtf8 = nullptr);

    void SetTitle(const char* pszTitleUtf8) { m_request.titleUtf8 = pszTitleUtf8; }
    void SetInitialDir(const CString& strDir) { m_request.strInitialDir = strDir; }

    // IDOK or IDCANCEL.
    int DoModal();

    CString GetPathName() const { return m_paths.empty() ? CString() : m_paths.front(); }
    CString GetFileName() const;
    const std::vector<CString>& GetPathNames() const { return m_paths; }
    const FileDialogRequest& GetRequest() const { return m_request; }

private:
    FileDialogRequest m_request;
    std::vector<CString> m_paths;
};

// A chooser for tests: records every request and answers from a script (one path, several
// paths, or a cancel), then cancels when the script has run out.
class CScriptedFileChooser : public IFileChooser {
public:
    CScriptedFileChooser() { SetFileChooser(this); }
    ~CScriptedFileChooser() override { SetFileChooser(nullptr); }
    CScriptedFileChooser(const CScriptedFileChooser&) = delete;
    CScriptedFileChooser& operator=(const CScriptedFileChooser&) = delete;

    void Answer(const CString& strPath) { m_answers.push_back({strPath}); }
    void AnswerMany(std::vector<CString> paths) { m_answers.push_back(std::move(paths)); }
    void Cancel() { m_answers.push_back({}); }

    bool Choose(const FileDialogRequest& request, std::vector<CString>* pPaths) override;

    std::vector<FileDialogRequest> m_asked;

private:
    std::deque<std::vector<CString>> m_answers;
};
