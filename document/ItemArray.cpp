#include "document/ItemArray.h"

#include <memory>
#include <vector>

#include "platform/core/Archive.h"

void CItemArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        for (CItemBase* pItem : *this)
            ar.WriteObject(pItem);
        return;
    }

    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, 2);  // every reference takes at least its tag WORD
    std::vector<std::unique_ptr<CItemBase>> read;
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        bool bNew = false;
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CItemBase), &bNew);
        // A null reference stays as an empty entry: later items keep their indices, which
        // the tree, the display commands and links between items use.
        if (pOb == nullptr) {
            read.emplace_back();
            continue;
        }
        // An item belongs to one list once; a back-reference would give it two owners.
        if (!bNew)
            throw CArchiveException(CArchiveException::badIndex, "item listed twice");
        read.emplace_back(static_cast<CItemBase*>(pOb));
    }

    RemoveAll();
    for (auto& pItem : read)
        Add(std::move(pItem));
}
