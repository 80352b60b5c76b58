#pragma once

#include <QDialog>

#include "project/CtrlFuncsModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The control-function editor "控件控制函数添加" over a model that outlives it (the page
// navigation bar keeps one): the control kind, the function name with the names of the kind,
// five parameter rows, and the buttons "新建", "下一个", "删除", "保存", "退出".
class CCtrlFuncsDlg : public QDialog {
public:
    explicit CCtrlFuncsDlg(CCtrlFuncsModel& model, QWidget* pParent = nullptr);

    void OnKindChanged(int nIndex);
    void OnNextFunc();
    void OnNewFunc();
    void OnSaveFunc();
    void OnDeleteFunc();

    QComboBox* m_pKind = nullptr;
    QComboBox* m_pNames = nullptr;
    QLineEdit* m_pFuncName = nullptr;
    QComboBox* m_pType[CtrlFuncRecord::kMaxParams] = {};
    QLineEdit* m_pDesc[CtrlFuncRecord::kMaxParams] = {};
    QLineEdit* m_pValue[CtrlFuncRecord::kMaxParams] = {};
    QPushButton* m_pNew = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pExit = nullptr;

private:
    void Build();
    BOOL ReadFields();
    void ShowFields();

    CCtrlFuncsModel& m_model;
};
