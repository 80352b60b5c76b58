/*
 * Carries display and board settings between the application object and the fields of a settings
 * dialog. OnInitDialog fills the fields and must come first, because several handlers rebuild a
 * whole settings byte from more than one field and would overwrite the neighbouring bits with
 * stale values. The handlers put a change into theApp at once, and many also store it in the
 * configuration. The first page, the time-out page and the project description wait for
 * SaveDisplaySettings.
 */
#include "project/WinShowSetModel.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "platform/core/Prompt.h"

namespace {

// Serves both as row 0 of the time-out list and as the stored setting, so SaveDisplaySettings
// recognises the choice by comparing with this text.
constexpr const char8_t* kBacklightOff = u8"关闭背光";

// Maps a key index to the application's separate field for it. The index is not checked here: it
// must be 0 to 6, where 0 is m_key1Func.
BYTE* KeyFuncOf(int nKey) {
    BYTE* const keys[WinShowSetModel::kKeys] = {
        &theApp.m_key1Func, &theApp.m_key2Func, &theApp.m_key3Func, &theApp.m_key4Func,
        &theApp.m_key5Func, &theApp.m_key6Func, &theApp.m_key7Func};
    return keys[nKey];
}

// The whole text as a decimal number in [nMin, nMax]; false for anything else.
bool ParseNumber(const CString& strText, long nMin, long nMax, long* pValue) {
    CString text(strText);
    text.Trim();
    if (text.IsEmpty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* pEnd = nullptr;
    // The end pointer must reach the terminator, so "12x" is refused rather than read as 12. On
    // failure *pValue is left untouched.
    const long n = std::strtol(text.GetString(), &pEnd, 10);
    if (errno != 0 || pEnd == nullptr || *pEnd != '\0' || n < nMin || n > nMax)
        return false;
    *pValue = n;
    return true;
}

// The page file name as the settings keep it: lower case, ending in ".pgs".
CString StoredPageName(const CString& strName) {
    CString name(strName);
    // Lowered before the ending is tested, so "MAIN.PGS" becomes "main.pgs" and does not get a
    // second ending.
    name.MakeLower();
    if (name.Right(4) != ".pgs")
        name += ".pgs";
    return name;
}

// The first name must already be lower case; only the stored one is lowered here. "main" matches
// both "main" and "main.pgs".
bool SamePage(const CString& strLower, const CString& strStored) {
    CString stored(strStored);
    stored.MakeLower();
    return strLower == stored || strLower + ".pgs" == stored;
}

}  // namespace

// The row number is itself the stored function code, 0 to 7, so the order must not change and
// OnKeyFunc's upper limit must follow the number of rows.
void WinShowSetModel::GetKeyFuncRows(CStringArray& arrRows) {
    for (const char8_t* p :
         {u8"不选", u8"向 上", u8"向 下", u8"向 左", u8"向 右", u8"确认", u8"取消", u8"退出"})
        arrRows.Add(CString(p));
}

// Row 0 is "0" and row i is i + 9, up to row 21 for "30". OnInitDialog relies on this offset when
// it turns a version into a row.
void WinShowSetModel::GetBootVersionRows(CStringArray& arrRows) {
    arrRows.Add("0");
    for (int v = 10; v <= 30; ++v) {
        CString row;
        row.Format("%d", v);
        arrRows.Add(row);
    }
}

BOOL WinShowSetModel::OnInitDialog() {
    m_bDescChanged = 0;
    m_arrFirstPages.RemoveAll();
    m_arrTimeoutPages.RemoveAll();
    m_arrTimeoutPages.Add(CString(kBacklightOff));
    m_iTimeoutPage = 0;
    m_iFirstPage = -1;
    int k = 0;
    // The project's pages: their description, and the pages that can come first or at the
    // time-out.
    for (const CZarnDoc* pDoc : theApp.GetProjectPages()) {
        // Every page overwrites the description, so that of the last page in the list stands.
        m_strProjDesc = pDoc->m_strProjDesc;
        const CString name = pDoc->GetPageFileName();
        CString lower(name);
        lower.MakeLower();
        m_arrFirstPages.Add(name);
        m_arrTimeoutPages.Add(lower);
        if (SamePage(lower, theApp.m_strFirstPage))
            m_iFirstPage = k;
        if (SamePage(lower, theApp.m_strTimeOutPage))
            m_iTimeoutPage = k + 1;
        ++k;
    }
    // A stored first page that is not in the project falls back to the first row; the text below
    // stays empty when there are no pages at all.
    if (m_iFirstPage < 0)
        m_iFirstPage = 0;
    m_strFirstPageText =
        m_iFirstPage < m_arrFirstPages.GetSize() ? m_arrFirstPages[m_iFirstPage] : CString();
    m_strTimeoutPageText = m_arrTimeoutPages[m_iTimeoutPage];
    for (int i = 0; i < kKeys; ++i)
        m_keyFuncs[i] = *KeyFuncOf(i);
    m_nTimeoutSec = theApp.m_iTimeOutSec;
    m_nDefaultBaud = theApp.m_iRateStart;
    // The inverse of the row order in GetBootVersionRows: version 12 is row 3, and anything below
    // 10 is row 0.
    m_iBootVersion = theApp.m_iBootVer < 10 ? 0 : theApp.m_iBootVer - 9;
    m_strSourceDir = theApp.m_strGenCDir;
    // One byte holds several settings: bit 0 the keys, bit 1 the matrix keys, and bits 6 and 7 the
    // value for m_bVertScreen.
    const BYTE keyboard = theApp.m_bKeyboardType;
    m_bKeys = keyboard & 0x01;
    m_bMatrixKeys = (keyboard >> 1) & 0x01;
    theApp.m_bVertScreen = (keyboard >> 6) & 0x03;
    UnpackTouchType(theApp.m_bTouchType);
    m_bSerial2 = theApp.m_bCommType & 0x01;
    m_bRs485 = (theApp.m_bCommType >> 1) & 0x01;
    m_bBeeper = theApp.m_bRTC_Di & 0x01;
    m_bClock = (theApp.m_bRTC_Di >> 4) & 0x01;
    m_bVectorFont = (theApp.m_iFontTypeDown >> 7) & 0x01;
    m_bDownToFile = theApp.m_bDownToFile ? 1 : 0;
    m_bImportScaled = theApp.m_bScaleOnLoad ? 1 : 0;
    m_bKeepFlashPos = theApp.m_bKeepImportFlashPos ? 1 : 0;
    m_bOldCommands = theApp.m_bSeriCmdO ? 1 : 0;
    m_strVideoPath.Empty();
    m_bSuperUserControls = theApp.m_bSuperUser ? TRUE : FALSE;
    return TRUE;
}

// The flags are added as numbers, so each must be 0 or 1. If more than one controller is set,
// m_bNs2009 goes before m_b7845 and that before m_bTsc2046. For example, m_b7845 with m_bResistive
// gives 0x30 + 1 = 0x31, which UnpackTouchType splits into the same two flags.
BYTE WinShowSetModel::PackTouchType() const {
    int nController = 0;
    if (m_bNs2009)
        nController = 0x40;
    else if (m_b7845)
        nController = 0x30;
    else if (m_bTsc2046)
        nController = 0x10;
    return static_cast<BYTE>(nController + 2 * m_bCapacitive + m_bResistive);
}

void WinShowSetModel::UnpackTouchType(BYTE byType) {
    m_bResistive = byType & 0x01;
    m_bCapacitive = (byType >> 1) & 0x01;
    // 7845 is both bits 4 and 5, so that its code comes back as it was stored.
    m_b7845 = (byType & 0x30) == 0x30 ? 1 : 0;
    // Both bits are compared, since bit 4 alone is also set in the 7845 code.
    m_bTsc2046 = (byType & 0x30) == 0x10 ? 1 : 0;
    m_bNs2009 = (byType >> 6) & 0x01;
}

void WinShowSetModel::OnDownToFile() {
    theApp.m_bDownToFile = m_bDownToFile ? 1 : 0;
    // The main window may not exist, and then only the flag changes.
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->UpdateCommStatus();
}

void WinShowSetModel::OnImportScaled() {
    theApp.m_bScaleOnLoad = m_bImportScaled ? 1 : 0;
}

void WinShowSetModel::OnKeepFlashPos() {
    theApp.m_bKeepImportFlashPos = m_bKeepFlashPos ? 1 : 0;
    // This one key holds two settings, 16 for the kept positions combined with m_bBaudTableB, so
    // both are written together; leaving one out would erase it.
    theApp.SetConfigInt("iBoundRateArr", (m_bKeepFlashPos ? 16 : 0) | theApp.m_bBaudTableB);
}

void WinShowSetModel::OnKeyboard() {
    theApp.SaveKeyboardType(static_cast<BYTE>(m_bKeys + 2 * m_bMatrixKeys));
}

// nId names the check box just changed, and the newly set one wins by clearing its rivals. The
// controllers exclude each other only while m_bResistive is set, and the resistive and capacitive
// flags exclude each other in a separate step. The byte is packed last, from the settled flags.
void WinShowSetModel::OnTouch(int nId) {
    if (m_bResistive) {
        if (nId == IDC_TSC2046 && m_bTsc2046)
            m_b7845 = m_bNs2009 = 0;
        else if (nId == IDC_7845 && m_b7845)
            m_bTsc2046 = m_bNs2009 = 0;
        else if (nId == IDC_NS2009 && m_bNs2009)
            m_bTsc2046 = m_b7845 = 0;
    }
    if (nId == IDC_RESISTIVE && m_bResistive)
        m_bCapacitive = 0;
    else if (nId == IDC_CAPACITIVE && m_bCapacitive)
        m_bResistive = 0;
    theApp.m_bTouchType = PackTouchType();
    theApp.SetConfigInt("m_bTouchType", theApp.m_bTouchType);
}

void WinShowSetModel::OnCommLinks() {
    theApp.m_bCommType = static_cast<BYTE>(m_bSerial2 + 2 * m_bRs485);
    theApp.SetConfigInt("m_bCommType", theApp.m_bCommType);
}

void WinShowSetModel::OnBeeperClock() {
    // The clock sits in bit 4, where OnInitDialog reads it, so both together give 17.
    theApp.m_bRTC_Di = static_cast<BYTE>(m_bBeeper + 16 * m_bClock);
    theApp.SetConfigInt("m_bRTC_Di", theApp.m_bRTC_Di);
}

void WinShowSetModel::OnVectorFont() {
    // Bit 7 is what OnInitDialog reads back as the vector font: 128 has it set, 7 does not.
    theApp.m_iFontTypeDown = m_bVectorFont ? 128 : 7;
    // Stored under the key the project's opening reads back.
    theApp.SaveFontTypeDown();
}

BOOL WinShowSetModel::OnTimeoutSecChanged(const CString& strText) {
    long n = 0;
    // The upper limit is the largest value a WORD holds, so the cast below loses nothing. Refused
    // text leaves the old time-out in place.
    if (!ParseNumber(strText, 0, 0xFFFF, &n)) {
        AfxMessageBox(u8"请输入 0 到 65535 之间的秒数。");
        return FALSE;
    }
    m_nTimeoutSec = static_cast<int>(n);
    theApp.m_iTimeOutSec = static_cast<WORD>(n);
    theApp.SetConfigInt("iTimeOutSec", m_nTimeoutSec);
    return TRUE;
}

void WinShowSetModel::OnVideoPathChanged() {
    theApp.m_strVideoSdPath = m_strVideoPath;
    theApp.SetConfigValue("strVideoSdPath", m_strVideoPath);
}

void WinShowSetModel::OnBootVersion() {
    CStringArray rows;
    GetBootVersionRows(rows);
    if (m_iBootVersion < 0 || m_iBootVersion >= rows.GetSize())
        return;
    // The version is stored as the row's text and parsed from that same text, so row 3 gives "12"
    // and 12.
    theApp.SetConfigValue("m_iBootVer", rows[m_iBootVersion]);
    theApp.m_iBootVer = std::atoi(rows[m_iBootVersion].GetString());
}

void WinShowSetModel::OnKeyFunc(int nKey) {
    // Both ranges are checked before KeyFuncOf indexes its table and the code is narrowed to a
    // BYTE.
    if (nKey < 0 || nKey >= kKeys || m_keyFuncs[nKey] < 0 || m_keyFuncs[nKey] > 7)
        return;
    *KeyFuncOf(nKey) = static_cast<BYTE>(m_keyFuncs[nKey]);
    CString key;
    key.Format("m_key%dFunc", nKey + 1);
    theApp.SetConfigInt(key, m_keyFuncs[nKey]);
}

BOOL WinShowSetModel::OnDefaultBaudChanged(const CString& strText) {
    long n = 0;
    CString text(strText);
    text.Trim();
    // Empty text is accepted as 0, meaning no default rate, while a typed "0" is refused because
    // the accepted range starts at 1.
    if (text.IsEmpty()) {
        n = 0;
    } else if (!ParseNumber(text, 1, 0x7FFFFFFF, &n)) {
        AfxMessageBox(u8"请输入有效的波特率。");
        return FALSE;
    }
    m_nDefaultBaud = static_cast<int>(n);
    theApp.m_iRateStart = m_nDefaultBaud;
    theApp.InitBaudTables();
    if (m_nDefaultBaud > 0) {
        if (theApp.m_pMainWnd) {
            theApp.m_pMainWnd->OnBaudTablesChanged();
            theApp.m_pMainWnd->OnCustomBaudRate(m_nDefaultBaud);
        }
        theApp.SetConfigInt("iRateStart", m_nDefaultBaud);
    }
    return TRUE;
}

void WinShowSetModel::OnSourceDirChanged() {
    theApp.m_strSourceDir = m_strSourceDir;
}

void WinShowSetModel::OnChooseVideo() {
    CFileDialog dlg(FALSE, "video", CString(), OFN_HIDEREADONLY,
                    "JPG (*.jpg)|*.jpg|AVI (*.avi)|*.avi||");
    if (dlg.DoModal() != IDOK)
        return;
    m_strVideoPath = dlg.GetPathName();
    // A path set in code goes through the same handler as a typed one, so it reaches the
    // application and the configuration.
    OnVideoPathChanged();
}

void WinShowSetModel::OnChooseSourceDir() {
    FileDialogRequest request;
    request.bFolder = true;
    request.titleUtf8 = "选择源代码所放的工程目录...";
    request.strInitialDir = theApp.m_strGenCDir;
    std::vector<CString> chosen;
    // No chooser, a cancelled dialog and an empty result all leave the directories as they were.
    IFileChooser* pChooser = GetFileChooser();
    if (pChooser == nullptr || !pChooser->Choose(request, &chosen) || chosen.empty())
        return;
    theApp.m_strSourceDir = chosen.front();
    CString dir = chosen.front();
    // The generated-code directory is kept with one closing slash, "/work/gen" becoming
    // "/work/gen/", while theApp.m_strSourceDir above keeps the path as chosen.
    if (dir.Right(1) != "/")
        dir += "/";
    theApp.m_strGenCDir = dir;
    m_strSourceDir = dir;
    theApp.SetConfigValue("genCDir", dir);
}

void WinShowSetModel::SaveDisplaySettings() {
    theApp.m_strFirstPage = StoredPageName(m_strFirstPageText);
    theApp.SetConfigValue("winShowFirstPage", theApp.m_strFirstPage);
    // The backlight text must bypass StoredPageName, which would add ".pgs" to it. On the next
    // opening it matches no page name, so row 0 stays chosen.
    if (m_strTimeoutPageText == CString(kBacklightOff))
        theApp.m_strTimeOutPage = m_strTimeoutPageText;
    else
        theApp.m_strTimeOutPage = StoredPageName(m_strTimeoutPageText);
    theApp.SetConfigValue("strTimeOutPage", theApp.m_strTimeOutPage);
    if (m_bDescChanged) {
        // A page of another folder keeps its own description.
        for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
            pDoc->m_strProjDesc = m_strProjDesc;
            pDoc->SetModifiedFlag(TRUE);
        }
    }
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->ShowProjectDesc(m_strProjDesc);
}
