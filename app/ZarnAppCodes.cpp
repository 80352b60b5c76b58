// Baud tables and the codes that the display frames and the generator carry.

#include "app/MainFrame.h"
#include "app/ZarnApp.h"

namespace {

struct ScreenSize {
    int cx;
    int cy;
    BYTE code;
};

// The panel sizes the display firmware knows, by their size code.
constexpr ScreenSize kScreenSizes[] = {
    {800, 480, 0x07}, {1024, 600, 0x0A}, {1024, 768, 0x0F}, {480, 272, 0x04},
    {640, 480, 0x38}, {1280, 480, 0x0D}, {800, 600, 0x0E},  {240, 320, 0x1C},
};

int FindScreenSize(int cx, int cy) {
    for (const ScreenSize& s : kScreenSizes)
        if (s.cx == cx && s.cy == cy)
            return s.code;
    return -1;
}

}  // namespace

int* CZarnApp::GetBaudTable() {
    return m_bBaudTableB ? m_arrBaudB : m_arrBaudA;
}

int CZarnApp::GetBaudRowCount() {
    return GetBaudTable()[8] > 0 ? 9 : 8;
}

int CZarnApp::GetBaudRateAt(int nIndex) {
    if (nIndex < 0 || nIndex > 8)
        return -1;
    return GetBaudTable()[nIndex];
}

int CZarnApp::FindBaudIndex(int nRate) {
    const int* pTable = GetBaudTable();
    for (int i = 0; i < 9; ++i)
        if (pTable[i] == nRate)
            return i;
    return -1;
}

BYTE CZarnApp::GetScreenTypeCode() const {
    const BYTE colourBits = m_b24Bit ? 0x80 : (m_b18Bit ? 0x40 : 0x00);
    if (m_pMainWnd == nullptr)
        return colourBits;
    const int cx = m_pMainWnd->m_nLcdWidth;
    const int cy = m_pMainWnd->m_nLcdHeight;
    int code = FindScreenSize(cx, cy);
    // A portrait panel is the landscape one turned; the 1280 x 480 bar panel has no portrait
    // form.
    if (code < 0 && m_bVertScreen && !(cx == 480 && cy == 1280))
        code = FindScreenSize(cy, cx);
    return code < 0 ? colourBits : static_cast<BYTE>(colourBits | code);
}

int CZarnApp::GetColourFormatCode() const {
    if (m_b24Bit)
        return 1;
    if (m_b16Bit)
        return 2;
    return 3;
}

COLORREF CZarnApp::SwapRedBlue(COLORREF clr) {
    return ((clr & 0xFF) << 16) | (clr & 0xFF00) | ((clr >> 16) & 0xFF);
}

void CZarnApp::FormatKeyFunctions(CString* pOut) const {
    const BYTE keyFuncs[7] = {m_key1Func, m_key2Func, m_key3Func, m_key4Func,
                              m_key5Func, m_key6Func, m_key7Func};
    // Function 6 has no place in the text.
    const int funcCodes[6] = {1, 2, 3, 4, 5, 7};
    pOut->Empty();
    for (int code : funcCodes) {
        int nKey = 0;
        for (int k = 0; k < 7 && nKey == 0; ++k)
            if (keyFuncs[k] == code)
                nKey = k + 1;
        pOut->AppendFormat("%d,", nKey);
    }
}
