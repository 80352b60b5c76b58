/*
 * Builds both tool pages up front as children of one tab widget, so switching tabs only changes
 * which page is visible and both last until the dialog is destroyed.
 */
#include "ui/project/ToolDlg.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/project/BinMadeDlg.h"
#include "ui/project/BmpData.h"

CToolDlg::CToolDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QString::fromUtf8("工具窗口"));
    auto* pLayout = new QVBoxLayout(this);
    m_tabPages = new QTabWidget(this);
    m_pageBmpData = new CBmpData(m_tabPages);
    m_pageBinMade = new CBinMadeDlg(m_tabPages);
    m_tabPages->addTab(m_pageBmpData, QString::fromUtf8("图片数组 "));
    m_tabPages->addTab(m_pageBinMade, QString::fromUtf8("BIN文件数组"));
    m_tabPages->setCurrentIndex(0);
    pLayout->addWidget(m_tabPages);
}
