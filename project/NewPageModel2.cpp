/*
 * Collects a page name and a device profile for a page made without a project. Opening lists the
 * profiles and shows the first, and each later choice copies another profile's values into the
 * fields. OnOK must succeed before GetValues is called, because it turns the typed name into the
 * file name that is handed on.
 */
#include "project/NewPageModel2.h"

#include "platform/core/Prompt.h"
#include "project/DeviceObj.h"
#include "project/NewPageModel.h"

BOOL CNewPageModel2::OnInitDialog() {
    if (!m_devices.Load())
        return FALSE;
    // Load succeeds only with at least one profile, so index 0 exists.
    ShowDevice(m_devices.m_arrNames[0]);
    return TRUE;
}

void CNewPageModel2::ShowDevice(const CString& strName) {
    m_strDevice = strName;
    CDeviceObj device;
    if (!CDeviceChoice::Fetch(strName, &device))
        return;
    m_dPhyWidth = device.m_dPhyWidth;
    m_dPhyHeight = device.m_dPhyHeight;
    m_nWidth = device.m_nLcdWidth;
    m_nHeight = device.m_nLcdHeight;
    m_nColorNum = device.m_nColorNum;
    m_strBitmap = CDeviceChoice::BitmapText(device.m_bBitmap);
}

void CNewPageModel2::OnSelectDevice(int nIndex) {
    if (nIndex >= 0 && nIndex < m_devices.m_arrNames.GetSize())
        ShowDevice(m_devices.m_arrNames[nIndex]);
}

BOOL CNewPageModel2::OnOK() {
    if (m_strDevice.IsEmpty()) {
        MessageBoxCaption("请选择设备类型", "提示", MB_OK);
        return FALSE;
    }
    if (m_strPageName.IsEmpty()) {
        MessageBoxCaption("请填写页面名称", "提示", MB_OK);
        return FALSE;
    }
    if (!CNewPageModel::CheckPlainName(m_strPageName))
        return FALSE;
    // "main" becomes "main.pgs". A name that already has the ending is unchanged, so confirming
    // twice does not add it again.
    m_strPageName = CNewPageModel::MakeFileName(m_strPageName);
    return TRUE;
}

// Folder, orientation and the two mode values are not set here and keep what the caller put in
// them.
void CNewPageModel2::GetValues(CMainFrame::NewProjectValues* pValues) const {
    pValues->strName = m_strPageName;
    pValues->strDeviceName = m_strDevice;
    pValues->strBmpSupport = m_strBitmap;
    pValues->nColorNum = m_nColorNum;
    pValues->nWidth = m_nWidth;
    pValues->nHeight = m_nHeight;
    pValues->dPhyWidth = m_dPhyWidth;
    pValues->dPhyHeight = m_dPhyHeight;
}
