// The list record (LIST section): the list's look, keys and rows, the first edit box inside it
// (the display draws the rows from it), its define and its click function. Every tag is closed
// by its own name and always written.

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemEdite.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemList.h"

namespace {

// What the display reads as "no edit box": the list shows one row of its own.
constexpr int kNoRowBox = 39321;

}  // namespace

CString CGenerateSourceFile::TargetPageIndexes(const CString& pageNames) const {
    std::vector<CString> names;
    if (!pageNames.IsEmpty() && pageNames[0] == ',') {
        names.push_back(pageNames);
    } else {
        int nStart = 0;
        for (int i = 0; i <= pageNames.GetLength(); ++i) {
            if (i == pageNames.GetLength() || pageNames[i] == ',') {
                names.push_back(pageNames.Mid(nStart, i - nStart));
                nStart = i + 1;
            }
        }
    }
    CString out;
    for (CString name : names) {
        name.MakeUpper();
        for (size_t k = 0; k < m_pageNames.names.size(); ++k)
            if (m_pageNames.names[k] == name)
                out.AppendFormat("%d,", static_cast<int>(k));
    }
    return out;
}

bool CGenerateSourceFile::WriteListRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemList* pList) {
    if (!HasLivePicture(pList))
        return true;
    const CBaseObj* pObj = PoolObject(pList->m_iBmpIndex);
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pList->m_strID) == IDABORT)
        return false;
    const int left = pList->m_ptTopLeft.x, top = pList->m_ptTopLeft.y;
    const int right = pList->m_ptBottomRight.x, bottom = pList->m_ptBottomRight.y;

    // The rows take their font and height from the first edit box inside the list.
    std::vector<CItemBase*> items;
    for (CItemBase* pItem : pPage->GetCurrentList())
        items.push_back(pItem);
    auto* pRowBox = dynamic_cast<CItemEdite*>(pList->FindFirstRowBox(items));
    int nFirstEdit = kNoRowBox;
    int nShowSize = 1;
    if (pRowBox != nullptr) {
        pRowBox->m_bInList = 1;
        nFirstEdit = pRowBox->m_iCmdIndex;
        nShowSize = CItemList::CountRows(
            bottom, pRowBox->m_ptTopLeft.y,
            wrapint::Sub(pRowBox->m_ptBottomRight.y, pRowBox->m_ptTopLeft.y), pList->inter);
        m_nListEdits = wrapint::Add(m_nListEdits, wrapint::Sub(nShowSize, 1));
        if (pRowBox->m_iFontSize >= 0 && pRowBox->m_iFontSize < 8)
            m_byFontMask |= static_cast<BYTE>(1u << pRowBox->m_iFontSize);
    }

    const int K = PageCount(record::List);
    CString& s = Section(record::List);
    BeginRecord(record::List, P);
    AppendNamedTag(&s, "sx", left);
    AppendNamedTag(&s, "sy", top);
    AppendNamedTag(&s, "ex", right);
    AppendNamedTag(&s, "ey", bottom);
    AppendNamedTag(&s, "layerIndex", nIndex);
    AppendNamedTag(&s, "w", wrapint::Sub(right, left));
    AppendNamedTag(&s, "h", wrapint::Sub(bottom, top));
    AppendNamedTag(&s, "block", pObj->m_iBlock);
    AppendNamedTag(&s, "page", pObj->m_iPage);
    AppendNamedTag(&s, "fClr", pList->m_cForeRow * 16 + pList->m_cForeCol);
    AppendNamedTag(&s, "focusColor", pList->m_cFocusRow * 16 + pList->m_cFocusCol);
    // The panel's base colour ("底色") is what the display paints under the rows.
    AppendNamedTag(&s, "downColor", pList->m_cBaseRow * 16 + pList->m_cBaseCol);
    AppendNamedTag(&s, "iListBg_Choose", pList->iListBg_Choose);
    AppendNamedTag(&s, "iChoosedInit", pList->iChoosedInit);
    AppendNamedTag(&s, "up_key", static_cast<signed char>(pList->up_key));
    AppendNamedTag(&s, "on_key", static_cast<signed char>(pList->on_key));
    AppendNamedTag(&s, "down_key", static_cast<signed char>(pList->down_key));
    AppendNamedTag(&s, "inter", pList->inter);
    AppendNamedTag(&s, "firstEditIndex", nFirstEdit);
    AppendNamedTag(&s, "showSize", nShowSize);
    AppendNamedTag(&s, "toPageIndexs", TargetPageIndexes(pList->m_strToPages));
    AppendNamedTag(&s, "itemWords", pList->itemWords);
    m_nListRows += CountChar(pList->itemWords, ',');
    AppendNamedTag(
        &s, "bTran",
        MakeTranFlag(pPage->m_iPageType == 1 ? 1 : 0, static_cast<char>(pObj->m_byAlphaMode)));
    AppendNamedTag(&s, "bNoShowTran", pObj->m_byFlag2 == 1 ? 1 : 0);
    AppendNamedTag(&s, "m_bShow", pList->m_bLoadShow);
    EndRecord(record::List, P);

    AddDefine(pList->m_strID, ControlId(P, K), pageFile);
    if (!pList->m_strClickFunc.IsEmpty()) {
        CFuncDefClass def;
        def.m_strFunc = CFunctionName(pList->m_strClickFunc);
        AddFunctionDef(def, pageFile);
    }
    // A list over the full-screen picture keeps the slice of the page background behind it.
    if (pList->iListBg_Choose == CItemList::kBgFullScreen)
        AddBgSliceBytes(&listBgBmpSize, wrapint::Sub(right, left), wrapint::Sub(bottom, top));
    return true;
}
