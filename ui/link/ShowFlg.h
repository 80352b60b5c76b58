#pragma once

#include <QDialog>
#include <memory>

#include "download/ShowFlgModel.h"

class CWndTimers;
class QComboBox;
class QListWidget;
class QPushButton;

// The page display test window "测试页面显示" over its model: the open pages, the delay and the
// toggle button that cycles the display through the pages on the window's timer. The timers
// are the window's own unless a test gives others.
class CShowFlg : public QDialog, public IShowFlgView {
public:
    explicit CShowFlg(QWidget* pParent = nullptr, CWndTimers* pTimers = nullptr);
    ~CShowFlg() override;

    CShowFlgModel& Model() { return *m_pModel; }
    QPushButton* ToggleButton() const { return m_pToggle; }
    QComboBox* DelayCombo() const { return m_pDelay; }
    QListWidget* PageList() const { return m_pPages; }
    QPushButton* CloseButton() const { return m_pClose; }

    // IShowFlgView
    void SetToggleText(const std::string& textUtf8) override;
    void SelectPageRow(int nRow) override;

private:
    std::unique_ptr<CWndTimers> m_pOwnTimers;
    std::unique_ptr<CShowFlgModel> m_pModel;
    QPushButton* m_pToggle = nullptr;
    QComboBox* m_pDelay = nullptr;
    QListWidget* m_pPages = nullptr;
    QPushButton* m_pClose = nullptr;
};
