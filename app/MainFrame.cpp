#include "app/MainFrame.h"

#include "app/ProjectFile.h"
#include "platform/core/DataFolder.h"

CMainFrame::~CMainFrame() {
    project::FreePageList(m_arrPages);
}

BOOL CMainFrame::SaveProjectFile() {
    return project::WriteProjectFile(paths::Join(m_strProjDir, m_strProjFile), m_arrPages);
}
