/*
 * Collects a file dialog's settings into a request, passes it to the installed chooser and keeps
 * the chosen paths. The chooser is borrowed, and without one each dialog counts as cancelled.
 */
#include "app/FileDialog.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"

namespace {

IFileChooser* g_pChooser = nullptr;

}  // namespace

void SetFileChooser(IFileChooser* pChooser) {
    g_pChooser = pChooser;
}

IFileChooser* GetFileChooser() {
    return g_pChooser;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const CString& strFileName,
                         DWORD dwFlags, const char* lpszFilterUtf8) {
    m_request.bOpen = bOpenFileDialog != FALSE;
    m_request.bMultiple = (dwFlags & OFN_ALLOWMULTISELECT) != 0;
    m_request.bOverwritePrompt = (dwFlags & OFN_OVERWRITEPROMPT) != 0;
    m_request.filterUtf8 = lpszFilterUtf8 ? lpszFilterUtf8 : "";
    m_request.strDefExt = lpszDefExt ? lpszDefExt : "";
    m_request.strFileName = strFileName;
}

int CFileDialog::DoModal() {
    // Clearing first keeps a cancelled second run from leaving the paths of the first.
    m_paths.clear();
    if (g_pChooser == nullptr)
        return IDCANCEL;
    std::vector<CString> paths;
    // Success without a path counts as cancel, so IDOK guarantees at least one path.
    if (!g_pChooser->Choose(m_request, &paths) || paths.empty())
        return IDCANCEL;
    if (!m_request.bMultiple)
        paths.resize(1);
    m_paths = std::move(paths);
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    return paths::FileNamePart(GetPathName());
}

// Requests are recorded even when no answer is left. An empty answer is used up and acts as a
// cancel.
bool CScriptedFileChooser::Choose(const FileDialogRequest& request, std::vector<CString>* pPaths) {
    m_asked.push_back(request);
    if (m_answers.empty())
        return false;
    *pPaths = std::move(m_answers.front());
    m_answers.pop_front();
    return !pPaths->empty();
}
