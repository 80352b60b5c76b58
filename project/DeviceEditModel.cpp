/*
 * Edits display profiles through a set of fields backed by a profile list in memory. Opening loads
 * the list, selecting a row copies a profile into the fields, and saving or deleting works on the
 * profile named by m_strName, not on the selected row. The name rows are a separate copy of the
 * list's names, so each change must be made in both.
 */
#include "project/DeviceEditModel.h"

int CDeviceEditModel::ColorPosition(int nColorNum) {
    switch (nColorNum) {
        case 64:
            return 0;
        case 256:
            return 1;
        case 262143:
        case 262144:
            return 2;
        case 65535:
        case 65536:
            return 3;
        case 16777215:
        case 16777216:
            return 4;
        default:
            return -1;
    }
}

void CDeviceEditModel::OnInitDialog() {
    m_file.LoadDevices();
    m_arrNames.RemoveAll();
    for (int i = 0; i < m_file.GetCount(); ++i)
        m_arrNames.Add(m_file.GetDeviceName(i));
    m_iNameSel = -1;
}

void CDeviceEditModel::OnSelectName(int nIndex) {
    if (nIndex < 0 || nIndex >= m_arrNames.GetSize())
        return;
    m_iNameSel = nIndex;
    m_strName = m_arrNames[nIndex];
    int nColorNum = 0;
    if (!m_file.FindDevice(m_strName, m_dPhyWidth, m_dPhyHeight, m_nLcdWidth, m_nLcdHeight,
                           nColorNum, m_bBitmap, m_iFlashPageMode, m_iCmdMode))
        return;
    const int nPos = ColorPosition(nColorNum);
    if (nPos >= 0)
        m_iColorSel = nPos;
}

void CDeviceEditModel::OnNew() {
    m_iColorSel = -1;
    m_iNameSel = -1;
    m_strName.Empty();
}

BOOL CDeviceEditModel::OnSave() {
    // The box position is turned back into a count: position 2 gives 262143, so a profile read
    // with 262144 is saved as 262143. No choice gives 0.
    const int nColorNum = m_iColorSel >= 0 && m_iColorSel < 5 ? kColorCounts[m_iColorSel] : 0;
    // Asked before the update, because afterwards the name is always found and a new profile would
    // never get its row.
    const bool bKnown = m_file.FindDevice(m_strName) >= 0;
    m_file.AddOrUpdateDevice(m_strName, m_dPhyWidth, m_dPhyHeight, m_nLcdWidth, m_nLcdHeight,
                             nColorNum, m_bBitmap, m_iFlashPageMode, m_iCmdMode);
    if (!bKnown)
        m_arrNames.Add(m_strName);
    return m_file.SaveDevices();
}

BOOL CDeviceEditModel::OnDelete() {
    const BOOL bSaved = m_file.DeleteDevice(m_strName);
    // The row of the deleted name goes; a name that was typed over a selection must not take
    // another profile's row with it.
    for (int i = 0; i < m_arrNames.GetSize(); ++i) {
        if (m_arrNames[i] == m_strName) {
            m_arrNames.RemoveAt(i);
            // One row goes per call, just as DeleteDevice removes one profile.
            break;
        }
    }
    m_iNameSel = -1;
    if (!m_arrNames.IsEmpty()) {
        m_iNameSel = 0;
        m_strName = m_arrNames[0];
    }
    return bSaved;
}
