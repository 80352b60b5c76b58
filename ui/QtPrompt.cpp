/*
 * Shows a message box described by Win32 style flags as a modal QMessageBox and returns a Win32
 * button id. One table of button and id pairs drives the whole exchange: it supplies the buttons,
 * the default and escape buttons, and the way back from the clicked button to its id.
 */
#include "ui/QtPrompt.h"

#include <QMessageBox>
#include <QPushButton>

int CQtPrompt::MessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT nType) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QString::fromStdString(captionUtf8));
    box.setText(QString::fromStdString(textUtf8));
    switch (nType & MB_ICONMASK) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        // Other icon bits, including none at all, leave the box without an icon.
        default:
            break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    // The order of the entries matters: the first becomes the default button and the last the
    // escape button. With MB_YESNOCANCEL, Enter gives IDYES and Escape gives IDCANCEL.
    std::vector<Choice> choices;
    switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL:
            choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_ABORTRETRYIGNORE:
            choices = {{QMessageBox::Abort, IDABORT},
                       {QMessageBox::Retry, IDRETRY},
                       {QMessageBox::Ignore, IDIGNORE}};
            break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES},
                       {QMessageBox::No, IDNO},
                       {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        case MB_RETRYCANCEL:
            choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        default:
            choices = {{QMessageBox::Ok, IDOK}};
            break;
    }
    QMessageBox::StandardButtons buttons;
    for (const auto& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    // Closing the box without a button counts as its safe answer.
    box.setEscapeButton(
        box.button(choices.size() == 1 ? choices.front().button : choices.back().button));
    box.exec();
    // The box hands out the same button object for a standard button each time, so comparing
    // pointers finds the choice. If nothing matches, SafeAnswer decides from the style flags.
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& c : choices) {
        if (clicked == box.button(c.button))
            return c.id;
    }
    return SafeAnswer(nType);
}
