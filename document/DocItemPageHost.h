#pragma once
// A text or shape item's view of its page, answered by the page document: its logical size
// and its modified flag. Without windows a page has no canvas: no view rectangle and no
// caret. The designer's windows install a resolver of their own that adds the canvas.

#include "items/ItemPageHost.h"

class CDocItemPageHost : public IItemPageHost {
public:
    explicit CDocItemPageHost(CZarnDoc* pDoc) : m_pDoc(pDoc) {}

    CSize GetPageSize() override;
    bool GetFirstViewRect(CRect* pRect) override;
    void HideCaret() override {}
    void ShowCaret(CPoint /*pt*/, int /*nWidth*/, int /*nHeight*/) override {}
    void SetModifiedFlag() override;
    std::vector<CItemBase*> GetCurrentItems() override;
    short FindButtonByKeyCode(WORD wSeq) override;
    // The page's first view that shows an image.
    bool CopyFirstViewImage(QImage* pImage) override;

    // The resolver to install: one host per page, kept for the program's run (a host holds
    // only its page's address).
    static IItemPageHost* Resolve(CZarnDoc* pDoc);

private:
    CZarnDoc* m_pDoc;
};
