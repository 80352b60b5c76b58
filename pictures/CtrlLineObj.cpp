/*
 * Gives the curve-chart widget its background picture, from a file or from an archived record that
 * the base class handles.
 */
#include "pictures/CtrlLineObj.h"

IMPLEMENT_SERIAL(CCtrlLineObj, CBaseObj, 1)

CCtrlLineObj::CCtrlLineObj() = default;

CCtrlLineObj::CCtrlLineObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    TakeFlashPlace();
}

BOOL CCtrlLineObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

void CCtrlLineObj::Serialize(CArchive& ar) {
    SerializeCurrentRecord(ar, 1, nullptr);
}
