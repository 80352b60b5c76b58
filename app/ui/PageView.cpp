/*
 * Shows a page by rendering its items into an image and painting that image at the widget's
 * top-left corner. The view registers with its document on construction, repaints on updates and
 * detaches when the document closes.
 */
#include "app/ui/PageView.h"

#include <QPainter>
#include <algorithm>

#include "app/ZarnDoc.h"
#include "items/ItemBase.h"
#include "platform/core/Colour.h"
#include "platform/gdi/DC.h"

CPageView::CPageView(CZarnDoc* pDoc, QWidget* parent) : QWidget(parent), m_pDoc(pDoc) {
    m_pDoc->AddView(this);
}

CPageView::~CPageView() {
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

void CPageView::OnUpdate(CDocument* /*pDoc*/, long /*lHint*/) {
    update();
}

void CPageView::OnDocumentClosing(CDocument* /*pDoc*/) {
    // Clearing the pointer keeps the destructor and later paints away from the closed document; it
    // happens before the callback, which may act on the view.
    m_pDoc->RemoveView(this);
    m_pDoc = nullptr;
    if (m_onClosing)
        m_onClosing();
}

QImage CPageView::RenderPage() const {
    if (!m_pDoc)
        return QImage();
    // Keeps the image between 1 and 4096 pixels per side, so a zero or huge page size still gives
    // a valid image.
    const int cx = std::clamp(m_pDoc->m_nWidth, 1, 4096);
    const int cy = std::clamp(m_pDoc->m_nHeight, 1, 4096);
    QImage image(cx, cy, QImage::Format_RGB32);
    const COLORREF clr = m_pDoc->m_clrBack;
    image.fill(qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
    CDC dc(&image);
    const CItemArray& items = m_pDoc->GetCurrentList();
    for (int i = 0; i < items.GetSize(); ++i)
        if (CItemBase* pItem = items[i])
            pItem->Draw(&dc, m_pDoc);
    return image;
}

void CPageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, RenderPage());
}
