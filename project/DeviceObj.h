#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

// One display device profile of "device.dll".
//
// Record (after the object reference, stored class "CDeviceObj", schema 1):
//   string m_strName, int m_nLcdWidth, int m_nLcdHeight | 0x4000, double m_dPhyWidth,
//   double m_dPhyHeight, int m_bBitmap, int m_nColorNum, int m_iFlashPageMode, int m_iCmdMode.
// The bit 0x4000 of the height announces the two mode fields; records written before they
// existed lack both and read as modes 0. The height therefore keeps only its low 14 bits.
class CDeviceObj : public CObject {
    DECLARE_SERIAL(CDeviceObj)

public:
    CDeviceObj() = default;

    void Serialize(CArchive& ar) override;

    CString m_strName;         // found by exact, case-sensitive equality
    double m_dPhyWidth = 0.0;  // mm
    double m_dPhyHeight = 0.0;
    int m_nLcdWidth = 0;  // pixels
    int m_nLcdHeight = 0;
    int m_nColorNum = 0;
    int m_bBitmap = 0;         // 1 when the module shows pictures
    int m_iFlashPageMode = 0;  // 0 512-byte, 1 2048-byte flash pages (CZarnApp::m_bBigPage)
    int m_iCmdMode = 0;        // 0 short, 1 checksum, 2 long (CZarnApp::m_bLongCmd)
};
