/*
 * Holds the dial gauge's data, saves and loads it, draws it and writes its flash command. The face
 * picture lives in the application's picture pool and is reached through m_iBmpIndex, so most
 * methods look the pool object up first and do little or nothing without it. Undo works on Clone,
 * and pasting on MakePasteCopy; both go through CopyTo. Loading takes either the current record,
 * read field by field, or an old one, whose settings arrive inside the picture object and are
 * moved over by TakeLegacyFields. Drawing runs from needle to face to polygon pointer, and the
 * order decides what covers what.
 */
#include "widgets/ItemDial.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/ItemPageHost.h"
#include "pictures/DialObj.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusBitmap.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "platform/gdi/Pen.h"
#include "widgets/DialGeometry.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemDial, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// Stamped on dials made from a picture file. A loaded dial keeps the version its own record
// carries.
constexpr WORD kDialRecordVersion = 2;

// The number of polygon vertices the dial holds of a count.
int HeldVertices(int nCount) {
    // Keeps loops over ceilArr inside its 20 columns whatever ceilCount says: 25 becomes 20, and
    // -1 becomes 0.
    return std::clamp(nCount, 0, CItemDial::kMaxVertices);
}

}  // namespace

CItemDial::CItemDial() {
    m_nItemType = kind::Dial;
    m_bSelected = 0;
    m_bDragging = 0;
    m_bCeilEdited = 1;
    SetDefaultPointer();
}

// Makes the picture object first, because the item's size, and from it the centre, come from the
// picture. A 200 x 100 picture placed at (100, 50) gives a bottom-right of (300, 150) and a centre
// of (200, 147).
CItemDial::CItemDial(int x, int y, const CString& strPicturePath) : CItemDial() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    m_wRecordVersion = kDialRecordVersion;
    // The object takes the active page's index for the dial and the next free flash place.
    auto* pObj = new CDialObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The pool's size before Add is the slot the object is about to get, so this must be read
    // before the Add below.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = theApp.m_sharedKeys.NewKey(kind::Dial, m_iBmpIndex);
    pool.Add(pObj);
    m_strName = NextItemName("ID_DIAL_");
    m_ptBottomRight = CPoint(x + pObj->GetBmpWidth(), y + pObj->GetBmpHeight());
    m_centerX = static_cast<WORD>((m_ptTopLeft.x + m_ptBottomRight.x) / 2);
    m_centerY = static_cast<WORD>(m_ptBottomRight.y - 3);
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The panel puts the pointer type's own polygon in place when it first shows the dial.
    m_bCeilEdited = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemDial::~CItemDial() {
    pi::ReleasePicture(*this);
    // The menu target is a plain global pointer; clearing it keeps later menu commands from
    // reaching a destroyed dial.
    if (pCurItemDial == this)
        pCurItemDial = nullptr;
}

// An arrow in pointer coordinates: a shaft 6 wide from y -1 to 91, narrowing to a tip at (0, 106),
// with the rotation centre at the origin. The X and Y rows lie one after the other in memory, so a
// single fill clears all 40 values before the five vertices go in.
void CItemDial::SetDefaultPointer() {
    static constexpr short kX[] = {-3, -3, 0, 3, 3};
    static constexpr short kY[] = {-1, 91, 106, 91, -1};
    ceilCount = 5;
    std::fill(&ceilArr[0][0], &ceilArr[0][0] + 2 * kMaxVertices, short{0});
    std::copy(std::begin(kX), std::end(kX), ceilArr[0]);
    std::copy(std::begin(kY), std::end(kY), ceilArr[1]);
}

// ---- Copies ----

void CItemDial::CopyTo(CItemDial& copy) const {
    // The fields are listed by hand, so a setting added to the class has to be added here too, or
    // undo and paste lose it.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_strName = m_strName;
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_rcDraw = m_rcDraw;
    // Kept so that an undo step stores and sends the page as it was.
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_iCmdIndex = m_iCmdIndex;
    copy.m_SeqTag = m_SeqTag;
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_useStat = m_useStat;
    copy.m_bTimeNed = m_bTimeNed;
    copy.m_iNeedleType = m_iNeedleType;
    copy.m_color = m_color;
    copy.m_cNeedleRow = m_cNeedleRow;
    copy.m_cNeedleCol = m_cNeedleCol;
    copy.m_angStart = m_angStart;
    copy.m_angEnd = m_angEnd;
    copy.m_centerY = m_centerY;
    copy.m_centerX = m_centerX;
    copy.ceilCount = ceilCount;
    std::copy(&ceilArr[0][0], &ceilArr[0][0] + 2 * kMaxVertices, &copy.ceilArr[0][0]);
    copy.autoWord = autoWord;
    copy.autoSx = autoSx;
    copy.autoSy = autoSy;
    copy.m_FontClr = m_FontClr;
    copy.m_cFontRow = m_cFontRow;
    copy.m_cFontCol = m_cFontCol;
    copy.fontIndex = fontIndex;
    copy.cirRx = cirRx;
    copy.cirRy = cirRy;
    copy.cirStartA = cirStartA;
    copy.cirEndA = cirEndA;
    copy.cirWidth = cirWidth;
    copy.endLineW = endLineW;
    copy.endLineH = endLineH;
    copy.m_CirClr = m_CirClr;
    copy.m_cCirRow = m_cCirRow;
    copy.m_cCirCol = m_cCirCol;
    copy.m_iMaxAngData = m_iMaxAngData;
    copy.isShowNed = isShowNed;
    copy.iDialBg_Choose = iDialBg_Choose;
    copy.m_strNeedleBmp = m_strNeedleBmp;
    copy.m_strNeedle2Bmp = m_strNeedle2Bmp;
    copy.m_strNeedle3Bmp = m_strNeedle3Bmp;
    copy.m_strDialBgBmp = m_strDialBgBmp;
    copy.m_iAddr = m_iAddr;
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
    copy.m_iCeilX = m_iCeilX;
    copy.m_iCeilY = m_iCeilY;
}

// Keeps the name, sequence tag and command index, since the copy stands for the same dial at
// another moment. A pasted dial is a separate item and takes a new name in MakePasteCopy.
std::unique_ptr<CItemBase> CItemDial::Clone() {
    auto copy = std::make_unique<CItemDial>();
    CopyTo(*copy);
    copy->m_nItemType = kind::Dial;
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

std::unique_ptr<CItemDial> CItemDial::MakePasteCopy() {
    auto copy = std::make_unique<CItemDial>();
    CopyTo(*copy);
    // The new name and the shared picture must come after CopyTo, which has just written the
    // source's name and picture reference into the copy.
    copy->m_strName = NextItemName("ID_DIAL_");
    pi::ShareSourcePicture(*copy, *this);
    return copy;
}

void CItemDial::MovePivot(int dx, int dy) {
    // A paste far from the copied dial moves by any amount: the low 16 bits of the wrapped sums.
    m_centerX = static_cast<WORD>(wrapint::Add(m_centerX, dx));
    // A centre at 10 moved by -20 is held as 65526, and moving it back by 20 gives 10 again, so a
    // detour off the screen loses nothing.
    m_centerY = static_cast<WORD>(wrapint::Add(m_centerY, dy));
}

// ---- Record ----

void CItemDial::Serialize(CArchive& ar) {
    // The storing and loading halves must list the same fields in the same order and widths. The
    // archive holds no field names, so one difference shifts everything read after it.
    if (ar.IsStoring()) {
        // The clamped count is written and also drives the loop, so the number of pairs always
        // matches it and passes the range check on loading.
        const short nCount = static_cast<short>(HeldVertices(ceilCount));
        const int nStored = pi::StoredPictureIndex(*this);
        ar << m_ptTopLeft << m_ptBottomRight << nStored << nCount;
        for (int i = 0; i < nCount; ++i)
            ar << ceilArr[0][i] << ceilArr[1][i];
        // Two settings share one int: m_bTimeNed 1 with iDialBg_Choose 2 gives 0x102. The choice
        // is not masked, so it must stay within 0 to 255 or it would spill into the other
        // setting's bits.
        const int packedBg = static_cast<int>((static_cast<DWORD>(m_bTimeNed) << 8) |
                                              static_cast<DWORD>(iDialBg_Choose));
        // The separators are written even for empty references, so a new dial stores "NONE;;;" and
        // the loader can tell this form from a lone needle reference.
        const CString refs =
            m_strNeedleBmp + ";" + m_strNeedle2Bmp + ";" + m_strNeedle3Bmp + ";" + m_strDialBgBmp;
        // Address 1 with a byte count of 5 becomes 0x01000005. Shifting as DWORD avoids signed
        // overflow for large addresses.
        const int packedAddr = static_cast<int>((static_cast<DWORD>(m_iAddr) << 24) |
                                                (static_cast<DWORD>(m_iAddrBytes) & 0xFFF));
        ar << m_iNeedleType << m_useStat << m_strName << static_cast<DWORD>(m_color) << m_cNeedleRow
           << m_cNeedleCol << m_angStart << m_angEnd << m_centerY << m_centerX << isShowNed
           << packedBg << m_cPageIndex << refs << autoSx << autoSy << cirStartA << cirEndA
           << cirWidth << endLineW << endLineH << static_cast<DWORD>(m_CirClr) << m_cCirRow
           << m_cCirCol << cirRx << cirRy << static_cast<DWORD>(m_FontClr) << m_cFontRow
           << m_cFontCol << fontIndex << static_cast<short>(iRefBmpIndex) << m_iMaxAngData
           << packedAddr << m_iSeqByte << m_iCeilX << m_iCeilY << m_wRecordVersion;
        // The picture object follows the complete dial record, because the loader needs the
        // picture key from that record to know whether an object comes next.
        pi::StoreOwnedObject(ar, *this);
        return;
    }

    // The corners are read into locals so that they can be scaled before FinishLoad receives them.
    CPoint first;
    CPoint second;
    ar >> first >> second >> m_iBmpIndex;
    ScaleLoadedCorners(&first, &second);
    // The face text is not stored.
    autoWord.Empty();
    // An old record has nothing more of the dial's own at this point; its settings follow inside
    // the picture object.
    const bool bNewFormat = CurrentLoadContext().bNewFormat != 0;
    if (bNewFormat) {
        short nCount = 0;
        ar >> nCount;
        // The polygon holds 20 vertices; a longer one is no record of ours.
        if (nCount < 0 || nCount > kMaxVertices)
            throw CArchiveException(CArchiveException::genericException, "too many dial vertices");
        ceilCount = nCount;
        for (int i = 0; i < nCount; ++i)
            ar >> ceilArr[0][i] >> ceilArr[1][i];
        // Colours, packed values and the picture key are read in their stored widths first and
        // converted to the members' types afterwards.
        DWORD color = 0;
        DWORD cirColor = 0;
        DWORD fontColor = 0;
        int packedBg = 0;
        int packedAddr = 0;
        short refIndex = 0;
        CString refs;
        ar >> m_iNeedleType >> m_useStat >> m_strName >> color >> m_cNeedleRow >> m_cNeedleCol >>
            m_angStart >> m_angEnd >> m_centerY >> m_centerX >> isShowNed >> packedBg >>
            m_cPageIndex >> refs >> autoSx >> autoSy >> cirStartA >> cirEndA >> cirWidth >>
            endLineW >> endLineH >> cirColor >> m_cCirRow >> m_cCirCol >> cirRx >> cirRy >>
            fontColor >> m_cFontRow >> m_cFontCol >> fontIndex >> refIndex >> m_iMaxAngData >>
            packedAddr >> m_iSeqByte >> m_iCeilX >> m_iCeilY >> m_wRecordVersion;
        m_color = color;
        m_CirClr = cirColor;
        m_FontClr = fontColor;
        iDialBg_Choose = packedBg & 0xFF;
        m_bTimeNed = static_cast<BYTE>((packedBg >> 8) & 0xFF);
        // The key is stored as a signed short; the cast brings back the same 16 bits, so -1
        // becomes 0xFFFF.
        iRefBmpIndex = static_cast<WORD>(refIndex);
        m_iAddrBytes = packedAddr & 0xFFF;
        // The mask leaves 7 bits, so 0x01000005 gives address 1, and the top bit of the packed
        // value is dropped.
        m_iAddr = static_cast<int>((static_cast<DWORD>(packedAddr) >> 24) & 0x7F);
        // Without a separator the whole string is the needle reference, and the other three
        // references are left as they were.
        if (refs.Find(';') < 0) {
            m_strNeedleBmp = refs;
        } else {
            CString* const outs[] = {&m_strNeedleBmp, &m_strNeedle2Bmp, &m_strNeedle3Bmp,
                                     &m_strDialBgBmp};
            for (CString* pOut : outs) {
                // Tested before the field is taken out, since taking it changes refs. Once the
                // last field is out, refs is emptied so that the same text is not handed to the
                // remaining references as well.
                const bool bLast = refs.Find(';') < 0;
                CZarnApp::PopSemicolonField(pOut, refs);
                if (bLast)
                    refs.Empty();
            }
        }
    }

    // Before the object: its page count is measured at the dial's size on its page.
    pi::FinishLoad(*this, first, second);
    // An object follows in every old record, but in a current one only when the dial owns its
    // picture. Reading one for a sharing dial would swallow the bytes of whatever comes next in
    // the archive.
    if (!bNewFormat || pi::OwnsPicture(*this)) {
        // Old picture records carry the dial's settings; their reader is told which dial loads.
        pCurItemDial = this;
        pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CDialObj), [this](CBaseObj& obj) {
            TakeLegacyFields(static_cast<CDialObj&>(obj));
        });
    }
    // Old records carry neither value, so both are set to 0 here; m_iSeqByte would otherwise keep
    // its default of 2.
    if (!bNewFormat) {
        m_iAddrBytes = 0;
        m_iSeqByte = 0;
    }
    // A polygon that came from a record counts as edited, so the panel does not put the pointer
    // type's own polygon in its place.
    m_bCeilEdited = 1;
}

// Reads the old settings by position, with numbers and strings sharing one running index, so each
// statement must keep its place. A picture object without old settings leaves the dial untouched.
void CItemDial::TakeLegacyFields(CDialObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    int i = 0;
    m_iNeedleType = static_cast<int>(f.Int(i++));
    m_useStat = static_cast<BYTE>(f.Int(i++));
    m_strName = f.Str(i++);
    m_color = static_cast<COLORREF>(f.Int(i++));
    m_cNeedleRow = static_cast<BYTE>(f.Int(i++));
    m_cNeedleCol = static_cast<BYTE>(f.Int(i++));
    m_angStart = static_cast<WORD>(f.Int(i++));
    m_angEnd = static_cast<WORD>(f.Int(i++));
    m_centerY = static_cast<WORD>(f.Int(i++));
    m_centerX = static_cast<WORD>(f.Int(i++));
    m_cPageIndex = static_cast<BYTE>(f.Int(i++));
    isShowNed = static_cast<BYTE>(f.Int(i++));
    iDialBg_Choose = static_cast<int>(f.Int(i++));
    // The object refused more vertices than the dial holds.
    const int nCount = HeldVertices(static_cast<int>(f.Int(i++)));
    ceilCount = static_cast<short>(nCount);
    // The vertices shift everything behind them: the count is field 13, so five vertices take
    // fields 14 to 23 and the needle reference is field 24.
    for (int k = 0; k < nCount; ++k) {
        ceilArr[0][k] = static_cast<short>(f.Int(i++));
        ceilArr[1][k] = static_cast<short>(f.Int(i++));
    }
    m_strNeedleBmp = f.Str(i++);
    WORD* const words[] = {&autoSx, &autoSy, &cirStartA, &cirEndA, &cirWidth, &endLineW, &endLineH};
    for (WORD* p : words)
        *p = static_cast<WORD>(f.Int(i++));
    m_CirClr = static_cast<COLORREF>(f.Int(i++));
    m_cCirRow = static_cast<BYTE>(f.Int(i++));
    m_cCirCol = static_cast<BYTE>(f.Int(i++));
    cirRx = static_cast<WORD>(f.Int(i++));
    cirRy = static_cast<WORD>(f.Int(i++));
    m_FontClr = static_cast<COLORREF>(f.Int(i++));
    m_cFontRow = static_cast<BYTE>(f.Int(i++));
    m_cFontCol = static_cast<BYTE>(f.Int(i++));
    fontIndex = static_cast<WORD>(f.Int(i++));
    m_wRecordVersion = static_cast<WORD>(f.Int(i++));
    // The settings now belong to the dial, and dropping the object's copy means that a second call
    // changes nothing.
    obj.m_pLegacyItem.reset();
}

// ---- Face picture ----

bool CItemDial::HasAlphaPicture() const {
    // Kind 0 answers before the pool is consulted, so it holds even when the picture object is
    // gone.
    if (iDialBg_Choose == 0)
        return true;
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    return pObj != nullptr && pObj->m_pItem != nullptr && pObj->m_bPng != 0;
}

// ---- Mouse ----

bool CItemDial::IsResizable() const {
    // PNG faces are left out because DrawFace paints them at the picture's own size, whatever the
    // item's rectangle.
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    return pObj != nullptr && pObj->m_bPng == 0 && (iDialBg_Choose == 1 || iDialBg_Choose == 2);
}

int CItemDial::HitTest(int x, int y) {
    return pi::HitTestHandles(*this, x, y);
}

int CItemDial::MoveHandleTo(int x0, int y0, int x1, int y1) {
    // Handles 1 to 8 resize and 9 moves the whole dial; with no handle held, or no picture object,
    // nothing changes. On a face that cannot be resized, every handle moves it.
    if (m_iHandle <= 0 || m_iHandle > 9 || pi::PoolObject(m_iBmpIndex) == nullptr)
        return 0;
    if (!IsResizable() || m_iHandle == 9)
        MoveWithinScreen(x0, y0, x1, y1);
    else
        CItemBase::MoveHandleTo(x0, y0, x1, y1);
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    return 0;
}

int CItemDial::OnLButtonDown(int x, int y) {
    m_bDragging = 1;
    return pi::SelectByClick(*this, HitTest(x, y));
}

int CItemDial::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemDial::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // During a drag the cursor is left alone; the hit test and the choice of cursor below serve a
    // pointer that is only hovering.
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(x1, y1);
    if (pi::PoolObject(m_iBmpIndex) == nullptr)
        return 0;
    if (m_bSelected && pCanvas != nullptr) {
        const int id =
            IsResizable() ? TrackerCursor(h, h == 9 ? cursor::Move : cursor::Cross) : cursor::Move;
        pCanvas->SetClassCursor(id);
    }
    return 1;
}

void CItemDial::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing ----

void CItemDial::Draw(CDC* pDC, CZarnDoc* pDoc) {
    if (pDC == nullptr)
        return;
    // The needle comes before the preview and picture checks, so it is drawn in preview and for a
    // dial without a picture. Otherwise the face is painted over it.
    DrawNeedle(pDC, pDoc);
    if (theApp.m_bPreview)
        return;
    CBaseObj* pObj = pi::DrawnObject(*this);
    if (pObj == nullptr)
        return;
    // The owner pointer alone can be lost: the owner takes its picture back; a copy that shares
    // it has nothing to draw then (but the picture of a source whose page was closed).
    if (pObj->m_pItem != nullptr && pObj->GetOwnerItem() == nullptr) {
        if (!pi::OwnsPicture(*this))
            return;
        pObj->LinkOwnerItem(this);
    }
    // A bitmap face without a handle ends the drawing, pointer included. A PNG face goes on, since
    // DrawFace checks its image itself and the pointer can still be shown.
    if (!pObj->m_bPng && pObj->m_hBitmap == nullptr)
        return;
    DrawFace(pDC, *pObj);
    // Drawn last so that it lies on top of the face; two vertices or fewer enclose no area.
    if (ceilCount > 2)
        DrawPointer(pDC);
}

void CItemDial::DrawFace(CDC* pDC, CBaseObj& obj) {
    if (obj.m_bPng) {
        if (obj.m_pPngBitmap != nullptr) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(obj.m_pPngBitmap, m_rcDraw.left, m_rcDraw.top, obj.GetBmpWidth(),
                               obj.GetBmpHeight());
        }
        return;
    }
    if (iDialBg_Choose < 0 || iDialBg_Choose > 2) {
        // The complement of the pointer's colour keeps the pointer visible on the solid face:
        // 0x0000FF gives 0xFFFF00.
        m_clrBgSolid = 0xFFFFFF - m_color;
        CPen pen(PS_SOLID, 1, m_clrBgSolid);
        CBrush brush(m_clrBgSolid);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
        // The earlier pen and brush go back before the local ones are destroyed, as GDI objects
        // must not be deleted while selected.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(obj.m_hBitmap);
    // Kind 0 is copied and hides the needle beneath it. Kinds 1 and 2 are combined by AND, so
    // white parts of the face let the needle and background show through and black parts cover
    // them.
    pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), &memDC, 0, 0,
                    obj.GetBmpWidth(), obj.GetBmpHeight(), iDialBg_Choose == 0 ? SRCCOPY : SRCAND);
    // GDI allows a bitmap in only one memory DC at a time, so the pool's bitmap is taken out again
    // for the next drawing.
    memDC.SelectObject(pOld);
}

void CItemDial::DrawPointer(CDC* pDC) {
    CPoint fill;
    // The pointer stands halfway through its range: 60 and 300 give 180. The WORD angles are added
    // as int, so the sum cannot wrap.
    const std::vector<CPoint> points =
        CDialGeometry::PointerPolygon((m_angStart + m_angEnd) / 2, m_centerX, m_centerY, ceilArr[0],
                                      ceilArr[1], HeldVertices(ceilCount), &fill);
    if (points.size() < 3)
        return;
    CPen pen(PS_SOLID, 1, m_color);
    CBrush brush(m_color);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        pDC->LineTo(points[i]);
    pDC->LineTo(points[0]);
    // The fill spreads from the inner point until it meets m_color, so the outline must already be
    // closed and drawn in exactly that colour, or the fill would run out over the face.
    pDC->ExtFloodFill(fill.x, fill.y, m_color, FLOODFILLBORDER);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CItemDial::DrawNeedle(CDC* pDC, CZarnDoc* pDoc) {
    IItemPageHost* pHost = ItemPageHostOf(pDoc);
    if (pDC == nullptr || pHost == nullptr)
        return;
    CItemBase* pNeedle = nullptr;
    for (CItemBase* pItem : pHost->GetCurrentItems()) {
        if (pItem == nullptr)
            continue;
        // The references carry a kind prefix, so a bitmap named "X" is found as "B_X" and an
        // animation as "C_X". The default "NONE" has neither prefix and matches nothing. The first
        // match on the page wins.
        if (pItem->m_nItemType == kind::Bitmap &&
            CString("B_") + pItem->m_strName == m_strNeedleBmp) {
            pNeedle = pItem;
            break;
        }
        if (pItem->m_nItemType == kind::Animation && pItem->m_SeqTag >= 0x2000 &&
            CString("C_") + pItem->m_strName == m_strNeedleBmp) {
            pNeedle = pItem;
            break;
        }
    }
    // The needle is drawn from a PNG image only; a matching item whose object holds none shows no
    // needle.
    const CBaseObj* pObj = pNeedle ? pi::PoolObject(pNeedle->m_iBmpIndex) : nullptr;
    if (pObj == nullptr || pObj->m_pPngBitmap == nullptr)
        return;
    Gdiplus::Bitmap* pImage = pObj->m_pPngBitmap;
    const int w = static_cast<int>(pImage->GetWidth());
    const int h = static_cast<int>(pImage->GetHeight());
    // How far the rotation centre lies below the needle picture's bottom edge, negative when above
    // it: a centre at 147 and a bottom at 140 give 7.
    const int nDrop = static_cast<short>(wrapint::Sub(m_centerY, pNeedle->m_ptBottomRight.y));
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    auto drawAt = [&](WORD wAngle) {
        // The dial's angle becomes a signed turn: 180 gives 0, 90 gives 90 and 270 gives -90.
        const int nTurn = static_cast<short>(180 - wAngle);
        const std::array<CPoint, 3> c = CDialGeometry::NeedleCorners(
            nTurn, w, h, pNeedle->m_ptTopLeft.x, pNeedle->m_ptTopLeft.y, nDrop);
        // GDI+ takes the images of the upper-left, upper-right and lower-left corners and works
        // out the fourth, which is how the picture gets turned.
        const Gdiplus::Point points[3] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}};
        graphics.DrawImage(pImage, points, 3);
    };
    // Normal use shows the needle at the start angle alone; the test state adds a second one at
    // the end angle, so both limits can be seen.
    drawAt(m_angStart);
    if (m_useStat != 0)
        drawAt(m_angEnd);
}

// ---- Tree line, caption ----

void CItemDial::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    // The line quotes the picture's block and page, so a dial without a pool object gets no line.
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"表盘位图：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemDial::GetCaption() {
    if (pi::PoolObject(m_iBmpIndex) == nullptr)
        return CString();
    return CString(u8"仪表_") + m_strName;
}

// ---- Display commands ----

void CItemDial::WriteFlashPictureCmd(CCommandWriter& w) {
    // The branches here must match GetFlashPictureCmdLength, which announces 10 bytes, 4 bytes or
    // none for the same cases. On the small page the command goes out whatever HasAlphaPicture
    // says.
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pObj->m_bPng)
        return;
    if (pi::IsEightColourSmallPage(m_pDoc)) {
        pi::WriteSmallPageFlashCmd(*this, *pObj, w);
    } else if (HasAlphaPicture()) {
        w.Esc(0x7D);
        w.Word(m_iCmdIndex);
    }
}

int CItemDial::GetFlashPictureCmdLength() {
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pObj->m_bPng)
        return 0;
    if (pi::IsEightColourSmallPage(m_pDoc))
        return 10;
    // ESC, the code byte and the two bytes of m_iCmdIndex make 4.
    return HasAlphaPicture() ? 4 : 0;
}

// ---- Popup menu ----

int CItemDial::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出", false, true}});
    return 0;
}

void CItemDial::SetMenuTarget() {
    // A copy that shows another dial's face offers nothing of its own.
    if (!pi::OwnsPicture(*this))
        return;
    theApp.m_iMenuItemKind = kind::Dial;
    pCurItemDial = this;
}
