/*
 * Builds a Qt menu from the given entries, runs it at the cursor and hands the chosen command id
 * to the main frame from the event loop.
 */
#include "ui/frame/QtItemMenuHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"

void CQtItemMenuHost::TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) {
    QMenu menu;
    for (const ItemMenuEntry& entry : entries) {
        QAction* action = menu.addAction(QString::fromStdString(entry.textUtf8));
        action->setData(entry.nId);
        action->setEnabled(entry.bEnabled);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == nullptr)
        return;
    // The id is copied out now because the menu and its actions are gone when the timer fires.
    const UINT nID = chosen->data().toUInt();
    QTimer::singleShot(0, QCoreApplication::instance(), [nID] { RunChosen(nID); });
}

void CQtItemMenuHost::RunChosen(UINT nID) {
    // An entry that no target takes does nothing.
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->OnCmdMsg(nID);
}
