#include "document/ProjectFile.h"

#include <errno.h>

#include <exception>
#include <memory>
#include <vector>

#include "document/DocObj.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace project {

bool IsPlainPageName(const CString& strName) {
    CString name(strName);
    name.Trim();
    // ':' would name a drive ("C:main.pgs"); no page file name made on any system holds it.
    return paths::IsPlainFileName(name) && name.Find(':') < 0;
}

void StorePageList(CArchive& ar, const CObArray& arrPages) {
    ar.WriteCount(static_cast<DWORD_PTR>(arrPages.GetSize()));
    for (CObject* pOb : arrPages)
        ar.WriteObject(pOb);
}

void LoadPageList(CArchive& ar, CObArray& arrPages) {
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, 2);  // every reference takes at least its tag WORD
    std::vector<std::unique_ptr<CDocObj>> read;
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        bool bNew = false;
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CDocObj), &bNew);
        if (pOb == nullptr)
            continue;
        // A second reference to an entry already read would put one page into the list
        // twice under one owner; no project file is written that way.
        if (!bNew)
            throw CArchiveException(CArchiveException::badIndex, "page list entry repeated");
        read.emplace_back(static_cast<CDocObj*>(pOb));
    }

    FreePageList(arrPages);
    for (auto& pDoc : read) {
        if (!IsPlainPageName(pDoc->m_strFileName)) {
            AfxMessageBox(CString(u8"工程文件中的页面名称无效，已跳过：") + pDoc->m_strFileName,
                          MB_OK | MB_ICONWARNING);
            continue;
        }
        arrPages.Add(pDoc.release());
    }
}

BOOL ReadProjectFile(const CString& strPath, CObArray& arrPages, CFileFailure* pFailure) {
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(strPath, CFile::modeRead, &error)) {
        if (pFailure)
            *pFailure = CFileFailure(strPath, error);
        return FALSE;
    }
    try {
        // The new-project command makes the file empty; its list is written with the first page.
        if (file.GetLength() == 0) {
            FreePageList(arrPages);
            return TRUE;
        }
        CArchive ar(&file, CArchive::load);
        LoadPageList(ar, arrPages);
    } catch (const std::exception& e) {
        trace::Printf("%s: %s\n", strPath.GetString(), e.what());
        if (pFailure)
            *pFailure = CFileFailure(strPath, e);
        return FALSE;
    }
    return TRUE;
}

BOOL WriteProjectFile(const CString& strPath, const CObArray& arrPages, CFileFailure* pFailure) {
    if (!CFile::Exists(strPath)) {
        if (pFailure)
            *pFailure = CFileFailure(strPath, ENOENT);
        return FALSE;
    }
    try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        StorePageList(ar, arrPages);
        ar.Close();
        file.Close();
    } catch (const std::exception& e) {
        trace::Printf("%s not written: %s\n", strPath.GetString(), e.what());
        if (pFailure)
            *pFailure = CFileFailure(strPath, e);
        return FALSE;
    }
    return TRUE;
}

void FreePageList(CObArray& arrPages) {
    for (CObject* pOb : arrPages)
        delete pOb;
    arrPages.RemoveAll();
}

}  // namespace project
