/*
 * Stores and restores one display profile, with the write and read orders kept in step.
 */
#include "project/DeviceObj.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CDeviceObj, CObject, 1)

namespace {
constexpr int kModesFlag = 0x4000;
}

void CDeviceObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << m_nLcdWidth << (m_nLcdHeight | kModesFlag) << m_dPhyWidth << m_dPhyHeight
           << m_bBitmap << m_nColorNum << m_iFlashPageMode << m_iCmdMode;
        return;
    }
    ar >> m_strName >> m_nLcdWidth >> m_nLcdHeight >> m_dPhyWidth >> m_dPhyHeight >> m_bBitmap >>
        m_nColorNum;
    m_iFlashPageMode = 0;
    m_iCmdMode = 0;
    // A height of 480 is stored as 16864 (480 + 16384). The set bit says two more ints follow, and
    // the mask then restores 480.
    if (m_nLcdHeight & kModesFlag) {
        ar >> m_iFlashPageMode >> m_iCmdMode;
        m_nLcdHeight &= 0x3FFF;
    }
}
