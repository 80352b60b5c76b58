#pragma once
// The page navigation bar (template 227), docked on the left of the main window: the project's
// pages, the controls of the active page and those under the last canvas click, the control
// functions with their parameter rows, and the baud list with the sync, restart and bootloader
// buttons. Everything it does is the model's (CPageListBarModel); the bar shows the model's
// rows and passes the user's choices on.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "project/PageListBarModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class AllPageList : public QWidget {
public:
    // Control ids of the template, also the widgets' object names ("ctrl<id>").
    enum : int {
        IDC_CTRL_LIST = 1532,
        IDC_FUNC_LIST = 10282,
        IDC_BAUD_LIST = 1574,
        IDC_PAGE_LIST = 1567,
        IDC_HIT_LIST = 1569,
        IDC_HIDE = 1568,
        IDC_SYNC = 1575,
        IDC_ADD_FUNC = 1629,
        IDC_CALL_FUNC = 1618,
        IDC_RESTART = 1762,
        IDC_BOOTLOAD = 1763,
        IDC_RESET = 1764,
    };
    static constexpr int kParamRows = CPageListBarModel::kParamRows;
    static const int m_idParamLabel[kParamRows];
    static const int m_idParamEdit[kParamRows];

    explicit AllPageList(QWidget* pParent = nullptr);

    CPageListBarModel& Model() { return m_model; }
    // Runs the function table editor; the default shows CCtrlFuncsDlg modally.
    void SetEditorRunner(std::function<void(CCtrlFuncsModel&)> runner) {
        m_runEditor = std::move(runner);
    }

    // ---- What the main frame and the canvases tell the bar ----
    void ClearPageList();
    void AddPageToList(const CString& strFileName);
    void GetPageListEntries(CStringArray& arrRows) const;
    void RemovePageFromList(const CString& strFileName);
    void SelectPageInList(const CString& strFileName);
    // The first row, as a selection only: no page opens.
    void SelectFirstPage();
    // The rows that follow come from the canvas pView (null: unknown).
    void ClearControlList(QObject* pView = nullptr);
    void AddControlListEntry(const CString& strEntry);
    // After every gesture, with the active page's canvas (null when no page is active): the
    // controls listed are those of that page as it is now. Rows that name no control any more
    // (deleted, undone, another page or project) go; with no page, the functions and their
    // parameter rows go too.
    void FollowActivePage(QObject* pView);
    // Reloads the function table and shows the rate in use in the baud list.
    void RefreshBar();
    void OnBaudTablesChanged();
    void OnCustomBaudRate(int nRate);

    // ---- The user's actions ----
    void OnPageSelected(int nRow);
    void OnDropDownCtrls();
    void OnCtrlSelected(int nRow);
    void OnHitSelected(int nRow);
    void OnAddFunctions();
    void OnFuncSelected(int nRow);
    void OnCallFunc();
    void OnBaudSelected(int nRow);
    void OnBaudSync();
    void OnRestart();
    void OnBootload();
    void OnHide();

    QComboBox* m_comboCtrls = nullptr;
    QComboBox* m_comboFuncs = nullptr;
    QComboBox* m_comboBaud = nullptr;
    QListWidget* m_listPages = nullptr;
    QListWidget* m_listHits = nullptr;
    QPushButton* m_pHide = nullptr;
    QPushButton* m_pSync = nullptr;
    QPushButton* m_pAddFunc = nullptr;
    QPushButton* m_pCallFunc = nullptr;
    QPushButton* m_pRestart = nullptr;
    QPushButton* m_pBootload = nullptr;
    QPushButton* m_pReset = nullptr;
    QLabel* m_pParamLabel[kParamRows] = {};
    QLineEdit* m_pParamEdit[kParamRows] = {};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void FillBaudList();
    void SelectBaudInUse();
    void ShowFuncList();
    void ShowParamRows();
    // The typed parameter values into the model; false when one cannot be stored (told).
    bool ReadParamValues();

    CPageListBarModel m_model;
    // The canvases the control list and the rows under the click were made from, and the
    // active one at the last gesture.
    QPointer<QObject> m_pCtrlsView;
    QPointer<QObject> m_pHitsView;
    QPointer<QObject> m_pActiveView;
    std::function<void(CCtrlFuncsModel&)> m_runEditor;
};
