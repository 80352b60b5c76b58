#pragma once
// The user guide shown by the designer itself (an HTML file in a text browser), for a desktop
// without a program that opens it. Modeless; F1 again brings the open one to the front.

#include <QDialog>

#include "platform/core/String.h"

class QTextBrowser;

class CGuideWnd : public QDialog {
public:
    CGuideWnd(const CString& strHtmlPath, QWidget* pParent = nullptr);

    QTextBrowser* Browser() const { return m_pBrowser; }

private:
    QTextBrowser* m_pBrowser = nullptr;
};
