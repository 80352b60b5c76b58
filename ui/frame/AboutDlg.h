#pragma once

#include <QDialog>

// The about box: the program's icon and name with its version.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // "Zarn V<version> 版".
    static QString VersionText();
};
