#pragma once

#include <QDialog>
#include <map>
#include <memory>

#include "download/ComtestModel.h"

class CWndTimers;
class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The diagnostics window "通讯调试" over its model: single display commands, hex text and
// command files, the screen picture and log receive, the 485 settings. Controls carry their
// ids as object names ("1330"). The window's timers are its own unless a test gives others.
class CComtestWnd : public QDialog, public IComtestView {
public:
    explicit CComtestWnd(QWidget* pParent = nullptr, CWndTimers* pTimers = nullptr);
    ~CComtestWnd() override;

    CComtestModel& Model() { return *m_pModel; }
    QWidget* GetDlgItem(int nId) const;
    QPushButton* Button(int nId) const;
    QComboBox* Combo(int nId) const;
    QLineEdit* Edit(int nId) const;
    QListWidget* RxList() const { return m_pRxList; }
    QCalendarWidget* Calendar() const { return m_pCalendar; }

    // IComtestView
    void UpdateData(BOOL bSaveAndValidate) override;
    void SetDlgItemText(int nId, const std::string& textUtf8) override;
    void AddRxLine(const CString& strLine) override;
    void ShowCalendar(BOOL bShow) override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Build();
    QPushButton* AddButton(int nId, const char* pszTextUtf8, void (CComtestModel::*handler)());
    QLineEdit* AddEdit(int nId);
    QComboBox* AddCombo(int nId, const QStringList& rows);
    void ReadText(int nId, CString* pOut) const;
    void WriteText(int nId, const CString& str);

    std::unique_ptr<CWndTimers> m_pOwnTimers;
    std::unique_ptr<CComtestModel> m_pModel;
    std::map<int, QWidget*> m_controls;
    QListWidget* m_pRxList = nullptr;
    QCalendarWidget* m_pCalendar = nullptr;
};

// Runs the window modally.
void RunComtestWnd(QWidget* pParent);
