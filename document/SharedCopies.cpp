// Paste copies and their sources across the pages: each copy shows the picture of the source its
// key names (app/SharedPictureKeys.h), whichever of the folder's pages were read, closed and read
// again, in whatever order, and whichever run saved them.

#include <algorithm>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "platform/core/Archive.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "widgets/PictureItem.h"

namespace pi = pictureitem;

namespace {

// An item of a kind whose copies share its picture, owning its own.
bool IsSource(const CItemBase* pItem) {
    return pItem != nullptr && kind::SharesPicture(pItem->m_nItemType) && pi::OwnsPicture(*pItem);
}

// A paste copy that shows its source's picture.
bool IsCopy(const CItemBase* pItem) {
    return pItem != nullptr && kind::SharesPicture(pItem->m_nItemType) && !pi::OwnsPicture(*pItem);
}

// The source that holds pool entry nEntry as its own picture now, or null.
const CItemBase* SourceAt(int nEntry) {
    const CBaseObj* pObj = pi::PoolObject(nEntry);
    const CItemBase* pOwner = pObj != nullptr ? pObj->GetOwnerItem() : nullptr;
    return IsSource(pOwner) && pOwner->m_iBmpIndex == nEntry ? pOwner : nullptr;
}

}  // namespace

// ---- The application's lookups ----

CString CZarnApp::GetPictureFolder(const CZarnDoc* pPage) const {
    if (pPage != nullptr && !pPage->m_strPictureFolder.IsEmpty())
        return pPage->m_strPictureFolder;
    if (pPage != nullptr && !pPage->GetPathName().IsEmpty())
        return paths::FolderPart(pPage->GetPathName());
    const CMainFrame* pMain = GetMainFrame();
    return pMain != nullptr ? pMain->m_strProjDir : CString();
}

int CZarnApp::FindSharedSource(int nKind, int nKey, const CZarnDoc* pPage) const {
    if (nKey < 0 || nKey >= CSharedPictureKeys::kKeyLimit)
        return -1;
    const CString strFolder = GetPictureFolder(pPage);
    int nElsewhere = -1;
    for (int i = 0; i < m_bmpObjArray.GetSize(); ++i) {
        const CItemBase* pSource = SourceAt(i);
        if (pSource == nullptr || pSource->m_nItemType != nKind || pSource->iRefBmpIndex != nKey)
            continue;
        if (pSource->m_pDoc == pPage)
            return i;
        if (nElsewhere < 0 && GetPictureFolder(pSource->m_pDoc) == strFolder)
            nElsewhere = i;
    }
    return nElsewhere >= 0 ? nElsewhere : m_sharedKeys.LastEntry(strFolder, nKind, nKey);
}

void CZarnApp::NameSharedSource(CItemBase& copy, const CItemBase& source, const CZarnDoc* pPage) {
    if (!IsCopy(&copy))
        return;
    const CString strFrom = GetPictureFolder(source.m_pDoc);
    const int nKey = pi::SharedKey(source);
    copy.m_iSharedKey = strFrom == GetPictureFolder(pPage)
                            ? nKey
                            : m_sharedKeys.KeyInOtherFolder(strFrom, source.m_nItemType, nKey);
}

// ---- The page's copies and sources ----

void CZarnDoc::RelinkAllSharedCopies() {
    for (CItemArray& list : m_arrItems)
        for (CItemBase* pItem : list)
            if (IsCopy(pItem))
                pItem->m_iBmpIndex =
                    theApp.FindSharedSource(pItem->m_nItemType, pItem->m_iSharedKey, this);
}

void CZarnDoc::RelinkSharedCopies(const CArchive& ar) {
    if (const CFile* pFile = ar.GetFile(); pFile != nullptr && !pFile->GetFilePath().IsEmpty())
        m_strPictureFolder = paths::FolderPart(pFile->GetFilePath());
    // No new source takes a key that a copy read here names.
    for (const CItemBase* pItem : GetCurrentList())
        if (IsCopy(pItem))
            theApp.m_sharedKeys.TakeKey(pItem->m_nItemType, pItem->m_iSharedKey);
    LinkSharedSources();
}

void CZarnDoc::MoveSharedCopiesTo(const CString& strFolder) {
    const CString strFrom = theApp.GetPictureFolder(this);
    if (strFrom == strFolder)
        return;
    CSharedPictureKeys& keys = theApp.m_sharedKeys;
    for (CItemArray& list : m_arrItems) {
        for (CItemBase* pItem : list) {
            if (IsSource(pItem)) {
                const int nKey =
                    keys.KeyInOtherFolder(strFrom, pItem->m_nItemType, pItem->iRefBmpIndex);
                if (nKey >= 0)
                    pItem->iRefBmpIndex = static_cast<WORD>(nKey);
            } else if (IsCopy(pItem)) {
                pItem->m_iSharedKey =
                    keys.KeyInOtherFolder(strFrom, pItem->m_nItemType, pItem->m_iSharedKey);
            }
        }
    }
    m_strPictureFolder = strFolder;
    LinkSharedSources();
}

void CZarnDoc::LinkSharedSources() {
    const CString strFolder = theApp.GetPictureFolder(this);
    std::vector<const CItemBase*> sources;
    for (const CItemBase* pItem : GetCurrentList()) {
        if (!IsSource(pItem))
            continue;
        theApp.m_sharedKeys.NoteEntry(strFolder, pItem->m_nItemType, pItem->iRefBmpIndex,
                                      pItem->m_iBmpIndex);
        sources.push_back(pItem);
    }
    RelinkAllSharedCopies();
    // The copies on the folder's other pages whose source is here show its picture now; the
    // others keep theirs (a source deleted there may come back with an undo).
    const auto isHere = [&sources](const CItemBase* pCopy) {
        return std::ranges::any_of(sources, [pCopy](const CItemBase* pSource) {
            return pSource->m_nItemType == pCopy->m_nItemType &&
                   pSource->iRefBmpIndex == pCopy->m_iSharedKey;
        });
    };
    for (CZarnDoc* pOther : theApp.m_arrOpenDocs) {
        if (pOther == this || theApp.GetPictureFolder(pOther) != strFolder)
            continue;
        for (CItemArray& list : pOther->m_arrItems)
            for (CItemBase* pItem : list)
                if (IsCopy(pItem) && isHere(pItem))
                    pItem->m_iBmpIndex =
                        theApp.FindSharedSource(pItem->m_nItemType, pItem->m_iSharedKey, pOther);
    }
}

void CZarnDoc::KeepClosedSources() {
    const CString strFolder = theApp.GetPictureFolder(this);
    for (const CItemBase* pItem : GetCurrentList()) {
        if (!IsSource(pItem) || SourceAt(pItem->m_iBmpIndex) != pItem)
            continue;
        theApp.m_sharedKeys.NoteEntry(strFolder, pItem->m_nItemType, pItem->iRefBmpIndex,
                                      pItem->m_iBmpIndex);
        theApp.m_sharedKeys.SetClosed(pItem->m_iBmpIndex);
    }
}
