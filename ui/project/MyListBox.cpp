/*
 * Recognises a drag as press, move and release: the press arms it, the first move fixes the source
 * row, and the release reports both rows through m_onDrag. The entries themselves are not moved
 * here.
 */
#include "ui/project/MyListBox.h"

#include <QMouseEvent>

CMyListBox::CMyListBox(QWidget* pParent) : QListWidget(pParent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CMyListBox::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    m_bArmed = event->button() == Qt::LeftButton && currentRow() >= 0;
}

void CMyListBox::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    if (m_bArmed) {
        m_bDragging = true;
        m_nSource = currentRow();
        m_bArmed = false;
    }
}

void CMyListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    m_bArmed = false;
    if (!m_bDragging)
        return;
    m_bDragging = false;
    // Released outside the list: the order stays.
    if (!rect().contains(event->position().toPoint()))
        return;
    // Below the last entry itemAt finds nothing and row gives -1, so that release is ignored.
    const int nTarget = row(itemAt(event->position().toPoint()));
    if (nTarget >= 0 && nTarget != m_nSource && m_onDrag)
        m_onDrag(m_nSource, nTarget);
}
