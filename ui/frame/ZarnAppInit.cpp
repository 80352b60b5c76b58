// The start-up sequence of the program (CZarnApp::InitInstance), which makes the main window.

#include <QProcess>
#include <QStandardPaths>

#include "app/FileTypes.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "panels/ColorSelectDlg.h"
#include "platform/core/Prompt.h"
#include "ui/frame/MainWindow.h"

namespace {

// Brings the desktop's caches up to date after the file types changed; the programs run on
// their own and nothing waits for them.
void RefreshDesktopDatabases() {
    const QString home = QString::fromStdString(filetypes::DataHome());
    for (const auto& [program, folder] :
         {std::pair{QStringLiteral("update-mime-database"), QStringLiteral("/mime")},
          std::pair{QStringLiteral("update-desktop-database"), QStringLiteral("/applications")}}) {
        if (!QStandardPaths::findExecutable(program).isEmpty())
            QProcess::startDetached(program, {home + folder});
    }
}

}  // namespace

BOOL CZarnApp::InitInstance() {
    // The recent-file list of four from the profile.
    m_recentFileList.ReadList();

    // The page document's services: stored classes, picture operations, item page lookups.
    InstallDocumentServices();
    // The fill tool asks for its two colours with the fill picker.
    CColorSelectDlg::InstallFillPicker();

    auto* pFrame = new CMainWindow;
    if (!pFrame->OnCreate()) {
        delete pFrame;
        return FALSE;
    }
    m_pMainWnd = pFrame;

    LoadStartupSettings();
    pFrame->UpdateCommStatus();

    switch (ClassifyStartupArgument(m_strStartupArg)) {
        case StartupArg::None:
            // No empty page is made.
            break;
        case StartupArg::Project:
            // A project that cannot be read was reported; the program starts without it.
            OpenStartupProject(m_strStartupArg);
            break;
        case StartupArg::Page:
            // Any other argument is a page; one that cannot be opened (damaged or missing) was
            // reported and the program starts without it, as with a project.
            OpenDocumentFile(m_strStartupArg);
            break;
    }

    RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3);
    RegisterFileType(".vproj", "Proj.Zarn.Document", CString(u8"智能液晶屏画面工程"), 2);
    if (m_bFileTypesChanged)
        RefreshDesktopDatabases();

    pFrame->resize(1280, 800);
    pFrame->show();
    pFrame->UpdateCommandStates();
    return TRUE;
}
