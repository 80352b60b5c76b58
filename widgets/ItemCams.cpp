/*
 * Gives the camera window its behaviour in the editor: creation, copying, storing, drawing, a tree
 * line and a popup menu. The default constructor sets the values that a record will overwrite, and
 * the tool's constructor runs it first and then places the window. Clone copies field by field,
 * and MakePasteCopy builds on it and changes just the names. Serialize writes and reads one fixed
 * order of fields, so its two halves must change together. Opening the popup menu leaves the item
 * in pCurItemCams, which the destructor clears again.
 */
#include "widgets/ItemCams.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "platform/core/Trace.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemCams, CItemBase, 1)

CItemCams::CItemCams() {
    m_nItemType = kind::Camera;
    m_bSelected = 0;
    m_nColorWord = kCameraColour;
    // The record carries these base fields though the camera has no picture: fixed values.
    m_SeqTag = 0;
    m_iPageBgIndex = 0;
    m_cPageIndex = 0;
    m_iBmpIndex = -1;
    iRefBmpIndex = pictureitem::kSharedRef;
    m_wRecordVersion = 0;
}

CItemCams::CItemCams(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD,
                     int iStyle)
    : CItemCams() {
    m_ptTopLeft = CPoint(x, y);
    m_ptBottomRight = CPoint(x, y);
    m_clrColor = clrColor;
    m_cColorRow = cColorRow;
    m_cColorCol = cColorCol;
    m_iStyle = iStyle;
    m_strCamId = NextItemName("ID_CAMS_");
    m_strEventFunc = "cam_triger_switch(void)";
    m_strCamNote = "1";
    // A new camera starts with one scheme, format 0 and label "1", the same values that
    // m_iShowStyle and m_strCamNote hold. The closing ";" belongs to each entry, the last one too.
    multiShowStyles = "0;";
    multiShowNotes = "1;";
    m_bShow = 1;
    m_bSelected = 1;
    m_bDragging = 1;
    m_bCreating = 0;
    m_iHandle = 5;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemCams::~CItemCams() {
    // pCurItemCams is a plain pointer and would dangle after this. The test leaves it alone when
    // it points at another camera.
    if (pCurItemCams == this)
        pCurItemCams = nullptr;
}

std::unique_ptr<CItemBase> CItemCams::Clone() {
    auto copy = std::make_unique<CItemCams>();
    // A field added to the class needs a line below as well, or the clone keeps the constructor's
    // value for it.
    CopyBaseTo(*copy);
    copy->m_nItemType = kind::Camera;
    copy->m_bShow = m_bShow;
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_strName = m_strName;
    copy->m_iShowStyle = m_iShowStyle;
    copy->m_strCamNote = m_strCamNote;
    copy->multiShowStyles = multiShowStyles;
    copy->multiShowNotes = multiShowNotes;
    copy->m_strCamId = m_strCamId;
    copy->m_strEventFunc = m_strEventFunc;
    copy->iFontSize = iFontSize;
    copy->m_iAddrBytes = m_iAddrBytes;
    copy->m_iSeqByte = m_iSeqByte;
    copy->keyNum = keyNum;
    // Stored with the camera: an undo step stores the page as it was.
    copy->m_SeqTag = m_SeqTag;
    copy->m_iPageBgIndex = m_iPageBgIndex;
    copy->m_cPageIndex = m_cPageIndex;
    copy->m_iBmpIndex = m_iBmpIndex;
    copy->iRefBmpIndex = iRefBmpIndex;
    copy->m_wRecordVersion = m_wRecordVersion;
    // Runs last, when the copy has its final corners.
    copy->CalcHandles();
    return copy;
}

std::unique_ptr<CItemCams> CItemCams::MakePasteCopy() {
    std::unique_ptr<CItemBase> pClone = Clone();
    // Clone above builds a CItemCams, so the downcast holds. The released pointer goes straight
    // into the new unique_ptr, which leaves the object with one owner.
    std::unique_ptr<CItemCams> copy(static_cast<CItemCams*>(pClone.release()));
    // Two windows with one identifier would be one camera in the generated sources.
    copy->m_strName = NextItemName("ID_CAMS_");
    // Takes the string from the single NextItemName call, so that name and identifier agree.
    copy->m_strCamId = copy->m_strName;
    return copy;
}

void CItemCams::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_ptTopLeft << m_ptBottomRight << m_SeqTag << m_iPageBgIndex << m_bShow << m_strName
           << m_iShowStyle << m_strCamNote << multiShowStyles << multiShowNotes << m_strEventFunc
           << m_cPageIndex << m_strCamId << keyNum << m_iBmpIndex << iRefBmpIndex << m_iAddrBytes
           << m_iSeqByte << m_wRecordVersion;
        return;
    }
    m_nItemType = kind::Camera;
    CPoint first;
    CPoint second;
    ar >> first >> second;
    // The corners are scaled in locals and reach the item after the other fields are read, so a
    // read that throws leaves the item's corners as they were.
    ScaleLoadedCorners(&first, &second);
    ar >> m_SeqTag >> m_iPageBgIndex >> m_bShow >> m_strName >> m_iShowStyle >> m_strCamNote >>
        multiShowStyles >> multiShowNotes >> m_strEventFunc >> m_cPageIndex >> m_strCamId >>
        keyNum >> m_iBmpIndex >> iRefBmpIndex >> m_iAddrBytes >> m_iSeqByte >> m_wRecordVersion;
    m_ptTopLeft = first;
    m_ptBottomRight = second;
    // Not part of the record: a window that comes from the archive is finished, not being drawn by
    // the tool.
    m_bCreating = 0;
}

void CItemCams::Draw(CDC* pDC, CZarnDoc*) {
    // Pen and brush share one colour, so the border does not stand out from the filled area.
    CPen pen(PS_SOLID, 1, m_nColorWord);
    CBrush brush(m_nColorWord);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    // The old tools go back before pen and brush are destroyed at the end of the method, as GDI
    // objects must not be deleted while a DC has them selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    if (theApp.m_bTraceItems) {
        trace::Printf("Cam %d,%d,%d,%d ;", m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                      m_ptBottomRight.y);
    }
}

void CItemCams::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"监控：ID=%s， 左上角(%d,%d),右下角(%d,%d)", m_strName.GetString(), m_ptTopLeft.x,
                m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemCams::GetCaption() {
    return CString(u8"监控_") + m_strName;
}

// Hands nPos back unchanged and leaves the byte array alone, so the next command starts where the
// caller stood.
std::pair<int, int> CItemCams::BuildCommandVector(int, CByteArray*, int nPos) {
    return {0, nPos};
}

int CItemCams::BuildCommand(int, CByteArray*) {
    return 0;
}

// Has to agree with BuildCommand, which adds no bytes either.
int CItemCams::GetCommandLength() {
    return 0;
}

int CItemCams::OnRButtonDown(UINT, int, int) {
    // Set before the menu opens, so that a command picked from it finds this camera.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制", true, false}});
    return 0;
}

// Pointer and kind belong together: each item class has its own pointer, while m_iMenuItemKind is
// one value shared by them.
void CItemCams::SetMenuTarget() {
    pCurItemCams = this;
    theApp.m_iMenuItemKind = kind::Camera;
}
