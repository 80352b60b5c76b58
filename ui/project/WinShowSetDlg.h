#pragma once

#include <QDialog>
#include <map>

#include "project/WinShowSetModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The display settings dialog "软件界面设置" over its model. Every handler runs on the user's own
// change (clicked, activated, textEdited), never while the dialog fills its controls; OK stores
// the first page, the time-out page and the description.
class WinShowSetDlg : public QDialog {
public:
    explicit WinShowSetDlg(QWidget* pParent = nullptr);

    WinShowSetModel& Model() { return m_model; }
    // A control by its id (nullptr when the window has none).
    QWidget* Control(int nId) const;
    void Refresh();

    void accept() override;

private:
    QCheckBox* AddCheck(int nId, const char* pszText, int* pMember);
    void OnCheck(int nId);

    WinShowSetModel m_model;
    std::map<int, QWidget*> m_controls;
    std::map<QCheckBox*, int*> m_checks;
    QComboBox* m_pFirstPage = nullptr;
    QComboBox* m_pTimeoutPage = nullptr;
    QComboBox* m_pBoot = nullptr;
    QComboBox* m_pKeys[WinShowSetModel::kKeys] = {};
    QLineEdit* m_pSourceDir = nullptr;
    QLineEdit* m_pDesc = nullptr;
    QLineEdit* m_pTimeoutSec = nullptr;
    QLineEdit* m_pBaud = nullptr;
    QLineEdit* m_pVideo = nullptr;
};
