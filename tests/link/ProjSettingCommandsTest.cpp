// The project dialog's display commands, byte for byte at the simulated display on COM3.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

// Points COM3 at the simulated display's pseudo-terminal and runs the dialog's handlers against
// it, so that a test compares the bytes that left the port with the frame it expects. m_display is
// declared before m_dlg and so outlives the dialog.
class ProjSettingCommandsTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The port number here and the one in m_iComPort have to agree, or the dialog's port would
        // not lead to m_display.
        SetComPort(3, m_display.SlavePath());
        theApp.m_iComPort = 3;
        theApp.m_iBaudRate = 115200;
        theApp.InitBaudTables();
        m_wait.SetReal(true);
    }

    // Runs the command and returns what reached the display.
    Bytes Received(const std::function<void(CProjSettingDlg&)>& command, std::size_t nExpected) {
        // Clearing first keeps an earlier frame out of the result. The wait ends once nExpected
        // bytes are in, so callers pass the length of the whole frame; a shorter one fails after
        // five seconds, and what did arrive is still returned for the comparison.
        m_display.Clear();
        command(m_dlg);
        EXPECT_TRUE(m_display.WaitReceived(nExpected, 5s));
        const auto got = m_display.Received();
        return Bytes(got.begin(), got.end());
    }

    PtyDisplay m_display;
    CProjSettingDlg m_dlg;
};

// The handler is a member pointer, so one loop can call every row on the fixture's dialog. nMode
// goes into m_bLongCmd, which takes 0, 1 and 2 here in spite of its prefix.
struct FrameCase {
    const char* name;
    int nMode;
    void (CProjSettingDlg::*pHandler)();
    Bytes expected;
};

}  // namespace

TEST_F(ProjSettingCommandsTest, FixedFramesInEveryMode) {
    // Where a frame ends in a sum, it is the 16-bit total of the bytes before it, high byte first.
    // The blocks frame shows the carry: 1B + 3B + 02 + 55 + AA = 0x157, sent as 01 57. That frame
    // is the same in modes 0 and 2, while verify has a different one for each mode.
    const FrameCase cases[] = {
        {"version", 0, &CProjSettingDlg::OnReadVersion, {0x1B, 0x5E, 0x00}},
        {"version", 1, &CProjSettingDlg::OnReadVersion, {0x1B, 0x5E, 0x00}},
        {"config", 2, &CProjSettingDlg::OnReadConfig, {0x1B, 0x5D, 0x00}},
        {"picture", 0, &CProjSettingDlg::OnGotoPicture, {0x1B, 0x7F, 0x01, 0x00, 0x00, 0x9B}},
        {"font", 1, &CProjSettingDlg::OnGotoFont, {0x1B, 0x7F, 0x01, 0x01, 0x00, 0x9C}},
        {"fault", 2, &CProjSettingDlg::OnGotoFault, {0x1B, 0x7F, 0x01, 0x02, 0x00, 0x9D}},
        {"cpu", 0, &CProjSettingDlg::OnGotoCpu, {0x1B, 0x7F, 0x01, 0x03, 0x00, 0x9E}},
        {"blocks",
         0,
         &CProjSettingDlg::OnDetectBadBlocks,
         {0x1B, 0x3B, 0x02, 0x55, 0xAA, 0x01, 0x57}},
        {"blocks",
         2,
         &CProjSettingDlg::OnDetectBadBlocks,
         {0x1B, 0x3B, 0x02, 0x55, 0xAA, 0x01, 0x57}},
        {"verify", 2, &CProjSettingDlg::OnStartVerify, {0x1B, 0x3F, 0x0A, 0xA0, 0x0A, 0x01}},
        {"verify", 1, &CProjSettingDlg::OnStartVerify, {0x1B, 0x3F, 0x01, 0x01, 0x00, 0x5C}},
        {"verify", 0, &CProjSettingDlg::OnStartVerify, {0x1B, 0x3F, 0x01}},
    };
    for (const FrameCase& c : cases) {
        theApp.m_bLongCmd = c.nMode;
        EXPECT_EQ(Received([&](CProjSettingDlg& d) { (d.*c.pHandler)(); }, c.expected.size()),
                  c.expected)
            << c.name << " in mode " << c.nMode;
    }
    EXPECT_EQ(m_display.BadSums(), 0u);
}

TEST_F(ProjSettingCommandsTest, InstructionModeFrameFollowsTheOldMode) {
    // The eight-byte frame with a sum is expected whenever mode 1 is the old or the new mode;
    // changes between 0 and 2 use the five-byte frame without one. In both, the last data byte is
    // 00 for new mode 0 and 01 for the other two.
    const struct {
        int nOld, nNew;
        Bytes expected;
    } cases[] = {
        {0, 1, {0x1B, 0x5D, 0x03, 0x01, 0x00, 0x01, 0x00, 0x7D}},
        {1, 2, {0x1B, 0x5D, 0x03, 0x01, 0x00, 0x01, 0x00, 0x7D}},
        {1, 0, {0x1B, 0x5D, 0x03, 0x01, 0x00, 0x00, 0x00, 0x7C}},
        {2, 0, {0x1B, 0x5D, 0x01, 0x00, 0x00}},
        {0, 2, {0x1B, 0x5D, 0x01, 0x00, 0x01}},
    };
    for (const auto& c : cases) {
        // The handler stores the new mode in m_bLongCmd, so each row has to set its old mode
        // again.
        theApp.m_bLongCmd = c.nOld;
        m_dlg.m_iCmdMode = c.nNew;
        EXPECT_EQ(
            Received([](CProjSettingDlg& d) { d.OnSelchangeInstructionMode(); }, c.expected.size()),
            c.expected)
            << c.nOld << " -> " << c.nNew;
        EXPECT_EQ(theApp.m_bLongCmd, c.nNew);
    }
    EXPECT_EQ(m_prompt.m_asked.back().text, "修改lcd的写指令为: 长指令模式!");
}

TEST_F(ProjSettingCommandsTest, LogoFrameAndStoredFlag) {
    // Mode 1 puts a length byte before the data byte and the sum after it: 1B + 5C + 01 + 05 =
    // 0x7D. Modes 0 and 2 send the data byte bare, 05 for on and 0A for off.
    const struct {
        int nMode, bLogo;
        Bytes expected;
    } cases[] = {
        {1, 1, {0x1B, 0x5C, 0x01, 0x05, 0x00, 0x7D}},
        {0, 1, {0x1B, 0x5C, 0x05}},
        {1, 0, {0x1B, 0x5C, 0x01, 0x0A, 0x00, 0x82}},
        {2, 0, {0x1B, 0x5C, 0x0A}},
    };
    for (const auto& c : cases) {
        theApp.m_bLongCmd = c.nMode;
        m_dlg.m_bStartupLogo = c.bLogo;
        EXPECT_EQ(Received([](CProjSettingDlg& d) { d.OnStartupLogo(); }, c.expected.size()),
                  c.expected);
        EXPECT_EQ(theApp.m_hasLogo, c.bLogo);
    }
}

TEST_F(ProjSettingCommandsTest, BaudFrameNamesTheRowAndTheLinkFollows) {
    m_frame.m_nLcdWidth = 800;
    m_frame.m_nLcdHeight = 480;
    for (int nMode : {1, 0}) {
        theApp.m_bLongCmd = nMode;
        // The handler leaves the new rate in m_iBaudRate, so the second pass has to start from
        // 115200 again.
        theApp.m_iBaudRate = 115200;
        theApp.m_bPortOpened = 0;
        m_dlg.m_iBaudRow = 3;
        // The mode 1 frame carries a length of 02, then the row 03 and 07, and the sum 1B + 1D +
        // 02 + 03 + 07 = 0x44.
        const Bytes expected = nMode == 1 ? Bytes{0x1B, 0x1D, 0x02, 0x03, 0x07, 0x00, 0x44}
                                          : Bytes{0x1B, 0x1D, 0x03, 0x07};
        EXPECT_EQ(Received([](CProjSettingDlg& d) { d.OnSelchangeBaud(); }, expected.size()),
                  expected);
        // (The line speed at arrival cannot be told apart here: the port changes to the new
        // rate right after the send, before the display may have read it.)
        EXPECT_EQ(theApp.m_iBaudRate, theApp.GetBaudRateAt(3));
    }
}

TEST_F(ProjSettingCommandsTest, SwitchesAskFirstAndSendOnlyOnYes) {
    theApp.m_bLongCmd = 1;
    m_prompt.Answer(IDNO);
    m_dlg.OnCharSwitch();
    // This handler flips the flag itself, and only after a yes, so a no leaves it at 0.
    EXPECT_EQ(m_dlg.m_bCharSwitch, 0);
    EXPECT_EQ(m_prompt.m_asked.back().text, "是否要: 开字符开关？");
    m_prompt.Answer(IDYES);
    EXPECT_EQ(Received([](CProjSettingDlg& d) { d.OnCharSwitch(); }, 8),
              (Bytes{0x1B, 0x5D, 0x03, 0x01, 0x02, 0x01, 0x00, 0x7F}));
    EXPECT_EQ(m_dlg.m_bCharSwitch, 1);
    EXPECT_EQ(m_dlg.m_strCharSwitchText, CString(u8"开"));

    // The click has set the check: 256 bytes a page.
    m_dlg.m_bPartBmp256 = 1;
    m_prompt.Answer(IDNO);
    m_dlg.OnPartBmpPageSize();
    // Here the flag has already changed when the handler runs, so a no has to put it back to 0 and
    // the text back to 512. That is why the test sets it again before answering yes.
    EXPECT_EQ(m_dlg.m_bPartBmp256, 0);
    EXPECT_EQ(m_dlg.m_strPartBmpPageText, CString("512"));
    m_dlg.m_bPartBmp256 = 1;
    m_prompt.Answer(IDYES);
    EXPECT_EQ(Received([](CProjSettingDlg& d) { d.OnPartBmpPageSize(); }, 5),
              (Bytes{0x1B, 0x5D, 0x01, 0x02, 0x00}));
    // The count starts again with each Clear, so this is the last frame alone and not 8 + 5 bytes.
    EXPECT_EQ(m_display.BytesReceived(), 5u);
}
