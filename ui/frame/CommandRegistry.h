#pragma once
// One action per command id for the toolbars and shortcuts, plus copies for the menus (a menu
// entry can be hidden without hiding its toolbar button). One update pass sets the enabled and
// checked state of every action from the command routing of the main frame.

#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/WinTypes.h"

class CMainFrame;
class QAction;
class QWidget;

class CCommandRegistry : public QObject {
public:
    // Triggered actions call onCommand with their id. The primary actions are added to owner,
    // so that their shortcuts work anywhere in the window.
    CCommandRegistry(QWidget* pOwner, std::function<void(UINT)> onCommand);

    // The primary action of a command (made on first use).
    QAction* Action(UINT nID);
    // A further action for a menu entry; its shortcut is shown, not bound.
    QAction* MenuCopy(UINT nID, QObject* pParent);
    // Every action of a command, the primary one first; empty when it has none.
    std::vector<QAction*> ActionsOf(UINT nID) const;
    std::vector<UINT> Ids() const;

    // Sets every action's state through pFrame->UpdateCmdUI.
    void UpdateAll(CMainFrame& frame);

    // Commands shown as check buttons or checked menu entries.
    static bool IsCheckable(UINT nID);

private:
    QAction* Make(UINT nID, QObject* pParent, bool bPrimary);

    QWidget* m_pOwner;
    std::function<void(UINT)> m_onCommand;
    std::map<UINT, std::vector<QAction*>> m_actions;
};
