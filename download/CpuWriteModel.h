#pragma once
// The MCU upgrade window "调试烧写MCU" without its window: the firmware file (Intel HEX or
// binary), the optional switch of the display and the serial port to a faster rate, and the
// firmware job.

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CCPUWriteModel {
public:
    // Control ids, also the window's object names.
    enum : int {
        IDC_SAFE_MODE = 1265,
        IDC_BROWSE = 1559,
        IDC_FIRMWARE_PATH = 1560,
        IDC_START = 1561,
        IDC_LINK_SETTINGS = 1562,
        IDC_OK_BUTTON = 1181,
        IDC_BAUD = 10282,
    };
    // The row of 115200 in both baud tables: choosing it keeps the current rate.
    static constexpr int kKeepRateIndex = 4;
    // The row whose rate the display and the port switch to.
    static constexpr int kSwitchRateIndex = 6;

    // The window opens: the stored firmware path ("cpuBytesDir"), the rates of the active baud
    // table (eight, or nine when a custom rate is set) and the row chosen last time.
    BOOL OnInitDialog();
    // "...": a firmware file to choose; it becomes the path and is stored. False on cancel.
    bool OnBrowseFirmware();
    // The path was typed: it becomes the firmware path (not stored).
    void OnFirmwarePathChanged(const CString& strPath);
    // "通讯设置": the link settings window.
    void OnLinkSettings();
    // "开始烧写" with baud row nIndex: on the serial link the baud switch unless the row is
    // 115200, then the firmware job in the progress window. False when the serial port did not
    // open.
    bool OnStartMcuUpgrade(int nIndex);

    CString m_strPath;            // edit 1560
    std::vector<int> m_arrRates;  // rows of combo 10282
    int m_nBaudIndex = -1;        // its selected row
};
