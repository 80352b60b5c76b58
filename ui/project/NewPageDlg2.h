#pragma once

#include <QDialog>

#include "project/NewPageModel2.h"
#include "ui/project/ReadOnlyFields.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The new-page dialog without a project, "新建页面": the page's name and the device profile of
// the standalone page. exec() ends at once, rejected, when there is no profile to choose.
class CNewPageDlg2 : public QDialog {
public:
    explicit CNewPageDlg2(QWidget* pParent = nullptr);

    int exec() override;
    void accept() override;

    CNewPageModel2& Model() { return m_model; }
    BOOL IsReady() const { return m_bReady; }

    void OnSelectDevice(int nIndex);

    QLineEdit* m_pPageName = nullptr;
    QComboBox* m_pDevice = nullptr;
    CReadOnlyFields m_fields;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;

private:
    BOOL ReadFields();
    void ShowFields();

    CNewPageModel2 m_model;
    BOOL m_bReady = FALSE;
};
