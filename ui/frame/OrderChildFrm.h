#pragma once
// The drawing-instruction window "指令集" of a page canvas: a frame in the main window's page
// area around the page's instruction tree. Closing it, by the user or by the canvas's command,
// tells the canvas that it is gone.

#include <QMdiSubWindow>

class COrderTreeWnd;
class CZarnView;

class COrderChildFrm : public QMdiSubWindow {
public:
    // The tree of the canvas's page, filled.
    explicit COrderChildFrm(CZarnView* pView, QWidget* pParent = nullptr);
    ~COrderChildFrm() override;

    COrderTreeWnd* Tree() const { return m_pTree; }
    CZarnView* View() const { return m_pView; }

private:
    CZarnView* m_pView;
    COrderTreeWnd* m_pTree;
};
