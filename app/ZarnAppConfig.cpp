// The per-project settings file "config.properties".
//
// Single-byte text: entries "key=value;", each followed by CR LF, closed by
// "param_config=end;" without a line end. Keys and values compare exactly. Saving replaces the
// whole file, so no tail of an older, longer text stays behind the terminator.

#include <string>

#include "app/MainFrame.h"
#include "app/TextToInt.h"
#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr const char* kConfigFileName = "config.properties";
constexpr const char* kTerminator = "param_config=end;";

BYTE LowByte(const CString& strValue) {
    return static_cast<BYTE>(TextToInt(strValue) & 0xFF);
}

bool HasLineBreak(const CString& s) {
    return s.Find('\r') >= 0 || s.Find('\n') >= 0;
}

// Splits the file's text into pairs. Stops at the first pair whose value is "end", or at the
// end of the text when that pair is missing; a last entry without its ';' is dropped. The
// line end after each ';' may be CR LF, LF alone, or missing.
void ParseConfigText(const std::string& text, CArray<UnitProperties>& arrPairs) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t semi = text.find(';', pos);
        if (semi == std::string::npos)
            break;
        CString entry(std::string_view(text).substr(pos, semi - pos));
        UnitProperties pair;
        int eq = entry.Find('=');
        if (eq >= 0) {
            pair.m_strKey = entry.Left(eq);
            pair.m_strValue = entry.Mid(eq + 1);
        } else {
            pair.m_strValue = entry;
        }
        if (pair.m_strValue == "end")
            break;
        arrPairs.Add(pair);
        pos = semi + 1;
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
    }
}

// Reads the whole file; false when it cannot be opened.
bool ReadWholeFile(const CString& strPath, std::string* pText) {
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return false;
    try {
        std::string text;
        char buf[4096];
        for (UINT n; (n = file.Read(buf, sizeof buf)) > 0;)
            text.append(buf, n);
        *pText = std::move(text);
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", strPath.GetString(), e.what());
        file.Abort();
        return false;
    }
    file.Abort();
    return true;
}

// Replaces the file's content; false when it cannot be written (the old content stays), after
// telling the user which file and why.
bool ReplaceFile(const CString& strPath, const std::string& text) {
    try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
        return true;
    } catch (const CFileException& e) {
        trace::Printf("%s not written: %s\n", strPath.GetString(), e.what());
        CFileFailure(strPath, e).Report("保存文件失败");
        return false;
    }
}

// The members that keys set only when present start from their program defaults for every
// project, so that one project's keys never stay in force for the next.
void ResetProjectKeyMembers(CZarnApp& app) {
    app.m_bSuperUser = 0;
    app.m_bKeyboardType = 0;
    app.m_bTouchType = 0;
    app.m_bCommType = 0;
    app.m_bRTC_Di = 0;
    app.m_iTimeOutSec = 0;
    app.m_key1Func = app.m_key2Func = app.m_key3Func = app.m_key4Func = 0;
    app.m_key5Func = app.m_key6Func = app.m_key7Func = 0;
    app.m_iFontTypeDown = 0;
    app.m_bKeepImportFlashPos = 0;

    // As at start-up: table A, no custom ninth baud entry, 115200 offered as the start rate.
    const bool bTablesChange =
        app.m_bBaudTableB != 0 || app.m_arrBaudA[8] != 0 || app.m_arrBaudB[8] != 0;
    app.m_bBaudTableB = 0;
    app.m_iRateStart = 0;
    app.InitBaudTables();
    app.m_iRateStart = 115200;
    if (app.m_pMainWnd && bTablesChange)
        app.m_pMainWnd->OnBaudTablesChanged();
}

// The text of a new settings file.
CString DefaultConfigText(const CZarnApp& app) {
    CString text;
    text.Format(
        "genCDir=%s;\r\nwinShowFirstPage=%s;\r\nm_hasLogo=1;\r\ncpuBytesDir=%s;\r\n"
        "m_bKeyboardType=%d;\r\nm_iFontTypeDown=%d;\r\niBoundRateArr=1;\r\nm_iBootVer=15;\r\n"
        "%s",
        app.m_strDefGenCDir.GetString(), "main.pgs", "D:\\", 0, 7, kTerminator);
    return text;
}

}  // namespace

void CZarnApp::LoadConfigProperties() {
    // Without a project folder there is no settings file.
    if (m_pMainWnd == nullptr || m_pMainWnd->m_strProjDir.IsEmpty())
        return;
    const CString strPath = paths::Join(m_pMainWnd->m_strProjDir, kConfigFileName);

    std::string text;
    if (!ReadWholeFile(strPath, &text) || text.empty()) {
        // A missing or empty file gets the default text, which is then also what is read.
        text = DefaultConfigText(*this).str();
        ReplaceFile(strPath, text);
    }

    m_arrConfig.RemoveAll();
    ParseConfigText(text, m_arrConfig);

    ResetProjectKeyMembers(*this);

    CString v;
    m_strGenCDir = GetConfigValue("genCDir");
    v = GetConfigValue("winShowFirstPage");
    m_strFirstPage = v.IsEmpty() ? CString("main.pgs") : v;
    m_strCpuBytesDir = GetConfigValue("cpuBytesDir");
    v = GetConfigValue("m_hasLogo");
    m_hasLogo = (v == "0") ? 0 : 1;
    if (GetConfigValue("isSuperUser") == "1")
        m_bSuperUser = 1;
    v = GetConfigValue("m_bKeyboardType");
    if (!v.IsEmpty())
        m_bKeyboardType = LowByte(v);
    m_bVertScreen = (m_bKeyboardType >> 6) & 3;
    v = GetConfigValue("m_bTouchType");
    if (!v.IsEmpty())
        m_bTouchType = LowByte(v);
    v = GetConfigValue("m_bCommType");
    if (!v.IsEmpty())
        m_bCommType = LowByte(v);
    v = GetConfigValue("m_bRTC_Di");
    if (!v.IsEmpty())
        m_bRTC_Di = LowByte(v);
    v = GetConfigValue("iTimeOutSec");
    if (!v.IsEmpty())
        m_iTimeOutSec = static_cast<WORD>(TextToInt(v) & 0xFFFF);
    v = GetConfigValue("iRateStart");
    if (!v.IsEmpty()) {
        m_iRateStart = TextToInt(v);
        if (m_iRateStart > 0) {
            InitBaudTables();
            m_iBaudRate = m_iRateStart;
            if (m_pMainWnd) {
                m_pMainWnd->OnCustomBaudRate(m_iRateStart);
                m_pMainWnd->UpdateCommStatus();
                m_pMainWnd->RefreshPageBar();
            }
        }
    }
    v = GetConfigValue("m_iBootVer");
    m_iBootVer = v.IsEmpty() ? 10 : TextToInt(v);
    v = GetConfigValue("m_485BaudRate");
    m_485BaudRate = v.IsEmpty() ? 9600 : TextToInt(v);
    m_strPageRela = GetConfigValue("m_strPageRela");
    BYTE* const keyFuncs[7] = {&m_key1Func, &m_key2Func, &m_key3Func, &m_key4Func,
                               &m_key5Func, &m_key6Func, &m_key7Func};
    for (int i = 0; i < 7; ++i) {
        CString key;
        key.Format("m_key%dFunc", i + 1);
        v = GetConfigValue(key);
        if (!v.IsEmpty())
            *keyFuncs[i] = LowByte(v);
    }
    m_strTimeOutPage = GetConfigValue("strTimeOutPage");
    m_strVideoSdPath = GetConfigValue("strVideoSdPath");
    v = GetConfigValue("m_iFontTypeDown");
    if (!v.IsEmpty())
        m_iFontTypeDown = TextToInt(v);
    const bool bOldCommands = GetConfigValue("m_bSeriCmdO") == "1";
    m_bSeriCmdO = bOldCommands ? 1 : 0;
    m_iPageAlign = bOldCommands ? 128 : 512;
    v = GetConfigValue("iBoundRateArr");
    if (!v.IsEmpty()) {
        const int n = TextToInt(v);
        if (n & 0x01) {
            m_bBaudTableB = 1;
            if (m_pMainWnd)
                m_pMainWnd->OnBaudTablesChanged();
        }
        if (n & 0x10)
            m_bKeepImportFlashPos = 1;
    }

    RebuildUserFuncs();
}

CString CZarnApp::GetConfigValue(const CString& strKey) const {
    for (const UnitProperties& pair : m_arrConfig)
        if (pair.m_strKey == strKey)
            return pair.m_strValue;
    return CString();
}

void CZarnApp::SetConfigValue(const CString& strKey, const CString& strValue) {
    // Such a pair would end the file early or split into other pairs when read back.
    if (strValue.Find(';') >= 0 || HasLineBreak(strValue) || strValue == "end" ||
        strKey.Find(';') >= 0 || strKey.Find('=') >= 0 || HasLineBreak(strKey)) {
        AfxMessageBox(
            CString(u8"参数不能含有分号或换行，值也不能是 end：") + strKey + "=" + strValue,
            MB_OK | MB_ICONWARNING);
        return;
    }
    // Without a loaded project there is no file to write.
    if (m_arrConfig.IsEmpty())
        return;

    // The pairs with the new value; memory takes them only once the file holds them, so that
    // the two never disagree.
    CArray<UnitProperties> arrNew;
    bool bFound = false;
    for (const UnitProperties& pair : m_arrConfig) {
        if (pair.m_strKey == strKey && !bFound) {
            if (pair.m_strValue == strValue)
                return;
            arrNew.Add(UnitProperties{pair.m_strKey, strValue});
            bFound = true;
        } else {
            arrNew.Add(pair);
        }
    }
    if (!bFound)
        arrNew.Add(UnitProperties{strKey, strValue});

    if (m_pMainWnd != nullptr && !m_pMainWnd->m_strProjDir.IsEmpty()) {
        const CString strPath = paths::Join(m_pMainWnd->m_strProjDir, kConfigFileName);
        // The file was made when the project was loaded; one that went away is not made again.
        if (!CFile::Exists(strPath)) {
            trace::Printf("%s is missing, settings not saved\n", strPath.GetString());
            return;
        }
        std::string text;
        for (const UnitProperties& pair : arrNew)
            text += pair.m_strKey.str() + "=" + pair.m_strValue.str() + ";\r\n";
        text += kTerminator;
        if (!ReplaceFile(strPath, text))
            return;
    }
    m_arrConfig.Copy(arrNew);
    if (strKey.GetAt(0) == '#')
        RebuildUserFuncs();
}

void CZarnApp::SetConfigInt(const CString& strKey, int nValue) {
    CString v;
    v.Format("%d", nValue);
    SetConfigValue(strKey, v);
}

void CZarnApp::RebuildUserFuncs() {
    m_arrUserFuncs.RemoveAll();
    for (const UnitProperties& pair : m_arrConfig)
        if (pair.m_strKey.GetAt(0) == '#')
            m_arrUserFuncs.Add(UnitProperties{pair.m_strKey.Mid(1), pair.m_strValue});
}

void CZarnApp::SaveFontTypeDown() {
    SetConfigInt("m_iFontTypeDown", m_iFontTypeDown);
}

void CZarnApp::SaveKeyboardType(BYTE type) {
    if (type & 0xC0) {
        // Only the orientation is to be stored: the input bits are cleared.
        m_bKeyboardType = static_cast<BYTE>((m_bKeyboardType & 0xC0) | (m_bVertScreen << 6));
    } else {
        m_bKeyboardType = static_cast<BYTE>(type + m_bVertScreen * 64);
    }
    // Stored as a signed byte: 0x80 reads back as -128, whose low byte is 0x80 again.
    SetConfigInt("m_bKeyboardType", static_cast<signed char>(m_bKeyboardType));
}
