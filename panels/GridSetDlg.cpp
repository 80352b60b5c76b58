/*
 * Shows the selected grid in the panel and writes edits back to the grid and its page. Load fills
 * the controls; OnEdit stores a single field or hands over to OnPicture or OnAdd. The cell picture
 * belongs to a second, off-page grid, and the two are tied by link tags and a shared pool index.
 * OnAdd appends a button and lays out the cells at once, while a margin edit only stores its
 * number.
 */
#include "panels/GridSetDlg.h"

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/PicturePreview.h"
#include "pictures/BaseObj.h"
#include "pictures/GridObj.h"
#include "platform/core/Prompt.h"
#include "widgets/GridLayout.h"
#include "widgets/ItemGrid.h"
#include "widgets/PictureItem.h"

namespace {

using Grid = CGridSetDlg;
namespace pi = pictureitem;

constexpr const char* kSettings = "表格设置";
constexpr const char* kMargins = "内容距边框的偏移值";
constexpr const char* kButtons = "按钮管理：";

std::vector<PanelControl> GridControls() {
    return {
        {Grid::IDC_LEFT, ControlKind::ReadOnly, "起点", "横坐标:"},
        {Grid::IDC_TOP, ControlKind::ReadOnly, "起点", "纵坐标:"},
        {Grid::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横坐标:"},
        {Grid::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵坐标:"},
        {Grid::IDC_NAME, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Grid::IDC_MARGIN_LEFT, ControlKind::Edit, kMargins, "左X:", {}, true},
        {Grid::IDC_MARGIN_TOP, ControlKind::Edit, kMargins, "上Y:", {}, true},
        {Grid::IDC_MARGIN_RIGHT, ControlKind::Edit, kMargins, "右X:", {}, true},
        {Grid::IDC_MARGIN_BOTTOM, ControlKind::Edit, kMargins, "下Y:", {}, true},
        {Grid::IDC_PREVIEW, ControlKind::Preview, kSettings, ""},
        {Grid::IDC_PICTURE, ControlKind::Button, kSettings, "底 图"},
        {Grid::IDC_ALIGN,
         ControlKind::DropList,
         kSettings,
         "图文对齐:",
         {"下中对齐", "右下对齐", "右中对齐", "左下对齐"}},
        {Grid::IDC_GRID_COLOR, ControlKind::Button, kSettings, "表格颜色"},
        {Grid::IDC_FONT_COLOR, ControlKind::Button, kSettings, "字体颜色"},
        {Grid::IDC_EDIT_1411, ControlKind::Edit, kSettings, ""},
        {Grid::IDC_STATIC_1412, ControlKind::Note, kSettings, ""},
        {Grid::IDC_EDIT_1413, ControlKind::Edit, kSettings, ""},
        {Grid::IDC_STATIC_1414, ControlKind::Note, kSettings, ""},
        {Grid::IDC_CLICK, ControlKind::Edit, kSettings, "表格点击时触发的事件:"},
        {Grid::IDC_BUTTONS, ControlKind::DropList, kButtons, "按钮ID:"},
        {Grid::IDC_ADD, ControlKind::Button, kButtons, "添 加"},
        {Grid::IDC_UPDATE, ControlKind::Button, kButtons, "更 新"},
        {Grid::IDC_DELETE, ControlKind::Button, kButtons, "删 除"},
        {Grid::IDC_ADDED, ControlKind::List, kButtons, ""},
        {Grid::IDC_NOTE, ControlKind::Edit, kButtons, "说明文字:"},
        {Grid::IDC_NOTE_X, ControlKind::Edit, kButtons, "坐标: X"},
        {Grid::IDC_NOTE_Y, ControlKind::Edit, kButtons, "Y"},
    };
}

// Gives null for another kind of item and for a null pointer, so callers can pass the selection
// straight in and test once.
CItemGrid* AsGrid(CItemBase* pItem) {
    return dynamic_cast<CItemGrid*>(pItem);
}

// A pool entry that is there and shown by an item.
CBaseObj* LiveObject(int nIndex) {
    CBaseObj* pObj = pi::PoolObject(nIndex);
    return pObj != nullptr && pObj->m_pItem != nullptr ? pObj : nullptr;
}

}  // namespace

// The boxes disabled here have no case of their own in OnEdit, so nothing typed in them would be
// stored.
CGridSetDlg::CGridSetDlg() : CPanelModel(IDD, GridControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_MARGIN_LEFT, IDC_MARGIN_TOP,
                     IDC_MARGIN_RIGHT, IDC_MARGIN_BOTTOM})
        SetInt(nId, 0);
    for (UINT nId : {IDC_EDIT_1411, IDC_EDIT_1413, IDC_NOTE, IDC_NOTE_X, IDC_NOTE_Y})
        Enable(nId, false);
}

CGridObj* CGridSetDlg::CarrierObject(const CItemGrid& grid) {
    // Only a table with a linked picture has a tag above 0x1FFF. A carrier's own tag is masked to
    // that range, so a selected carrier counts as unlinked.
    if (grid.m_iLinkTag <= kTagMask)
        return nullptr;
    return dynamic_cast<CGridObj*>(pi::PoolObject(grid.m_iBmpIndex));
}

void CGridSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemGrid* pGrid = AsGrid(SelectedItem(pDoc));
    // With another kind of item selected the controls keep what they show; only a missing page
    // hides the panel.
    if (pGrid == nullptr)
        return;
    CItemGrid& grid = *pGrid;
    LoadButtons(pDoc, grid);
    SetInt(IDC_LEFT, grid.m_ptTopLeft.x);
    SetInt(IDC_TOP, grid.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, grid.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, grid.m_ptBottomRight.y);
    // The margins belong to the grid, so that each grid keeps its own layout.
    SetInt(IDC_MARGIN_LEFT, grid.m_iMarginLeft);
    SetInt(IDC_MARGIN_RIGHT, grid.m_iMarginRight);
    SetInt(IDC_MARGIN_TOP, grid.m_iMarginTop);
    SetInt(IDC_MARGIN_BOTTOM, grid.m_iMarginBottom);
    // Reset first, so that an unlinked grid does not show the picture of the grid loaded before
    // it.
    m_iPreviewBmp = -1;
    if (const CGridObj* pObj = CarrierObject(grid)) {
        m_iPreviewBmp = grid.m_iBmpIndex;
        SetText(IDC_CLICK, pObj->m_strClickFunc);
        SetText(IDC_NAME, pObj->m_strGridName);
    }
    UpdateControls();
}

void CGridSetDlg::LoadButtons(CZarnDoc* pDoc, const CItemGrid& grid) {
    // The page's buttons that can go into a cell ...
    m_arrButtonPictures.clear();
    CStringArray rows;
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        // A button whose top is at 2000 or beyond lies off the page and is not offered.
        if (pItem == nullptr || pItem->m_nItemType != kind::Button ||
            pItem->m_ptTopLeft.y >= kParked)
            continue;
        const CBaseObj* pObj = pi::PoolObject(pItem->m_iBmpIndex);
        if (pObj == nullptr)
            continue;
        // Pushed together with the row's text, so that combo row k always belongs to entry k.
        // OnAdd relies on this to turn the selected row into a pool index; an item skipped above
        // must enter neither list.
        m_arrButtonPictures.push_back(pItem->m_iBmpIndex);
        rows.Add(pObj->m_strBmpName);
    }
    SetRows(IDC_BUTTONS, rows, -1);
    // ... and those this grid holds already: every grid starts with its own list.
    CStringArray added;
    // A button whose picture is gone from the pool gets no row, so a row number in this list is
    // not always an index into m_vecButtons.
    for (int i = 0; i < grid.m_vecButtons.GetSize(); ++i)
        if (const CBaseObj* pObj = pi::PoolObject(grid.m_vecButtons[i]))
            added.Add(pObj->m_strBmpName);
    SetRows(IDC_ADDED, added, -1);
}

// When the box holds no usable number the margin counts as 0, so LayOutCells has a value for each
// side. OnEdit differs: it leaves the stored margin alone in that case.
int CGridSetDlg::Margin(UINT nId) const {
    int n = 0;
    return GetIntIn(nId, 0, kMaxMargin, &n) ? n : 0;
}

// A case that ends in break has changed a stored value and reaches the modified flag at the end. A
// case that returns has either changed nothing or called a method that sets the flag itself.
void CGridSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemGrid* pGrid = AsGrid(SelectedItem(pDoc));
    if (pGrid == nullptr)
        return;
    CItemGrid& grid = *pGrid;
    int n = 0;
    switch (nId) {
        case IDC_PICTURE:
            OnPicture(pDoc);
            return;
        case IDC_ADD:
            OnAdd(pDoc, grid);
            return;
        case IDC_NAME:
        case IDC_CLICK: {
            // The name and the click event live in the carrier's picture object, so a grid without
            // a linked picture has no place for them and the edit is dropped.
            CGridObj* pObj = CarrierObject(grid);
            if (pObj == nullptr)
                return;
            (nId == IDC_NAME ? pObj->m_strGridName : pObj->m_strClickFunc) = State(nId).strText;
            break;
        }
        case IDC_MARGIN_LEFT:
        case IDC_MARGIN_RIGHT:
        case IDC_MARGIN_TOP:
        case IDC_MARGIN_BOTTOM:
            if (!GetIntIn(nId, 0, kMaxMargin, &n))
                return;
            if (nId == IDC_MARGIN_LEFT)
                grid.m_iMarginLeft = n;
            else if (nId == IDC_MARGIN_RIGHT)
                grid.m_iMarginRight = n;
            else if (nId == IDC_MARGIN_TOP)
                grid.m_iMarginTop = n;
            else
                grid.m_iMarginBottom = n;
            break;
        default:
            // The alignment, colours, "更 新" and "删 除" change nothing stored.
            return;
    }
    pDoc->SetModifiedFlag();
}

// Replaces the cell picture in a fixed order: take the undo snapshot, remove the old carrier from
// the current list, add a new one, then link it to the table. The snapshot must come first, or
// undo could not bring the old carrier back.
void CGridSetDlg::OnPicture(CZarnDoc* pDoc) {
    CFileDialog dlg(TRUE, "*.bmp", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||");
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    // The page or its selection may have changed while the dialog was open.
    if (ActivePage() != pDoc || AsGrid(SelectedItem(pDoc)) == nullptr)
        return;
    // The snapshot keeps the list as it was, old carrier included; the new current list holds
    // copies at the same indices.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    // The grid is fetched again because a pointer taken before the push may belong to the
    // snapshot; changing that one would alter the undo state.
    CItemGrid* pGrid = AsGrid(SelectedItem(pDoc));
    if (pGrid == nullptr)
        return;
    CItemArray& list = pDoc->GetCurrentList();
    if (pGrid->m_iLinkTag > kTagMask) {
        // Masking removes the link bit and leaves the carrier's number: for carrier 5 the table
        // holds 5 with the link bit set, and the search looks for a grid whose tag is plain 5.
        const int nTag = pGrid->m_iLinkTag & kTagMask;
        for (int i = 0; i < list.GetSize(); ++i) {
            const CItemBase* pItem = list[i];
            const auto* pOld = dynamic_cast<const CItemGrid*>(pItem);
            if (pOld == nullptr || pOld == pGrid || pOld->m_iLinkTag != nTag)
                continue;
            // Later items move down one place: with the carrier at 2 and the selection at 5, the
            // selection index has to become 4.
            list.RemoveAt(i);
            // The selection stays on the grid.
            if (i < pDoc->m_iSelIndex)
                --pDoc->m_iSelIndex;
            break;
        }
    }
    auto pCarrier = std::make_unique<CItemGrid>(kParked, kParked, dlg.GetPathName());
    // The reference is taken before the move below, which empties pCarrier and hands the item to
    // the list.
    CItemGrid& carrier = *pCarrier;
    carrier.m_pDoc = pDoc;
    list.Add(std::move(pCarrier));
    pDoc->SetModifiedFlag();
    CItemGrid* pTable = AsGrid(SelectedItem(pDoc));
    const CObArray& pool = theApp.m_bmpObjArray;
    const int nIndex = pool.GetSize() - 1;
    // The last pool entry is accepted as the new picture only if it points back to this carrier.
    // Without that test the table could be linked to the picture of some other item.
    CBaseObj* pObj = LiveObject(nIndex);
    if (pTable == nullptr || pObj == nullptr || pObj->m_pItem != &carrier)
        return;
    // The tags let the next picture change find this carrier, while the pool index lets
    // CarrierObject reach the name and click event. Both links have to be set together.
    carrier.m_iLinkTag = carrier.m_SeqTag & kTagMask;
    pTable->m_iLinkTag = carrier.m_SeqTag | CItemGrid::GRID_LINK_BIT;
    pTable->m_iBmpIndex = nIndex;
    carrier.m_iBmpIndex = nIndex;
    pDoc->UpdateAllViews(nullptr);
    // Refreshes the preview, name and click event from the new picture object.
    Load();
}

void CGridSetDlg::OnAdd(CZarnDoc* pDoc, CItemGrid& grid) {
    const int nSel = State(IDC_BUTTONS).nSel;
    // LoadButtons leaves the combo at -1, so nothing is added until a row is chosen.
    if (nSel < 0 || nSel >= static_cast<int>(m_arrButtonPictures.size()))
        return;
    grid.m_vecButtons.Add(m_arrButtonPictures[static_cast<size_t>(nSel)]);
    ControlState& added = Ctl(IDC_ADDED);
    // The row is appended here rather than through LoadButtons, which would reset the combo's
    // selection.
    added.arrRows.push_back(RowText(IDC_BUTTONS, nSel));
    added.bOwnRows = true;
    // Set before the layout, because the button stays in the grid even when the layout fails.
    pDoc->SetModifiedFlag();
    LayOutCells(pDoc, grid);
    UpdateControls();
}

// The margins must be written to the grid before the layout runs, as CGridLayout gets only the
// grid and not the panel's boxes. The page is marked and redrawn only after a finished layout.
bool CGridSetDlg::LayOutCells(CZarnDoc* pDoc, CItemGrid& grid) {
    // The panel's margins are the grid's.
    grid.m_iMarginLeft = Margin(IDC_MARGIN_LEFT);
    grid.m_iMarginRight = Margin(IDC_MARGIN_RIGHT);
    grid.m_iMarginTop = Margin(IDC_MARGIN_TOP);
    grid.m_iMarginBottom = Margin(IDC_MARGIN_BOTTOM);
    switch (CGridLayout::LayOut(grid, true)) {
        case CGridLayout::NoPicture:
            AfxMessageBox(u8"请添加表格底图！");
            return false;
        case CGridLayout::NoPoolEntry:
            return false;
        case CGridLayout::TooNarrow:
            AfxMessageBox(u8"表格宽度太小！");
            return false;
        case CGridLayout::Done:
            break;
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    return true;
}

void CGridSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId != IDC_PREVIEW)
        return;
    // The picture is looked up by index at each draw, so one that has left the pool leaves the box
    // empty instead of being used through an old pointer.
    CBaseObj* pObj = LiveObject(m_iPreviewBmp);
    if (pObj == nullptr)
        return;
    picturepreview::Draw(pDC, rcBox, *pObj, pObj->GetItemWidth(), pObj->GetItemHeight());
}
