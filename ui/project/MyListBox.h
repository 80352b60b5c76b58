#pragma once

#include <QListWidget>
#include <functional>

// The order list of the page-management tab: an entry dragged with the left button is put where
// the button is released, inside the list (CPageManageModel::DragOrderEntry).
class CMyListBox : public QListWidget {
public:
    explicit CMyListBox(QWidget* pParent = nullptr);

    // Called after a drag moved entry nSource onto entry nTarget.
    std::function<void(int nSource, int nTarget)> m_onDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bArmed = false;
    bool m_bDragging = false;
    int m_nSource = -1;
};
