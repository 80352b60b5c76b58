#pragma once
// The font window "字库" without its window: which font libraries go to the display, kept in
// bits of CZarnApp::m_iFontTypeDown, and the font send list or user font job it prepares.

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFontSendModel {
public:
    // Control ids, also the window's object names.
    enum : int {
        IDC_FIXED_FONTS = 1090,
        IDC_DYNAMIC_FONTS = 1091,
        IDC_KIND_LABEL = 1092,
        IDC_CUSTOM_FONT = 1093,
        IDC_HZK16 = 1153,
        IDC_HZK24 = 1154,
        IDC_HZK32 = 1155,
        IDC_HIDDEN_CHECK = 1156,
        IDC_START_SEND = 1157,
        IDC_EXPORT = 1158,
        IDC_VECTOR_FONT = 1159,
        IDC_FONT_KIND = 10282,
    };

    // The four visible check flags from bits 0x01, 0x02, 0x04 and 0x80 of m_iFontTypeDown.
    BOOL LoadFontFlags();
    // The window opens: the flags, the fixed or the vector choice as bit 0x80 says, the kind
    // combo cleared and disabled.
    BOOL OnInitDialog();
    // A check box (1153, 1154, 1155, 1159) changed: its flag and its bit, which is stored.
    void OnFontCheck(int nId, BOOL bChecked);
    void OnFixedFonts();
    void OnDynamicFonts();
    // The custom font: the kind combo on "0", then a font file to choose; cancelling returns
    // to the fixed fonts.
    void OnCustomFont();
    // Sets the download job and fills the send list from the choice. FALSE when there is
    // nothing to send: the serial port did not open, or the choice holds no file.
    BOOL FillSendList();
    // Appends the entries of the three fixed fonts HZK-16, HZK-24 and HZK-32 to the send list
    // (the production fixture board takes them all).
    static void AppendFixedFonts();
    // "开 始 传 送": IDOK when the job is ready (the progress window follows), else IDCANCEL.
    int OnStartSend();

    CString m_strCustomFont;
    int m_bHzk16 = 1;
    int m_bHzk24 = 1;
    int m_bHzk32 = 1;
    int m_bHiddenCheck = 0;  // check box 1156, never shown
    int m_bVectorFont = 1;
    int m_iFixedRadio = 0;     // 0 when "固定字库" is chosen, else -1
    int m_iDynamicRadio = -1;  // 0 when "动态字库" is chosen
    int m_iCustomRadio = -1;   // 0 when "选择自定义字库" is chosen
    int m_nFontKind = -1;      // row of combo 10282 ("0" to "9"), -1 none

    // What the window enables.
    BOOL m_bFixedChecksEnabled = TRUE;  // 1153 to 1156
    BOOL m_bVectorCheckEnabled = FALSE;
    BOOL m_bKindEnabled = FALSE;  // combo 10282 and its label

private:
    // The radio values and the check boxes' states of choice 0 (fixed fonts), 1 (dynamic
    // fonts) or 2 (custom font).
    void Choose(int nChoice);
};
