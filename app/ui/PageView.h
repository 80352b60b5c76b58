#pragma once
// The client of a page frame until the page canvas takes its place: shows the page's
// background and items at one page pixel per screen pixel, and closes its frame when the page
// closes.

#include <QWidget>
#include <functional>

#include "app/Document.h"

class CZarnDoc;

class CPageView : public QWidget, public IDocumentView {
public:
    CPageView(CZarnDoc* pDoc, QWidget* parent = nullptr);
    ~CPageView() override;

    void OnUpdate(CDocument* pDoc, long lHint) override;
    void OnDocumentClosing(CDocument* pDoc) override;
    // Called when the page closes by itself.
    void SetOnClosing(std::function<void()> onClosing) { m_onClosing = std::move(onClosing); }

    // The page drawn through the drawing layer (background, then the current item list).
    QImage RenderPage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CZarnDoc* m_pDoc;
    std::function<void()> m_onClosing;
};
