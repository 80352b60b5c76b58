// The project dialog's project-wide settings: opening, colour mode, flash page size and the
// include checks.

#include "app/ZarnApp.h"
#include "link/ProjSettingDlg.h"

// Copies the application's settings into the dialog's fields. It also writes back: m_iPageBytes is
// derived again from m_bBigPage, and a valid colour mode is applied through OnColorMode.
void CProjSettingDlg::InitSettings() {
    m_iFlashPageSize = theApp.m_bBigPage ? 1 : 0;
    theApp.m_iPageBytes = theApp.m_bBigPage ? 2048 : 512;
    m_iCmdMode = theApp.m_bLongCmd;
    m_iColorMode = theApp.m_iColorDepth;
    // Only a chosen mode is applied (255: none chosen yet).
    if (m_iColorMode >= 0 && m_iColorMode <= 3)
        OnColorMode();
    m_arrBaudRows.RemoveAll();
    const int* pTable = theApp.GetBaudTable();
    const int nRows = theApp.GetBaudRowCount();
    for (int i = 0; i < nRows; ++i) {
        CString row;
        row.Format("%d", pTable[i]);
        m_arrBaudRows.Add(row);
    }
    m_iBaudRow = theApp.FindBaudIndex(theApp.m_iBaudRate);
    // An index at or past the end of the table means the rate has no row, shown as no selection.
    if (m_iBaudRow >= nRows)
        m_iBaudRow = -1;
    m_bStartupLogo = theApp.m_hasLogo ? 1 : 0;
    // The include checks show what the image builders will do.
    m_bIncludeFullBmp = theApp.m_bFullBmp ? 1 : 0;
    m_bIncludePartBmp = theApp.m_bPartBmp ? 1 : 0;
    Refresh();
}

void CProjSettingDlg::OnColorMode() {
    struct Mode {
        int b16, b18, b24, nColors;
    };
    // Each row holds the 16, 18 and 24 bit flags and the colour count, indexed by m_iColorMode, so
    // at most one flag is set. Row 3 has count 0 because that mode takes the device profile branch
    // and never uses it.
    static constexpr Mode kModes[4] = {
        {0, 0, 0, 256}, {1, 0, 0, 65535}, {0, 1, 0, 262143}, {0, 0, 1, 0}};
    if (m_iColorMode < 0 || m_iColorMode > 3)
        return;
    const Mode& mode = kModes[m_iColorMode];
    theApp.m_iColorDepth = m_iColorMode;
    theApp.m_b16Bit = mode.b16;
    theApp.m_b18Bit = mode.b18;
    theApp.m_b24Bit = mode.b24;
    if (m_iColorMode == 3)
        theApp.Apply24BitDeviceProfile();
    else
        theApp.ApplyColourCountToAllPages(mode.nColors);
}

void CProjSettingDlg::OnSelchangeFlashPageSize() {
    if (m_iFlashPageSize != 0 && m_iFlashPageSize != 1)
        return;
    // The flag and the byte count must change together: 1 goes with 2048, 0 with 512.
    theApp.m_bBigPage = m_iFlashPageSize;
    theApp.m_iPageBytes = m_iFlashPageSize ? 2048 : 512;
    theApp.SaveConf();
}

void CProjSettingDlg::OnIncludeFullBmp() {
    theApp.m_bFullBmp = m_bIncludeFullBmp ? 1 : 0;
}

// Sets the application's flag only; unlike the page size, nothing is saved here.
void CProjSettingDlg::OnIncludePartBmp() {
    theApp.m_bPartBmp = m_bIncludePartBmp ? 1 : 0;
}
