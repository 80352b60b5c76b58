// The text item's layout, drawing, tracker and mouse handling.

#include "app/ItemKinds.h"
#include "items/ItemFont.h"
#include "items/ItemPageHost.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

namespace {

bool IsLineBreak(const CItemChar& cell) {
    return !cell.m_bDoubleByte && cell.m_code[0] == 13;
}

// F x view / page as an integer, rounded up when the fraction exceeds one half; F itself
// without a page size. A quotient beyond 32 bits keeps its low 32 bits, as the 32-bit int the
// cell sizes are computed in would.
int ScaleToView(int F, long long view, long long page) {
    if (page <= 0)
        return F;
    const long long num = static_cast<long long>(F) * view;
    long long q = num / page;
    const long long rem = num % page;
    if (2 * rem > page)
        ++q;
    return static_cast<int>(q);
}

// The frame with a solid white pen of width 1 and no fill.
void DrawFrame(CDC* pDC, const CPoint& first, const CPoint& second) {
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(first.x, first.y, second.x, second.y);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

}  // namespace

void CItemFont::Draw(CDC* pDC, CZarnDoc* pDoc) {
    if (m_bCreating) {
        DrawFrame(pDC, m_ptTopLeft, m_ptBottomRight);
        return;
    }
    if (!m_bTextEdit) {
        for (auto& cell : m_arrChars)
            cell->m_bSelected = 0;
    }
    IItemPageHost* pHost = ItemPageHostOf(m_pDoc != nullptr ? m_pDoc : pDoc);
    const int F = GetFontPixels();
    int w = F;
    int h = F;
    if (pHost != nullptr) {
        pHost->HideCaret();
        CRect rcView;
        if (pHost->GetFirstViewRect(&rcView)) {
            const CSize page = pHost->GetPageSize();
            w = ScaleToView(F, rcView.Width(), page.cx);
            h = ScaleToView(F, rcView.Height(), page.cy);
        }
    }
    LayoutChars(pDC, w, h);
    if (m_bTextEdit) {
        DrawFrame(pDC, m_ptTopLeft, m_ptBottomRight);
        if (pHost != nullptr)
            pHost->ShowCaret(m_ptCaret, 1, m_nCaretH);
    }
}

void CItemFont::LayoutChars(CDC* pDC, int w, int h) {
    if (m_arrChars.empty())
        return;
    const int left = m_ptTopLeft.x;
    const int top = m_ptTopLeft.y;
    // Positions, the frame and the caret wrap at 32 bits: the positions are stored and sent to the
    // display as the 32-bit formulas give them.
    CPoint p(wrapint::Add(left, 1), top);
    m_ptBottomRight.y = top;
    CRect frame(left, top, m_ptBottomRight.x, top);
    bool caretFound = false;
    const int count = static_cast<int>(m_arrChars.size());
    for (int i = 0; i < count; ++i) {
        CItemChar& cell = *m_arrChars[i];
        cell.m_ptPos = p;
        if (i == m_iCaretIndex) {
            m_ptCaret = p;
            caretFound = true;
            const CItemChar& source = *m_arrChars[i == 0 ? 0 : i - 1];
            m_nCaretH = wrapint::Mul(static_cast<LONG>(source.m_nZoomY), h);
            m_nScaleX = source.m_nZoomX;
            m_nScaleY = source.m_nZoomY;
            m_cFontSize = source.m_cSizeIndex;
        }
        if (IsLineBreak(cell)) {
            const LONG lineH = wrapint::Mul(static_cast<LONG>(m_nScaleY), h);
            if (i != count - 1) {
                p = CPoint(wrapint::Add(left, 1), wrapint::Add(p.y, lineH));
                m_nScaleY = 1;
                continue;
            }
            // A text ending in a line break leaves room for the new line and puts the caret at
            // its start.
            frame.bottom = wrapint::Add(p.y, wrapint::Mul(2, lineH));
            m_ptBottomRight.y = frame.bottom;
            if (!caretFound) {
                m_ptCaret = CPoint(left, wrapint::Add(p.y, lineH));
                caretFound = true;
            }
            break;
        }
        CPoint next = cell.PlaceCell(pDC, &frame, w, h, &m_nScaleY);
        if (next == CPoint(-1, -1)) {
            // The font file is missing: the cell keeps its place, so that positions (which are
            // stored and sent to the display) do not depend on the fonts at hand.
            next = CPoint(wrapint::Add(cell.m_ptPos.x, cell.m_nCellW), cell.m_ptPos.y);
        }
        p = next;
        m_ptBottomRight = CPoint(frame.right, frame.bottom);
    }
    if (!caretFound) {
        m_ptCaret = p;
        m_nCaretH = wrapint::Mul(static_cast<LONG>(m_arrChars.back()->m_nZoomY), h);
    }
    if (m_bSelected)
        DrawTracker(pDC);
    if (m_bTextEdit)
        DrawFrame(pDC, m_ptTopLeft, m_ptBottomRight);
}

int CItemFont::CalcHandles() {
    CItemBase::CalcHandles();
    m_rcHandles[0] = CRect(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    return 0;
}

int CItemFont::MoveHandleTo(int x0, int y0, int x1, int y1) {
    // A drag inside the text selects; it never moves the item.
    if (m_iHandle <= 0)
        return 0;
    if (m_iHandle == 9) {
        MoveWithinScreen(x0, y0, x1, y1);
        return 0;
    }
    return CItemBase::MoveHandleTo(x0, y0, x1, y1);
}

int CItemFont::OnLButtonDown(int x, int y) {
    m_bCharReady = 1;
    for (auto& cell : m_arrChars)
        cell->m_bSelected = 0;
    const int h = HitTest(x, y);
    if (h < 0) {
        if (!m_bSelected && !m_bTextEdit)
            return 0;
        m_bSelected = 0;
        m_bTextEdit = 0;
        m_bDragging = 0;
        m_iCaretIndex = -1;
        return 1;
    }
    if (m_bTextEdit) {
        m_ptDown = CPoint(x, y);
        m_bDragging = 1;
        CaretFromPoint(x, y);
        return 0;
    }
    if (m_bSelected && h == 0) {
        m_bSelected = 0;
        m_bTextEdit = 1;
        m_bDragging = 1;
        m_ptDown = CPoint(x, y);
        CaretFromPoint(x, y);
        return 1;
    }
    if (h > 0) {
        m_bSelected = 1;
        m_bDragging = 1;
        return 0;
    }
    m_bSelected = 1;
    m_bDragging = 0;
    m_bTextEdit = 0;
    m_iCaretIndex = -1;
    return 1;
}

int CItemFont::OnLButtonUp(int, int) {
    if (m_ptTopLeft == m_ptBottomRight)
        return -1;
    m_bDragging = 0;
    if (m_bCreating) {
        m_bCreating = 0;
        return 0;
    }
    return m_arrChars.empty() ? -1 : 1;
}

int CItemFont::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (m_bCreating) {
        m_ptBottomRight = CPoint(x1, y1);
        return 1;
    }
    if (!m_bDragging) {
        CalcHandles();
        HitTest(x1, y1);
    }
    int result = 0;
    if (m_bSelected && pCanvas != nullptr) {
        int id = TrackerCursor(m_iHandle, m_iHandle == 9 ? cursor::Move : cursor::Cross);
        pCanvas->SetClassCursor(id);
    }
    if (m_bTextEdit) {
        if (m_iHandle >= 0) {
            if (pCanvas != nullptr)
                pCanvas->SetClassCursor(cursor::Text);
            if (m_bDragging) {
                SelectRange(m_ptDown.x, m_ptDown.y, x1, y1);
                result = 1;
            }
        } else if (pCanvas != nullptr) {
            pCanvas->SetClassCursor(cursor::Cross);
        }
    }
    if (m_bSelected && m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        CalcHandles();
        return 1;
    }
    return result;
}
