#pragma once

#include "app/MainFrame.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/DeviceChoice.h"

// The new-project dialog "新建工程" without its window: the profile choice with the values it
// shows (swapped for a display turned 90 degrees), the project name and the parent folder.
// Nothing outside the dialog changes while it is open; the caller applies the values after OK
// (CMainFrame::CreateProject), so Cancel leaves everything as it was.
class CNewProjModel {
public:
    // Lists the profiles and shows the first. FALSE when there is none: the dialog then ends
    // as cancelled.
    BOOL OnInitDialog();
    // Shows the values of a profile for the current orientation; FALSE when it is gone.
    BOOL LoadDeviceInfo(const CString& strName);
    // A profile was chosen in the device list.
    void OnSelectDevice(int nIndex);
    // The orientation list changed (0 as set, 1 turned 90 degrees clockwise).
    void OnOrientationChanged(int nOrientation);
    // "...": the folder browser "工程存放路径选择"; cancelling it empties the folder.
    void OnBrowseFolder();
    // Checks the input in the order the user is told about it; TRUE closes the dialog.
    BOOL OnOK();
    // What the frame needs to make the project.
    void GetValues(CMainFrame::NewProjectValues* pValues) const;

    CDeviceChoice m_devices;
    CString m_strDevice;
    int m_iOrientation = 0;
    double m_dPhyWidth = 0.0;  // mm, as shown
    double m_dPhyHeight = 0.0;
    int m_nWidth = 0;  // pixels, as shown
    int m_nHeight = 0;
    int m_nColorNum = 0;
    CString m_strBitmap;  // "支持" or "不支持"
    CString m_strProjName;
    CString m_strProjDir;
    int m_iFlashPageMode = 0;
    int m_iCmdMode = 0;
};
