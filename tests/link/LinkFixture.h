#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "platform/core/Prompt.h"
#include "tests/link/FakeAdapterUsbLibrary.h"
#include "tests/link/FakeParallelPort.h"
#include "tests/link/VirtualWait.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

// The main frame as the link code sees it, with its hooks recorded.
class RecordingFrame : public CMainFrame {
public:
    void UpdateCommStatus() override { ++m_nStatusUpdates; }
    void SelectFirstPageInList() override { ++m_nFirstPageSelections; }
    int DoCommuSetDlg() override {
        ++m_nDialogs;
        return IDCANCEL;
    }
    bool GetFirstPageFormat(PageFormat* pFormat) const override {
        if (!m_bPageOpen)
            return false;
        *pFormat = m_page;
        return true;
    }

    int m_nStatusUpdates = 0;
    int m_nDialogs = 0;
    int m_nFirstPageSelections = 0;
    bool m_bPageOpen = false;
    PageFormat m_page;
};

// Every link test starts from the application's default link settings (the application object
// is reset around every test), with no serial port, no USB display and no CAN adapter attached,
// message boxes answered by a script, the printer port a fake and the link's waits on virtual
// time. The frame gets the serial control's events at once, on the control's thread. The ports'
// and displays' environment variables come back as they were after the test.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points COMn at a device.
    static void SetComPort(int n, const std::string& path);
    // The displays' list is ZARN_USB_PIPES.
    static void AttachUsbDisplays(const std::string& list);
    // A new user's set-up: the link on USB to the display at pipe, COM1 chosen and ZARN_COM1
    // unset, the serial port never opened.
    static void UseUsbWithoutSerialPort(const std::string& pipe);
    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const;

    CScriptedPrompt m_prompt;
    VirtualWait m_wait;
    FakeParallelPort m_parallel;
    FakeAdapterUsbLibrary m_adapters;
    RecordingFrame m_frame;
    TempDir m_dir;

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
};
