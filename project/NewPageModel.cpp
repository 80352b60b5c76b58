#include "project/NewPageModel.h"

#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "platform/core/Prompt.h"

CString CNewPageModel::MakeFileName(const CString& strPageName) {
    const CString tail = strPageName.Right(4);
    if (tail == ".pgs" || tail == ".PGS")
        return strPageName;
    return strPageName + ".pgs";
}

BOOL CNewPageModel::CheckPlainName(const CString& strPageName) {
    // The project file refuses any other name when it is read back.
    if (project::IsPlainPageName(strPageName))
        return TRUE;
    MessageBoxCaption("页面名称不能包含路径分隔符或“..”", "提示", MB_OK);
    return FALSE;
}

BOOL CNewPageModel::OnOK(const CObArray& arrPages) {
    if (m_strPageName.IsEmpty()) {
        MessageBoxCaption("页面名称不能为空", "请填写页面名称", MB_OK);
        return FALSE;
    }
    if (!CheckPlainName(m_strPageName))
        return FALSE;
    const CString strFile = MakeFileName(m_strPageName);
    // Two names that differ only in letter case are one file on the display's systems and for
    // the project's case-insensitive lookups.
    for (CObject* pOb : arrPages) {
        const auto* pEntry = dynamic_cast<const CDocObj*>(pOb);
        if (pEntry != nullptr && CZarnApp::IsSameTextNoCase(pEntry->m_strFileName, strFile)) {
            MessageBoxCaption("页面名称不能重复", kAppTitleUtf8, MB_OK);
            return FALSE;
        }
    }
    m_strPageName = strFile;
    return TRUE;
}
