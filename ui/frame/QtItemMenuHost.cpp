#include "ui/frame/QtItemMenuHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "ui/frame/MainWindow.h"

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
    const UINT nID = chosen->data().toUInt();
    const std::string caption = chosen->text().toStdString();
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [nID, caption] { RunChosen(nID, caption); });
}

void CQtItemMenuHost::RunChosen(UINT nID, const std::string& captionUtf8) {
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pFrame == nullptr || pFrame->OnCmdMsg(nID))
        return;
    // No target has the command yet: it says so as every unbuilt command does.
    if (auto* pWindow = dynamic_cast<CMainWindow*>(pFrame))
        pWindow->ReportPending(nID, captionUtf8);
    else
        pFrame->OnPendingCommand(nID);
}
