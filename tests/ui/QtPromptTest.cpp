/*
 * Checks that the button pressed in a real Qt message box comes back from AfxMessageBox as the
 * matching ID, with the text and title intact. The prompt is installed first and removed before it
 * goes out of scope.
 */
#include "ui/QtPrompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Presses a button of the message box that is about to open, as the user would.
void PressWhenShown(QMessageBox::StandardButton button, QString* seenText, QString* seenTitle) {
    // AfxMessageBox blocks until the box closes, so the press is queued before that call; the
    // timer fires inside the box's own event loop.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenText = box->text();
        *seenTitle = box->windowTitle();
        box->button(button)->click();
    });
}

}  // namespace

TEST(QtPrompt, ButtonsMapToAnswers) {
    CQtPrompt prompt;
    SetPrompt(&prompt);
    QString text, title;

    PressWhenShown(QMessageBox::No, &text, &title);
    EXPECT_EQ(AfxMessageBox(u8"是否保存修改内容？", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(text, QString::fromUtf8("是否保存修改内容？"));
    EXPECT_EQ(title, QString::fromUtf8("液晶屏"));

    PressWhenShown(QMessageBox::Yes, &text, &title);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNOCANCEL), IDYES);

    PressWhenShown(QMessageBox::Ok, &text, &title);
    EXPECT_EQ(AfxMessageBox(CString(u8"打开文件失败")), IDOK);
    EXPECT_EQ(text, QString::fromUtf8("打开文件失败"));
    SetPrompt(nullptr);
}
