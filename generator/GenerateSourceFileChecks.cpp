// The generator's checks (names, screen bounds, C names) and the lookups the item record
// writers share.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemBase.h"
#include "items/ItemFont.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/WrapInt.h"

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

// C's keywords cannot be defined or declared.
bool IsCKeyword(const std::string& s) {
    static const std::set<std::string> kKeywords = {
        "auto",           "break",        "case",     "char",    "const",    "continue",
        "default",        "do",           "double",   "else",    "enum",     "extern",
        "float",          "for",          "goto",     "if",      "inline",   "int",
        "long",           "register",     "restrict", "return",  "short",    "signed",
        "sizeof",         "static",       "struct",   "switch",  "typedef",  "union",
        "unsigned",       "void",         "volatile", "while",   "_Bool",    "_Complex",
        "_Imaginary",     "_Alignas",     "_Alignof", "_Atomic", "_Generic", "_Noreturn",
        "_Static_assert", "_Thread_local"};
    return kKeywords.count(s) != 0;
}

}  // namespace

// The names the generated files define or declare themselves; an item of that name would
// redefine them.
bool CGenerateSourceFile::IsGeneratedCName(const std::string& s) {
    static const std::set<std::string> kNames = {"main",
                                                 "CTOTAL_PAGE",
                                                 "CBUTTON_MAX",
                                                 "CEDITE_MAX",
                                                 "CINIT_PAGE",
                                                 "PROJ_CREATE_INFO",
                                                 "PROJ_MARK_CHAR1",
                                                 "PROJ_MARK_CHAR2",
                                                 "MaxImgCtrlBytesLen",
                                                 "IMG_ROT_90D",
                                                 "LCD_INCH",
                                                 "LCD_BUS_24_BIT",
                                                 "LCD_BUS_18_BIT",
                                                 "LCD_BUS_16_BIT",
                                                 "LCD_BUS_24_18_BIT",
                                                 "ADD_VECTOR_FONT",
                                                 "ADD_NORMAL_FONT",
                                                 "SERI_CMD_OLD",
                                                 "COMPANY_INDES",
                                                 "DButtonStruct",
                                                 "DEditeStruct",
                                                 "ButtonStruct",
                                                 "EditeStruct",
                                                 "pageBtnCounts",
                                                 "pageEditeCounts",
                                                 "pageBtnEvents",
                                                 "pageEditeEvents",
                                                 "pKey",
                                                 "toPageIndex",
                                                 "__USERFUNCTION_H__",
                                                 "__cplusplus"};
    return kNames.count(s) != 0;
}

namespace {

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
    bool bListed = false;
    for (size_t i = 0; i < m_strNames.size(); ++i) {
        if (nAnswer == IDABORT)
            return IDABORT;
        if (name.IsEmpty() || name != m_strNames[i])
            continue;
        const CString text = CString(u8"页面 ") + pageFileName + CString(u8"，唯一值 ") + name +
                             CString(u8" 与页面 ") + m_strNamePages[i] +
                             CString(u8"出现重复！请重新命名。");
        if (m_bCheckNames) {
            nAnswer = AfxMessageBox(text, MB_ABORTRETRYIGNORE);
        } else if (!bListed) {
            // With the check off (a run) each repeat is listed after the run, with the page of
            // the first item of that name.
            m_duplicateNames.insert(name.str());
            NoteLeftOut(text);
            bListed = true;
        }
    }
    m_strNames.push_back(name);
    m_strNamePages.push_back(pageFileName);
    return nAnswer;
}

BOOL CGenerateSourceFile::ReportOutOfScreen() {
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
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
        // The sums wrap in 32 bits as the display's do: corners read from a page file may lie
        // anywhere.
        const short x =
            static_cast<short>(wrapint::Add(pItem->m_ptTopLeft.x, pItem->m_ptBottomRight.x) / 2);
        const short y =
            static_cast<short>(wrapint::Add(pItem->m_ptTopLeft.y, pItem->m_ptBottomRight.y) / 2);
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
    return !IsCKeyword(s);
}

namespace {

// The tokens of a parameter list: identifiers (keywords included), numbers and the punctuation
// of declarators; false for any other character.
bool TokeniseParameters(const std::string& s, std::vector<std::string>* pTokens) {
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (ch == ' ' || ch == '\t') {
            ++i;
        } else if (IsIdentChar(ch)) {
            size_t j = i;
            while (j < s.size() && IsIdentChar(s[j]))
                ++j;
            pTokens->push_back(s.substr(i, j - i));
            i = j;
        } else if (s.compare(i, 3, "...") == 0) {
            pTokens->push_back("...");
            i += 3;
        } else if (std::string("*,()[]").find(ch) != std::string::npos) {
            pTokens->push_back(std::string(1, ch));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Whether the one word of a parameter names its type: a basic type's keyword, or, before a
// declarator ("foo *"), a type's name. A lone other word could be a name without its type, and
// qualifiers, storage classes and tags make no type alone.
bool IsSoleTypeWord(const std::string& word, bool bAlone) {
    static const std::set<std::string> kBasicTypes = {
        "void", "char", "short", "int", "long", "float", "double", "signed", "unsigned", "_Bool"};
    if (kBasicTypes.count(word) != 0)
        return true;
    return !bAlone && !IsCKeyword(word);
}

// Whether the tokens form a parameter type list: declarations that each name a type, separated
// by commas at the outer level, brackets balanced, "..." only last and "void" only alone.
bool IsParameterList(const std::vector<std::string>& tokens) {
    if (tokens.empty())
        return true;
    std::vector<std::vector<std::string>> params(1);
    std::string open;  // the brackets open so far
    for (const std::string& t : tokens) {
        if (t == "(" || t == "[") {
            open += t;
        } else if (t == ")" || t == "]") {
            if (open.empty() || open.back() != (t == ")" ? '(' : '['))
                return false;
            open.pop_back();
        } else if (t == "," && open.empty()) {
            params.emplace_back();
            continue;
        }
        params.back().push_back(t);
    }
    if (!open.empty())
        return false;
    for (size_t i = 0; i < params.size(); ++i) {
        const std::vector<std::string>& p = params[i];
        if (p.empty())
            return false;
        if (p.size() == 1 && p[0] == "...") {
            if (i == 0 || i + 1 != params.size())
                return false;
            continue;
        }
        if (p.size() == 1 && p[0] == "void") {
            if (params.size() > 1)
                return false;
            continue;
        }
        // A type, with or without a name (the text is written whole, as C takes it), numbers
        // only inside brackets.
        int nNames = 0;
        int nDepth = 0;
        for (const std::string& t : p) {
            if (t == "...")
                return false;
            if (t == "[")
                ++nDepth;
            else if (t == "]")
                --nDepth;
            else if (IsIdentStart(t[0]))
                ++nNames;
            else if (std::isdigit(static_cast<unsigned char>(t[0])) && nDepth == 0)
                return false;
        }
        if (!IsIdentStart(p[0][0]) || (nNames == 1 && !IsSoleTypeWord(p[0], p.size() == 1)))
            return false;
    }
    return true;
}

}  // namespace

bool CGenerateSourceFile::ParseFunctionDeclarator(const CString& text, CString* pName,
                                                  CString* pParams) {
    // name ( parameter list ), blanks anywhere between the parts.
    const std::string& s = text.str();
    const auto trim = [](const std::string& part) {
        const size_t first = part.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::string();
        return part.substr(first, part.find_last_not_of(" \t") - first + 1);
    };
    const size_t open = s.find('(');
    const size_t close = s.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open ||
        !trim(s.substr(close + 1)).empty())
        return false;
    const CString name(trim(s.substr(0, open)));
    std::vector<std::string> tokens;
    if (!IsCIdentifier(name) ||
        !TokeniseParameters(s.substr(open + 1, close - open - 1), &tokens) ||
        !IsParameterList(tokens))
        return false;
    // One spelling per parameter list: "()" and "(void)" declare the same function.
    std::string params;
    for (const std::string& t : tokens)
        params += (params.empty() ? "" : " ") + t;
    *pName = name;
    *pParams = params.empty() ? CString("void") : CString(params);
    return true;
}

CString CGenerateSourceFile::EventFunctionName(const CString& text) {
    // Event table entries are void (*)(void): called without arguments.
    CString name, params;
    if (!ParseFunctionDeclarator(text, &name, &params) || params != "void")
        return CString();
    return name;
}

bool CGenerateSourceFile::IsFunctionDeclarator(const CString& text) {
    CString name, params;
    return ParseFunctionDeclarator(text, &name, &params);
}

bool CGenerateSourceFile::IsNameTaken(const CString& name) const {
    return IsGeneratedCName(name.str()) || m_cDefines.count(name.str()) != 0 ||
           m_cFunctions.count(name.str()) != 0;
}

void CGenerateSourceFile::NoteLeftOut(const CString& line) {
    if (std::find(m_arrLeftOut.begin(), m_arrLeftOut.end(), line) == m_arrLeftOut.end())
        m_arrLeftOut.push_back(line);
}

CString CGenerateSourceFile::AddDefine(const CString& name, int nId, const CString& pageFileName) {
    const CString id = CZarnApp::IntToString(nId);
    // Blanks around a name do no harm in a #define line.
    CString trimmed = name;
    trimmed.Trim();
    const CString where = CString(u8"页面 ") + pageFileName + CString(u8"：名字 ") + name;
    if (!IsCIdentifier(trimmed)) {
        NoteLeftOut(where + CString(u8" 不能用作C语言标识符，没有写#define。"));
        return id;
    }
    if (IsNameTaken(trimmed)) {
        // A repeated item name is listed once, by the name check.
        if (m_duplicateNames.count(trimmed.str()) == 0)
            NoteLeftOut(where + CString(u8" 已经用过，没有写#define。"));
        return id;
    }
    m_cDefines.insert(trimmed.str());
    const CString line = "#define " + name + " " + id + "\r\n";
    theApp.m_strGenHeaderText += line;
    m_itemDefines[trimmed.str()] = {line, name, id, where};
    return name;
}

void CGenerateSourceFile::LeaveOutItemDefine(const std::string& name) {
    const auto it = m_itemDefines.find(name);
    if (it == m_itemDefines.end())
        return;
    const ItemDefine d = it->second;
    m_itemDefines.erase(it);
    m_cDefines.erase(name);
    CString& header = theApp.m_strGenHeaderText;
    // Every #define line starts with '#', which no name holds: the line is found only whole. It
    // stays as a comment, where the call frames of the page list still find the number.
    const int at = header.Find(d.line);
    if (at >= 0)
        header.Insert(at, "//");
    // The C tables name the control in their rows' first field: its number stands there now.
    for (CTable t : {ButtonStruct, EditeStruct})
        m_strTables[t].Replace("{" + d.ref + ",", "{" + d.id + ",");
    NoteLeftOut(d.where + CString(u8" 与事件函数同名，没有写#define，C语言里用它的编号 ") + d.id +
                CString(u8"。"));
}

CString CGenerateSourceFile::AddFunctionDef(const CFuncDefClass& def, const CString& pageFileName,
                                            FunctionUse use) {
    if (def.m_strFunc.IsEmpty())
        return "0";
    CString name, params;
    const bool bDeclarator = ParseFunctionDeclarator(def.m_strFunc, &name, &params);
    const CString where =
        CString(u8"页面 ") + pageFileName + CString(u8"：事件函数 ") + def.m_strFunc;
    if (use == FunctionUse::EventTable && (!bDeclarator || params != "void")) {
        NoteLeftOut(where +
                    CString(u8" 不是无参数的C语言函数（例如 name(void)），没有写声明和函数体。"));
        return "0";
    }
    if (!bDeclarator) {
        NoteLeftOut(where +
                    CString(u8" 不是C语言的函数（例如 name(int n)），没有写声明和函数体。"));
        return "0";
    }
    const std::string key = name.str();
    if (IsGeneratedCName(key) || (m_cDefines.count(key) != 0 && m_itemDefines.count(key) == 0)) {
        NoteLeftOut(where + CString(u8" 与#define的名字相同，没有写声明和函数体。"));
        return "0";
    }
    const auto known = m_cFunctions.find(key);
    if (known != m_cFunctions.end() && known->second != params.str()) {
        // C has one function of a name: the parameter list met first stands.
        NoteLeftOut(where + CString(u8" 与前面的同名函数参数不同，没有写声明和函数体。"));
        return "0";
    }
    // A control named like the function gives up its #define: the function keeps its name.
    LeaveOutItemDefine(key);
    m_cFunctions[key] = params.str();
    m_arrFuncDefs.push_back(def);
    return name;
}

void CGenerateSourceFile::ReportLeftOut() const {
    if (m_arrLeftOut.empty())
        return;
    CString text(u8"生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：");
    for (const CString& line : m_arrLeftOut)
        text += "\n" + line;
    AfxMessageBox(text, MB_OK);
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
