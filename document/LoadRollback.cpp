/*
 * Takes a snapshot of the loading state when constructed and writes it back when destroyed without
 * a commit. The picture pool is not copied, only its length is noted, which relies on a read
 * appending entries and not reordering the old ones.
 */
#include "document/LoadRollback.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"

CLoadRollback::CLoadRollback(CMainFrame* pFrame)
    : m_pFrame(pFrame),
      m_pSerialDoc(pFrame ? pFrame->m_pSerialDoc : nullptr),
      m_fLoadScale(theApp.m_fLoadScale),
      m_iMaxFlashPos(theApp.m_iMaxFlashPos),
      m_iMaxFlashPages(theApp.m_iMaxFlashPages),
      m_bPoolIndexMoved(theApp.m_bPoolIndexMoved),
      m_iCtrlCount(theApp.m_iCtrlCount),
      m_wItemSeq(theApp.m_wItemSeq),
      m_vecItemNames(theApp.m_vecItemNames),
      m_nPoolSize(theApp.m_bmpObjArray.GetSize()),
      m_targets(SaveMenuTargets()) {}

CLoadRollback::~CLoadRollback() {
    if (m_bCommitted)
        return;
    if (m_pFrame)
        m_pFrame->m_pSerialDoc = m_pSerialDoc;
    theApp.m_fLoadScale = m_fLoadScale;
    theApp.m_iMaxFlashPos = m_iMaxFlashPos;
    theApp.m_iMaxFlashPages = m_iMaxFlashPages;
    theApp.m_bPoolIndexMoved = m_bPoolIndexMoved;
    theApp.m_iCtrlCount = m_iCtrlCount;
    theApp.m_wItemSeq = m_wItemSeq;
    theApp.m_vecItemNames = m_vecItemNames;
    // The picture objects that the items of the failed read appended have no item left.
    CObArray& pool = theApp.m_bmpObjArray;
    // With 10 entries before the read and 13 after it, entries 12, 11 and 10 are deleted and the
    // size returns to 10.
    for (int i = pool.GetSize() - 1; i >= m_nPoolSize; --i)
        delete pool[i];
    // Only ever shortens the pool; a shorter one is not padded.
    if (pool.GetSize() > m_nPoolSize)
        pool.SetSize(m_nPoolSize);
    RestoreMenuTargets(m_targets);
}
