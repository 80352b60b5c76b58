// The application settings file conf.dll: an archive of plain fields, no object headers.
//
//  1 int    logo flag (low byte of m_hasLogo)     12 int    busy check
//  2 int    link type                             13 string open-dialog folder
//  3 int    instruction mode                      14 string picture-dialog folder
//  4 int    parity                                15 string default C-source folder
//  5 int    serial port                           16 int    item name counter
//  6 int    baud rate                             17 int    format version (2)
//  7 int    character interval                    -- version 2 and later --
//  8 int    USB interval                          18 string second RS-485 list
//  9 int    time-out                              19 string first RS-485 list
// 10 int    colour depth (not restored)           20 string reserved, empty
// 11 int    flash page mode                       21 int    logo flag again (not restored)

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Trace.h"

CString CZarnApp::ConfPath() const {
    return paths::Join(m_strExeDir, "conf.dll");
}

void CZarnApp::LoadConf() {
    CFile file;
    if (!file.Open(ConfPath(), CFile::modeReadWrite))
        return;

    // Each field takes effect once it was read completely; a damaged or short file keeps the
    // defaults of the fields it lacks and the program starts all the same.
    try {
        CArchive ar(&file, CArchive::load);
        int v = 0;
        ar >> v;
        m_hasLogo = (v & 0xFF) ? 1 : 0;
        ar >> m_iLinkType;
        ar >> m_bLongCmd;
        ar >> m_iParity;
        ar >> m_iComPort;
        ar >> m_iBaudRate;
        ar >> m_iCharInterval;
        ar >> m_iUsbInterval;
        ar >> m_iOverTime;
        ar >> v;  // the colour depth is chosen by the project, never restored
        ar >> m_bBigPage;
        ar >> m_bCheckBusy;
        m_iBaudRate = 115200;
        m_bBigPage = 1;
        if (m_pMainWnd)
            m_pMainWnd->UpdateCommStatus();

        ar >> m_strOutDrive;
        ar >> m_strLastDir;
        ar >> m_strDefGenCDir;
        ar >> m_iCtrlCount;
        ar >> m_iConfVersion;
        if (m_iConfVersion > 1) {
            CString reserved;
            ar >> m_str485ListB;
            ar >> m_str485ListA;
            ar >> reserved;
            ar >> v;
        }
    } catch (const CArchiveException& e) {
        trace::Printf("conf.dll: %s\n", e.what());
    }
    // The program always starts with 115200 baud, 2048-byte flash pages and checksum frames.
    m_iBaudRate = 115200;
    m_bBigPage = 1;
    m_bLongCmd = 1;
    m_iPageBytes = 2048;
    file.Abort();
}

void CZarnApp::SaveConf() {
    try {
        CFile file(ConfPath(), CFile::modeCreate | CFile::modeWrite);
        m_iConfVersion = 2;
        const int logo = m_hasLogo & 0xFF;
        CArchive ar(&file, CArchive::store);
        ar << logo << m_iLinkType << m_bLongCmd << m_iParity << m_iComPort << m_iBaudRate
           << m_iCharInterval << m_iUsbInterval << m_iOverTime << m_iColorDepth << m_bBigPage
           << m_bCheckBusy;
        ar << m_strOutDrive << m_strLastDir << m_strDefGenCDir;
        ar << m_iCtrlCount << m_iConfVersion;
        ar << m_str485ListB << m_str485ListA << CString() << logo;
        ar.Close();
        file.Close();
    } catch (const CFileException& e) {
        // Settings are saved on every change; one that cannot be written is not worth a
        // message box each time.
        trace::Printf("conf.dll not saved: %s\n", e.what());
    }
}
