#pragma once

#include <QDialog>
#include <map>

#include "link/ProjSettingDlg.h"

class CPageManageDlg;
class CPartBmpManageDlg;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTabWidget;

// The project management dialog "工程管理" over CProjSettingDlg: the page-management and
// partial-bitmap tabs, the project settings, the downloads and exports, and the display
// commands. Handlers run on the user's own changes only (clicked and activated signals), never
// while the dialog fills its controls.
class CProjSettingWnd : public QDialog, public IProjSettingView {
public:
    explicit CProjSettingWnd(QWidget* pParent = nullptr);
    ~CProjSettingWnd() override;

    CProjSettingDlg& Model() { return m_dlg; }
    CPageManageDlg* PageTab() const { return m_pPageTab; }
    CPartBmpManageDlg* PartBmpTab() const { return m_pPartTab; }
    QTabWidget* Tabs() const { return m_pTabs; }
    // A control by its id (nullptr when the window has none).
    QWidget* Control(int nId) const;

    // IProjSettingView
    BOOL PageAreaOverlaps() override;
    int PartBmpOverlapBlock() override;
    void GetOrderPageNames(CStringArray& arrNames) const override;
    void EnableDownloadButtons(BOOL bEnable) override;
    void RefreshControls() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAbstractButton* AddButton(int nId, const char* pszText, void (CProjSettingDlg::*pHandler)());
    QCheckBox* AddCheck(int nId, const char* pszText, int* pMember,
                        void (CProjSettingDlg::*pHandler)());

    CProjSettingDlg m_dlg;
    QTabWidget* m_pTabs = nullptr;
    CPageManageDlg* m_pPageTab = nullptr;
    CPartBmpManageDlg* m_pPartTab = nullptr;
    QButtonGroup* m_pColors = nullptr;
    QComboBox* m_pCmdMode = nullptr;
    QComboBox* m_pFlashPage = nullptr;
    QComboBox* m_pBaud = nullptr;
    std::map<int, QWidget*> m_controls;
    std::map<QCheckBox*, int*> m_checks;
};
