/*
 * Starts Qt, installs the prompt and clipboard the application object works through, prepares the
 * data folder, loads the settings and runs the event loop until the window closes.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "app/ui/QtClipboard.h"
#include "app/ui/QtPrompt.h"
#include "platform/core/DataFolder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromUtf8("液晶屏"));

    CQtPrompt prompt;
    SetPrompt(&prompt);
    CQtClipboard clipboard;
    SetClipboard(&clipboard);

    std::string error;
    if (!paths::EnsureDataFolder(&error)) {
        QMessageBox::critical(nullptr, QString::fromUtf8("液晶屏"), QString::fromStdString(error));
        return 1;
    }

    CMainFrame frame;
    theApp.m_pMainWnd = &frame;
    theApp.LoadStartupSettings();

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("液晶屏"));
    prompt.SetParent(&window);
    window.resize(1024, 768);
    window.show();

    int rc = app.exec();
    // These objects are locals of main while theApp is global, so the shared pointers are cleared
    // before the objects are destroyed.
    SetClipboard(nullptr);
    SetPrompt(nullptr);
    theApp.m_pMainWnd = nullptr;
    return rc;
}
