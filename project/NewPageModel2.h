#pragma once

#include "app/MainFrame.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/DeviceChoice.h"

// The new-page dialog without a project, "新建页面", without its window: a page name and the
// profile of the standalone page.
class CNewPageModel2 {
public:
    // Lists the profiles and shows the first. FALSE when there is none: the dialog then ends
    // as cancelled.
    BOOL OnInitDialog();
    // A profile was chosen: its values are read afresh and shown.
    void OnSelectDevice(int nIndex);
    // Checks the device and the name; TRUE with m_strPageName set to the page's file name.
    BOOL OnOK();
    // What the frame needs to make the page (the project name is the page name).
    void GetValues(CMainFrame::NewProjectValues* pValues) const;

    CDeviceChoice m_devices;
    CString m_strPageName;
    CString m_strDevice;
    double m_dPhyWidth = 0.0;  // mm
    double m_dPhyHeight = 0.0;
    int m_nWidth = 0;  // pixels
    int m_nHeight = 0;
    int m_nColorNum = 0;
    CString m_strBitmap;  // "支持" or "不支持"

private:
    void ShowDevice(const CString& strName);
};
