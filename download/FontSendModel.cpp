/*
 * Turns the user's font choice into the job settings in theApp: mode, kind, and either a list of
 * send entries or the path of one user font. The check flags mirror bits of
 * theApp.m_iFontTypeDown, and OnFontCheck changes both together. The radio fields decide which
 * flags count, so FillSendList looks at the radios first and at the flags after them. OnStartSend
 * maps its result to a dialog code.
 */
#include "download/FontSendModel.h"

#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/SendDataParam.h"
#include "app/ZarnApp.h"

namespace {

// AppendEntry copies a row field by field into a CSendDataParam. The three fixed fonts share byCmd
// and differ in byIndex, byParam and the file.
struct FontEntry {
    BYTE byCmd, byIndex, byField2, byField3, byParam;
    const char8_t* pszFile;
};

constexpr FontEntry kHzk16{0x20, 0x00, 0x0A, 0x1B, 0x20, u8"HZK-16.BIN"};
constexpr FontEntry kHzk24{0x20, 0x01, 0x0A, 0x1B, 0x50, u8"HZK-24.BIN"};
constexpr FontEntry kHzk32{0x20, 0x02, 0x0A, 0x1B, 0x90, u8"HZK-32.BIN"};
constexpr FontEntry kVector{0x21, 0x1B, 0x1B, 0x1B, 0x1B, u8"矢量字库.BIN"};

void AppendEntry(const FontEntry& e) {
    CSendDataParam param;
    param.m_byCmd = e.byCmd;
    param.m_byIndex = e.byIndex;
    param.m_byField2 = e.byField2;
    param.m_byField3 = e.byField3;
    param.m_byParam = e.byParam;
    param.m_strFile = CString(e.pszFile);
    theApp.m_arrSendParams.Add(param);
}

}  // namespace

// Ignores the check flags and keeps what the list already holds, unlike FillSendList, which
// empties it first.
void CFontSendModel::AppendFixedFonts() {
    for (const FontEntry& e : {kHzk16, kHzk24, kHzk32})
        AppendEntry(e);
}

BOOL CFontSendModel::LoadFontFlags() {
    const int nBits = theApp.m_iFontTypeDown;
    // Each flag becomes exactly 0 or 1. A value of 0x05 checks HZK-16 and HZK-32 and leaves the
    // vector font off, so the window opens on the fixed fonts.
    m_bHzk16 = (nBits & 0x01) ? 1 : 0;
    m_bHzk24 = (nBits & 0x02) ? 1 : 0;
    m_bHzk32 = (nBits & 0x04) ? 1 : 0;
    m_bVectorFont = (nBits & 0x80) ? 1 : 0;
    return TRUE;
}

BOOL CFontSendModel::OnInitDialog() {
    LoadFontFlags();
    if (m_bVectorFont)
        OnDynamicFonts();
    else
        OnFixedFonts();
    // Choose leaves the kind combo alone, so it is reset here.
    m_nFontKind = -1;
    m_bKindEnabled = FALSE;
    return TRUE;
}

void CFontSendModel::OnFontCheck(int nId, BOOL bChecked) {
    int nBit = 0;
    int* pFlag = nullptr;
    switch (nId) {
        case IDC_HZK16:
            nBit = 0x01, pFlag = &m_bHzk16;
            break;
        case IDC_HZK24:
            nBit = 0x02, pFlag = &m_bHzk24;
            break;
        case IDC_HZK32:
            nBit = 0x04, pFlag = &m_bHzk32;
            break;
        case IDC_VECTOR_FONT:
            nBit = 0x80, pFlag = &m_bVectorFont;
            break;
        default:
            return;
    }
    *pFlag = bChecked ? 1 : 0;
    // Changes one bit and keeps the others: clearing IDC_HZK24 in 0x87 leaves 0x85.
    if (bChecked)
        theApp.m_iFontTypeDown |= nBit;
    else
        theApp.m_iFontTypeDown &= ~nBit;
    theApp.SaveFontTypeDown();
}

void CFontSendModel::Choose(int nChoice) {
    // 0 means chosen and -1 not chosen, so these fields must be compared with 0, not tested as
    // booleans.
    m_iFixedRadio = nChoice == 0 ? 0 : -1;
    m_iDynamicRadio = nChoice == 1 ? 0 : -1;
    m_iCustomRadio = nChoice == 2 ? 0 : -1;
    m_bFixedChecksEnabled = nChoice == 0;
    m_bVectorCheckEnabled = nChoice == 1;
}

void CFontSendModel::OnFixedFonts() {
    Choose(0);
}

void CFontSendModel::OnDynamicFonts() {
    Choose(1);
}

void CFontSendModel::OnCustomFont() {
    Choose(2);
    m_nFontKind = 0;
    m_bKindEnabled = TRUE;
    CFileDialog dlg(TRUE, "*.bin", CString(), OFN_HIDEREADONLY,
                    "自定义字库文件(*.dzk)|*.dzk|自定义字库文件(*.bin)|*.bin||");
    if (dlg.DoModal() == IDOK)
        m_strCustomFont = dlg.GetPathName();
    else
        OnFixedFonts();
}

BOOL CFontSendModel::FillSendList() {
    theApp.m_iDownMode = DOWN_MODE_NORMAL;
    theApp.m_iDownKind = DOWN_FONT_LIST;
    // Emptied before the port is opened, so a failed open leaves no entries of an earlier job.
    theApp.m_arrSendParams.RemoveAll();
    if (!theApp.OpenSerialLinkOnce())
        return FALSE;
    if (m_iDynamicRadio != 0) {
        if (m_iFixedRadio == 0) {
            if (m_bHzk16)
                AppendEntry(kHzk16);
            if (m_bHzk24)
                AppendEntry(kHzk24);
            if (m_bHzk32)
                AppendEntry(kHzk32);
        } else if (m_iCustomRadio == 0) {
            // A user font travels as kind, path and index instead of a list entry. It returns here
            // because the size test at the end would see an empty list.
            theApp.m_iDownKind = DOWN_USER_FONT;
            theApp.m_strDownFile = m_strCustomFont;
            theApp.m_nUserFontIndex = m_nFontKind;
            return m_strCustomFont.IsEmpty() ? FALSE : TRUE;
        }
    } else if (m_bVectorFont) {
        AppendEntry(kVector);
    }
    return theApp.m_arrSendParams.GetSize() > 0 ? TRUE : FALSE;
}

int CFontSendModel::OnStartSend() {
    return FillSendList() ? IDOK : IDCANCEL;
}
