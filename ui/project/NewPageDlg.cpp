/*
 * Asks for a page name and closes with OK only once the model has accepted it. The OK button's
 * connection to QDialog::accept reaches the override below, because the call is virtual.
 */
#include "ui/project/NewPageDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/project/DialogText.h"

// The page array is kept by reference and read when OK is pressed, so it must outlive the dialog.
CNewPageDlg::CNewPageDlg(const CObArray& arrPages, QWidget* pParent)
    : QDialog(pParent), m_arrPages(arrPages) {
    setWindowTitle(QString::fromUtf8("页面名称"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pRow = new QHBoxLayout;
    m_pPageName = new QLineEdit(this);
    m_pPageName->setMinimumWidth(200);
    pRow->addWidget(new QLabel(QString::fromUtf8("页面名称："), this));
    pRow->addWidget(m_pPageName);
    pLayout->addLayout(pRow);
    auto* pButtons = new QHBoxLayout;
    m_pOk = new QPushButton(QString::fromUtf8("确定"), this);
    m_pCancel = new QPushButton(QString::fromUtf8("取消"), this);
    m_pOk->setDefault(true);
    pButtons->addStretch();
    pButtons->addWidget(m_pOk);
    pButtons->addWidget(m_pCancel);
    pLayout->addLayout(pButtons);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CNewPageDlg::accept() {
    // An unstorable name never reaches OnOK, and either refusal leaves the dialog open.
    if (!ui::ReadGbk(m_pPageName->text(), &m_model.m_strPageName) || !m_model.OnOK(m_arrPages))
        return;
    m_pPageName->setText(ui::ToQt(m_model.m_strPageName));
    QDialog::accept();
}
