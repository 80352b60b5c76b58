// In-place editing of the text item: typed bytes, deleting, the caret, the selection and the
// clipboard.

#include <algorithm>

#include "app/Clipboard.h"
#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "items/ItemPageHost.h"
#include "platform/core/Gbk.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"

namespace {

constexpr BYTE kLineBreak = 13;
constexpr UINT kBackspace = 8;

bool IsLineBreak(const CItemChar& cell) {
    return !cell.m_bDoubleByte && cell.m_code[0] == kLineBreak;
}

// The width of the cell's box for the font size F: F x its zoom, halved for a single-byte cell.
// The zoom is unsigned, so the product wraps and halves as an unsigned 32-bit value.
LONG BoxWidth(const CItemChar& cell, int F) {
    const unsigned wide = static_cast<unsigned>(F) * cell.m_nZoomX;
    return static_cast<LONG>(cell.m_bDoubleByte ? wide : wide / 2);
}

// A byte that can follow a GBK lead byte.
bool IsTrailByte(UINT b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

}  // namespace

void CItemFont::MarkModified() {
    if (IItemPageHost* pHost = ItemPageHostOf(m_pDoc))
        pHost->SetModifiedFlag();
}

void CItemFont::InsertCell(const BYTE code[2], int bDoubleByte, BYTE cColorCol, BYTE cColorRow,
                           BYTE cSizeIndex) {
    auto cell = std::make_unique<CItemChar>(m_ptCaret.x, m_ptCaret.y, code, m_clrColor, bDoubleByte,
                                            m_nScaleX, m_nScaleY, cSizeIndex);
    cell->m_cColorCol = cColorCol;
    cell->m_cColorRow = cColorRow;
    const int count = static_cast<int>(m_arrChars.size());
    m_iCaretIndex = std::clamp(m_iCaretIndex, 0, count);
    m_arrChars.insert(m_arrChars.begin() + m_iCaretIndex, std::move(cell));
    ++m_iCaretIndex;
}

void CItemFont::AppendCell(const BYTE code[2], int bDoubleByte) {
    auto cell = std::make_unique<CItemChar>(m_ptCaret.x, m_ptCaret.y, code, m_clrColor, bDoubleByte,
                                            m_nScaleX, m_nScaleY, m_cFontSize);
    cell->m_cColorCol = m_cColorCol;
    cell->m_cColorRow = m_cColorRow;
    m_arrChars.push_back(std::move(cell));
}

int CItemFont::OnCharInput(UINT nKey, BYTE cColorCol, BYTE cColorRow, UINT, UINT, BYTE cSizeIndex) {
    // Selected but not in text edit: there is no caret to type at.
    if (m_iCaretIndex < 0)
        return 1;
    MarkModified();
    if (!m_bCharReady) {
        m_bCharReady = 1;
        if (IsTrailByte(nKey)) {
            m_cPending[1] = static_cast<BYTE>(nKey);
            InsertCell(m_cPending, 1, cColorCol, cColorRow, cSizeIndex);
            return 1;
        }
        // No GBK character ends this way: the waiting first byte is dropped and the key
        // counts on its own.
    }
    if (nKey == kLineBreak) {
        const BYTE code[2] = {kLineBreak, 0};
        InsertCell(code, 0, cColorCol, cColorRow, cSizeIndex);
        return 1;
    }
    if (nKey == kBackspace) {
        DeleteChar(1);
        return 1;
    }
    if (nKey >= 0x20 && nKey <= 0x7E) {
        const BYTE code[2] = {static_cast<BYTE>(nKey), 0};
        InsertCell(code, 0, cColorCol, cColorRow, cSizeIndex);
        return 1;
    }
    if (nKey >= 0x81 && nKey <= 0xFE) {
        m_cPending[0] = static_cast<BYTE>(nKey);
        m_bCharReady = 0;
        return 0;
    }
    return 1;
}

void CItemFont::InputText(const CString& strGbk) {
    for (int i = 0; i < strGbk.GetLength(); ++i) {
        OnCharInput(static_cast<BYTE>(strGbk[i]), m_cColorCol, m_cColorRow, m_nScaleX, m_nScaleY,
                    m_cFontSize);
    }
}

BOOL CItemFont::InputUtf8(std::string_view utf8) {
    const std::optional<std::string> text = gbk::FromUtf8(utf8);
    if (!text || !gbk::IsGb2312(*text))
        return FALSE;
    InputText(CString(*text));
    return TRUE;
}

BOOL CItemFont::DeleteSelection() {
    BOOL removed = FALSE;
    for (int i = static_cast<int>(m_arrChars.size()) - 1; i >= 0; --i) {
        if (m_arrChars[i]->m_bSelected) {
            m_arrChars.erase(m_arrChars.begin() + i);
            m_iCaretIndex = i;
            removed = TRUE;
        }
    }
    return removed;
}

void CItemFont::DeleteChar(int bBackspace) {
    if (DeleteSelection())
        return;
    const int count = static_cast<int>(m_arrChars.size());
    if (bBackspace) {
        if (m_iCaretIndex < 1)
            return;
        --m_iCaretIndex;
    } else if (m_iCaretIndex == count) {
        return;
    }
    if (m_iCaretIndex < 0 || m_iCaretIndex >= count)
        return;
    m_ptCaret = m_arrChars[m_iCaretIndex]->m_ptPos;
    m_arrChars.erase(m_arrChars.begin() + m_iCaretIndex);
}

void CItemFont::CaretFromPoint(int x, int y) {
    if (m_arrChars.empty()) {
        m_ptCaret = m_ptTopLeft;
        m_nScaleX = 1;
        m_nScaleY = 1;
        m_cFontSize = 0;
        m_iCaretIndex = 0;
        return;
    }
    const int F = GetFontPixels();
    // The boxes wrap at 32 bits: the caret they give is where typed cells start.
    // The box of the last cell examined; the first corner when every cell is a line break.
    LONG lastR = m_ptTopLeft.x;
    LONG lastT = m_ptTopLeft.y;
    LONG lastB = wrapint::Add(m_ptTopLeft.y, F);
    const int count = static_cast<int>(m_arrChars.size());
    for (int i = 0; i < count; ++i) {
        const CItemChar& cell = *m_arrChars[i];
        if (IsLineBreak(cell))
            continue;
        const LONG l = cell.m_ptPos.x;
        const LONG t = cell.m_ptPos.y;
        const LONG r = wrapint::Add(l, BoxWidth(cell, F));
        const LONG b = wrapint::Add(t, wrapint::Mul(F, static_cast<LONG>(cell.m_nZoomY)));
        const LONG m = wrapint::Add(l, wrapint::Sub(r, l) / 2);
        if (m <= x && x <= r && t < y && y < b) {
            m_ptCaret.x = r;
            m_nCaretH = wrapint::Sub(b, t);
            m_iCaretIndex = i + 1;
            m_nScaleX = cell.m_nZoomX;
            m_nScaleY = cell.m_nZoomY;
            m_cFontSize = cell.m_cSizeIndex;
            m_clrColor = cell.m_clrColor;
            return;
        }
        if (l <= x && x < m && t <= y && y < b) {
            m_ptCaret = CPoint(l, t);
            m_nCaretH = wrapint::Sub(b, t);
            m_iCaretIndex = i;
            const CItemChar& source = *m_arrChars[i == 0 ? 0 : i - 1];
            m_nScaleX = source.m_nZoomX;
            m_nScaleY = source.m_nZoomY;
            m_cFontSize = source.m_cSizeIndex;
            m_clrColor = source.m_clrColor;
            return;
        }
        lastR = r;
        lastT = t;
        lastB = b;
    }
    m_ptCaret = CPoint(lastR, lastT);
    m_nCaretH = wrapint::Sub(lastB, lastT);
    m_iCaretIndex = count;
}

void CItemFont::SelectRange(int x0, int y0, int x1, int y1) {
    CaretFromPoint(x0, y0);
    const int a = m_iCaretIndex;
    CaretFromPoint(x1, y1);
    const int b = m_iCaretIndex;
    const int from = std::min(a, b);
    const int to = std::max(a, b);
    for (int i = 0; i < static_cast<int>(m_arrChars.size()); ++i)
        m_arrChars[i]->m_bSelected = (i >= from && i < to) ? 1 : 0;
}

CString CItemFont::GetText() {
    std::string text;
    for (const auto& cell : m_arrChars) {
        if (IsLineBreak(*cell))
            continue;
        const int n = cell->m_bDoubleByte ? 2 : 1;
        if (static_cast<int>(text.size()) + n > kMaxTextBytes)
            break;
        // The text ends at a zero code as the C string it is used as would.
        if (cell->m_code[0] == 0 || (n == 2 && cell->m_code[1] == 0))
            break;
        text.push_back(static_cast<char>(cell->m_code[0]));
        if (n == 2)
            text.push_back(static_cast<char>(cell->m_code[1]));
    }
    return CString(std::move(text));
}

BOOL CItemFont::CopyText() {
    return theApp.CopyTextToClipboard(GetText());
}

void CItemFont::PasteFromClipboard() {
    IClipboard* pClipboard = GetClipboard();
    CString text;
    if (pClipboard == nullptr || !pClipboard->GetText(&text) || text.IsEmpty()) {
        AfxMessageBox("粘贴板没有内容", MB_OK);
        return;
    }
    // The text ends at a zero byte; a first byte at the very end has no second byte and is
    // left out.
    const int n = text.GetLength();
    int nEnd = 0;
    for (int i = 0; i < n && text[i] != '\0'; ++i) {
        if (static_cast<BYTE>(text[i]) > 0x80) {
            if (i + 1 >= n || text[i + 1] == '\0')
                break;
            ++i;
        }
        nEnd = i + 1;
    }
    if (!gbk::IsGb2312(text.Left(nEnd).str())) {
        RefuseUnkeptText();
        return;
    }
    for (int i = 0; i < nEnd; ++i) {
        const BYTE b = static_cast<BYTE>(text[i]);
        if (b > 0x80) {
            const BYTE code[2] = {b, static_cast<BYTE>(text[i + 1])};
            AppendCell(code, 1);
            ++i;
        } else {
            const BYTE code[2] = {b, 0};
            AppendCell(code, 0);
        }
    }
}
