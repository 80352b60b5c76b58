/*
 * Reads the device file anew for each request, once to list the names and again to fetch one
 * profile's values. A listed name may therefore be gone by the time it is fetched.
 */
#include "project/DeviceChoice.h"

#include "platform/core/Prompt.h"
#include "project/DeviceFile.h"

BOOL CDeviceChoice::Load() {
    // Cleared before reading, so a failed load leaves no names from an earlier one.
    m_arrNames.RemoveAll();
    CDeviceFile file;
    if (!file.LoadDevices())
        return FALSE;
    if (file.GetCount() < 1) {
        MessageBoxCaption("请添加设备后再创建", "设备配置表中没有添加任何设备", MB_OK);
        return FALSE;
    }
    for (int i = 0; i < file.GetCount(); ++i)
        m_arrNames.Add(file.GetDeviceName(i));
    return TRUE;
}

BOOL CDeviceChoice::Fetch(const CString& strName, CDeviceObj* pOut) {
    CDeviceFile file;
    if (!file.LoadDevices())
        return FALSE;
    return file.FindDevice(strName, pOut->m_dPhyWidth, pOut->m_dPhyHeight, pOut->m_nLcdWidth,
                           pOut->m_nLcdHeight, pOut->m_nColorNum, pOut->m_bBitmap,
                           pOut->m_iFlashPageMode, pOut->m_iCmdMode);
}

CString CDeviceChoice::BitmapText(int bBitmap) {
    return CString(bBitmap ? u8"支持" : u8"不支持");
}
