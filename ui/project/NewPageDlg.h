#pragma once

#include <QDialog>

#include "platform/core/Arrays.h"
#include "project/NewPageModel.h"

class QLineEdit;
class QPushButton;

// The new-page dialog of an open project, "页面名称": the page's name, checked against the
// project's pages (CDocObj entries) when OK is pressed.
class CNewPageDlg : public QDialog {
public:
    CNewPageDlg(const CObArray& arrPages, QWidget* pParent = nullptr);

    void accept() override;
    CNewPageModel& Model() { return m_model; }

    QLineEdit* m_pPageName = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;

private:
    const CObArray& m_arrPages;
    CNewPageModel m_model;
};
