#pragma once

#include <QDialog>

#include "project/NewProjModel.h"
#include "ui/project/ReadOnlyFields.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The new-project dialog "新建工程": the device profile, the orientation, the project name and
// the folder that will hold the project folder. exec() ends at once, rejected, when there is no
// profile to choose.
class CNewProjDlg : public QDialog {
public:
    explicit CNewProjDlg(QWidget* pParent = nullptr);

    int exec() override;
    // OK: the input is checked; the dialog closes only when it is complete.
    void accept() override;

    CNewProjModel& Model() { return m_model; }
    // FALSE when the dialog ended on opening (no profile).
    BOOL IsReady() const { return m_bReady; }

    void OnSelectDevice(int nIndex);
    void OnOrientationChanged(int nIndex);
    void OnBrowseFolder();

    QComboBox* m_pDevice = nullptr;
    QComboBox* m_pOrientation = nullptr;
    CReadOnlyFields m_fields;
    QLineEdit* m_pProjName = nullptr;
    QLineEdit* m_pProjDir = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;

private:
    void Build();
    BOOL ReadFields();
    void ShowFields();

    CNewProjModel m_model;
    BOOL m_bReady = FALSE;
};
