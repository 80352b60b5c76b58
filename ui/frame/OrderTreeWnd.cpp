/*
 * Mirrors the nodes of COrderTreeView as lines of a Qt tree widget. The base's hooks rebuild,
 * update or empty the lines, while mouse and key events go the other way, to the base first and
 * then to Qt. Both sides are matched by position: m_lines has to keep the node order.
 */
#include "ui/frame/OrderTreeWnd.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "canvas/ViewKeys.h"
#include "ui/project/DialogText.h"

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

}  // namespace

COrderTreeWnd::COrderTreeWnd(QWidget* pParent) : QTreeWidget(pParent) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* COrderTreeWnd::LineOf(HTREEITEM hItem) const {
    // A handle is the node's index plus one, so handle 3 is m_lines[2]; 0 or a handle past the end
    // gives null.
    const size_t i = reinterpret_cast<size_t>(hItem);
    return i >= 1 && i <= m_lines.size() ? m_lines[i - 1] : nullptr;
}

HTREEITEM COrderTreeWnd::NodeOf(const QTreeWidgetItem* pLine) const {
    if (pLine == nullptr)
        return TVI_ROOT;
    return reinterpret_cast<HTREEITEM>(pLine->data(0, kNodeRole).value<qulonglong>());
}

void COrderTreeWnd::OnTreeFilled() {
    const QSignalBlocker block(this);
    clear();
    m_lines.clear();
    for (size_t i = 0; i < GetNodeCount(); ++i) {
        const HTREEITEM hItem = reinterpret_cast<HTREEITEM>(i + 1);
        const Node& node = GetNode(hItem);
        // A parent must come before its children in the node order: a parent whose line is not
        // made yet is not found, and the child would land at the top level.
        QTreeWidgetItem* pParent = LineOf(node.hParent);
        auto* pLine = pParent ? new QTreeWidgetItem(pParent) : new QTreeWidgetItem(this);
        pLine->setText(0, ui::ToQt(node.strText));
        pLine->setData(0, kNodeRole, QVariant::fromValue<qulonglong>(i + 1));
        // The check box shows the item's selection; the user selects by clicking the line.
        pLine->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        pLine->setCheckState(0, node.bCheck ? Qt::Checked : Qt::Unchecked);
        m_lines.push_back(pLine);
    }
    // Expanding waits for a second pass, when the lines have all their children.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (GetNode(reinterpret_cast<HTREEITEM>(i + 1)).bExpanded)
            m_lines[i]->setExpanded(true);
}

void COrderTreeWnd::OnChecksChanged() {
    const QSignalBlocker block(this);
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setCheckState(
            0, GetNode(reinterpret_cast<HTREEITEM>(i + 1)).bCheck ? Qt::Checked : Qt::Unchecked);
    if (QTreeWidgetItem* pLine = LineOf(GetSelectedNode()))
        setCurrentItem(pLine);
}

void COrderTreeWnd::OnPageClosing() {
    const QSignalBlocker block(this);
    clear();
    // clear() deletes the items, so the pointers to them must go too; LineOf then returns null for
    // any handle.
    m_lines.clear();
}

void COrderTreeWnd::mousePressEvent(QMouseEvent* event) {
    // A click beside the lines finds no item and is passed on as TVI_ROOT.
    if (event->button() == Qt::LeftButton)
        OnClickNode(NodeOf(itemAt(event->position().toPoint())));
    QTreeWidget::mousePressEvent(event);
}

void COrderTreeWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        OnKeyDown(VK_DELETE);
    QTreeWidget::keyPressEvent(event);
}
