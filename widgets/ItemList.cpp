/*
 * Implements a list box that is a picture with rows derived from another item: the list itself
 * stores no row positions. Draw paints the background, finds the first edit box inside the list
 * with FindFirstRowBox, and has CountRows say how many rows of that size to outline below it. The
 * picture lives in theApp.m_bmpObjArray and is reached through m_iBmpIndex, so creation, copying,
 * loading and destruction have to keep that index and the object's back pointers in step. The
 * identifier is registered with the application on creation and on loading, and a changed one is
 * renamed there when the item is stored.
 */
#include "widgets/ItemList.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemLoadContext.h"
#include "items/ItemNames.h"
#include "items/ItemPageHost.h"
#include "pictures/ListObj.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemList, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// Display coordinates are 16-bit: rows below that range are never shown.
constexpr long long kLastRowTop = 0x7FFF;

}  // namespace

CItemList::CItemList() {
    m_nItemType = kind::List;
    m_bSelected = 0;
    m_bDragging = 0;
}

CItemList::CItemList(int x, int y, const CString& strPicturePath) : CItemList() {
    // The corner is set before the picture object is built, because that object receives this item
    // in its constructor. The bottom-right corner has to wait until the object can tell the
    // picture's size.
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // The object sets m_iPageIndex to the active page's and takes the next free flash place.
    auto* pObj = new CListObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // Taken before pool.Add, so it is the place the object is about to get: with 5 entries in the
    // pool the index is 5. Nothing may join the pool between this line and the Add.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    m_strID = NextItemName("ID_LIST_");
    // A picture whose file title is menu gives the handler menu_list_click(void).
    m_strClickFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_list_click(void)";
    iListBg_Choose = kBgPartPicture;
    m_strOldID = m_strID;
    theApp.AddUniqueName(m_strID);
    pool.Add(pObj);
    m_ptBottomRight = CPoint(x + pObj->GetBmpWidth(), y + pObj->GetBmpHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    // The running number must go on after a restart.
    theApp.SaveConf();
    m_wRecordVersion = 0;
    pObj->m_byAlphaMode = 0;
}

CItemList::~CItemList() {
    // Whatever the stored share reference says: an object is never left naming a dead item.
    pi::ReleaseNamedPicture(*this);
    // The menu target is a raw pointer and must not outlive the item it points to.
    if (pCurItemList == this)
        pCurItemList = nullptr;
}

// ---- Copies ----

std::unique_ptr<CItemBase> CItemList::Clone() {
    auto copy = std::make_unique<CItemList>();
    CopyBaseTo(*copy);
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_rcDraw = m_rcDraw;
    copy->m_iBmpIndex = m_iBmpIndex;
    copy->iRefBmpIndex = iRefBmpIndex;
    copy->m_wRecordVersion = m_wRecordVersion;
    copy->m_iCmdIndex = m_iCmdIndex;
    copy->m_strID = m_strID;
    copy->m_strOldID = m_strOldID;
    copy->m_bIDChanged = m_bIDChanged;
    copy->m_strClickFunc = m_strClickFunc;
    copy->inter = inter;
    copy->m_clrFore = m_clrFore;
    copy->m_cForeCol = m_cForeCol;
    copy->m_cForeRow = m_cForeRow;
    copy->m_clrFocus = m_clrFocus;
    copy->m_cFocusCol = m_cFocusCol;
    copy->m_cFocusRow = m_cFocusRow;
    copy->m_clrRowBack = m_clrRowBack;
    copy->m_cRowBackCol = m_cRowBackCol;
    copy->m_cRowBackRow = m_cRowBackRow;
    copy->m_clrBase = m_clrBase;
    copy->m_cBaseCol = m_cBaseCol;
    copy->m_cBaseRow = m_cBaseRow;
    copy->m_bLoadShow = m_bLoadShow;
    copy->up_key = up_key;
    copy->down_key = down_key;
    copy->on_key = on_key;
    copy->iChoosedInit = iChoosedInit;
    copy->m_strToPages = m_strToPages;
    copy->itemWords = itemWords;
    copy->iListBg_Choose = iListBg_Choose;
    copy->m_iPageIndex = m_iPageIndex;
    copy->m_strSpare = m_strSpare;
    // The copy goes on as the list: the panel's next refresh moves the boxes as it would have.
    copy->m_wLastX = m_wLastX;
    copy->m_wLastY = m_wLastY;
    // Done last, when the copy already carries the pool index. Both items then hold the same
    // index, but the picture refers to the copy.
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

// ---- Record ----

void CItemList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_ptTopLeft << m_ptBottomRight << m_iBmpIndex;
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        ar << m_strID << m_iPageIndex << up_key << down_key << on_key << m_strSpare;
        ar << m_clrFore << m_cForeCol << m_cForeRow << m_clrRowBack << m_cRowBackCol
           << m_cRowBackRow << m_clrFocus << m_cFocusCol << m_cFocusRow << m_clrBase << m_cBaseCol
           << m_cBaseRow << inter << m_strClickFunc << iListBg_Choose << m_strToPages << itemWords
           << m_bLoadShow << iChoosedInit << iRefBmpIndex << m_wRecordVersion;
        // An edited identifier reaches the application's name list at this point. m_strOldID is
        // the name to look for there, so it must follow m_strID afterwards, or the next rename
        // would search for a name that is gone.
        if (m_bIDChanged) {
            theApp.ReplaceUniqueName(m_strOldID, m_strID);
            m_bIDChanged = 0;
            m_strOldID = m_strID;
        }
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    ar >> m_iBmpIndex;
    // Before the object: its flash page count is measured on the item's page.
    pi::FinishLoad(*this, first, second);
    pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CListObj), nullptr);
    // These fields follow the object in the record, so the stored m_iPageIndex and iRefBmpIndex
    // have the last word over anything set while the object was loaded.
    ar >> m_strID >> m_iPageIndex >> up_key >> down_key >> on_key >> m_strSpare;
    ar >> m_clrFore >> m_cForeCol >> m_cForeRow >> m_clrRowBack >> m_cRowBackCol >> m_cRowBackRow >>
        m_clrFocus >> m_cFocusCol >> m_cFocusRow >> m_clrBase >> m_cBaseCol >> m_cBaseRow >>
        inter >> m_strClickFunc >> iListBg_Choose >> m_strToPages >> itemWords >> m_bLoadShow >>
        iChoosedInit >> iRefBmpIndex >> m_wRecordVersion;
    m_strOldID = m_strID;
    theApp.AddUniqueName(m_strID);
}

// ---- Drawing, rows ----

CItemBase* CItemList::FindFirstRowBox(const std::vector<CItemBase*>& items) const {
    // The first match in item order wins: with several boxes inside the list, their order and not
    // their height on the page decides which one is row 0.
    for (CItemBase* pItem : items) {
        if (pItem == nullptr || pItem->m_nItemType != kind::EditBox)
            continue;
        const int top = static_cast<short>(pItem->m_ptTopLeft.y);
        // Strict on all four sides: in a list whose left edge is at 10, a box starting at 10 is
        // passed over, while one starting at 11 can match.
        if (m_ptTopLeft.x < pItem->m_ptTopLeft.x && pItem->m_ptBottomRight.x < m_ptBottomRight.x &&
            m_ptTopLeft.y < top && pItem->m_ptBottomRight.y < m_ptBottomRight.y)
            return pItem;
    }
    return nullptr;
}

int CItemList::CountRows(int nListBottom, int nBoxTop, int nRowHeight, BYTE byInter) {
    // 32-bit sums that wrap, as on the display: corners read from a page file may lie anywhere.
    const int step = wrapint::Add(nRowHeight, byInter);
    // Also keeps zero out of the division below.
    if (step <= 0)
        return 1;
    const int room = wrapint::Sub(nListBottom, nBoxTop);
    // The last row needs no spacing after it, hence the look at the remainder. With height 30 and
    // inter 2 the step is 32: a room of 200 gives 6 rows, remainder 8; a room of 223 gives 6,
    // remainder 31, and so a 7th. A remainder of exactly 30 adds none.
    int n = room / step;
    if (room % step > nRowHeight)
        ++n;
    return n;
}

void CItemList::Draw(CDC* pDC, CZarnDoc* pDoc) {
    // Without a picture (or a BMP without its bitmap) the rows are not shown either.
    if (!DrawBackground(pDC, iListBg_Choose))
        return;
    IItemPageHost* pHost = ItemPageHostOf(pDoc != nullptr ? pDoc : m_pDoc);
    if (pHost == nullptr)
        return;
    const CItemBase* pBox = FindFirstRowBox(pHost->GetCurrentItems());
    if (pBox == nullptr)
        return;
    const int top = static_cast<short>(pBox->m_ptTopLeft.y);
    const int rowHeight = wrapint::Sub(pBox->m_ptBottomRight.y, top);
    const int n = CountRows(m_ptBottomRight.y, top, rowHeight, inter);
    // Row 0 is the edit box, an item of its own, so there is something to outline from two rows
    // on. This also covers a count of zero or below.
    if (n < 2)
        return;
    CPen pen(PS_SOLID, 1, m_clrFore);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    // Held in 64 bits so that j * step cannot overflow. A box top of 100, height 30 and inter 2
    // put the outlines at 132, 164 and so on.
    const long long step = wrapint::Add(rowHeight, inter);
    for (int j = 1; j < n; ++j) {
        const long long rowTop = top + j * step;
        // Bounds the loop as well: a far-off list bottom with a small step could otherwise ask for
        // millions of rectangles.
        if (rowTop > kLastRowTop)
            break;
        pDC->Rectangle(pBox->m_ptTopLeft.x, static_cast<int>(rowTop), pBox->m_ptBottomRight.x,
                       static_cast<int>(rowTop + rowHeight));
    }
    // The pen is destroyed at the end of this function and must not still be selected then.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CItemList::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    // Block and page come from the picture object, so an item without one gets no tree line.
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"列表框：ID=%s，左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strID.GetString(), m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemList::GetCaption() {
    return CString(u8"列表框_") + m_strID;
}

// ---- Mouse ----

void CItemList::OnSelectedByClick() {
    // Restarts the distance measurement at each selecting click. Only the low 16 bits of the
    // corner are kept.
    m_wLastX = static_cast<WORD>(m_ptTopLeft.x);
    m_wLastY = static_cast<WORD>(m_ptTopLeft.y);
}

// ---- Menu target ----

void CItemList::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::List;
    pCurItemList = this;
}
