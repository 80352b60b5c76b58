#pragma once
// The drawing-instruction window "指令集" of a page canvas: a frame in the main window's page
// area around the page's instruction tree. Closing it, by the user, by its own "指令集" command
// while it is the active window, or by the canvas's command, tells the canvas that it is gone.

#include <QMdiSubWindow>

#include "app/CmdTarget.h"

class COrderTreeWnd;
class CZarnView;

class COrderChildFrm : public QMdiSubWindow, public CCmdTarget {
public:
    // The tree of the canvas's page, filled.
    explicit COrderChildFrm(CZarnView* pView, QWidget* pParent = nullptr);
    ~COrderChildFrm() override;

    // "指令集" (32803) closes the window; it stays enabled.
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;

    COrderTreeWnd* Tree() const { return m_pTree; }
    CZarnView* View() const { return m_pView; }

private:
    CZarnView* m_pView;
    COrderTreeWnd* m_pTree;
};
