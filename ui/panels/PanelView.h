#pragma once
// The window of a property panel: builds its widgets from the model's control table (group
// boxes in table order inside a scroll area), shows the model's states without firing any
// handler, and reports the user's edits to the model. Every panel uses this one view.

#include <QScrollArea>
#include <map>

#include "platform/core/WinTypes.h"

class CPanelModel;
class CString;
class QFormLayout;
class QWidget;

class CPanelView : public QScrollArea {
public:
    CPanelView(CPanelModel& model, QWidget* pParent = nullptr);
    ~CPanelView() override;

    // The widget of a control id, or null.
    QWidget* Control(UINT nId) const;
    CPanelModel& Model() const { return m_model; }
    // Copies every state into its widget with signals blocked.
    void Refresh();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    QWidget* MakeControl(UINT nId);
    // The user's text in an edit, to the model.
    void OnTyped(UINT nId, const CString& strText);

    // Where a control stands: its row (the control, or the control with its suffix) in its form.
    struct Row {
        QWidget* pRow = nullptr;
        QFormLayout* pForm = nullptr;
    };
    void RefreshRow(UINT nId, const Row& row);

    CPanelModel& m_model;
    std::map<UINT, QWidget*> m_controls;
    std::map<UINT, Row> m_rows;
    // The edit whose typed text the model is taking (0 none): its caret is kept also while a
    // message box of the model holds the focus.
    UINT m_nTypedInto = 0;
};
