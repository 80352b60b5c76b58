/*
 * Keeps the control functions in a fixed array and carries them to and from a binary file through
 * an archive. Loading and saving wrap the stream methods and turn failures into FALSE with a trace
 * line, while the stream methods themselves throw. Store and Load must name the same fields in the
 * same order, as the file has no field marks. Lookups return pointers into the array, so a later
 * load changes what they point to.
 */
#include "project/CtrlFuncTable.h"

#include <exception>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/Trace.h"

const CtrlKind ctrlKindTable[kCtrlKindCount] = {
    {kind::Button, "按钮"},          {kind::EditBox, "文本框"}, {kind::Dial, "仪表"},
    {kind::Animation, "动画框"},     {kind::Slider, "滑动条"},  {kind::Bitmap, "图片"},
    {kind::Table, "表格"},           {kind::List, "列表"},      {kind::Marquee, "滚动框"},
    {kind::MovingPicture, "移动图"}, {kind::BarChart, "柱状"},  {kind::CurveChart, "曲线"},
};

// The result is an index into the table above, so moving a row there changes the position its kind
// gets.
int FindCtrlKindPos(int nKind) {
    for (int i = 0; i < kCtrlKindCount; ++i)
        if (ctrlKindTable[i].byKind == nKind)
            return i;
    return -1;
}

namespace {
constexpr int kBufSize = 4096;
}

CString CCtrlFuncTable::GetFilePath() {
    return paths::Join(theApp.m_strExeDir, "func_info.dll");
}

// The record's index is not written, because Load sets it again from the position in the file.
void CCtrlFuncTable::Store(CArchive& ar) const {
    ar << m_nFuncCount;
    for (int i = 0; i < m_nFuncCount; ++i) {
        const CtrlFuncRecord& rec = m_arrFuncs[i];
        ar << rec.m_byKind << rec.m_strName << rec.m_byParamCount;
        for (int j = 0; j < rec.m_byParamCount && j < CtrlFuncRecord::kMaxParams; ++j)
            ar << rec.m_params[j].m_byType << rec.m_params[j].m_strDesc
               << rec.m_params[j].m_strValue;
    }
}

void CCtrlFuncTable::Load(CArchive& ar) {
    int nCount = 0;
    ar >> nCount;
    // The range is tested before the count sizes the vector; a negative one would turn into a huge
    // size_t.
    if (nCount < 0 || nCount > kMaxFuncs)
        throw CArchiveException(CArchiveException::badIndex, "function count out of range");
    // Each record takes at least its kind, an empty name and its parameter count.
    ar.CheckCount(static_cast<ULONGLONG>(nCount), 3);
    // Records are read into this vector first. An exception anywhere in the loop therefore leaves
    // the members untouched.
    std::vector<CtrlFuncRecord> read(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CtrlFuncRecord& rec = read[static_cast<size_t>(i)];
        rec.m_wIndex = static_cast<WORD>(i);
        ar >> rec.m_byKind >> rec.m_strName >> rec.m_byParamCount;
        // The count is a byte and could be as high as 255, while m_params has five slots.
        if (rec.m_byParamCount > CtrlFuncRecord::kMaxParams)
            throw CArchiveException(CArchiveException::badIndex, "too many parameters");
        for (int j = 0; j < rec.m_byParamCount; ++j)
            ar >> rec.m_params[j].m_byType >> rec.m_params[j].m_strDesc >>
                rec.m_params[j].m_strValue;
    }
    // All slots are rewritten: after a load of 3 records, slots 3 to 99 are blank and nothing of a
    // longer earlier table remains. The search cursor isn't reset here.
    for (int i = 0; i < kMaxFuncs; ++i)
        m_arrFuncs[i] = i < nCount ? read[static_cast<size_t>(i)] : CtrlFuncRecord{};
    m_nFuncCount = nCount;
}

BOOL CCtrlFuncTable::LoadFuncInfo() {
    const CString strPath = GetFilePath();
    CFile file;
    // A file that can't be opened returns quietly; only a failure while reading is traced.
    if (!file.Open(strPath, CFile::modeRead))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, kBufSize);
        Load(ar);
    } catch (const std::exception& e) {
        trace::Printf("%s: %s\n", strPath.GetString(), e.what());
        return FALSE;
    }
    return TRUE;
}

BOOL CCtrlFuncTable::SaveFuncInfo() const {
    try {
        CFile file(GetFilePath(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, kBufSize);
        Store(ar);
        // The archive is closed before the file, since it still holds buffered data to pass on.
        // Closing both inside the try lets a late write error reach the handler below.
        ar.Close();
        file.Close();
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", GetFilePath().GetString(), e.what());
        return FALSE;
    }
    return TRUE;
}

CtrlFuncRecord* CCtrlFuncTable::FindNextFunc(BYTE byKind) {
    // With kinds 1, 2, 1 and the cursor at 0, searching for 1 gives record 0, then record 2, then
    // null with the cursor left at 3. A negative cursor starts at 0.
    for (int i = m_iFindPos < 0 ? 0 : m_iFindPos; i < m_nFuncCount; ++i) {
        if (m_arrFuncs[i].m_byKind == byKind) {
            m_iFindPos = i + 1;
            return &m_arrFuncs[i];
        }
    }
    return nullptr;
}

// The limit is the count in use, not the array's size: with 3 records, index 2 is the last and 3
// gives null.
CtrlFuncRecord* CCtrlFuncTable::GetRecord(int nIndex) {
    return nIndex >= 0 && nIndex < m_nFuncCount ? &m_arrFuncs[nIndex] : nullptr;
}

const CtrlFuncRecord* CCtrlFuncTable::GetRecord(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nFuncCount ? &m_arrFuncs[nIndex] : nullptr;
}
