/*
 * Puts the link code into a known state before a test and takes it apart afterwards. SetUp hides
 * the machine's ports and displays through environment variables, then hands the fixture's fakes
 * to the link code as plain pointers. TearDown takes those pointers back while the fakes still
 * exist. The static helpers attach devices by overwriting the same variables, so they work only
 * after SetUp.
 */
#include "tests/link/LinkFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "app/ZarnApp.h"
#include "canlib/BrelkApp.h"
#include "link/CommEventRouting.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/DataFolder.h"

void LinkTest::SetUp() {
    for (int n = 1; n <= 19; ++n)
        m_env.push_back(std::make_unique<ScopedEnv>("ZARN_COM" + std::to_string(n),
                                                    "/nonexistent/zarn-com" + std::to_string(n)));
    m_env.push_back(std::make_unique<ScopedEnv>("ZARN_USB_IDS", std::nullopt));
    m_env.push_back(std::make_unique<ScopedEnv>("ZARN_USB_PIPES", std::nullopt));
    std::filesystem::create_directories(theApp.m_strExeDir.ToUtf8());
    theApp.m_bLongCmd = 1;

    linkports::SetWait(&m_wait);
    linkports::SetParallel(&m_parallel);
    theBrelkApp.m_device.SetUsbLibrary(&m_adapters);
    theApp.m_pMainWnd = &m_frame;
    ConnectCommEvents(&m_frame);
}

void LinkTest::TearDown() {
    // No event, port or pipe may outlive the frame and the peers of the test.
    ConnectCommEvents(nullptr);
    // Events are disconnected before this close, so closing cannot call into the frame.
    theApp.m_comm->put_PortOpen(false);
    theApp.m_hUsbDevice.reset();
    theBrelkApp.m_device.SetUsbLibrary(nullptr);
    linkports::SetParallel(nullptr);
    linkports::SetWait(nullptr);
}

void LinkTest::SetComPort(int n, const std::string& path) {
    setenv(("ZARN_COM" + std::to_string(n)).c_str(), path.c_str(), 1);
}

void LinkTest::AttachUsbDisplays(const std::string& list) {
    setenv("ZARN_USB_PIPES", list.c_str(), 1);
}

void LinkTest::UseUsbWithoutSerialPort(const std::string& pipe) {
    unsetenv("ZARN_COM1");
    theApp.m_iLinkType = LINK_USB;
    theApp.m_iComPort = 1;
    // Cleared so that the next OpenCommPort on a serial link really tries the port.
    theApp.m_bPortOpened = 0;
    AttachUsbDisplays(pipe);
}

std::vector<std::string> LinkTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& asked : m_prompt.m_asked)
        texts.push_back(asked.text);
    return texts;
}
