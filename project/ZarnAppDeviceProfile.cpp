// The project dialog's 24-bit colour mode on an 800 x 480 panel: the panel takes the values of
// the 24-bit profile of that size.

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "project/DeviceFile.h"
#include "project/DeviceObj.h"

// The profile the 24-bit colour mode of an 800 x 480 project takes; it must be in the profile
// file for the mode to change the panel.
const char* const kProfile24Bit800x480 = "800x480_24bit";

void CZarnApp::Apply24BitDeviceProfile() {
    if (m_iScreenWidth != 800 || m_iScreenHeight != 480)
        return;
    CDeviceFile file;
    if (!file.LoadDevices())
        return;
    const CDeviceObj* pDevice = file.GetDevice(kProfile24Bit800x480);
    if (pDevice == nullptr)
        return;
    if (CMainFrame* pFrame = GetMainFrame()) {
        pFrame->m_nColorNum = pDevice->m_nColorNum;
        pFrame->m_nLcdWidth = pDevice->m_nLcdWidth;
        pFrame->m_nLcdHeight = pDevice->m_nLcdHeight;
        pFrame->m_dPhyWidth = pDevice->m_dPhyWidth;
        pFrame->m_dPhyHeight = pDevice->m_dPhyHeight;
    }
    // A page of another folder keeps its own panel.
    for (CZarnDoc* pDoc : GetProjectPages()) {
        pDoc->m_nColorNum = pDevice->m_nColorNum;
        pDoc->m_nWidth = pDevice->m_nLcdWidth;
        pDoc->m_nHeight = pDevice->m_nLcdHeight;
        pDoc->m_dPhyWidth = pDevice->m_dPhyWidth;
        pDoc->m_dPhyHeight = pDevice->m_dPhyHeight;
        pDoc->SetModifiedFlag(TRUE);
    }
}
