#pragma once
// The commands of a page document (undo, redo, delete, layers, same-kind mode, link settings,
// import, export) on one page; each page frame routes the active page's commands through one.

#include "app/CmdTarget.h"

class CZarnDoc;

class CPageDocTarget : public CCmdTarget {
public:
    explicit CPageDocTarget(CZarnDoc* pDoc) : m_pDoc(pDoc) {}

    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;

private:
    CZarnDoc* m_pDoc;
};
