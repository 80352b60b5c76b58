#pragma once
// The drawing-instruction tree as a window: a tree widget that shows the nodes of the page's
// instruction tree (COrderTreeView) with their check marks, and passes clicks on a line and the
// Delete key to it.

#include <QTreeWidget>

#include "canvas/OrderTreeView.h"

class COrderTreeWnd : public QTreeWidget, public COrderTreeView {
public:
    explicit COrderTreeWnd(QWidget* pParent = nullptr);

    // The widget line of a node, and the node of a widget line (TVI_ROOT for none).
    QTreeWidgetItem* LineOf(HTREEITEM hItem) const;
    HTREEITEM NodeOf(const QTreeWidgetItem* pLine) const;

    // ---- COrderTreeView window hooks ----
    void OnTreeFilled() override;
    void OnChecksChanged() override;
    void OnPageClosing() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QTreeWidgetItem*> m_lines;  // by node index
};
