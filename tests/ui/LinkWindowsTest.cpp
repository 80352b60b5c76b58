// The font, sound and MCU upgrade windows on the offscreen platform, driven through their
// controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "download/CpuWriteModel.h"
#include "download/FontSendModel.h"
#include "ui/link/CPUWriteWin.h"
#include "ui/link/FontSendDlg.h"
#include "ui/link/Mp3Dialog.h"

namespace {

using M = CFontSendModel;

template <typename T>
T* Item(const QDialog& dlg, int nId) {
    return dlg.findChild<T*>(QString::number(nId));
}

TEST(LinkWindowsTest, FontWindowFollowsTheStoredChoice) {
    theApp.m_iFontTypeDown = 0x81;
    theApp.m_bPortOpened = 1;
    CFontSendDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("字库"));
    // The vector bit opens the dynamic choice: only its check box is enabled.
    EXPECT_TRUE(Item<QRadioButton>(dlg, M::IDC_DYNAMIC_FONTS)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(dlg, M::IDC_VECTOR_FONT)->isEnabled());
    EXPECT_TRUE(Item<QCheckBox>(dlg, M::IDC_VECTOR_FONT)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(dlg, M::IDC_HZK16)->isEnabled());
    EXPECT_TRUE(Item<QCheckBox>(dlg, M::IDC_HZK16)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(dlg, M::IDC_HZK24)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(dlg, M::IDC_HIDDEN_CHECK)->isHidden());
    EXPECT_FALSE(Item<QComboBox>(dlg, M::IDC_FONT_KIND)->isEnabled());
    EXPECT_EQ(Item<QComboBox>(dlg, M::IDC_FONT_KIND)->count(), 10);

    Item<QRadioButton>(dlg, M::IDC_FIXED_FONTS)->click();
    EXPECT_TRUE(Item<QCheckBox>(dlg, M::IDC_HZK24)->isEnabled());
    EXPECT_FALSE(Item<QCheckBox>(dlg, M::IDC_VECTOR_FONT)->isEnabled());
    Item<QCheckBox>(dlg, M::IDC_HZK24)->click();
    EXPECT_EQ(theApp.m_iFontTypeDown, 0x83);

    // "开 始 传 送" fills the list and closes with OK.
    Item<QPushButton>(dlg, M::IDC_START_SEND)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_iDownKind, DOWN_FONT_LIST);
    EXPECT_EQ(theApp.m_arrSendParams.GetSize(), 2);
}

TEST(LinkWindowsTest, SoundWindowListsTheFrameSoundFiles) {
    CMainFrame frame;
    theApp.m_pMainWnd = &frame;
    frame.m_strSoundFiles = "a.mp3;b.wav;";
    frame.m_nSoundCount = 2;
    {
        CMp3Dialog dlg;
        QListWidget* pList = Item<QListWidget>(dlg, CMp3Dialog::IDC_LIST);
        ASSERT_EQ(pList->count(), 2);
        EXPECT_EQ(pList->item(0)->text(), QString::fromUtf8("1、 a.mp3"));
        EXPECT_EQ(pList->item(1)->text(), QString::fromUtf8("2、 b.wav"));
        Item<QPushButton>(dlg, CMp3Dialog::IDC_START_SEND)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(theApp.m_iDownKind, DOWN_SOUND);
        EXPECT_EQ(theApp.m_iDownMode, DOWN_MODE_NORMAL);
    }
    theApp.m_pMainWnd = nullptr;
}

TEST(LinkWindowsTest, McuWindowShowsThePathAndTheRates) {
    theApp.m_arrConfig.Add(UnitProperties{"cpuBytesDir", "/tmp/fw.hex"});
    theApp.m_iRateStart = 0;
    theApp.m_iCpuBaudIndex = 3;
    CCPUWriteWin dlg;
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("调试烧写MCU"));
    EXPECT_EQ(Item<QLineEdit>(dlg, CCPUWriteModel::IDC_FIRMWARE_PATH)->text(),
              QString("/tmp/fw.hex"));
    QComboBox* pBaud = Item<QComboBox>(dlg, CCPUWriteModel::IDC_BAUD);
    ASSERT_EQ(pBaud->count(), 8);
    EXPECT_EQ(pBaud->itemText(4), QString("115200"));
    EXPECT_EQ(pBaud->currentIndex(), 3);
    EXPECT_FALSE(Item<QPushButton>(dlg, CCPUWriteModel::IDC_SAFE_MODE)->isEnabled());

    // A typed path is the firmware path at once.
    QLineEdit* pPath = Item<QLineEdit>(dlg, CCPUWriteModel::IDC_FIRMWARE_PATH);
    pPath->setText("/tmp/other.bin");
    emit pPath->textEdited(pPath->text());
    EXPECT_EQ(theApp.m_strCpuBytesDir, CString("/tmp/other.bin"));
}

}  // namespace
