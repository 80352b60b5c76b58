#include "generator/GenerateSourceFile.h"

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "platform/core/Prompt.h"
#include "platform/core/String.h"

namespace {

// Items placed at 2000 or beyond are kept off the screen on purpose.
constexpr int kParked = 2000;

const char* KindText(int nKind) {
    switch (nKind) {
        case 16:
            return "BITMAP_ITEM";
        case 70:
            return "BUTTON_ITEM";
        default:
            return "";
    }
}

bool IsOutOfScreen(const CItemBase& item) {
    const int l = item.m_ptTopLeft.x;
    const int t = item.m_ptTopLeft.y;
    const int r = item.m_ptBottomRight.x;
    const int b = item.m_ptBottomRight.y;
    if (l >= kParked || t >= kParked)
        return false;
    if (l < 0 || t < 0)
        return true;
    const int w = theApp.m_iScreenWidth;
    const int h = theApp.m_iScreenHeight;
    return (l <= w && r > w) || (t <= h && b > h);
}

}  // namespace

BOOL CGenerateSourceFile::ReportOutOfScreen() {
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs) {
        if (pDoc == nullptr)
            continue;
        for (CItemBase* pItem : pDoc->GetCurrentList()) {
            if (pItem == nullptr || !IsOutOfScreen(*pItem))
                continue;
            CString corners;
            corners.Format("sx= %d ,sy= %d ,ex= %d ,ey= %d", pItem->m_ptTopLeft.x,
                           pItem->m_ptTopLeft.y, pItem->m_ptBottomRight.x,
                           pItem->m_ptBottomRight.y);
            const CString text = CString(u8"页名字：") + pDoc->GetTitle() +
                                 CString(u8"\n控件类型：") + KindText(pItem->m_nItemType) +
                                 CString(u8"\n越界：") + corners;
            AfxMessageBox(text, MB_OK);
            return TRUE;
        }
    }
    return FALSE;
}
