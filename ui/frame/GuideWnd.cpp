#include "ui/frame/GuideWnd.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CGuideWnd::CGuideWnd(const CString& strHtmlPath, QWidget* pParent) : QDialog(pParent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(QStringLiteral("guideWindow"));
    setWindowTitle(QString::fromUtf8("画图编辑软件使用指南"));
    resize(760, 640);
    auto* pLayout = new QVBoxLayout(this);
    m_pBrowser = new QTextBrowser(this);
    // Links inside the guide move within it; links out of it go to the desktop, if it can.
    m_pBrowser->setOpenExternalLinks(true);
    m_pBrowser->setSource(QUrl::fromLocalFile(QString::fromStdString(strHtmlPath.ToUtf8())));
    pLayout->addWidget(m_pBrowser);
}
