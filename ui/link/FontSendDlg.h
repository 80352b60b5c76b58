#pragma once

#include <QDialog>
#include <map>

#include "download/FontSendModel.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// The font window "字库": fixed font libraries, the vector font or a custom font file, and
// "开 始 传 送", which prepares the font job and closes with OK. Thin over CFontSendModel.
class CFontSendDlg : public QDialog {
public:
    explicit CFontSendDlg(QWidget* pParent = nullptr);

    CFontSendModel& Model() { return m_model; }
    QWidget* GetDlgItem(int nId) const;

    void OnStartSend();

private:
    void Build();
    // Puts the model's flags, choice and enabled states into the controls.
    void UpdateControls();

    CFontSendModel m_model;
    std::map<int, QWidget*> m_controls;
    QRadioButton* m_pFixed = nullptr;
    QRadioButton* m_pDynamic = nullptr;
    QRadioButton* m_pCustom = nullptr;
    QCheckBox* m_pChecks[5] = {};  // 1153, 1154, 1155, 1156, 1159
    QComboBox* m_pKind = nullptr;
};
