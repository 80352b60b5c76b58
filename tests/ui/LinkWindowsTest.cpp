// The font, sound and MCU upgrade windows on the offscreen platform, driven through their
// controls; an MCU upgrade over USB to the simulated display on a packet socket; the rate lists
// of the windows that offer one.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "download/CpuWriteModel.h"
#include "download/DownloadSession.h"
#include "download/FontSendModel.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/Mscomm1.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/UsbDisplaySocket.h"
#include "ui/link/CPUWriteWin.h"
#include "ui/link/CommuSetDlg.h"
#include "ui/link/FontSendDlg.h"
#include "ui/link/Mp3Dialog.h"
#include "ui/link/ShowProgressDlg.h"
#include "ui/project/ProjSettingWnd.h"

namespace {

using namespace std::chrono_literals;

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

// A new user's MCU upgrade with the display on USB and no serial port set up (ZARN_COM1
// unset): the default rate row, "开始烧写", and the firmware frame goes to the display at once,
// through the real progress window, without a word about a serial port; the serial rate stays.
TEST_F(LinkTest, McuUpgradeOverUsbSendsTheFirmwareWithoutTheSerialPort) {
    UsbDisplaySocket display(m_dir.file("lcd"));
    UseUsbWithoutSerialPort(display.Path());
    theApp.m_iBaudRate = 115200;
    const std::string firmware = m_dir.file("fw.bin");
    std::ofstream(firmware, std::ios::binary) << "\x01\x02\x03\x04";
    theApp.m_arrConfig.Add(UnitProperties{"cpuBytesDir", firmware.c_str()});
    theApp.m_strCpuBytesDir = firmware.c_str();
    SetProgressWindowRunner(RunShowProgressDlg);
    struct Unset {
        ~Unset() { SetProgressWindowRunner({}); }
    } unset;

    CCPUWriteWin dlg;
    // Eight rates: no custom rate is set.
    QComboBox* pBaud = Item<QComboBox>(dlg, CCPUWriteModel::IDC_BAUD);
    ASSERT_EQ(pBaud->count(), 8);
    EXPECT_EQ(pBaud->currentIndex(), CCPUWriteModel::kSwitchRateIndex);
    Item<QPushButton>(dlg, CCPUWriteModel::IDC_START)->click();

    ASSERT_TRUE(display.WaitPackets(1, 5s));
    EXPECT_EQ(display.Bytes(), (std::vector<std::uint8_t>{0x1B, 0x3D, 0x00, 0x00, 0x00, 0x04, 0x01,
                                                          0x02, 0x03, 0x04, 0x00, 0x66}));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(theApp.m_iBaudRate, 115200);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

// The rate lists of the MCU window, the link settings dialog and the project dialog hold the eight
// rates of the table, and the custom rate as the ninth only when the table holds one: at start-up
// (a start rate of 115200, no custom entry) there is no ninth row, and never a "0".
TEST(LinkWindowsTest, EveryRateListOffersTheCustomRateOnlyWhenOneIsSet) {
    const auto rows = [](const QComboBox* pCombo) {
        std::vector<std::string> texts;
        for (int i = 0; pCombo != nullptr && i < pCombo->count(); ++i)
            texts.push_back(pCombo->itemText(i).toStdString());
        return texts;
    };
    const struct {
        const char* window;
        std::function<std::vector<std::string>()> rates;
    } lists[] = {
        {"调试烧写MCU",
         [&] { return rows(Item<QComboBox>(CCPUWriteWin(), CCPUWriteModel::IDC_BAUD)); }},
        {"通讯口设置",
         [&] {
             const CCommuSetDlg dlg;
             return rows(qobject_cast<QComboBox*>(dlg.GetDlgItem(CCommuSetDlg::IDC_BAUD)));
         }},
        {"工程管理",
         [&] {
             const CProjSettingWnd dlg;
             return rows(qobject_cast<QComboBox*>(dlg.Control(CProjSettingDlg::IDC_BAUD)));
         }},
    };
    const std::vector<std::string> eight = {"4800",   "9600",   "19200",  "38400",
                                            "115200", "256000", "512000", "896000"};
    std::vector<std::string> nine = eight;
    nine.push_back("2000000");

    // As the program starts: the tables are filled before the start rate is set.
    theApp.m_iRateStart = 0;
    theApp.InitBaudTables();
    theApp.m_iRateStart = 115200;
    for (const auto& list : lists)
        EXPECT_EQ(list.rates(), eight) << list.window;

    // A project's custom rate.
    theApp.m_iRateStart = 2000000;
    theApp.InitBaudTables();
    for (const auto& list : lists)
        EXPECT_EQ(list.rates(), nine) << list.window;
    theApp.m_iRateStart = 0;
    theApp.InitBaudTables();
    theApp.m_iRateStart = 115200;
}

}  // namespace
