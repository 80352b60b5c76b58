/*
 * Lays out the program icon beside the version line, with an OK button below that accepts the
 * dialog.
 */
#include "ui/frame/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/frame/CommandIcons.h"

#ifndef ZARN_VERSION
// Used only when the build defines no ZARN_VERSION; a build's own value must be a narrow UTF-8
// string.
#define ZARN_VERSION "1.0"
#endif

QString CAboutDlg::VersionText() {
    return QString::fromUtf8("Zarn V") + QString::fromUtf8(ZARN_VERSION) + QString::fromUtf8(" 版");
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("关于 lcd"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* name = new QLabel(VersionText(), this);
    name->setObjectName(QStringLiteral("versionText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(name, 1);
    // Created with the dialog as parent, this layout becomes the dialog's own and takes over row.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
