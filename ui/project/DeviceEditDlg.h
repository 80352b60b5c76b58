#pragma once

#include <QDialog>

#include "project/DeviceEditModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The profile editor "设备编辑": the profile names, the colour count, picture support, the
// logical and physical size, the instruction mode and the flash page size, with the buttons
// "新建", "删除", "保存" and "退出". Each button's changes are on disk when it returns.
class CDeviceEditDlg : public QDialog {
public:
    explicit CDeviceEditDlg(QWidget* pParent = nullptr);

    CDeviceEditModel& Model() { return m_model; }

    // The buttons and the name box's choice, as the controls call them.
    void OnSelectName(int nIndex);
    void OnNew();
    void OnSave();
    void OnDelete();

    QComboBox* m_pName = nullptr;
    QComboBox* m_pColor = nullptr;
    QCheckBox* m_pBitmap = nullptr;
    QLineEdit* m_pLcdWidth = nullptr;
    QLineEdit* m_pLcdHeight = nullptr;
    QLineEdit* m_pPhyWidth = nullptr;
    QLineEdit* m_pPhyHeight = nullptr;
    QComboBox* m_pCmdMode = nullptr;
    QComboBox* m_pFlashPage = nullptr;
    QPushButton* m_pNew = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pExit = nullptr;

private:
    void Build();
    // Controls into the model (FALSE when a text cannot be stored), or the model into them.
    BOOL ReadFields();
    void ShowFields();

    CDeviceEditModel m_model;
};
