#include "tests/panels/PanelTestSupport.h"

#include "app/ZarnApp.h"
#include "panels/ColorCode.h"
#include "platform/core/Prompt.h"

int CScriptedColorDialogs::RunChangeClr(CChangeClrDlg& dlg) {
    ++m_nRuns;
    if (m_changeClr.empty())
        return IDCANCEL;
    auto step = std::move(m_changeClr.front());
    m_changeClr.pop_front();
    return step(dlg);
}

int CScriptedColorDialogs::RunColorSelect(CColorSelectDlg& dlg) {
    ++m_nRuns;
    if (m_colorSelect.empty())
        return IDCANCEL;
    auto step = std::move(m_colorSelect.front());
    m_colorSelect.pop_front();
    return step(dlg);
}

CPoint SquareCentre(int nCount, int nRow, int nCol) {
    const int nCell = colorcode::CellSize(nCount);
    return CPoint(colorcode::kPaletteOrigin + nCol * nCell + nCell / 2,
                  colorcode::kPaletteOrigin + nRow * nCell + nCell / 2);
}

PanelTest::PanelTest()
    : m_bSavedAllSameKind(theApp.m_bAllSameKind), m_bSavedPickRange(theApp.m_bPickPageRange) {
    m_frame.m_pActivePage = &m_doc;
    theApp.m_bAllSameKind = 0;
    m_doc.m_nColorNum = 256;
    m_doc.SetModifiedFlag(FALSE);
}

PanelTest::~PanelTest() {
    m_frame.m_pActivePage = nullptr;
    theApp.m_bAllSameKind = m_bSavedAllSameKind;
    theApp.m_bPickPageRange = m_bSavedPickRange;
}

void PanelTest::Select(int i) {
    m_doc.m_iSelIndex = i;
    m_doc.m_iSelKind = i < 0 ? -1 : Item(i)->m_nItemType;
}
