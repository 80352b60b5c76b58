#pragma once
// The print commands of the page canvas as the class library gave them, on Qt's print support:
// print setup chooses the printer, the paper and its orientation for the rest of the session;
// print asks for the printer and prints the active page; print preview shows the page as it
// will come out and can print it from there. A page is one sheet: the page as drawn, scaled to
// the sheet's printable area with its proportions kept, from the area's top-left corner.

#include <QImage>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

class CPagePrinter {
public:
    // Draws the page onto a printer that is ready to print.
    using Render = std::function<void(QPrinter* pPrinter)>;
    // How a dialog runs: its result code (QDialog::Accepted or Rejected).
    using DialogRunner = std::function<int(QDialog* pDialog)>;

    CPagePrinter();
    ~CPagePrinter();
    CPagePrinter(const CPagePrinter&) = delete;
    CPagePrinter& operator=(const CPagePrinter&) = delete;

    // The printer every print command uses (made on first use).
    QPrinter& Printer();

    // The page setup dialog on the shared printer; true when accepted.
    bool PrintSetup(QWidget* pParent);
    // The print dialog, then the page; true when it was printed.
    bool Print(QWidget* pParent, const Render& render);
    // The preview window; the page is drawn each time the preview needs it.
    void PrintPreview(QWidget* pParent, const Render& render);

    // Puts the image on one sheet of the printer, scaled to the printable area with its
    // proportions kept (nearest pixel, so that the dots stay sharp). False, after telling the
    // user, when the printer cannot start.
    static bool PrintImage(QPrinter* pPrinter, const QImage& image);

    // Dialogs run modally (exec) unless a runner is set; tests answer them this way. Returns
    // the previous runner.
    static DialogRunner SetDialogRunner(DialogRunner runner);

private:
    static int RunDialog(QDialog* pDialog);

    std::unique_ptr<QPrinter> m_pPrinter;
};
