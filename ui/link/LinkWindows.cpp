/*
 * Connects the download code to three dialogs by storing a function for each that shows the dialog
 * and reports IDOK or IDCANCEL.
 */
#include "ui/link/LinkWindows.h"

#include <QPointer>

#include "download/DownloadWindows.h"
#include "platform/core/Prompt.h"
#include "ui/link/CPUWriteWin.h"
#include "ui/link/FontSendDlg.h"
#include "ui/link/Mp3Dialog.h"

namespace {

template <typename Dialog>
DownloadWindowRunner ModalRunner(QWidget* pParent) {
    // The runner may outlive the parent. QPointer then becomes null and the dialog opens without a
    // parent.
    QPointer<QWidget> parent(pParent);
    return [parent] {
        Dialog dlg(parent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    };
}

}  // namespace

void RegisterLinkWindows(QWidget* pParent) {
    SetDownloadWindowRunner(DownloadWindow::FontSend, ModalRunner<CFontSendDlg>(pParent));
    SetDownloadWindowRunner(DownloadWindow::Mp3, ModalRunner<CMp3Dialog>(pParent));
    SetDownloadWindowRunner(DownloadWindow::CpuWrite, ModalRunner<CCPUWriteWin>(pParent));
}

void UnregisterLinkWindows() {
    // An empty runner replaces each one that RegisterLinkWindows stored.
    for (DownloadWindow window :
         {DownloadWindow::FontSend, DownloadWindow::Mp3, DownloadWindow::CpuWrite})
        SetDownloadWindowRunner(window, {});
}
