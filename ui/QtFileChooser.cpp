/*
 * Runs one modal QFileDialog for a request and hands back the chosen paths as CString. The mode,
 * filters, suffix, start folder and suggested name must be set before exec(), which blocks until
 * the user answers. The caller's vector is changed only after an accepted dialog, so cancelling
 * leaves it as it was.
 */
#include "ui/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/core/DataFolder.h"

QStringList CQtFileChooser::NameFilters(const std::string& filterUtf8) {
    const QStringList parts = QString::fromStdString(filterUtf8).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs and an empty description ends the list: "Text|*.txt;*.log||" splits
    // into "Text", "*.txt;*.log", "" and "", and yields the one filter "Text (*.txt *.log)". A
    // last description without a pattern is dropped by the bound i + 1.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

bool CQtFileChooser::Choose(const FileDialogRequest& request, std::vector<CString>* pPaths) {
    QFileDialog dialog(m_parent);
    if (!request.titleUtf8.empty())
        dialog.setWindowTitle(QString::fromStdString(request.titleUtf8));
    dialog.setAcceptMode(request.bOpen || request.bFolder ? QFileDialog::AcceptOpen
                                                          : QFileDialog::AcceptSave);
    // A folder request takes precedence over bOpen, and bMultiple counts only when opening files.
    if (request.bFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.bOpen)
        dialog.setFileMode(request.bMultiple ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.bOverwritePrompt);
    const QStringList filters = NameFilters(request.filterUtf8);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    QString suffix = QString::fromStdString(request.strDefExt.ToUtf8());
    // Qt expects the bare extension, so "*.txt" is cut to "txt".
    if (suffix.startsWith(QStringLiteral("*.")))
        suffix = suffix.mid(2);
    dialog.setDefaultSuffix(suffix);
    if (!request.strInitialDir.IsEmpty())
        // A folder stored on Windows ("D:\\") opens as the folder it stands for here.
        dialog.setDirectory(
            QString::fromStdString(paths::MapWindowsPath(request.strInitialDir).ToUtf8()));
    if (!request.strFileName.IsEmpty()) {
        const CString name = paths::FileNamePart(request.strFileName);
        dialog.selectFile(QString::fromStdString(name.ToUtf8()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pPaths->clear();
    for (const QString& file : dialog.selectedFiles())
        pPaths->push_back(CString::FromUtf8(file.toStdString()));
    return !pPaths->empty();
}
