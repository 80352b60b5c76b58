#pragma once
// The document half of the document/view model, as the page document needs it: title, path,
// modified flag, the views that show it, and reading and writing through an archive.
//
// Views are observers owned by the windows; a document never owns or knows a widget.

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CDocument;
class QImage;

// A view of a document: the canvas, the drawing-instruction tree.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The document changed; the view repaints from it. lHint 0 means everything.
    virtual void OnUpdate(CDocument* pDoc, long lHint) = 0;
    // The document closes: the view and its frame go away.
    virtual void OnDocumentClosing(CDocument* /*pDoc*/) {}
    // The view's client area as it shows the document now; false when the view shows none.
    virtual bool CopyClientImage(QImage* /*pImage*/) { return false; }
};

class CDocument : public CObject {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the path's file name.
    virtual void SetPathName(const CString& strPathName);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified ? TRUE : FALSE; }

    void AddView(IDocumentView* pView);
    void RemoveView(IDocumentView* pView);
    // Every view but pSender repaints.
    void UpdateAllViews(IDocumentView* pSender, long lHint = 0);
    const std::vector<IDocumentView*>& GetViews() const { return m_views; }

    // A new, empty document: clears the path and the modified flag.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize. A file that cannot be opened or read is reported with
    // "打开文件失败", its path and the reason, and FALSE; the document then stays as it was
    // (Serialize must see to that).
    virtual BOOL OnOpenDocument(const CString& strPathName);
    // Writes the file through Serialize, replacing it atomically; a failure is reported with
    // "保存文件失败", the path and the reason, FALSE, and leaves the old file in place.
    virtual BOOL OnSaveDocument(const CString& strPathName);
    // Tells the views to close. The document's owner destroys it afterwards.
    virtual void OnCloseDocument();

private:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<IDocumentView*> m_views;
};
