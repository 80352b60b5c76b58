/*
 * Gathers the settings of a new project: a device profile, an orientation, a name and a folder.
 * Choosing a device or an orientation leads to LoadDeviceInfo, which reads the profile again and
 * derives the size fields from it. OnOK checks the entries and changes none of them, and GetValues
 * then copies them out for the frame.
 */
#include "project/NewProjModel.h"

#include <vector>

#include "app/FileDialog.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "project/DeviceObj.h"

BOOL CNewProjModel::OnInitDialog() {
    if (!m_devices.Load())
        return FALSE;
    m_strDevice = m_devices.m_arrNames[0];
    LoadDeviceInfo(m_strDevice);
    return TRUE;
}

BOOL CNewProjModel::LoadDeviceInfo(const CString& strName) {
    CDeviceObj device;
    // Returns before any field is written, so the fields are never a mix of two profiles.
    if (!CDeviceChoice::Fetch(strName, &device))
        return FALSE;
    // Orientation 1 swaps the pixel and physical sizes together: a 320 by 240 profile gives width
    // 240 and height 320. Swapping only one pair would make the two disagree in shape.
    if (m_iOrientation == 1) {
        m_nWidth = device.m_nLcdHeight;
        m_nHeight = device.m_nLcdWidth;
        m_dPhyWidth = device.m_dPhyHeight;
        m_dPhyHeight = device.m_dPhyWidth;
    } else {
        m_nWidth = device.m_nLcdWidth;
        m_nHeight = device.m_nLcdHeight;
        m_dPhyWidth = device.m_dPhyWidth;
        m_dPhyHeight = device.m_dPhyHeight;
    }
    m_nColorNum = device.m_nColorNum;
    m_iFlashPageMode = device.m_iFlashPageMode;
    m_iCmdMode = device.m_iCmdMode;
    m_strBitmap = CDeviceChoice::BitmapText(device.m_bBitmap);
    return TRUE;
}

void CNewProjModel::OnSelectDevice(int nIndex) {
    if (nIndex < 0 || nIndex >= m_devices.m_arrNames.GetSize())
        return;
    m_strDevice = m_devices.m_arrNames[nIndex];
    LoadDeviceInfo(m_strDevice);
}

void CNewProjModel::OnOrientationChanged(int nOrientation) {
    m_iOrientation = nOrientation == 1 ? 1 : 0;
    // The sizes are worked out again from the profile, not swapped in place, so choosing the same
    // orientation twice does not turn them back.
    LoadDeviceInfo(m_strDevice);
}

void CNewProjModel::OnBrowseFolder() {
    FileDialogRequest request;
    request.bFolder = true;
    request.titleUtf8 = "工程存放路径选择";
    request.strInitialDir = m_strProjDir;
    std::vector<CString> chosen;
    IFileChooser* pChooser = GetFileChooser();
    // The tests run from left to right, so front() is reached only with a chosen folder. Otherwise
    // the folder is emptied, and OnOK refuses until one is picked.
    if (pChooser != nullptr && pChooser->Choose(request, &chosen) && !chosen.empty())
        m_strProjDir = chosen.front();
    else
        m_strProjDir.Empty();
}

BOOL CNewProjModel::OnOK() {
    if (m_strDevice.IsEmpty()) {
        MessageBoxCaption("请选择设备类型", "提示", MB_OK);
        return FALSE;
    }
    if (m_strProjName.IsEmpty()) {
        MessageBoxCaption("请填写工程名称", "提示", MB_OK);
        return FALSE;
    }
    if (m_strProjDir.IsEmpty()) {
        MessageBoxCaption("请选择工程存放目录", "提示", MB_OK);
        return FALSE;
    }
    // The name becomes a folder and a file name inside the chosen folder.
    if (!paths::IsPlainFileName(m_strProjName)) {
        MessageBoxCaption("工程名称不能包含路径分隔符或“..”", "提示", MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CNewProjModel::GetValues(CMainFrame::NewProjectValues* pValues) const {
    pValues->strDeviceName = m_strDevice;
    pValues->strBmpSupport = m_strBitmap;
    pValues->nColorNum = m_nColorNum;
    // Width and height already follow the orientation here, and iOrientation goes along to say
    // which one was applied.
    pValues->nWidth = m_nWidth;
    pValues->nHeight = m_nHeight;
    pValues->dPhyWidth = m_dPhyWidth;
    pValues->dPhyHeight = m_dPhyHeight;
    pValues->strFolder = m_strProjDir;
    pValues->strName = m_strProjName;
    pValues->iOrientation = m_iOrientation;
    pValues->iFlashPageMode = m_iFlashPageMode;
    pValues->iCmdMode = m_iCmdMode;
}
