// The canvas's commands: the drawing tools, the property display, the drawing-instruction
// window and saving the page. The page document's own commands reach it after the canvas,
// through its frame.

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/CanvasPeers.h"
#include "canvas/ItemCreation.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemMenu.h"

namespace {

// Maps command ids to changes of the canvas's state and to its handler methods. OnCommand offers
// each id to the tool table first and then to its own switch; OnUpdateCommand follows the same
// order to set the enabled and checked state of the menu entries. Choosing a tool writes the
// canvas's m_nTooType and m_bCreateMode and, depending on the row's mode, the application's
// m_iToolKind and m_iMenuItemKind. A false result from these methods means the id was not handled
// here, while true means it was taken, even if nothing changed.
enum class ToolMode {
    Select,       // no creation; the menu commands act on nothing
    MultiSelect,  // no creation; the menu commands act on the selected buttons
    MoveWindow,   // creation mode unchanged
    Create,       // creation on; the other windows see the tool
    CreateQuiet,  // creation on; the tool the other windows see stays
    Nothing,      // a command with a handler that does nothing
};

// The mode decides which state a row writes. bAlwaysDisabled is read only when the menu entry is
// updated; OnToolCommand does not look at it.
struct ToolCommand {
    UINT nID;
    int nKind;
    ToolMode mode;
    bool bAlwaysDisabled;
};

// A new tool that fits one of the modes needs only a row here, since both the command and its
// update go through this table. Kinds in rows that write m_iToolKind must fit a BYTE, as 159 does,
// because they are cast to it.
constexpr ToolCommand kTools[] = {
    {ID_TOOL_SELECT, kind::ToolSelect, ToolMode::Select, false},
    {ID_TOOL_MULTI_SELECT, kind::ToolMultiSelect, ToolMode::MultiSelect, false},
    {ID_TOOL_MOVE_WINDOW, kind::ToolMoveWindow, ToolMode::MoveWindow, true},
    {ID_TOOL_TEXT, kind::Text, ToolMode::Create, false},
    {ID_TOOL_LINE, kind::Line, ToolMode::Create, false},
    {ID_TOOL_RECT_HOLLOW, kind::RectHollow, ToolMode::Create, false},
    {ID_TOOL_RECT_FILLED, kind::RectFilled, ToolMode::Create, false},
    {ID_TOOL_ELLIPSE_HOLLOW, kind::EllipseHollow, ToolMode::Create, false},
    {ID_TOOL_ELLIPSE_FILLED, kind::EllipseFilled, ToolMode::Create, false},
    {ID_TOOL_CIRCLE_HOLLOW, kind::CircleHollow, ToolMode::Create, false},
    {ID_TOOL_CIRCLE_FILLED, kind::CircleFilled, ToolMode::Create, false},
    {ID_TOOL_POLYLINE, kind::Polyline, ToolMode::Create, false},
    {ID_TOOL_POLYGON, kind::Polygon, ToolMode::Create, false},
    {ID_TOOL_FILL, kind::Fill, ToolMode::Create, false},
    {ID_TOOL_SECTOR, kind::Sector, ToolMode::Create, false},
    {ID_TOOL_ARC, kind::Arc, ToolMode::Create, false},
    {ID_TOOL_BITMAP, kind::Bitmap, ToolMode::Create, false},
    {ID_TOOL_BUTTON, kind::Button, ToolMode::Create, false},
    {ID_TOOL_EDIT_BOX, kind::EditBox, ToolMode::Create, false},
    {ID_TOOL_DIAL, kind::Dial, ToolMode::Create, false},
    {ID_TOOL_BAR_CHART, kind::BarChart, ToolMode::Create, false},
    {ID_TOOL_CURVE_CHART, kind::CurveChart, ToolMode::Create, false},
    {ID_TOOL_ANIMATION, kind::Animation, ToolMode::Create, false},
    {ID_TOOL_VIDEO, kind::Video, ToolMode::Create, false},
    {ID_TOOL_MOVING_PICTURE, kind::MovingPicture, ToolMode::Create, false},
    {ID_TOOL_SLIDER, kind::Slider, ToolMode::Create, false},
    {ID_TOOL_LIST, kind::List, ToolMode::Create, false},
    {ID_TOOL_MARQUEE, kind::Marquee, ToolMode::Create, false},
    {ID_TOOL_CAMERA, kind::Camera, ToolMode::Create, false},
    {ID_TOOL_TABLE, kind::Table, ToolMode::Create, false},
    {ID_TOOL_159, 159, ToolMode::Create, false},
    {ID_TOOL_NUMBER, kind::Number, ToolMode::CreateQuiet, false},
    {ID_TOOL_ANIMATION_WIDGET, kind::AnimationWidget, ToolMode::CreateQuiet, true},
    {ID_TOOL_RECT_SELECT, 0, ToolMode::Nothing, false},
};

// The first row with the id wins, so a second row for the same id would have no effect. Null tells
// the callers that the id is not a tool.
const ToolCommand* FindTool(UINT nID) {
    for (const ToolCommand& tool : kTools)
        if (tool.nID == nID)
            return &tool;
    return nullptr;
}

}  // namespace

bool CZarnView::OnToolCommand(UINT nID) {
    const ToolCommand* pTool = FindTool(nID);
    if (pTool == nullptr)
        return false;
    // A tool whose kind has no item (12, 13, 159) is chosen all the same; its clicks only clear
    // the selection.
    switch (pTool->mode) {
        case ToolMode::Select:
            m_nTooType = pTool->nKind;
            m_bCreateMode = 0;
            theApp.m_iToolKind = static_cast<BYTE>(pTool->nKind);
            theApp.m_iMenuItemKind = 0;
            break;
        case ToolMode::MultiSelect:
            m_nTooType = pTool->nKind;
            m_bCreateMode = 0;
            theApp.m_iToolKind = static_cast<BYTE>(pTool->nKind);
            theApp.m_iMenuItemKind = 71;
            break;
        // m_bCreateMode keeps its value: 1 if a creation tool was active before, 0 after Select or
        // MultiSelect.
        case ToolMode::MoveWindow:
            m_nTooType = pTool->nKind;
            theApp.m_iToolKind = static_cast<BYTE>(pTool->nKind);
            break;
        case ToolMode::Create:
            m_nTooType = pTool->nKind;
            m_bCreateMode = 1;
            theApp.m_iToolKind = static_cast<BYTE>(pTool->nKind);
            break;
        // Choosing the line tool and then the number tool leaves m_nTooType at kind::Number but
        // theApp.m_iToolKind still at kind::Line.
        case ToolMode::CreateQuiet:
            m_nTooType = pTool->nKind;
            m_bCreateMode = 1;
            break;
        // The command still counts as handled, so OnCommand returns TRUE without reaching its
        // switch.
        case ToolMode::Nothing:
            break;
    }
    return true;
}

bool CZarnView::OnUpdateToolCommand(CCmdUI* pCmdUI) {
    const ToolCommand* pTool = FindTool(pCmdUI->m_nID);
    if (pTool == nullptr)
        return false;
    // A disabled row gets no check mark. Nothing rows are kept out of the check as well: their
    // kind is 0, so they would show as chosen whenever m_nTooType is 0.
    if (pTool->bAlwaysDisabled)
        pCmdUI->Enable(FALSE);
    else if (pTool->mode != ToolMode::Nothing)
        pCmdUI->SetCheck(m_nTooType == pTool->nKind ? 1 : 0);
    return true;
}

// TRUE says that the id belongs to the canvas, not that the work succeeded: a save without a
// document also returns TRUE.
BOOL CZarnView::OnCommand(UINT nID) {
    if (OnToolCommand(nID))
        return TRUE;
    switch (nID) {
        case ID_FILE_SAVE:
            OnFileSave();
            return TRUE;
        case ID_TOGGLE_PROPERTY_BAR:
            OnTogglePropertyBar();
            return TRUE;
        case ID_INSTRUCTION_SET:
            OnInstructionSet();
            return TRUE;
        case ID_FILE_PRINT:
            OnFilePrint();
            return TRUE;
        case ID_FILE_PRINT_PREVIEW:
            OnFilePrintPreview();
            return TRUE;
        case ID_ITEM_COPY:
            OnMenuCopy();
            return TRUE;
        case ID_ITEM_PASTE:
            OnMenuPaste();
            return TRUE;
        case ID_ITEM_EXPORT:
            OnExportCtrl();
            return TRUE;
        case ID_ITEM_IMPORT:
            OnImportCtrl();
            return TRUE;
        case ID_ITEM_REPLACE:
            OnReplacePicture();
            return TRUE;
        default:
            break;
    }
    return FALSE;
}

// An id handled by OnCommand should have a case here too, or its update falls through to FALSE.
BOOL CZarnView::OnUpdateCommand(CCmdUI* pCmdUI) {
    if (OnUpdateToolCommand(pCmdUI))
        return TRUE;
    CZarnDoc* pDoc = m_pDocument;
    switch (pCmdUI->m_nID) {
        case ID_FILE_SAVE:
            // This condition is stricter than the handler: OnFileSave checks only that there is a
            // document, not that it was modified.
            pCmdUI->Enable(pDoc != nullptr && pDoc->IsModified());
            return TRUE;
        case ID_TOGGLE_PROPERTY_BAR:
            pCmdUI->SetCheck(m_bShowPropertyBar ? 1 : 0);
            return TRUE;
        case ID_INSTRUCTION_SET:
            pCmdUI->SetCheck(m_nOrderState == 1 ? 1 : 0);
            return TRUE;
        case ID_ITEM_EXPORT:
            pCmdUI->Enable(CanExportMenuTarget());
            return TRUE;
        // These are claimed with their state left as it is. Paste, for one, stays as it was even
        // when nothing was copied; OnMenuPaste makes that test itself and returns.
        case ID_ITEM_COPY:
        case ID_ITEM_PASTE:
        case ID_ITEM_IMPORT:
        case ID_ITEM_REPLACE:
        case ID_FILE_PRINT:
        case ID_FILE_PRINT_PREVIEW:
            return TRUE;
        default:
            break;
    }
    return FALSE;
}

void CZarnView::OnFileSave() {
    if (m_pDocument != nullptr)
        theApp.SavePage(m_pDocument);
}

// The flag flips even without a document, and the menu's check mark follows it. With one,
// ShowPropertyBar is called after the flip, with the document's current selection.
void CZarnView::OnTogglePropertyBar() {
    m_bShowPropertyBar = m_bShowPropertyBar ? 0 : 1;
    if (m_pDocument)
        ShowPropertyBar(m_pDocument->m_iSelKind, m_pDocument->m_iSelIndex);
}

// Each command moves m_nOrderState one step: 0 opens the window and becomes 1, 1 closes it and
// becomes 0. The menu entry is checked only in state 1, and values other than 0, 1 and 2 stay
// unchanged.
void CZarnView::OnInstructionSet() {
    switch (m_nOrderState) {
        case 0:
            // Without a main window there is nothing to open it in.
            GetCanvasPeers().OpenInstructionWindow(this);
            m_nOrderState = 1;
            break;
        case 1:
            GetCanvasPeers().CloseInstructionWindow(this);
            m_nOrderState = 0;
            break;
        // State 2 goes back to 0 without a call to the peers, so from here it takes a second
        // command to open the window.
        case 2:
            m_nOrderState = 0;
            break;
        default:
            break;
    }
}
