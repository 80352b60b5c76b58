/*
 * Starts the program: sets up Qt, registers the Qt versions of the prompt, clipboard, file chooser
 * and colour dialogs, then creates the main window and runs the event loop. The services are
 * locals of main reached through global pointers, so the pointers are cleared before the locals go
 * out of scope. The exit code is 1 if startup fails, otherwise that of the event loop.
 */
#include <QApplication>
#include <QMessageBox>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "ui/QtClipboard.h"
#include "ui/QtFileChooser.h"
#include "ui/QtPrompt.h"
#include "ui/QtTranslations.h"
#include "ui/frame/MainWindow.h"
#include "ui/link/CommuSetDlg.h"
#include "ui/link/ComtestWnd.h"
#include "ui/panels/QtColorDialogs.h"
#include "ui/project/ProjectWindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromUtf8("液晶屏"));
    // The interface is Chinese; Qt's own dialogs and buttons follow it.
    const CQtTranslations translations(QLocale(QLocale::Chinese, QLocale::China));

    // Registered ahead of InitInstance, so startup code can already use these services. They have
    // no parent window yet.
    CQtPrompt prompt;
    SetPrompt(&prompt);
    CQtClipboard clipboard;
    SetClipboard(&clipboard);
    CQtFileChooser chooser;
    SetFileChooser(&chooser);
    CQtColorDialogs colorDialogs;
    SetColorDialogs(&colorDialogs);

    std::string error;
    // Checked before InitInstance; a failure is shown to the user and ends the program.
    if (!paths::EnsureDataFolder(&error)) {
        QMessageBox::critical(nullptr, QString::fromUtf8("液晶屏"), QString::fromStdString(error));
        return 1;
    }

    // One optional argument: a project or a page file.
    const QStringList args = QApplication::arguments();
    // Entry 0 is the program itself, so the first real argument is entry 1.
    if (args.size() > 1)
        theApp.m_strStartupArg = CString::FromUtf8(args.at(1).toStdString());

    int rc = 1;
    if (theApp.InitInstance()) {
        auto* window = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
        // The main window exists only now, so the dialogs can be given their parent.
        prompt.SetParent(window);
        chooser.SetParent(window);
        colorDialogs.SetParent(window);
        // Runners connect the frame's window ids to Qt dialogs; they must be in place before the
        // event loop lets the user open one.
        window->SetWindowRunner(CMainFrame::Window::CommuSet,
                                [](QWidget* pParent, CMainFrame::NewProjectValues*) {
                                    CCommuSetDlg dlg(pParent);
                                    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
                                });
        window->SetWindowRunner(CMainFrame::Window::Comtest,
                                [](QWidget* pParent, CMainFrame::NewProjectValues*) {
                                    RunComtestWnd(pParent);
                                    return IDOK;
                                });
        RegisterProjectWindows(*window);
        rc = app.exec();
    }
    // The window goes while QApplication and the services still exist.
    delete theApp.m_pMainWnd;
    SetColorDialogs(nullptr);
    SetFileChooser(nullptr);
    SetClipboard(nullptr);
    SetPrompt(nullptr);
    return rc;
}
