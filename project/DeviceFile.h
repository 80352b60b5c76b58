#pragma once

#include <memory>

#include "platform/core/OwnedArray.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/DeviceObj.h"

class CArchive;

// The display device profiles of "device.dll" in the data folder, in file order. The file is
// the archive of the list in the object-array form: a count, then each CDeviceObj as a
// class-tagged object (the class name before the first, the class reference 0x8001 before
// every later one). Every user builds its own list and reads the file afresh; changes reach
// the file only through SaveDevices.
class CDeviceFile {
public:
    CDeviceFile() = default;
    virtual ~CDeviceFile();
    CDeviceFile(const CDeviceFile&) = delete;
    CDeviceFile& operator=(const CDeviceFile&) = delete;

    // <data folder>/device.dll
    static CString GetFilePath();

    // Reads the file, creating it empty when it is missing (never truncating it). FALSE, with
    // a message and the list as it was, when the file cannot be opened or is damaged.
    BOOL LoadDevices();
    // Replaces the file with the list. FALSE, with a message, when it cannot be written (the
    // old file then stays).
    BOOL SaveDevices();

    // The list's archive form; loading replaces the list only when the whole list was read,
    // else throws CArchiveException.
    void Serialize(CArchive& ar);

    // Index of the first profile of that name, -1 when none.
    int FindDevice(const CString& strName) const;
    // TRUE and the first profile's values; FALSE with the outputs untouched.
    BOOL FindDevice(const CString& strName, double& dPhyWidth, double& dPhyHeight, int& nWidth,
                    int& nHeight, int& nColorNum, int& bBitmap, int& iFlashPageMode,
                    int& iCmdMode) const;
    // The first profile of that name, null when none.
    const CDeviceObj* GetDevice(const CString& strName) const;
    // Replaces every value but the name of the first profile of that name, else appends a
    // profile. Does not write the file.
    void AddOrUpdateDevice(const CString& strName, double dPhyWidth, double dPhyHeight, int nWidth,
                           int nHeight, int nColorNum, int bBitmap, int iFlashPageMode,
                           int iCmdMode);
    // Removes the first profile of that name when there is one, then writes the file in either
    // case.
    BOOL DeleteDevice(const CString& strName);

    int GetCount() const { return m_arrDevices.GetSize(); }
    // "" for an index outside the list.
    CString GetDeviceName(int nIndex) const;

    COwnedArray<CDeviceObj> m_arrDevices;
};
