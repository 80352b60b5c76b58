#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

// One entry of the project's page list and of the project file.
//
// Record (after the object reference): string m_strFileName, int m_nPageNo, int m_nPageBlocks.
class CDocObj : public CObject {
    DECLARE_SERIAL(CDocObj)

public:
    CDocObj() = default;
    CDocObj(const CString& strFileName, int nPageNo, int nPageBlocks)
        : m_strFileName(strFileName), m_nPageNo(nPageNo), m_nPageBlocks(nPageBlocks) {}

    void Serialize(CArchive& ar) override;

    CString m_strFileName;  // page file relative to the project folder, ".pgs" (old: ".pg")
    int m_nPageNo = 0;      // flash slot of the page on the display, 0..255
    int m_nPageBlocks = 0;  // page size in units of CZarnApp::m_iPageAlign bytes
};
