/*
 * Builds the QActions of the commands from the command text table and keeps them in one map,
 * listed by id. Action makes the one that binds the shortcut, MenuCopy makes further ones that
 * only show it, and both go through Make. A triggered action passes its id to the callback given
 * at construction. UpdateAll runs the other way: it asks the main frame for each command's state
 * and writes it to all actions of that id.
 */
#include "ui/frame/CommandRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "ui/frame/CommandIcons.h"

namespace {

// Falls back from the menu text to the tip and then to the bare number, so an action never ends up
// without a label.
QString MenuText(const CommandText* pText, UINT nID) {
    if (pText && pText->pszMenu)
        return QString::fromUtf8(pText->pszMenu);
    if (pText && pText->pszTip)
        return QString::fromUtf8(pText->pszTip);
    return QString::number(nID);
}

}  // namespace

CCommandRegistry::CCommandRegistry(QWidget* pOwner, std::function<void(UINT)> onCommand)
    : QObject(pOwner), m_pOwner(pOwner), m_onCommand(std::move(onCommand)) {}

bool CCommandRegistry::IsCheckable(UINT nID) {
    for (UINT id : ToolBoxButtons())
        if (id == nID)
            return true;
    for (UINT id : ViewToolBarButtons())
        if (id == nID)
            return true;
    switch (nID) {
        case ID_TRACE_CONSOLE:
        case ID_HELP_DOC:
        case ID_ALL_SAME_KIND:
        case ID_VIEW_PAGE_BAR:
        case ID_VIEW_PAGE_LIST:
        case ID_TOOL_NUMBER:
        case ID_TOOL_ANIMATION_WIDGET:
            return true;
        default:
            return false;
    }
}

QAction* CCommandRegistry::Make(UINT nID, QObject* pParent, bool bPrimary) {
    const CommandText* pText = FindCommandText(nID);
    auto* action = new QAction(pParent);
    QString text = MenuText(pText, nID);
    const QString shortcut =
        pText && pText->pszShortcut ? QString::fromUtf8(pText->pszShortcut) : QString();
    if (bPrimary) {
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
    } else if (!shortcut.isEmpty()) {
        // Qt menus draw what follows a tab in the shortcut column. Binding the key here as well
        // would make it ambiguous with the primary action, and Qt then triggers neither.
        text += QLatin1Char('\t') + QKeySequence(shortcut).toString(QKeySequence::NativeText);
    }
    action->setText(text);
    if (pText && pText->pszTip) {
        action->setToolTip(QString::fromUtf8(pText->pszTip));
        action->setStatusTip(QString::fromUtf8(pText->pszTip));
    } else {
        // Starts again from the menu text because the label may by now carry the tab and the
        // shortcut. Tool tips don't interpret mnemonics, so "&Save" has to become "Save".
        QString plain = MenuText(pText, nID);
        plain.remove(QLatin1Char('&'));
        action->setToolTip(plain);
    }
    action->setIcon(CommandIcon(nID));
    action->setIconVisibleInMenu(false);
    action->setCheckable(IsCheckable(nID));
    action->setData(nID);
    QObject::connect(action, &QAction::triggered, this, [this, nID] {
        if (m_onCommand)
            m_onCommand(nID);
    });
    // The map holds plain pointers while pParent owns the action, so the parent must stay alive as
    // long as UpdateAll runs.
    m_actions[nID].push_back(action);
    return action;
}

QAction* CCommandRegistry::Action(UINT nID) {
    auto it = m_actions.find(nID);
    if (it != m_actions.end() && !it->second.empty())
        return it->second.front();
    QAction* action = Make(nID, m_pOwner, true);
    // The primary action must come first.
    auto& list = m_actions[nID];
    std::rotate(list.begin(), list.end() - 1, list.end());
    m_pOwner->addAction(action);
    return action;
}

QAction* CCommandRegistry::MenuCopy(UINT nID, QObject* pParent) {
    // The primary has to exist first: Action returns the front of the list, and a copy standing
    // there would leave the shortcut unbound.
    Action(nID);
    return Make(nID, pParent, false);
}

std::vector<QAction*> CCommandRegistry::ActionsOf(UINT nID) const {
    auto it = m_actions.find(nID);
    return it == m_actions.end() ? std::vector<QAction*>() : it->second;
}

std::vector<UINT> CCommandRegistry::Ids() const {
    std::vector<UINT> ids;
    for (const auto& entry : m_actions)
        ids.push_back(entry.first);
    return ids;
}

void CCommandRegistry::UpdateAll(CMainFrame& frame) {
    for (auto& [nID, actions] : m_actions) {
        CCmdUI ui(nID);
        frame.UpdateCmdUI(&ui);
        for (QAction* action : actions) {
            action->setEnabled(ui.m_bEnabled);
            // A click toggles a checkable action by itself; this puts it back to what the frame
            // reports. setChecked does not emit triggered, so no command runs from here.
            if (action->isCheckable())
                action->setChecked(ui.m_nCheck != 0);
        }
    }
}
