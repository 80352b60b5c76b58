#include "app/ZarnApp.h"

#include "app/MenuTargets.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/DataFolder.h"

CZarnApp::CZarnApp() : m_comm(std::make_unique<CMscomm1>()) {
    // The member initialisers hold the link, protocol, colour and flash defaults; what follows
    // depends on the program folder and on the order of the remaining steps.
    m_strExeDir = paths::DataFolder();
    m_strSysFileDir = m_strExeDir + "/sys_file/";
    m_iCtrlCount = 0;
    m_strLastDir = m_strSysFileDir;
    m_strOutDrive = paths::HomeFolder();
    m_strUnicodeFile = m_strExeDir + "/unicode.bin";

    m_bSeriCmdO = 0;
    m_iPageAlign = 512;
    // m_iRateStart is set only afterwards, so the ninth entries of the tables start at 0.
    m_iRateStart = 0;
    InitBaudTables();
    m_bBaudTableB = 0;
    m_iScreenWidth = 0;
    m_iScreenHeight = 0;
    m_iRateStart = 115200;
    m_bBatchImport = 0;

    ClearMenuTargets();
}

CZarnApp::~CZarnApp() = default;

CZarnApp::StartupArg CZarnApp::ClassifyStartupArgument(const CString& arg) {
    if (arg.IsEmpty())
        return StartupArg::None;
    return arg.Right(6) == ".vproj" ? StartupArg::Project : StartupArg::Page;
}

void CZarnApp::LoadStartupSettings() {
    m_strExeDir = paths::DataFolder();
    LoadConf();
    // A stored folder that is not a full path cannot be found again; fall back to sys_file.
    if (!paths::IsAbsolutePath(m_strDefGenCDir))
        m_strDefGenCDir = m_strSysFileDir;
}

void CZarnApp::InitBaudTables() {
    static constexpr int kTableA[8] = {4800, 9600, 19200, 38400, 115200, 256000, 512000, 896000};
    static constexpr int kTableB[8] = {4800, 9600, 19200, 38400, 115200, 265625, 531250, 1062500};
    for (int i = 0; i < 8; ++i) {
        m_arrBaudA[i] = kTableA[i];
        m_arrBaudB[i] = kTableB[i];
    }
    m_arrBaudA[8] = m_arrBaudB[8] = m_iRateStart > 0 ? m_iRateStart : 0;
}

void CZarnApp::SetPixelFormatFromColors(int nColors) {
    nColors &= 0x1FFFFFF;  // the page file keeps a format flag in bit 30
    m_b16Bit = m_b18Bit = m_b24Bit = 0;
    if (nColors >= 16777215) {
        m_iColorDepth = 3;
        m_b24Bit = 1;
    } else if (nColors >= 262143) {
        m_iColorDepth = 2;
        m_b18Bit = 1;
    } else if (nColors >= 65535) {
        m_iColorDepth = 1;
        m_b16Bit = 1;
    } else {
        m_iColorDepth = 0;
    }
}
