#include "app/MainFrame.h"

CMainFrame::~CMainFrame() {
    // The page list's entries are project-file records (document/DocObj.h) that the frame owns.
    for (CObject* pEntry : m_arrPages)
        delete pEntry;
}
