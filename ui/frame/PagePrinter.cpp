/*
 * Runs the page setup, print and preview dialogs on one QPrinter, made at first use and kept, so
 * settings chosen in one dialog carry over to the next. The caller's render callback draws the
 * page, and PrintImage can serve it by fitting an image onto the sheet.
 */
#include "ui/frame/PagePrinter.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/core/Prompt.h"

namespace {

CPagePrinter::DialogRunner& Runner() {
    // One runner serves every CPagePrinter; while it is empty, RunDialog shows the dialog with
    // exec().
    static CPagePrinter::DialogRunner runner;
    return runner;
}

}  // namespace

CPagePrinter::CPagePrinter() = default;

CPagePrinter::~CPagePrinter() = default;

QPrinter& CPagePrinter::Printer() {
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

CPagePrinter::DialogRunner CPagePrinter::SetDialogRunner(DialogRunner runner) {
    // The old runner is handed back so that the caller can restore it later.
    DialogRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

int CPagePrinter::RunDialog(QDialog* pDialog) {
    if (Runner())
        return Runner()(pDialog);
    return pDialog->exec();
}

bool CPagePrinter::PrintSetup(QWidget* pParent) {
    QPageSetupDialog dlg(&Printer(), pParent);
    return RunDialog(&dlg) == QDialog::Accepted;
}

bool CPagePrinter::Print(QWidget* pParent, const Render& render) {
    QPrinter& printer = Printer();
    QPrintDialog dlg(&printer, pParent);
    // A page is one sheet: there is no range, selection or page order to choose.
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (RunDialog(&dlg) != QDialog::Accepted)
        return false;
    render(&printer);
    return true;
}

void CPagePrinter::PrintPreview(QWidget* pParent, const Render& render) {
    QPrintPreviewDialog dlg(&Printer(), pParent);
    // The preview may ask for the page repeatedly, so render must be repeatable; capturing it by
    // reference works because the dialog ends within this call.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested,
                     [&render](QPrinter* pPrinter) { render(pPrinter); });
    RunDialog(&dlg);
}

bool CPagePrinter::PrintImage(QPrinter* pPrinter, const QImage& image) {
    QPainter painter;
    if (image.isNull() || !painter.begin(pPrinter)) {
        AfxMessageBox(u8"无法启动打印作业", MB_OK | MB_ICONWARNING);
        return false;
    }
    const QRect area = painter.viewport();
    // The image grows or shrinks to fit: 2000x1000 on a 4000x6000 viewport becomes 4000x2000,
    // placed at the top left.
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), image);
    return painter.end();
}
