/*
 * Drives the communication settings dialog without showing it, working its controls directly. A
 * test puts its start values into theApp or the simulated devices first, because the dialog reads
 * them while it is built, then changes controls and compares the widgets, theApp, the recorded
 * messages and the integers in conf.dll. The fixture deletes conf.dll beforehand, so a field that
 * can be read proves that the dialog wrote the file. Port, baud rate, parity, intervals, timeout
 * and busy check are stored at each change, while the link type waits for OK.
 */
#include "ui/link/CommuSetDlg.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/DataFolder.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"

namespace {

using namespace std::chrono_literals;
using Dlg = CCommuSetDlg;

// Integer field k (counting from 1) of conf.dll as written last.
int ConfField(int k) {
    // A file that is missing cannot be opened and reads as empty, so it ends in the same -12345 as
    // one too short for the field. The tests use that value to mean that nothing has been stored
    // yet.
    std::ifstream in(paths::DataFolder().ToUtf8() + "/conf.dll", std::ios::binary);
    std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    // Fields are four bytes each and follow one another without gaps: field 5, the port, takes
    // bytes 16 to 19, so the file must hold at least 20 bytes for it.
    const std::size_t at = 4 * static_cast<std::size_t>(k - 1);
    if (bytes.size() < at + 4)
        return -12345;
    // The lowest byte comes first. The top byte is made unsigned before the shift, since a value
    // of 0x80 or more moved up by 24 bits does not fit a signed int.
    return static_cast<int>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                            static_cast<unsigned>(bytes[at + 3]) << 24);
}

// Positions in conf.dll as ConfField counts them, from 1. They must follow the layout of the
// stored file; a shifted number would read a neighbouring setting.
enum ConfFieldNumber {
    kLinkType = 2,
    kParity = 4,
    kPort = 5,
    kBaud = 6,
    kCharInterval = 7,
    kUsbInterval = 8,
    kOverTime = 9,
    kBusyCheck = 12,
};

// Keeps order and duplicates, so comparing the result with a list also checks the row numbers that
// the tests later pass to setCurrentIndex.
std::vector<std::string> Items(const QComboBox* pCombo) {
    std::vector<std::string> items;
    for (int i = 0; i < pCombo->count(); ++i)
        items.push_back(pCombo->itemText(i).toStdString());
    return items;
}

class CommuSetDlgTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // Two ports with a gap between their numbers, so that row and port number differ: row 1 of
        // the port list is COM12, and storing the row instead of the number would be noticed.
        SetComPort(3, m_com3.SlavePath());
        SetComPort(12, m_com12.SlavePath());
        theApp.m_iComPort = 3;
        theApp.m_iBaudRate = 115200;
        // A file left in the data folder would make ConfField return old values where the tests
        // expect -12345. When there is no file, remove fails and that is ignored.
        std::remove((paths::DataFolder().ToUtf8() + "/conf.dll").c_str());
    }

    template <typename T>
    static T* Item(const Dlg& dlg, int nId) {
        // The cast gives null both for an unknown id and for a control of another type; the
        // failure names the id in either case.
        auto* p = qobject_cast<T*>(dlg.GetDlgItem(nId));
        EXPECT_NE(p, nullptr) << nId;
        return p;
    }

    // The ids of the shown controls among those the link types switch.
    static std::set<int> Shown(const Dlg& dlg) {
        // Asks isHidden and not isVisible, because the dialog itself is never shown here and every
        // child would count as invisible. isHidden tells only whether the control was hidden on
        // its own account.
        std::set<int> shown;
        for (int nId : {Dlg::IDC_PORT, Dlg::IDC_PORT_LABEL, Dlg::IDC_BAUD, Dlg::IDC_BAUD_LABEL,
                        Dlg::IDC_OVERTIME, Dlg::IDC_OVERTIME_LABEL, Dlg::IDC_OVERTIME_UNIT,
                        Dlg::IDC_INTERVAL, Dlg::IDC_INTERVAL_LABEL, Dlg::IDC_INTERVAL_UNIT,
                        Dlg::IDC_CHECK_BUSY, Dlg::IDC_PARITY, Dlg::IDC_PARITY_LABEL})
            if (!dlg.GetDlgItem(nId)->isHidden())
                shown.insert(nId);
        return shown;
    }

    static std::string LabelText(const Dlg& dlg, int nId) {
        return Item<QLabel>(dlg, nId)->text().toStdString();
    }

    PtyDisplay m_com3, m_com12;
};

// The serial link uses all thirteen controls that Shown looks at; the other link types are
// compared with smaller sets in their own tests.
const std::set<int> kSerialShown = {
    Dlg::IDC_PORT,           Dlg::IDC_PORT_LABEL,     Dlg::IDC_BAUD,          Dlg::IDC_BAUD_LABEL,
    Dlg::IDC_OVERTIME,       Dlg::IDC_OVERTIME_LABEL, Dlg::IDC_OVERTIME_UNIT, Dlg::IDC_INTERVAL,
    Dlg::IDC_INTERVAL_LABEL, Dlg::IDC_INTERVAL_UNIT,  Dlg::IDC_CHECK_BUSY,    Dlg::IDC_PARITY,
    Dlg::IDC_PARITY_LABEL};

}  // namespace

// Checks that the controls mirror theApp at opening. The values are chosen to differ from one
// another, so a setting that lands in the wrong control shows up.
TEST_F(CommuSetDlgTest, OpensWithTheCurrentSettings) {
    theApp.m_iCharInterval = 7;
    theApp.m_iOverTime = 12;
    theApp.m_iParity = 3;
    theApp.m_bCheckBusy = 1;
    theApp.InitBaudTables();  // the custom rate becomes the ninth entry
    Dlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "通讯口设置");
    EXPECT_EQ(Items(Item<QComboBox>(dlg, Dlg::IDC_BAUD)),
              (std::vector<std::string>{"4800", "9600", "19200", "38400", "115200", "256000",
                                        "512000", "896000", "115200"}));
    // 115200 is in the list twice, at rows 4 and 8, because the custom rate equals a standard one.
    // The first match is the one selected.
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_BAUD)->currentIndex(), 4);
    EXPECT_EQ(Items(Item<QComboBox>(dlg, Dlg::IDC_PORT)),
              (std::vector<std::string>{"COM3", "COM12"}));
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_PORT)->currentText().toStdString(), "COM3");
    // A hundred rows, and the value 7 is shown as "7"; the later tests rely on the row number
    // being the stored value, as with row 57.
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->count(), 100);
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->currentText().toStdString(), "7");
    EXPECT_EQ(Item<QLineEdit>(dlg, Dlg::IDC_OVERTIME)->text().toStdString(), "12");
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_PARITY)->currentText().toStdString(), "强制1");
    EXPECT_TRUE(Item<QCheckBox>(dlg, Dlg::IDC_CHECK_BUSY)->isChecked());
    EXPECT_TRUE(Item<QRadioButton>(dlg, Dlg::IDC_LINK_SERIAL)->isChecked());
    EXPECT_EQ(Shown(dlg), kSerialShown);
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_PORT_LABEL), "端口选择");
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_INTERVAL_UNIT), "微秒");
    // Opening stores nothing.
    EXPECT_EQ(ConfField(kLinkType), -12345);
    EXPECT_TRUE(Messages().empty());
}

// Follows one dialog through every setting, reading conf.dll after each step and before the dialog
// ends, so a value kept back until OK would be caught.
TEST_F(CommuSetDlgTest, EachChangeIsInConfAtOnce) {
    theApp.m_bBaudTableB = 1;
    const int nLinkBefore = theApp.m_iLinkType;
    Dlg dlg;
    Item<QRadioButton>(dlg, Dlg::IDC_LINK_PARALLEL)->click();
    // The link type is taken only when the dialog ends with OK.
    EXPECT_EQ(ConfField(kLinkType), -12345);
    EXPECT_EQ(theApp.m_iLinkType, nLinkBefore);
    EXPECT_EQ(Shown(dlg),
              (std::set<int>{Dlg::IDC_OVERTIME, Dlg::IDC_OVERTIME_LABEL, Dlg::IDC_OVERTIME_UNIT,
                             Dlg::IDC_INTERVAL, Dlg::IDC_INTERVAL_LABEL, Dlg::IDC_INTERVAL_UNIT}));

    Item<QRadioButton>(dlg, Dlg::IDC_LINK_SERIAL)->click();
    Item<QComboBox>(dlg, Dlg::IDC_PORT)->setCurrentIndex(1);
    EXPECT_EQ(ConfField(kPort), 12);
    EXPECT_EQ(theApp.m_iComPort, 12);
    // With table B chosen above, row 7 is 1062500; in the list of the opening test the same row is
    // 896000.
    Item<QComboBox>(dlg, Dlg::IDC_BAUD)->setCurrentIndex(7);
    EXPECT_EQ(ConfField(kBaud), 1062500);
    // Counted over all steps so far: the link type clicks, the port change and the baud change
    // together cause exactly one update.
    EXPECT_EQ(m_frame.m_nStatusUpdates, 1);
    Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->setCurrentIndex(57);
    EXPECT_EQ(ConfField(kCharInterval), 57);
    // setText emits textChanged but not textEdited, so the timeout has to be stored on the former
    // for this line to hold.
    Item<QLineEdit>(dlg, Dlg::IDC_OVERTIME)->setText("25");
    EXPECT_EQ(ConfField(kOverTime), 25);
    Item<QComboBox>(dlg, Dlg::IDC_PARITY)->setCurrentIndex(4);
    EXPECT_EQ(ConfField(kParity), 4);
    Item<QCheckBox>(dlg, Dlg::IDC_CHECK_BUSY)->setChecked(true);
    EXPECT_EQ(ConfField(kBusyCheck), 1);

    // The interval of the USB link is a setting of its own.
    Item<QRadioButton>(dlg, Dlg::IDC_LINK_USB)->click();
    Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->setCurrentIndex(9);
    EXPECT_EQ(ConfField(kUsbInterval), 9);
    EXPECT_EQ(ConfField(kCharInterval), 57);

    // Cancel keeps what was stored, and the link type as it was before the dialog.
    dlg.reject();
    EXPECT_EQ(ConfField(kPort), 12);
    EXPECT_EQ(theApp.m_iLinkType, nLinkBefore);
    // The file exists by now, so field 2 holds a real link type and not the -12345 of a missing
    // file; the USB button clicked last must not have reached it.
    EXPECT_NE(ConfField(kLinkType), LINK_USB);
}

TEST_F(CommuSetDlgTest, OkOpensTheSerialPortAndCloses) {
    Dlg dlg;
    Item<QComboBox>(dlg, Dlg::IDC_BAUD)->setCurrentIndex(3);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(theApp.m_comm->get_PortOpen());
    // The port gets the rate of row 3 with no parity, eight data bits and one stop bit. OnOK must
    // therefore take the changed rate and not the 115200 set by the fixture.
    EXPECT_EQ(theApp.m_comm->get_Settings(), "38400,n,8,1");
    EXPECT_EQ(theApp.m_iBaudRate, 38400);
    EXPECT_GE(m_frame.m_nStatusUpdates, 1);
    EXPECT_EQ(ConfField(kBaud), 38400);
}

TEST_F(CommuSetDlgTest, UsbDisplaysAreListedAndChosen) {
    UsbDisplaySocket a(m_dir.file("a")), b(m_dir.file("b"));
    // Both displays are attached before the dialog is built, as a comma-separated list of paths.
    // The stored path is that of the first, which is why row 0 is selected below.
    AttachUsbDisplays(a.Path() + "," + b.Path());
    theApp.m_strUsbPath = CString(a.Path());
    theApp.m_iUsbInterval = 4;
    Dlg dlg;
    Item<QRadioButton>(dlg, Dlg::IDC_LINK_USB)->click();
    EXPECT_EQ(Items(Item<QComboBox>(dlg, Dlg::IDC_PORT)),
              (std::vector<std::string>{"usb-lcd1", "usb-lcd2"}));
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_PORT)->currentIndex(), 0);
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->currentIndex(), 4);
    EXPECT_EQ(Shown(dlg), (std::set<int>{Dlg::IDC_PORT, Dlg::IDC_PORT_LABEL, Dlg::IDC_INTERVAL,
                                         Dlg::IDC_INTERVAL_LABEL}));
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_PORT_LABEL), "设备选择");
    // Listing leaves no pipe open.
    EXPECT_FALSE(theApp.m_hUsbDevice);
    // The display's end sees a close a little later than the program does, hence the wait instead
    // of an immediate check.
    EXPECT_TRUE(a.WaitAllClosed(5s));
    EXPECT_TRUE(b.WaitAllClosed(5s));

    Item<QComboBox>(dlg, Dlg::IDC_PORT)->setCurrentIndex(1);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_strUsbPath.ToUtf8(), b.Path());
    EXPECT_EQ(theApp.m_iLinkType, LINK_USB);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CommuSetDlgTest, CanAdaptersAreListed) {
    // The list shows "USBCAN-" and the part of the product name before the dash: "QV01-A" becomes
    // "USBCAN-QV01". A name without a dash is taken whole, as the last test shows.
    m_adapters.m_products = {"QV01-A", "QV02-B"};
    Dlg dlg;
    Item<QRadioButton>(dlg, Dlg::IDC_LINK_CAN)->click();
    EXPECT_EQ(Items(Item<QComboBox>(dlg, Dlg::IDC_PORT)),
              (std::vector<std::string>{"USBCAN-QV01", "USBCAN-QV02"}));
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_INTERVAL_LABEL), "帧间隔");
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_INTERVAL_UNIT), "毫秒");
    EXPECT_EQ(Shown(dlg), (std::set<int>{Dlg::IDC_PORT, Dlg::IDC_PORT_LABEL, Dlg::IDC_INTERVAL,
                                         Dlg::IDC_INTERVAL_LABEL, Dlg::IDC_INTERVAL_UNIT}));
    // The frame interval (milliseconds) is kept where the character interval is.
    Item<QComboBox>(dlg, Dlg::IDC_INTERVAL)->setCurrentIndex(20);
    EXPECT_EQ(ConfField(kCharInterval), 20);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_iLinkType, LINK_CAN);
    // Adapters and COM ports share one combo box, so this guards the stored COM number: accepting
    // the adapter in row 0 must leave port 3 alone.
    EXPECT_EQ(theApp.m_iComPort, 3);
}

TEST_F(CommuSetDlgTest, NoDeviceNoOk) {
    Dlg dlg;
    Item<QRadioButton>(dlg, Dlg::IDC_LINK_CAN)->click();
    EXPECT_EQ(Item<QComboBox>(dlg, Dlg::IDC_PORT)->count(), 0);
    dlg.OnOK();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The exact list matters: one message that no usb-can device was found, then one that no
    // device to write to is chosen, and no repeats.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"没有找到usb-can设备", "没有选择要写入的设备"}));
}

TEST_F(CommuSetDlgTest, OpensOnTheStoredDeviceLink) {
    // Link type and adapter are set before the dialog is built and no button is clicked, so the
    // constructor alone must select the CAN button, list the adapters and change the port label.
    theApp.m_iLinkType = LINK_CAN;
    m_adapters.m_products = {"QV01"};
    Dlg dlg;
    EXPECT_TRUE(Item<QRadioButton>(dlg, Dlg::IDC_LINK_CAN)->isChecked());
    EXPECT_EQ(Items(Item<QComboBox>(dlg, Dlg::IDC_PORT)), std::vector<std::string>{"USBCAN-QV01"});
    EXPECT_EQ(LabelText(dlg, Dlg::IDC_PORT_LABEL), "设备选择");
}
