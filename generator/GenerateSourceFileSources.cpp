// The generated sources: "SysConfig.txt", "UserFunction.h", "UserFunction.c" and the function
// file of a project note. The user's code below "//@MethodImplement" of the function file
// survives regeneration; a file whose content would be lost otherwise is kept as "<name>.bak".

#include <set>
#include <string>
#include <string_view>

#include "app/ZarnApp.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

namespace {

constexpr const char* kMarker = "@MethodImplement";
constexpr const char* kMainFile = "UserFunction.c";
constexpr const char* kCreateFailed = "创建文件失败";

// The C source folder as stored (a project made on Windows keeps a Windows path), and a file
// in it. The name is joined with a separator whether the folder ends with one or not.
CString GenFolder() {
    return paths::MapWindowsPath(theApp.m_strGenCDir);
}

CString GenPath(const CString& name) {
    return paths::Join(GenFolder(), name);
}

// A single-byte character that can stand in the function file's name on any system (no path
// separator, none that Windows refuses), inside the wrapper's #include "…" and in a C character
// literal.
bool IsMarkChar(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= 0x20 && b < 0x7F &&
           std::string_view("\\/:*?\"<>|'").find(ch) == std::string_view::npos;
}

// The whole file; false when it cannot be read.
bool ReadWholeFile(const CString& path, CString* pText) {
    CFile file;
    if (!file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone))
        return false;
    std::string bytes;
    try {
        char buf[65536];
        for (UINT n; (n = file.Read(buf, sizeof buf)) > 0;)
            bytes.append(buf, n);
    } catch (const CFileException&) {
        return false;
    }
    *pText = CString(std::move(bytes));
    return true;
}

// The kept part of a function file's text: "\r\n//" and the text from the marker on.
bool TakeUserCode(const CString& text, CString* pUserCode) {
    const int pos = text.Find(kMarker);
    if (pos < 0)
        return false;
    *pUserCode = "\r\n//" + text.Mid(pos);
    return true;
}

// The text inside a C string literal: quotes and backslashes of their own (not the trail byte
// of a double-byte character) escaped.
CString EscapeForLiteral(const CString& text) {
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        if (static_cast<BYTE>(ch) >= 0x81 && i + 1 < n) {
            out += ch;
            out += text[++i];
            continue;
        }
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

char PanelLetter(BYTE code) {
    switch (code & 0x3F) {
        case 0x04:
            return 'F';
        case 0x0A:
            return 'T';
        case 0x0D:
            return 'H';
        case 0x0E:
            return 'O';
        case 0x0F:
            return 'V';
        case 0x1C:
            return 'W';
        case 0x38:
            return 'I';
        default:
            return 'E';
    }
}

}  // namespace

bool CGenerateSourceFile::NoteNamesFunctionFile() const {
    // The first two characters name the function file and stand in character literals.
    return m_strProjNote.GetLength() >= 2 && IsMarkChar(m_strProjNote[0]) &&
           IsMarkChar(m_strProjNote[1]);
}

void CGenerateSourceFile::CheckProjectNote() {
    if (m_strProjNote.GetLength() >= 2 && !NoteNamesFunctionFile())
        NoteLeftOut(CString(u8"工程说明 ") + m_strProjNote +
                    CString(u8" 的前两个字符不能用在C文件名和C字符常量里：函数写在 "
                            u8"UserFunction.c 里，没有 PROJ_MARK_CHAR。"));
}

void CGenerateSourceFile::TakeUserDefines() {
    // They stand in the header after the items' #defines: their names are taken first.
    for (const UnitProperties& pair : theApp.m_arrUserFuncs) {
        CString key = pair.m_strKey;
        key.Trim();
        if (!IsCIdentifier(key) || IsNameTaken(key)) {
            NoteLeftOut(CString(u8"参数 #") + pair.m_strKey +
                        CString(u8" 的名字不能用作C语言标识符或已经用过，没有写#define。"));
            continue;
        }
        m_cDefines.insert(key.str());
        m_arrUserDefines.push_back(pair);
    }
}

BOOL CGenerateSourceFile::KeepUserCode(CString* pUserCode, const CString& fileName) {
    CString text;
    if (!ReadWholeFile(GenPath(fileName), &text))
        return FALSE;
    return TakeUserCode(text, pUserCode) ? TRUE : FALSE;
}

bool CGenerateSourceFile::WriteFile(const CString& name, const CString& bytes) {
    const CString path = GenPath(name);
    try {
        CFile file(path.GetString(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
        file.Close();
    } catch (const CFileException& e) {
        CFileFailure(path, e).Report(kCreateFailed);
        return false;
    }
    m_arrWritten.push_back(name);
    return true;
}

bool CGenerateSourceFile::PrepareFunctionFile(const CString& strFuncFile, CString* pUserCode,
                                              BOOL* pbKept) {
    CString mainCode;
    bool bMainCode = false;
    if (strFuncFile != kMainFile) {
        CString wrapper = "#include \"UserFunction.h\"\r\n#ifdef LCD_INCH\r\n";
        wrapper += "#include \"" + strFuncFile + "\"\r\n#endif\r\n";
        // A note set for the first time: the old "UserFunction.c" holds the user's code.
        CString old;
        if (ReadWholeFile(GenPath(kMainFile), &old) && old != wrapper) {
            if (!WriteFile(CString(kMainFile) + ".bak", old))
                return false;
            bMainCode = TakeUserCode(old, &mainCode);
        }
        if (!WriteFile(kMainFile, wrapper))
            return false;
    }
    *pbKept = KeepUserCode(pUserCode, strFuncFile);
    if (*pbKept)
        return true;
    CString old;
    if (ReadWholeFile(GenPath(strFuncFile), &old) && !WriteFile(strFuncFile + ".bak", old))
        return false;
    if (bMainCode) {
        *pUserCode = mainCode;
        *pbKept = TRUE;
    }
    return true;
}

CString CGenerateSourceFile::GetSourceFolder() {
    return GenFolder();
}

void CGenerateSourceFile::WriteSourceFiles(int nPages) {
    if (theApp.m_strGenCDir.IsEmpty()) {
        AfxMessageBox(
            u8"没有设置C语言源文件的文件夹：请在“界面显示功能设置”中选择源代码所放的工程目录。");
        return;
    }
    int nOsError = 0;
    if (!paths::MakeFolders(GenFolder(), nullptr, &nOsError)) {
        CFileFailure(GenFolder(), nOsError).Report(kCreateFailed);
        return;
    }
    if (!WriteFile("SysConfig.txt", m_strFinalText))
        return;

    CString userCode =
        "\r\n//@MethodImplement\r\n//below you can write method implement and declare\r\n";
    const bool bNote = NoteNamesFunctionFile();
    CString funcFile = kMainFile;
    if (bNote)
        funcFile.Format("UserFunction_%c%c.c", m_strProjNote[0], m_strProjNote[1]);
    BOOL bKept = FALSE;
    if (!PrepareFunctionFile(funcFile, &userCode, &bKept))
        return;

    CString text = "#include \"vq_lcd_api.h\"\r\n#include \"UserFunction.h\"\r\n";
    if (m_bHasBtnRecord)
        text += m_strTables[ButtonStruct] + "};\r\n\r\n" + m_strTables[PageBtnEvents] + "};\r\n" +
                m_strTables[PageBtnCounts] + "};\r\n";
    if (m_bHasEditRecord)
        text += m_strTables[EditeStruct] + "};\r\n\r\n" + m_strTables[PageEditeEvents] + "};\r\n" +
                m_strTables[PageEditeCounts] + "};\r\n";
    // One declaration and one body per function name: "go()" and "go(void)" are one function.
    std::set<CString> seen;
    for (const CFuncDefClass& def : m_arrFuncDefs) {
        const CString& f = def.m_strFunc;
        CString name, params;
        ParseFunctionDeclarator(f, &name, &params);
        if (!seen.insert(name).second)
            continue;
        m_strDeclarations += "void " + f + ";\r\n";
        if (!bKept || CZarnApp::FindFunctionName(userCode, f, 0) != 0)
            userCode += "void " + f + "{\r\n\t//insert your own control code\r\n}\r\n";
    }
    m_arrFuncDefs.clear();
    text += userCode;
    if (!WriteFile(funcFile, text))
        return;
    WriteFile("UserFunction.h", HeaderText(nPages));
}

CString CGenerateSourceFile::HeaderText(int nPages) const {
    const bool bNote = m_strProjNote.GetLength() >= 2;
    CString h = theApp.m_strGenHeaderText;
    h += "#ifndef  __USERFUNCTION_H__\r\n#define  __USERFUNCTION_H__\r\n#ifdef __cplusplus\r\n"
         "extern \"C\" {\r\n#endif\r\n\r\n";
    h += "#define PROJ_CREATE_INFO \"" + EscapeForLiteral(m_strProjNote) + m_strDateCode + "\"\r\n";
    if (NoteNamesFunctionFile()) {
        h.AppendFormat("#define PROJ_MARK_CHAR1 '%c'\r\n", m_strProjNote[0]);
        h.AppendFormat("#define PROJ_MARK_CHAR2 '%c'\r\n", m_strProjNote[1]);
    }
    h.AppendFormat("#define MaxImgCtrlBytesLen %d\r\n", m_maxCtrlBytesLen);
    if (theApp.m_bVertScreen == 1)
        h += "#define IMG_ROT_90D\r\n";
    h.AppendFormat("#define LCD_INCH '%c'\r\n", PanelLetter(theApp.GetScreenTypeCode()));
    int bus[3] = {-1, -1, -1};  // 24, 18, 16
    if (theApp.m_b24Bit)
        bus[0] = 1, bus[1] = 0, bus[2] = 0;
    else if (theApp.m_b18Bit)
        bus[0] = 0, bus[1] = 1, bus[2] = 0;
    else if (theApp.m_b16Bit)
        bus[0] = 0, bus[1] = 0, bus[2] = 1;
    if (bus[0] >= 0) {
        h.AppendFormat(
            "#define LCD_BUS_24_BIT %d\r\n#define LCD_BUS_18_BIT %d\r\n"
            "#define LCD_BUS_16_BIT %d\r\n",
            bus[0], bus[1], bus[2]);
        h += "#define LCD_BUS_24_18_BIT (LCD_BUS_18_BIT | (LCD_BUS_24_BIT << 1))\r\n";
    }
    h += (theApp.m_iFontTypeDown & 0x80) ? "#define ADD_VECTOR_FONT\r\n"
                                         : "#define ADD_NORMAL_FONT\r\n";
    h += theApp.m_bSeriCmdO ? "#define SERI_CMD_OLD 1\r\n" : "#define SERI_CMD_OLD 0\r\n";
    if (bNote) {
        const char last = m_strProjNote[m_strProjNote.GetLength() - 1];
        const int n = last == 't' ? 2 : last == 'h' ? 3 : last == 'f' ? 4 : 1;
        h.AppendFormat("#define COMPANY_INDES %d\r\n", n);
    }
    h.AppendFormat("#define CTOTAL_PAGE %d\r\n", nPages);
    const int nBtnMax = m_pageMaxima[record::Button];
    const int nEditMax = m_pageMaxima[record::Edite];
    h.AppendFormat("#define CBUTTON_MAX %d\r\n", nBtnMax ? nBtnMax : 1);
    h.AppendFormat("#define CEDITE_MAX %d\r\n", nEditMax ? nEditMax : 1);
    h.AppendFormat("#define CINIT_PAGE %d\r\n", FirstPageIndex());
    h += CString(u8"struct DButtonStruct  //// 生成初始化文件\r\n") +
         "{\r\n\tshort pKey;\r\n\tshort toPageIndex;\r\n};\r\n";
    h += "struct DEditeStruct\r\n{\r\n\tshort pKey;\r\n \tshort toPageIndex;\r\n};\r\n";
    h += "extern struct DButtonStruct ButtonStruct[CTOTAL_PAGE][CBUTTON_MAX];\r\n"
         "extern struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX];\r\n"
         "extern unsigned char pageBtnCounts[CTOTAL_PAGE];\r\n"
         "extern unsigned char pageEditeCounts[CTOTAL_PAGE];\r\n";
    for (const UnitProperties& pair : m_arrUserDefines)
        h += "#define " + pair.m_strKey + " " + pair.m_strValue + "\r\n";
    h += m_strDeclarations;
    h += "#ifdef  __cplusplus\r\n}\r\n#endif\r\n#endif\r\n#endif\r\n";
    return h;
}
