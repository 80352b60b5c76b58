/*
 * Keeps a chart's background picture and bar geometry together through creation, cloning, loading,
 * editing and drawing. The picture lives in the application's pool and is found through
 * m_iBmpIndex; its owner link tells which item may release it, and a clone takes that link over.
 * Loading reads the item's own fields first, then the picture object, whose old records may still
 * hand over bar settings. Drawing paints the background at m_rcDraw and then the bars at their own
 * stored page positions, so m_rcDraw has to follow every change of the corners.
 */
#include "widgets/ItemBar.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "pictures/BarObj.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "platform/gdi/Pen.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemBar, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// The number of bars the item holds of a count.
int HeldBars(int nCount) {
    // Bounds a count to the arrays' size, so loops over the bars stay inside them: 20 gives 12,
    // and -1 gives 0.
    return std::clamp(nCount, 0, CItemBar::BAR_MAX);
}

// A filled rectangle with a one-pixel outline, both of one colour.
void FillBox(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr) {
    CPen pen(PS_SOLID, 1, clr);
    CBrush brush(clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(x1, y1, x2, y2);
    // The old pen and brush go back before the local ones are destroyed at the end of the
    // function.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

}  // namespace

CItemBar::CItemBar() {
    m_nItemType = kind::BarChart;
    m_bSelected = 0;
    m_bDragging = 0;
}

// Order matters here: the corner must be set before the object is built, because the object sizes
// the item from it, and the bottom-right corner is usable only afterwards.
CItemBar::CItemBar(int x, int y, const CString& strPicturePath) : CItemBar() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // The object sizes the bar to its picture and takes the next free flash place.
    auto* pObj = new CBarObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The index is the pool's size before the object is added, so with 5 entries the new one
    // becomes number 5. Nothing else may join the pool before the Add below.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    m_strID = NextItemName("ID_BAR_");
    m_strDrawFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_draw(void)";
    pool.Add(pObj);
    // The edited bar starts at the background's bottom-left corner, the base from which vertical
    // bars are drawn upwards.
    barSx = static_cast<WORD>(m_ptTopLeft.x);
    barSy = static_cast<WORD>(m_ptBottomRight.y);
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemBar::~CItemBar() {
    // A bar always owns its picture; a clone that took it over keeps it.
    pi::ReleaseNamedPicture(*this);
    // The menu target must not outlive its item.
    if (pCurItemBar == this)
        pCurItemBar = nullptr;
}

// ---- Copies ----

void CItemBar::CopyTo(CItemBar& copy) const {
    // Copies the pool index but leaves the pool object alone, so both items name the same picture
    // until the caller settles who owns it. A new member has to be added here, or clones lose it.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_rcDraw = m_rcDraw;
    copy.m_iBmpIndex = m_iBmpIndex;
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_iCmdIndex = m_iCmdIndex;
    copy.m_bShow = m_bShow;
    copy.m_useStat = m_useStat;
    copy.m_strID = m_strID;
    copy.m_iCurBar = m_iCurBar;
    copy.barColor = barColor;
    copy.barColorRow = barColorRow;
    copy.barColorCol = barColorCol;
    copy.barH = barH;
    copy.barW = barW;
    copy.barSx = barSx;
    copy.barSy = barSy;
    copy.barStyle = barStyle;
    copy.barCount = barCount;
    copy.sMaxValue = sMaxValue;
    copy.m_strDrawFunc = m_strDrawFunc;
    copy.cBgClr = cBgClr;
    copy.cBgClrRow = cBgClrRow;
    copy.cBgClrCol = cBgClrCol;
    copy.iBgChoose = iBgChoose;
    std::copy(std::begin(barWArr), std::end(barWArr), copy.barWArr);
    std::copy(std::begin(barHArr), std::end(barHArr), copy.barHArr);
    std::copy(std::begin(barSxArr), std::end(barSxArr), copy.barSxArr);
    std::copy(std::begin(barSyArr), std::end(barSyArr), copy.barSyArr);
    std::copy(std::begin(barClrArr), std::end(barClrArr), copy.barClrArr);
    std::copy(std::begin(barClrRowArr), std::end(barClrRowArr), copy.barClrRowArr);
    std::copy(std::begin(barClrColArr), std::end(barClrColArr), copy.barClrColArr);
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
    copy.m_wBarReserved = m_wBarReserved;
}

std::unique_ptr<CItemBase> CItemBar::Clone() {
    auto copy = std::make_unique<CItemBar>();
    CopyTo(*copy);
    copy->m_nItemType = kind::BarChart;
    // The picture now belongs to the copy. Destroying this item afterwards leaves the picture in
    // the pool for the copy to use.
    if (CBaseObj* pObj = pi::PoolObject(m_iBmpIndex))
        pObj->LinkOwnerItem(copy.get());
    return copy;
}

// ---- Record ----

void CItemBar::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The bounded count is both written and used for the loop, so the number in the record
        // matches the bars that follow it.
        const BYTE nCount = static_cast<BYTE>(HeldBars(barCount));
        ar << m_ptTopLeft << m_ptBottomRight << m_iBmpIndex << m_iCurBar << m_useStat << m_strID
           << barColor << barColorRow << barColorCol << barSx << barSy << barW << barH
           << m_strDrawFunc << sMaxValue << barStyle << cBgClr << static_cast<WORD>(iBgChoose)
           << cBgClrCol << cBgClrRow << nCount;
        for (int i = 0; i < nCount; ++i)
            ar << barWArr[i] << barHArr[i] << barSxArr[i] << barSyArr[i] << barClrArr[i]
               << barClrRowArr[i] << barClrColArr[i];
        ar << iRefBmpIndex << m_iAddrBytes << m_iSeqByte << m_wBarReserved;
        // A bar never shares its picture: the object (or a null reference) always follows.
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second >> m_iBmpIndex;
    ScaleLoadedCorners(&first, &second);
    // Only the current format has the settings in the item's record. For an old page they arrive
    // later, through TakeLegacyFields.
    if (CurrentLoadContext().bNewFormat) {
        WORD bg = 0;
        ar >> m_iCurBar >> m_useStat >> m_strID >> barColor >> barColorRow >> barColorCol >>
            barSx >> barSy >> barW >> barH >> m_strDrawFunc >> sMaxValue >> barStyle >> cBgClr >>
            bg >> cBgClrCol >> cBgClrRow >> barCount;
        iBgChoose = static_cast<short>(bg);
        // The item holds twelve bars; a record with more is no record of ours.
        if (barCount > BAR_MAX)
            throw CArchiveException(CArchiveException::genericException, "too many bars");
        for (int i = 0; i < barCount; ++i)
            ar >> barWArr[i] >> barHArr[i] >> barSxArr[i] >> barSyArr[i] >> barClrArr[i] >>
                barClrRowArr[i] >> barClrColArr[i];
        ar >> iRefBmpIndex >> m_iAddrBytes >> m_iSeqByte >> m_wBarReserved;
    } else {
        // These replace the constructor's values, which differ for an old page: m_iSeqByte would
        // otherwise stay 1.
        m_iAddrBytes = 0;
        m_iSeqByte = 0;
        m_bShow = 1;
    }
    // Before the object: its page count is measured at the bar's size on its page.
    pi::FinishLoad(*this, first, second);
    // Old picture records carry the bar's settings; their reader is told which bar loads.
    pCurItemBar = this;
    pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CBarObj),
                        [this](CBaseObj& obj) { TakeLegacyFields(static_cast<CBarObj&>(obj)); });
}

// Takes the settings an old picture record carried. The fields are known only by position, so each
// read must stay in this order; without such fields, what Serialize read stands.
void CItemBar::TakeLegacyFields(CBarObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    int i = 0;
    m_iCurBar = static_cast<int>(f.Int(i++));
    m_useStat = static_cast<BYTE>(f.Int(i++));
    m_strID = f.Str(i++);
    barColor = static_cast<DWORD>(f.Int(i++));
    barColorRow = static_cast<BYTE>(f.Int(i++));
    barColorCol = static_cast<BYTE>(f.Int(i++));
    barSx = static_cast<WORD>(f.Int(i++));
    barSy = static_cast<WORD>(f.Int(i++));
    barW = static_cast<WORD>(f.Int(i++));
    barH = static_cast<WORD>(f.Int(i++));
    barStyle = static_cast<BYTE>(f.Int(i++));
    cBgClr = static_cast<DWORD>(f.Int(i++));
    // Row comes before column here, the reverse of the order in the current item record.
    cBgClrRow = static_cast<BYTE>(f.Int(i++));
    cBgClrCol = static_cast<BYTE>(f.Int(i++));
    iBgChoose = static_cast<short>(f.Int(i++));
    // The object refused more bars than the item holds.
    const int nCount = HeldBars(static_cast<int>(f.Int(i++)));
    barCount = static_cast<BYTE>(nCount);
    // Each bar takes seven fields from position 16 on. With 2 bars they fill 16 to 22 and 23 to
    // 29, and m_wBarReserved is read from 30, so a skipped field would shift all that follow.
    for (int k = 0; k < nCount; ++k) {
        barWArr[k] = static_cast<WORD>(f.Int(i++));
        barHArr[k] = static_cast<WORD>(f.Int(i++));
        barSxArr[k] = static_cast<WORD>(f.Int(i++));
        barSyArr[k] = static_cast<WORD>(f.Int(i++));
        barClrArr[k] = static_cast<DWORD>(f.Int(i++));
        barClrRowArr[k] = static_cast<BYTE>(f.Int(i++));
        barClrColArr[k] = static_cast<BYTE>(f.Int(i++));
    }
    m_wBarReserved = static_cast<WORD>(f.Int(i++));
    // The fields are dropped once used, so a second call changes nothing.
    obj.m_pLegacyItem.reset();
}

// ---- Mouse (the handles resize the bar) ----

int CItemBar::HitTest(int x, int y) {
    return pi::HitTestHandles(*this, x, y);
}

// The base class moves the corners; the drawing rectangle is then rebuilt, or the background would
// stay behind at its old place.
int CItemBar::MoveHandleTo(int x0, int y0, int x1, int y1) {
    CItemBase::MoveHandleTo(x0, y0, x1, y1);
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    return 0;
}

int CItemBar::OnLButtonDown(int x, int y) {
    m_bDragging = 1;
    // Read before SelectByClick, which may change it. Only a click that newly selects the bar
    // starts the delay that OnMouseMove waits out, so a click on an already selected bar can drag
    // at once.
    const bool bWasSelected = m_bSelected != 0;
    const int nChanged = pi::SelectByClick(*this, HitTest(x, y));
    if (nChanged && !bWasSelected)
        m_iClickDelay = pi::kClickDelayMs;
    return nChanged;
}

int CItemBar::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemBar::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    pi::WaitAfterSelectingClick(*this);
    const int h = HitTest(x1, y1);
    // An unselected bar neither changes the cursor nor moves, even while the button is down.
    if (!m_bSelected)
        return 0;
    if (pCanvas != nullptr)
        pCanvas->SetClassCursor(TrackerCursor(h, h == 9 ? cursor::Move : cursor::Cross));
    // Handle 0 means the pointer is on no handle, so there is nothing to drag. The result 1
    // reports that the bar changed.
    if (m_bDragging && h > 0) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    return 0;
}

// For callers that change the corners without going through MoveHandleTo.
void CItemBar::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing ----

void CItemBar::Draw(CDC* pDC, CZarnDoc*) {
    // Without a usable picture object nothing is drawn, not even the bars. An object that has no
    // owner yet is linked to this bar.
    CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pDC == nullptr)
        return;
    if (pObj->GetOwnerItem() == nullptr)
        pObj->LinkOwnerItem(this);
    DrawBackground(pDC, *pObj);
    DrawBars(pDC);
}

void CItemBar::DrawBackground(CDC* pDC, CBaseObj& obj) {
    const int w = wrapint::Sub(m_ptBottomRight.x, m_ptTopLeft.x);
    const int h = wrapint::Sub(m_ptBottomRight.y, m_ptTopLeft.y);
    // A PNG is drawn whatever iBgChoose says; the choice between own picture, full-screen picture
    // and solid colour applies to plain bitmaps.
    if (obj.m_bPng) {
        if (obj.m_pPngBitmap != nullptr) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(obj.m_pPngBitmap, m_rcDraw.left, m_rcDraw.top, w, h);
        }
        return;
    }
    if (obj.m_hBitmap == nullptr)
        return;
    if (iBgChoose == 0 || iBgChoose == 1) {
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        CBitmap* pOld = memDC.SelectObject(obj.m_hBitmap);
        if (iBgChoose == 0) {
            // The whole picture is stretched to the bar's size, so resizing the item scales its
            // background.
            pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, w, h, &memDC, 0, 0, obj.GetBmpWidth(),
                            obj.GetBmpHeight(), SRCCOPY);
        } else {
            // The full-screen picture shows its part under the bar.
            const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
            pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(),
                            &memDC, 0, 0, w, h, SRCAND);
            pDC->SetStretchBltMode(nOldMode);
        }
        // The bitmap is taken out of the memory DC before that DC goes away, since the pool object
        // still needs it.
        memDC.SelectObject(pOld);
        return;
    }
    FillBox(pDC, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y, cBgClr);
}

// The base point is a corner of the bar. A vertical bar at (100, 200) with width 10 and length 50
// fills (100, 200) to (110, 150); a horizontal one fills (100, 200) to (150, 190). Bars with no
// width or no length are skipped.
void CItemBar::DrawBars(CDC* pDC) {
    const int nCount = HeldBars(barCount);
    for (int i = 0; i < nCount; ++i) {
        const int w = barWArr[i];
        const int len = barHArr[i];
        if (w == 0 || len == 0)
            continue;
        const int x = barSxArr[i];
        const int y = barSyArr[i];
        const bool bVertical = barStyle == 0 || barStyle == 2;
        if (bVertical)
            FillBox(pDC, x, y, x + w, y - len, barClrArr[i]);
        else
            FillBox(pDC, x, y, x + len, y - w, barClrArr[i]);
    }
}

// ---- Tree line, caption ----

void CItemBar::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    // The line shows the picture's flash block and page, which only the pool object knows, so a
    // bar without one gets no line.
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"柱状底图：左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d", m_ptTopLeft.x,
                m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

// Empty when the picture is gone, in step with AddToTree, which then lists nothing.
CString CItemBar::GetCaption() {
    if (pi::PoolObject(m_iBmpIndex) == nullptr)
        return CString();
    return CString(u8"柱状_") + m_strID;
}

// ---- Display commands ----

void CItemBar::WriteFlashPictureCmd(CCommandWriter& w) {
    // Passes the same item and background choice as GetFlashPictureCmdLength; the two must stay
    // alike, or the announced length would not fit the bytes sent.
    pi::WriteChartFlashCmd(*this, iBgChoose, w);
}

int CItemBar::GetFlashPictureCmdLength() {
    return pi::GetChartFlashCmdLength(*this, iBgChoose);
}

// ---- Popup menu ----

int CItemBar::OnRButtonDown(UINT, int, int) {
    // Set before the menu opens, so that the chosen command finds its kind and its bar.
    SetMenuTarget();
    ShowItemMenu(
        {{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出----0", false, true}});
    return 0;
}

void CItemBar::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::BarChart;
    pCurItemBar = this;
}
