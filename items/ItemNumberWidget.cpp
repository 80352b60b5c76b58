/*
 * Draws a numeric field as a row of zeros on a filled box, lets the mouse move it, and turns it
 * into a display command. The corners carry the state between these jobs: Draw recomputes the
 * second corner from the digit counts and the cell, while the hit test, the record and the command
 * use whatever corner was stored last. A change to the digit counts or the font kind therefore
 * reaches the command once Draw has run.
 */
#include "items/ItemNumberWidget.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "items/FontFiles.h"
#include "items/ItemLoadContext.h"
#include "items/TextCommand.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

IMPLEMENT_SERIAL(CItemNumberWidget, CItemBase, 1)

namespace {

struct CellSize {
    int w;
    int h;
};
constexpr CellSize kCells[4] = {{8, 16}, {16, 16}, {16, 32}, {32, 32}};

// floor(a / b) for b > 0.
long long FloorDiv(long long a, long long b) {
    // Plain division truncates toward zero, which rounds a negative offset the wrong way: for a =
    // -5 and b = 8 it gives 0, while -((5 + 7) / 8) gives -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

CItemNumberWidget::CItemNumberWidget() {
    m_nItemType = kind::Number;
    m_bSelected = 0;
}

// ---- Copies and record ----

std::unique_ptr<CItemBase> CItemNumberWidget::Clone() {
    auto copy = std::make_unique<CItemNumberWidget>();
    copy->m_ptTopLeft = m_ptTopLeft;
    copy->m_ptBottomRight = m_ptBottomRight;
    copy->m_iReserved = m_iReserved;
    copy->m_iIntDigits = m_iIntDigits;
    copy->m_iDecimals = m_iDecimals;
    copy->m_bLeadZero = m_bLeadZero;
    copy->m_bSigned = m_bSigned;
    copy->m_bAlignRight = m_bAlignRight;
    copy->m_iIdValue = m_iIdValue;
    copy->m_clrFg = m_clrFg;
    copy->m_clrBg = m_clrBg;
    copy->m_iFontKind = m_iFontKind;
    copy->m_cFgRow = m_cFgRow;
    copy->m_cFgCol = m_cFgCol;
    copy->m_cBgRow = m_cBgRow;
    copy->m_cBgCol = m_cBgCol;
    copy->m_clrColor = m_clrColor;
    copy->m_cColorRow = m_cColorRow;
    copy->m_cColorCol = m_cColorCol;
    copy->m_iStyle = m_iStyle;
    copy->m_iPenWidth = m_iPenWidth;
    copy->m_bSelected = m_bSelected;
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_nItemType = kind::Number;
    copy->CalcHandles();
    return copy;
}

void CItemNumberWidget::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order must match the read below field for field, since nothing in the record marks
        // where a field begins.
        ar << m_iReserved << m_ptTopLeft << m_ptBottomRight << m_iIntDigits << m_iDecimals
           << m_bLeadZero << m_bSigned << m_bAlignRight << m_iIdValue << m_clrFg << m_clrBg
           << m_iFontKind << m_cFgRow << m_cFgCol << m_cBgRow << m_cBgCol;
        return;
    }
    ar >> m_iReserved >> m_ptTopLeft >> m_ptBottomRight >> m_iIntDigits >> m_iDecimals >>
        m_bLeadZero >> m_bSigned >> m_bAlignRight >> m_iIdValue >> m_clrFg >> m_clrBg >>
        m_iFontKind >> m_cFgRow >> m_cFgCol >> m_cBgRow >> m_cBgCol;
    // A loaded item is already placed; left at 1, this flag would make OnMouseMove return before
    // it drags or tests for a hit.
    m_bCreating = 0;
}

// ---- Tracker and mouse ----

int CItemNumberWidget::CalcHandles() {
    return CItemBase::CalcHandles();
}

int CItemNumberWidget::HitTest(int x, int y) {
    // Draw may have moved the second corner since the last call, so the rectangles are refreshed
    // before the test.
    CalcHandles();
    const int h = m_rcHandles[0].PtInRect(CPoint(x, y)) ? 0 : -1;
    SetHandle(h);
    return h;
}

void CItemNumberWidget::DrawTracker(CDC* pDC) {
    CalcHandles();
    CBrush handleBrush(RGB(0, 0, 255));
    // The null pen leaves the squares without a border. Both old objects go back before
    // handleBrush is destroyed, because a brush must not be deleted while a device context still
    // holds it.
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* oldBrush = pDC->SelectObject(&handleBrush);
    for (int i = 1; i <= 9; ++i)
        pDC->Rectangle(m_rcHandles[i]);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

int CItemNumberWidget::MoveHandleTo(int x0, int y0, int x1, int y1) {
    if (m_iHandle == 0 || m_iHandle == 9) {
        const int dx = x1 - x0;
        const int dy = y1 - y0;
        m_ptTopLeft.Offset(dx, dy);
        m_ptBottomRight.Offset(dx, dy);
    }
    return 0;
}

int CItemNumberWidget::OnLButtonDown(int x, int y) {
    return CItemBase::OnLButtonDown(x, y);
}

int CItemNumberWidget::OnLButtonUp(int, int) {
    m_bDragging = 0;
    m_bCreating = 0;
    return 0;
}

int CItemNumberWidget::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (m_bCreating)
        return 1;
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(x1, y1);
    if (m_bSelected && pCanvas != nullptr)
        pCanvas->SetClassCursor(h == -1 ? cursor::Cross : cursor::Move);
    return 0;
}

// ---- Drawing ----

int CItemNumberWidget::DrawAscNumber(CDC* pDC, int x, int y, int w, int h, char c) {
    BYTE record[16];
    const fontfiles::Layout& layout = fontfiles::AscLayout(0);
    if (!fontfiles::ReadRecord(layout, static_cast<BYTE>(c), record, fontfiles::kAscMissingText))
        return 0;
    // A glyph takes half the cell width: 8 columns in a 16-pixel cell, which with the 4-pixel
    // inset from Draw leaves 4 free on either side.
    const int W = w / 2;
    if (W <= 0 || h <= 0)
        return 1;
    // Nearest-neighbour scaling of the 8 x 16 glyph to W x h by running sums.
    int srcRow = 0;
    int rowSum = 0;
    for (int row = 0; row < h; ++row) {
        int srcCol = 0;
        int colSum = 0;
        for (int col = 0; col < W; ++col) {
            if (fontfiles::RecordDot(layout, record, srcCol, srcRow))
                pDC->SetPixel(x + col, y + row, m_clrFg);
            // A target column adds 8 and a source column costs W, so the dot read is at floor(8 *
            // col / W), which stays below 8. With W = 16 every source column is drawn twice; with
            // W = 4 every second one is skipped. Rows follow the same scheme with 16 and h.
            colSum += 8;
            while (colSum >= W) {
                colSum -= W;
                ++srcCol;
            }
        }
        rowSum += 16;
        while (rowSum >= h) {
            rowSum -= h;
            ++srcRow;
        }
    }
    return 1;
}

void CItemNumberWidget::Draw(CDC* pDC, CZarnDoc*) {
    CPen pen(PS_SOLID, 1, m_clrBg);
    CBrush brush(m_clrBg);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);

    // The decimal point takes a cell of its own: 3 integer digits and 2 decimals give n = 6 and
    // the text 000.00. This 64-bit sum cannot overflow, unlike the wrapped nCells used for the
    // corner.
    const long long n = static_cast<long long>(m_iIntDigits) + m_iDecimals + (m_iDecimals ? 1 : 0);
    // Another kind would index outside kCells. Such an item keeps its stored second corner and is
    // drawn as the filled box without digits.
    const bool validKind = m_iFontKind >= 0 && m_iFontKind <= 3;
    if (validKind) {
        // The second corner goes into the record and the command: 32-bit sums and product,
        // wrapped, whatever the stored corner and digit counts hold.
        using namespace wrapint;
        const CellSize cell = kCells[m_iFontKind];
        const LONG nCells = Add(Add(m_iIntDigits, m_iDecimals), m_iDecimals ? 1 : 0);
        m_ptBottomRight.x = Add(m_ptTopLeft.x, Mul(nCells, cell.w));
        m_ptBottomRight.y = Add(m_ptTopLeft.y, cell.h);
    }
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);

    CRect rcSurface;
    if (validKind && pDC->GetClipBox(&rcSurface) != NULLREGION) {
        const CellSize cell = kCells[m_iFontKind];
        const long long left = m_ptTopLeft.x;
        // Only the cells that can reach the surface are drawn: digit counts come from files.
        const long long firstVisible =
            std::max(0LL, FloorDiv(rcSurface.left - left - 4 - cell.w, cell.w));
        // This bound is exclusive. With left = 0, cells 16 wide and a surface from 100 to 200,
        // firstVisible is 80 / 16 = 5 and pastVisible is 196 / 16 + 1 = 13, so cells 5 to 12 are
        // tried.
        const long long pastVisible = FloorDiv(rcSurface.right - left - 4, cell.w) + 1;
        auto drawAt = [&](long long i, char c) {
            if (i < firstVisible || i >= pastVisible)
                return;
            DrawAscNumber(pDC, static_cast<int>(left + i * cell.w + 4), m_ptTopLeft.y, cell.w,
                          cell.h, c);
        };
        // The loop bound is clamped as well, not just tested in drawAt, so that a digit count of a
        // billion does not cost a billion iterations.
        const long long intEnd = std::min<long long>(m_iIntDigits, pastVisible);
        for (long long i = firstVisible; i < intEnd; ++i)
            drawAt(i, '0');
        if (m_iDecimals != 0) {
            drawAt(m_iIntDigits, '.');
            const long long decEnd = std::min(n, pastVisible);
            for (long long i = std::max<long long>(m_iIntDigits + 1LL, firstVisible); i < decEnd;
                 ++i)
                drawAt(i, '0');
        }
    }

    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// ---- Tree line and display command ----

void CItemNumberWidget::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"直线：起点(%d,%d),终点(%d,%d)", m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

std::vector<BYTE> CItemNumberWidget::CommandBytes() const {
    std::vector<BYTE> out;
    // Equal corners yield no bytes and thus a command length of 0; otherwise the command is 3
    // bytes plus four words, 11 in all.
    if (m_ptTopLeft == m_ptBottomRight)
        return out;
    out = {0x1B, 'F', textcmd::ColourCode(m_cColorRow, m_cColorCol)};
    textcmd::AppendWord(out, m_ptTopLeft.x);
    textcmd::AppendWord(out, m_ptTopLeft.y);
    textcmd::AppendWord(out, m_ptBottomRight.x);
    textcmd::AppendWord(out, m_ptBottomRight.y);
    return out;
}

std::pair<int, int> CItemNumberWidget::BuildCommandVector(int, CByteArray* pOut, int nPos) {
    return textcmd::PutGrowAt(CommandBytes(), pOut, nPos);
}

int CItemNumberWidget::BuildCommand(int, CByteArray* pOut) {
    return textcmd::PutGrow(CommandBytes(), pOut);
}

int CItemNumberWidget::GetCommandLength() {
    // Measured by building the command, so the length agrees with the bytes BuildCommand passes
    // on.
    return static_cast<int>(CommandBytes().size());
}
