#pragma once
// The help window (template 234): plays the help animation of the data folder, "重播" starts it
// again from its first picture. Modeless and one at a time: the help command opens it while
// CZarnApp::m_bHelpOpen is clear, and the window clears the flag when it closes.

#include <QDialog>

#include "platform/core/String.h"

class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;

class CHelpWin : public QDialog {
public:
    // The animation beside the user guide in the data folder.
    static constexpr const char8_t* kMovieName = u8"帮助动画.gif";
    static CString MoviePath();

    // Loads the animation and starts it; a missing or unreadable one leaves the picture empty.
    explicit CHelpWin(QWidget* pParent = nullptr);
    ~CHelpWin() override;

    // "重播".
    void OnReplay();

    QMovie* Movie() const { return m_pFlash; }

    QLabel* m_pScreen = nullptr;
    QPushButton* m_pReplay = nullptr;
    QPushButton* m_pNext = nullptr;
    QLineEdit* m_pEdit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMovie* m_pFlash = nullptr;
};
