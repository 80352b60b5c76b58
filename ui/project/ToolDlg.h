#pragma once

#include <QDialog>

class QTabWidget;
class CBinMadeDlg;
class CBmpData;

// The tool window "工具窗口": the picture page and the binary-file page on two tabs. The pages
// keep their choices while the window is open.
class CToolDlg : public QDialog {
public:
    explicit CToolDlg(QWidget* pParent = nullptr);

    QTabWidget* m_tabPages = nullptr;
    CBmpData* m_pageBmpData = nullptr;
    CBinMadeDlg* m_pageBinMade = nullptr;
};
