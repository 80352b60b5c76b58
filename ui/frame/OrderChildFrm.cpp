/*
 * Shows a page's instruction tree in an MDI child that deletes itself when closed. The destructor
 * then reports the closing to the canvas view, so the view, which the constructor uses without a
 * null check, must outlive the window.
 */
#include "ui/frame/OrderChildFrm.h"

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "ui/frame/CommandIcons.h"
#include "ui/frame/OrderTreeWnd.h"
#include "ui/project/DialogText.h"

COrderChildFrm::COrderChildFrm(CZarnView* pView, QWidget* pParent)
    : QMdiSubWindow(pParent), m_pView(pView), m_pTree(new COrderTreeWnd(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(CommandIcon(ID_INSTRUCTION_SET));
    setWidget(m_pTree);
    CZarnDoc* pDoc = pView->GetDocument();
    QString title = QString::fromUtf8("指令集");
    if (pDoc)
        title = ui::ToQt(pDoc->GetTitle()) + QStringLiteral(" - ") + title;
    setWindowTitle(title);
    resize(420, 300);
    m_pTree->SetDocument(pDoc);
    m_pTree->OnInitialUpdate();
}

COrderChildFrm::~COrderChildFrm() {
    // The canvas records the window as closed, whoever closed it.
    if (m_pView) {
        m_pView->m_nOrderState = 2;
        m_pView->OnInstructionSet();
    }
}

BOOL COrderChildFrm::OnCommand(UINT nID) {
    if (nID != ID_INSTRUCTION_SET)
        return FALSE;
    // With WA_DeleteOnClose an accepted close() only schedules the deletion, so this object still
    // exists when TRUE goes back to the caller.
    close();
    return TRUE;
}

BOOL COrderChildFrm::OnUpdateCommand(CCmdUI* pCmdUI) {
    return pCmdUI->m_nID == ID_INSTRUCTION_SET;
}
