#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/DeviceFile.h"

// The state and buttons of the profile editor "设备编辑" without its window: the controls'
// values as fields, each button as an operation. The window shows the fields after each
// operation and reads them back before the next.
class CDeviceEditModel {
public:
    // The colour counts of the colour box's five positions.
    static constexpr int kColorCounts[5] = {64, 256, 262143, 65535, 16777215};
    // Position of a colour count in the colour box (also 262144, 65536 and 16777216, which
    // other tools store); -1 for any other count.
    static int ColorPosition(int nColorNum);

    // Loads the profiles and lists their names; nothing is selected, the values are zero.
    void OnInitDialog();
    // A name was chosen in the name box: shows that profile's values.
    void OnSelectName(int nIndex);
    // "新建": empties the name and the colour choice; the other values stay, so a new profile
    // starts as a copy of the one shown.
    void OnNew();
    // "保存": adds or updates the profile named m_strName and writes the file.
    BOOL OnSave();
    // "删除": deletes the profile named m_strName, writes the file and drops the name from the
    // name box; the first remaining name is then selected without showing its values.
    BOOL OnDelete();

    CDeviceFile m_file;
    CStringArray m_arrNames;  // the name box's rows, in file order
    int m_iNameSel = -1;      // selected row of the name box
    CString m_strName;        // the name box's text: the name saved or deleted
    int m_iColorSel = -1;     // colour box position, -1 none
    int m_bBitmap = 0;
    int m_nLcdWidth = 0;
    int m_nLcdHeight = 0;
    double m_dPhyWidth = 0.0;
    double m_dPhyHeight = 0.0;
    int m_iCmdMode = 0;        // "短", "校验和", "长"
    int m_iFlashPageMode = 0;  // "FlashPage_512", "FlashPage_2048"
};
