#pragma once
// What item records may change in the application while they are read (a page file, a
// single-item file): the load scale, the flash maxima, the pool entries they append, the item
// counters and names, the menu targets, the main frame's page being read. Unless the read is
// committed, the destructor puts all of it back; it must run after every item read is gone.

#include <vector>

#include "app/MenuTargets.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CMainFrame;
class CZarnDoc;

class CLoadRollback {
public:
    // pFrame may be null (no main frame: nothing of it to put back).
    explicit CLoadRollback(CMainFrame* pFrame);
    ~CLoadRollback();
    CLoadRollback(const CLoadRollback&) = delete;
    CLoadRollback& operator=(const CLoadRollback&) = delete;

    void Commit() { m_bCommitted = true; }

private:
    CMainFrame* m_pFrame;
    CZarnDoc* m_pSerialDoc;
    float m_fLoadScale;
    int m_iMaxFlashPos;
    int m_iMaxFlashPages;
    BYTE m_bPoolIndexMoved;
    int m_iCtrlCount;
    WORD m_wItemSeq;
    std::vector<CString> m_vecItemNames;
    int m_nPoolSize;
    CMenuTargets m_targets;
    bool m_bCommitted = false;
};
