// The generator's checks (names, screen bounds, C names) and the lookups the item record
// writers share.

#include <algorithm>
#include <cctype>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemBase.h"
#include "items/ItemFont.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/String.h"

namespace {

// Items placed at 2000 or beyond are kept off the screen on purpose.
constexpr int kParked = 2000;
// The answer of a lookup that finds nothing (0x9999).
constexpr const char* kNone = "39321";

const char* KindText(int nKind) {
    switch (nKind) {
        case kind::Bitmap:
            return "BITMAP_ITEM";
        case kind::Button:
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

bool IsValidPoolIndex(int i) {
    return i >= 0 && i < theApp.m_bmpObjArray.GetSize();
}

bool IsIdentStart(char ch) {
    return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_';
}

bool IsIdentChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
}

// The entry at index i, or "39321" when the index lies outside the table.
CString EntryText(const std::vector<int>& table, int i) {
    if (i < 0 || i >= static_cast<int>(table.size()))
        return kNone;
    return CZarnApp::IntToString(table[i]);
}

}  // namespace

int CGenerateSourceFile::CheckUniqueNames(const CString& pageFileName, const CString& itemName) {
    CString name = itemName;
    name.Trim();
    int nAnswer = 0;
    for (size_t i = 0; i < m_strNames.size(); ++i) {
        if (nAnswer == IDABORT)
            return IDABORT;
        if (m_bCheckNames && !name.IsEmpty() && name == m_strNames[i]) {
            const CString text = CString(u8"页面 ") + pageFileName + CString(u8"，唯一值 ") + name +
                                 CString(u8" 与页面 ") + m_strNamePages[i] +
                                 CString(u8"出现重复！请重新命名。");
            nAnswer = AfxMessageBox(text, MB_ABORTRETRYIGNORE);
        }
    }
    m_strNames.push_back(name);
    m_strNamePages.push_back(pageFileName);
    return nAnswer;
}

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

char CGenerateSourceFile::MakeTranFlag(BYTE onPopupPage, char alphaMode) {
    if (alphaMode != 0 && onPopupPage != 0)
        return static_cast<char>(alphaMode | 4);
    return alphaMode;
}

void CGenerateSourceFile::SyncSeqPageIndex(CZarnDoc* pPage, int nCount, int nStart, WORD wKind) {
    CItemArray& items = pPage->GetCurrentList();
    nCount = std::min(nCount, items.GetSize());
    if (nStart < 0 || nStart >= nCount)
        return;
    const CItemBase* pHead = items[nStart];
    if (pHead == nullptr || !IsValidPoolIndex(pHead->m_iBmpIndex))
        return;
    if (wKind != kind::Button && wKind != kind::Slider)
        return;
    const WORD wTag = pHead->m_SeqTag & 0x1FFF;
    for (int i = nStart + 1; i < nCount; ++i) {
        CItemBase* pItem = items[i];
        if (pItem && IsValidPoolIndex(pItem->m_iBmpIndex) && pItem->m_SeqTag == wTag)
            pItem->m_cPageIndex = pHead->m_cPageIndex;
    }
}

void CGenerateSourceFile::FindLabelNumber(CZarnDoc* pPage, int nCount, int left, int top, int right,
                                          int bottom, CString* pOut) const {
    *pOut = kNone;
    const CItemArray& items = pPage->GetCurrentList();
    nCount = std::min(nCount, items.GetSize());
    for (int i = 0; i < nCount; ++i) {
        const CItemBase* pItem = items[i];
        if (pItem == nullptr ||
            (pItem->m_nItemType != kind::Text && pItem->m_nItemType != kind::EditBox))
            continue;
        // The sum in 64 bits: corners read from a page file may lie anywhere.
        const short x = static_cast<short>(
            (static_cast<long long>(pItem->m_ptTopLeft.x) + pItem->m_ptBottomRight.x) / 2);
        const short y = static_cast<short>(
            (static_cast<long long>(pItem->m_ptTopLeft.y) + pItem->m_ptBottomRight.y) / 2);
        if (!(left < x && x < right && top < y && y < bottom))
            continue;
        if (pItem->m_nItemType == kind::Text) {
            const auto* pText = dynamic_cast<const CItemFont*>(pItem);
            *pOut = pText ? EntryText(m_textNumbers, pText->m_wTextNo) : CString(kNone);
        } else {
            *pOut = EntryText(m_editNumbers, pItem->m_iCmdIndex);
        }
        return;
    }
}

void CGenerateSourceFile::FindCoveringBitmap(CZarnDoc* pPage, int n, int left, int top, int right,
                                             int bottom, CString* pOut,
                                             const std::vector<CString>& refs) {
    *pOut = kNone;
    const CItemArray& items = pPage->GetCurrentList();
    for (int i = std::min(n, items.GetSize()) - 1; i >= 0; --i) {
        const CItemBase* pItem = items[i];
        if (pItem == nullptr || pItem->m_nItemType != kind::Bitmap || !pItem->m_bCtrl ||
            !IsValidPoolIndex(pItem->m_iBmpIndex))
            continue;
        const auto* pObj = dynamic_cast<const CBmpObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
        if (pObj == nullptr || pObj->m_iBgMode == 0)
            continue;
        if (pItem->m_ptTopLeft.x <= left && pItem->m_ptBottomRight.x >= right &&
            pItem->m_ptTopLeft.y <= top && pItem->m_ptBottomRight.y >= bottom) {
            const int k = pItem->m_iCmdIndex;
            if (k >= 0 && k < static_cast<int>(refs.size()))
                *pOut = refs[k];
            return;
        }
    }
}

int CGenerateSourceFile::CountChar(const CString& text, BYTE ch) {
    int n = 0;
    for (char c : text.str())
        if (static_cast<BYTE>(c) == ch)
            ++n;
    return n;
}

bool CGenerateSourceFile::IsCIdentifier(const CString& name) {
    const std::string& s = name.str();
    if (s.empty() || !IsIdentStart(s[0]))
        return false;
    for (char ch : s)
        if (!IsIdentChar(ch))
            return false;
    return true;
}

bool CGenerateSourceFile::IsFunctionDeclarator(const CString& text) {
    const std::string& s = text.str();
    const size_t open = s.find('(');
    if (open == std::string::npos || s.empty() || s.back() != ')')
        return false;
    if (!IsCIdentifier(CString(s.substr(0, open))))
        return false;
    for (size_t i = open + 1; i + 1 < s.size(); ++i) {
        const char ch = s[i];
        if (!IsIdentChar(ch) && ch != ' ' && ch != ',' && ch != '*')
            return false;
    }
    return true;
}

bool CGenerateSourceFile::CheckCName(const CString& name, const CString& pageFileName) {
    // Blanks around a name do no harm in a #define line.
    CString trimmed = name;
    trimmed.Trim();
    if (IsCIdentifier(trimmed))
        return true;
    AfxMessageBox(CString(u8"页面 ") + pageFileName + CString(u8"：名字 ") + name +
                  CString(u8" 不能用作C语言标识符，请重新命名。"));
    return false;
}

bool CGenerateSourceFile::AddDefine(const CString& name, int nId, const CString& pageFileName) {
    if (!CheckCName(name, pageFileName))
        return false;
    theApp.m_strGenHeaderText += "#define " + name + " " + CZarnApp::IntToString(nId) + "\r\n";
    return true;
}

bool CGenerateSourceFile::AddFunctionDef(const CFuncDefClass& def) {
    if (def.m_strFunc.IsEmpty())
        return true;
    if (!IsFunctionDeclarator(def.m_strFunc)) {
        AfxMessageBox(CString(u8"事件函数 ") + def.m_strFunc +
                      CString(u8" 不是合法的C语言函数声明，请重新命名。"));
        return false;
    }
    m_arrFuncDefs.push_back(def);
    return true;
}

CString CGenerateSourceFile::CFunctionName(const CString& func) {
    // A C name cannot begin with a digit.
    if (!func.IsEmpty() && std::isdigit(static_cast<unsigned char>(func[0])))
        return "A" + func;
    return func;
}

const CBaseObj* CGenerateSourceFile::PoolObject(int i) {
    if (i < 0 || i >= theApp.m_bmpObjArray.GetSize())
        return nullptr;
    return dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[i]);
}

CString CGenerateSourceFile::SharedPictureRefIndex(const CItemBase* pItem, int nKind) {
    // From this iRefBmpIndex on an item shows another item's picture.
    constexpr short kRefersPicture = 0x2FFF;
    if (static_cast<short>(pItem->iRefBmpIndex) < kRefersPicture)
        return "-1";
    for (CObject* p : theApp.m_bmpObjArray) {
        const auto* pObj = dynamic_cast<const CBaseObj*>(p);
        const CItemBase* pOwner = pObj ? pObj->m_pItem : nullptr;
        if (pOwner && pOwner->m_nItemType == nKind && pOwner->m_iBmpIndex == pItem->m_iBmpIndex)
            return CZarnApp::IntToString(pOwner->m_iCmdIndex);
    }
    return "-1";
}
