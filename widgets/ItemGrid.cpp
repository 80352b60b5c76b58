/*
 * Implements the grid item, which comes in two forms: a plain rectangle drawn with the mouse, and
 * a carrier made from a picture file that owns a CGridObj in the application's picture pool.
 * IsCarrier separates the owner of the picture from grids that merely show it, and it governs
 * release, cloning and the object in the record. Both forms share the same drawing and display
 * command, which depend on the two corners, the colours and the style.
 */
#include "widgets/ItemGrid.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemNames.h"
#include "items/ShapeDrawing.h"
#include "pictures/GridObj.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemGrid, CItemBase, 1)

namespace pi = pictureitem;

CItemGrid::CItemGrid() {
    m_nItemType = kind::Grid;
    m_bSelected = 0;
    // No pool entry until the picture constructor or a record supplies one.
    m_iBmpIndex = -1;
}

CItemGrid::CItemGrid(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol,
                     DWORD nColorWord, int iStyle)
    : CItemGrid() {
    // Both corners start at the same point, so the grid sends no command until a drag moves them
    // apart.
    m_ptTopLeft = CPoint(x, y);
    m_ptBottomRight = CPoint(x, y);
    m_clrColor = clrColor;
    // The display command carries the outline colour by its code.
    m_cColorRow = cColorRow;
    m_cColorCol = cColorCol;
    m_nColorWord = nColorWord;
    m_iStyle = iStyle;
    m_bDragging = 1;
    m_bSelected = 1;
    m_iHandle = 5;
}

CItemGrid::CItemGrid(int x, int y, const CString& strPicturePath) : CItemGrid() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    auto* pObj = new CGridObj(strPicturePath, this, TRUE);
    CObArray& pool = theApp.m_bmpObjArray;
    // Read before the Add below, while the pool's size is still the slot the object will take.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    pObj->m_strGridName = NextItemName("ID_GRID_");
    pObj->MakeClickFunc();
    pObj->m_wGridMode = 2;
    // The table grids of this carrier find it by this tag: unique among the page's grids.
    m_SeqTag = ++theApp.m_wItemSeq;
    // Keeps the tag bits under GRID_LINK_BIT; Serialize applies the same mask when it recovers the
    // tag.
    m_iLinkTag = m_SeqTag & (GRID_LINK_BIT - 1);
    pool.Add(pObj);
    m_ptBottomRight = CPoint(x + pObj->GetItemWidth(), y + pObj->GetItemHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemGrid::~CItemGrid() {
    // A table grid only shows its carrier's picture; the carrier lets go of its own.
    if (IsCarrier())
        pi::ReleasePicture(*this);
    if (pCurItemGrid == this)
        pCurItemGrid = nullptr;
}

CGridObj* CItemGrid::GetGridObj() const {
    // Null when the index has no object or the object is of another class, so callers must check
    // the result.
    return dynamic_cast<CGridObj*>(pi::PoolObject(m_iBmpIndex));
}

std::unique_ptr<CItemBase> CItemGrid::Clone() {
    auto copy = std::make_unique<CItemGrid>();
    CopyBaseTo(*copy);
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_iLinkTag = m_iLinkTag;
    copy->m_iBmpIndex = m_iBmpIndex;
    copy->iRefBmpIndex = iRefBmpIndex;
    copy->m_SeqTag = m_SeqTag;
    copy->m_rcDraw = m_rcDraw;
    // The undo ring works on clones: the panel's layout must come along.
    copy->m_arrCells.Copy(m_arrCells);
    copy->m_vecButtons.Copy(m_vecButtons);
    copy->m_iMarginLeft = m_iMarginLeft;
    copy->m_iMarginRight = m_iMarginRight;
    copy->m_iMarginTop = m_iMarginTop;
    copy->m_iMarginBottom = m_iMarginBottom;
    // A grid that only shows its carrier's picture must leave that picture's links alone.
    if (IsCarrier())
        pi::MoveBackPointers(*this, *copy);
    return copy;
}

// ---- Record ----

void CItemGrid::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << static_cast<DWORD>(m_clrColor)
           << m_nColorWord << m_iStyle << m_cColorCol << m_cColorRow << m_iLinkTag << m_iBmpIndex;
        // The object goes last and only for a carrier. Loading asks the same question after
        // reading the fields, and both answers must agree or the archive is read out of step.
        if (IsCarrier())
            ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        return;
    }
    // The stored kind is always the grid's; another value must not make the item pass for
    // another class.
    int nStoredKind = 0;
    CPoint first;
    CPoint second;
    DWORD clr = 0;
    ar >> nStoredKind >> first >> second >> clr >> m_nColorWord >> m_iStyle >> m_cColorCol >>
        m_cColorRow >> m_iLinkTag >> m_iBmpIndex;
    m_nItemType = kind::Grid;
    m_clrColor = clr;
    ScaleLoadedCorners(&first, &second);
    pi::FinishLoad(*this, first, second);
    if (IsCarrier()) {
        pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CGridObj), nullptr);
        // New carriers take tags above those of the loaded ones.
        pi::RaiseItemSeq(static_cast<WORD>(m_iLinkTag & (GRID_LINK_BIT - 1)));
    }
    m_bCreating = 0;
    // Cells and buttons are not part of the record, so a loaded grid starts without them.
    m_arrCells.RemoveAll();
    m_vecButtons.RemoveAll();
}

// ---- Drawing, tree line ----

void CItemGrid::Draw(CDC* pDC, CZarnDoc*) {
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, m_clrColor);
    CBrush brush(m_nColorWord);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Style 0 selects the null brush, because Rectangle fills with whatever brush is selected and
    // would hide what lies beneath.
    CGdiObject* pOldBrush = m_iStyle != 0 ? pDC->SelectObject(static_cast<CGdiObject*>(&brush))
                                          : pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CItemGrid::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    // The ID is a fixed "0", as the grid's name is kept in the pool object. Colour row 14 and
    // column 0 show as "E0".
    line.Format(u8"表格：ID=%s， 左上角(%d,%d),右下角(%d,%d),颜色代码 %X%X", "0", m_ptTopLeft.x,
                m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y, m_cColorRow, m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

// ---- Display command ----

int CItemGrid::GetCommandLength() {
    // ESC, the letter and the colour code take 3 bytes and the four coordinates 8, making 11.
    // WriteCommand makes the same test for an empty grid, and the two must stay in step.
    return m_ptTopLeft == m_ptBottomRight ? 0 : 11;
}

void CItemGrid::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    // A sends the filled form and Z the outline. Both carry only the outline's colour code;
    // m_nColorWord is used for drawing on the canvas.
    w.Esc(m_iStyle != 0 ? 'A' : 'Z');
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    w.Word(m_ptTopLeft.x);
    w.Word(m_ptTopLeft.y);
    w.Word(m_ptBottomRight.x);
    w.Word(m_ptBottomRight.y);
}

void CItemGrid::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::Grid;
    pCurItemGrid = this;
}
