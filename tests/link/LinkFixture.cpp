#include "tests/link/LinkFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "app/ZarnApp.h"
#include "canlib/BrelkApp.h"
#include "link/CommEventRouting.h"
#include "link/LinkPorts.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/DataFolder.h"

void LinkTest::SetUp() {
    for (int n = 1; n <= 19; ++n)
        SetComPort(n, "/nonexistent/zarn-com" + std::to_string(n));
    unsetenv("ZARN_USB_IDS");
    unsetenv("ZARN_USB_PIPES");
    // The application object was made before the test set its data folder.
    theApp.m_strExeDir = paths::DataFolder();
    std::filesystem::create_directories(theApp.m_strExeDir.ToUtf8());

    theApp.m_iLinkType = 0;
    theApp.m_iComPort = 1;
    theApp.m_iParity = 0;
    theApp.m_iBaudRate = 9600;
    theApp.m_iOverTime = 10;
    theApp.m_iCharInterval = 2;
    theApp.m_iUsbInterval = 2;
    theApp.m_bCheckBusy = 0;
    theApp.m_bDownToFile = 0;
    theApp.m_bSendDone = 0;
    theApp.m_bPortOpened = 0;
    theApp.m_bLongCmd = 1;
    theApp.m_iPageBytes = 512;
    theApp.m_b16Bit = 0;
    theApp.m_bBaudTableB = 0;
    theApp.m_arrUsbPaths.RemoveAll();
    theApp.m_strUsbPath.Empty();
    theApp.m_iUsbPacketSize = 1024;
    theApp.m_hUsbDevice.reset();
    theApp.m_arrSendBuf.RemoveAll();

    linkports::SetWait(&m_wait);
    linkports::SetParallel(&m_parallel);
    theBrelkApp.m_device.SetUsbLibrary(&m_adapters);
    theApp.m_pMainWnd = &m_frame;
    ConnectCommEvents(&m_frame);
}

void LinkTest::TearDown() {
    ConnectCommEvents(nullptr);
    theApp.m_comm->put_PortOpen(false);
    theApp.m_hUsbDevice.reset();
    theApp.m_pComtestDlg = nullptr;
    theApp.m_pMainWnd = nullptr;
    theBrelkApp.m_device.SetUsbLibrary(nullptr);
    linkports::SetParallel(nullptr);
    linkports::SetWait(nullptr);
}

void LinkTest::SetComPort(int n, const std::string& path) {
    setenv(("ZARN_COM" + std::to_string(n)).c_str(), path.c_str(), 1);
}

std::vector<std::string> LinkTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& asked : m_prompt.m_asked)
        texts.push_back(asked.text);
    return texts;
}
