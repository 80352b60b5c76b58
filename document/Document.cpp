/*
 * Keeps a document's path, title, modified flag and views, and moves its content between file and
 * memory. Opening and saving run the derived class's Serialize over an archive bound to this
 * document; an exception becomes a report and FALSE, and the modified flag is cleared only on
 * success.
 */
#include "document/Document.h"

#include <algorithm>
#include <exception>

#include "app/ZarnApp.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr const char* kOpenFailed = "打开文件失败";
constexpr const char* kSaveFailed = "保存文件失败";

}  // namespace

void CDocument::SetPathName(const CString& strPathName) {
    m_strPathName = strPathName;
    SetTitle(CZarnApp::GetFileNameFromPath(strPathName));
}

void CDocument::AddView(IDocumentView* pView) {
    // Null and repeated views are dropped, so a view is updated once per change.
    if (pView && std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(IDocumentView* pView) {
    std::erase(m_views, pView);
}

void CDocument::UpdateAllViews(IDocumentView* pSender, long lHint) {
    // A view may detach itself while it repaints.
    const std::vector<IDocumentView*> views = m_views;
    // The copy still lists a view removed during the pass, so no view may destroy another one from
    // OnUpdate.
    for (IDocumentView* pView : views)
        if (pView != pSender)
            pView->OnUpdate(this, lHint);
}

BOOL CDocument::OnNewDocument() {
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const CString& strPathName) {
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(strPathName, CFile::modeRead, &error)) {
        CFileFailure(strPathName, error).Report(kOpenFailed);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
    } catch (const std::exception& e) {
        trace::Printf("%s: %s\n", strPathName.GetString(), e.what());
        // The archive is local to the try block and already gone here; the file is not.
        file.Abort();
        CFileFailure(strPathName, e).Report(kOpenFailed);
        return FALSE;
    }
    file.Abort();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString& strPathName) {
    try {
        CFile file(strPathName, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = this;
        Serialize(ar);
        // The archive goes first, as closing it flushes its buffer into the file. Both closes stay
        // inside the try block so that a late write error is reported too.
        ar.Close();
        file.Close();
    } catch (const std::exception& e) {
        trace::Printf("%s not written: %s\n", strPathName.GetString(), e.what());
        CFileFailure(strPathName, e).Report(kSaveFailed);
        return FALSE;
    }
    // The path is not taken over; a caller that saves under a new name calls SetPathName itself.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Copied because a closing view may detach itself.
    const std::vector<IDocumentView*> views = m_views;
    for (IDocumentView* pView : views)
        pView->OnDocumentClosing(this);
}
