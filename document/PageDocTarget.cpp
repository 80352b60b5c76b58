/*
 * Turns command IDs into calls on one page document and sets the state of the matching controls
 * from that same document. Both switches cover the same nine IDs, so a command added to one needs
 * a case in the other. m_pDoc is used without a null check, so it must point to a live document on
 * every call.
 */
#include "document/PageDocTarget.h"

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

BOOL CPageDocTarget::OnCommand(UINT nID) {
    switch (nID) {
        case ID_EDIT_UNDO:
            m_pDoc->OnEditUndo();
            return TRUE;
        case ID_EDIT_REDO:
            m_pDoc->OnEditRedo();
            return TRUE;
        case ID_DELETE_SELECTED:
            m_pDoc->OnDeleteSelected();
            return TRUE;
        case ID_MOVE_CTRL_DOWN:
            m_pDoc->OnMoveCtrlDown();
            return TRUE;
        case ID_MOVE_CTRL_UP:
            m_pDoc->OnMoveCtrlUp();
            return TRUE;
        case ID_ALL_SAME_KIND:
            m_pDoc->OnAllSameKind();
            return TRUE;
        case ID_EXPORT_BIN:
            m_pDoc->OnExportBin();
            return TRUE;
        case ID_COMM_SETTINGS:
            m_pDoc->OnCommSettings();
            return TRUE;
        case ID_IMPORT_PAGE:
            m_pDoc->OnImportPage();
            return TRUE;
        default:
            // FALSE tells the caller that the ID was not handled here.
            return FALSE;
    }
}

BOOL CPageDocTarget::OnUpdateCommand(CCmdUI* pCmdUI) {
    switch (pCmdUI->m_nID) {
        case ID_EDIT_UNDO:
            pCmdUI->Enable(m_pDoc->OnUpdateEditUndo());
            return TRUE;
        case ID_EDIT_REDO:
            pCmdUI->Enable(m_pDoc->OnUpdateEditRedo());
            return TRUE;
        case ID_DELETE_SELECTED:
            pCmdUI->Enable(m_pDoc->OnUpdateDeleteSelected());
            return TRUE;
        case ID_MOVE_CTRL_DOWN:
            pCmdUI->Enable(m_pDoc->OnUpdateMoveCtrlDown());
            return TRUE;
        case ID_MOVE_CTRL_UP:
            pCmdUI->Enable(m_pDoc->OnUpdateMoveCtrlUp());
            return TRUE;
        case ID_ALL_SAME_KIND:
            // This command is a mode: it shows a check mark, and its enabled state is left alone.
            pCmdUI->SetCheck(m_pDoc->OnUpdateAllSameKind() ? 1 : 0);
            return TRUE;
        case ID_IMPORT_PAGE:
            pCmdUI->Enable(m_pDoc->m_bInProject == 0);
            return TRUE;
        // Nothing is set for these two, but TRUE still reports them as handled.
        case ID_EXPORT_BIN:
        case ID_COMM_SETTINGS:
            return TRUE;
        default:
            return FALSE;
    }
}
