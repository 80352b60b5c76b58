/*
 * Keeps a list of display profiles in memory and moves it to and from disk. LoadDevices and
 * SaveDevices each open the file and wrap it in an archive, then hand it to Serialize, which takes
 * its direction from the archive. Lookups by name stop at the first match. AddOrUpdateDevice
 * changes only memory, while DeleteDevice also saves. Load before saving, since a save replaces
 * the file's contents with whatever the list holds.
 */
#include "project/DeviceFile.h"

#include <exception>
#include <vector>

#include "app/ZarnApp.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kBufSize = 4096;

void ReportMissingFile() {
    AfxMessageBox(u8"找不到配置文件", MB_OK | MB_ICONERROR);
}

}  // namespace

CDeviceFile::~CDeviceFile() = default;

CString CDeviceFile::GetFilePath() {
    return paths::Join(theApp.m_strExeDir, "device.dll");
}

void CDeviceFile::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_arrDevices.GetSize()));
        for (CDeviceObj* pDevice : m_arrDevices)
            ar.WriteObject(pDevice);
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, 2);  // every reference takes at least its tag WORD
    // Profiles are collected here first. If an entry fails halfway, the exception frees those
    // already read and m_arrDevices is still untouched.
    std::vector<std::unique_ptr<CDeviceObj>> read;
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        bool bNew = false;
        // bNew is false when the archive refers back to an object it has already delivered. Taking
        // that pointer again would give one profile two owners and delete it twice.
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CDeviceObj), &bNew);
        // The list owns each profile once; the file is never written with gaps or repeats.
        if (pOb == nullptr || !bNew)
            throw CArchiveException(CArchiveException::badIndex, "device list entry missing");
        read.emplace_back(static_cast<CDeviceObj*>(pOb));
    }
    // Nothing is replaced until every entry has been read. The loop then moves ownership from the
    // temporary vector to the list.
    m_arrDevices.RemoveAll();
    for (auto& pDevice : read)
        m_arrDevices.Add(std::move(pDevice));
}

BOOL CDeviceFile::LoadDevices() {
    const CString strPath = GetFilePath();
    CFile file;
    // modeCreate makes a missing file and modeNoTruncate keeps the contents of an existing one.
    // Without the second flag, loading would wipe the stored profiles.
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite)) {
        ReportMissingFile();
        return FALSE;
    }
    try {
        // A file just created has no count to read, so it is accepted as it is instead of being
        // reported as damaged.
        if (file.GetLength() == 0)
            return TRUE;
        CArchive ar(&file, CArchive::load, kBufSize);
        Serialize(ar);
    } catch (const std::exception& e) {
        trace::Printf("%s: %s\n", strPath.GetString(), e.what());
        AfxMessageBox(u8"设备配置文件已损坏，无法读取", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

BOOL CDeviceFile::SaveDevices() {
    try {
        CFile file(GetFilePath(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, kBufSize);
        Serialize(ar);
        // The archive is closed before the file, so that its buffered bytes are written while the
        // file is still open. Both closes sit inside the try so that a CFileException from a late
        // write reaches the handler below.
        ar.Close();
        file.Close();
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", GetFilePath().GetString(), e.what());
        ReportMissingFile();
        return FALSE;
    }
    return TRUE;
}

int CDeviceFile::FindDevice(const CString& strName) const {
    for (int i = 0; i < m_arrDevices.GetSize(); ++i)
        if (m_arrDevices[i]->m_strName == strName)
            return i;
    return -1;
}

const CDeviceObj* CDeviceFile::GetDevice(const CString& strName) const {
    const int nIndex = FindDevice(strName);
    return nIndex < 0 ? nullptr : m_arrDevices[nIndex];
}

BOOL CDeviceFile::FindDevice(const CString& strName, double& dPhyWidth, double& dPhyHeight,
                             int& nWidth, int& nHeight, int& nColorNum, int& bBitmap,
                             int& iFlashPageMode, int& iCmdMode) const {
    const CDeviceObj* pDevice = GetDevice(strName);
    if (pDevice == nullptr)
        return FALSE;
    dPhyWidth = pDevice->m_dPhyWidth;
    dPhyHeight = pDevice->m_dPhyHeight;
    nWidth = pDevice->m_nLcdWidth;
    nHeight = pDevice->m_nLcdHeight;
    nColorNum = pDevice->m_nColorNum;
    bBitmap = pDevice->m_bBitmap;
    iFlashPageMode = pDevice->m_iFlashPageMode;
    iCmdMode = pDevice->m_iCmdMode;
    return TRUE;
}

void CDeviceFile::AddOrUpdateDevice(const CString& strName, double dPhyWidth, double dPhyHeight,
                                    int nWidth, int nHeight, int nColorNum, int bBitmap,
                                    int iFlashPageMode, int iCmdMode) {
    const int nIndex = FindDevice(strName);
    CDeviceObj* pDevice = nullptr;
    if (nIndex >= 0) {
        pDevice = m_arrDevices[nIndex];
    } else {
        auto pNew = std::make_unique<CDeviceObj>();
        pNew->m_strName = strName;
        // The plain pointer is taken before the move, which leaves pNew empty. The profile itself
        // stays at the same address, so the assignments below reach it in the list.
        pDevice = pNew.get();
        m_arrDevices.Add(std::move(pNew));
    }
    pDevice->m_dPhyWidth = dPhyWidth;
    pDevice->m_dPhyHeight = dPhyHeight;
    pDevice->m_nLcdWidth = nWidth;
    pDevice->m_nLcdHeight = nHeight;
    pDevice->m_nColorNum = nColorNum;
    pDevice->m_bBitmap = bBitmap;
    pDevice->m_iFlashPageMode = iFlashPageMode;
    pDevice->m_iCmdMode = iCmdMode;
}

BOOL CDeviceFile::DeleteDevice(const CString& strName) {
    const int nIndex = FindDevice(strName);
    // An unknown name removes nothing, so the result tells whether the file was written, not
    // whether a profile was found.
    if (nIndex >= 0)
        m_arrDevices.RemoveAt(nIndex);
    return SaveDevices();
}

CString CDeviceFile::GetDeviceName(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_arrDevices.GetSize())
        return CString();
    return m_arrDevices[nIndex]->m_strName;
}
