/*
 * Holds the state of a panel's controls apart from the window that draws them. The window reports
 * user actions, which are stored in the control's state before the panel's OnEdit is called, so
 * handlers always read the new value. In the other direction a panel changes states and then calls
 * UpdateControls to notify the window. The remaining helpers parse numbers, fill lists and find
 * the page and item being edited.
 */
#include "panels/PanelModel.h"

#include <cctype>
#include <climits>
#include <string_view>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "panels/ChangeClrDlg.h"
#include "platform/core/WrapInt.h"

CPanelModel::CPanelModel(UINT nTemplate, std::vector<PanelControl> controls)
    : m_nTemplate(nTemplate), m_controls(std::move(controls)) {
    // Looking up the id is enough to create its default state, so each control in the table has
    // one from the start.
    for (const PanelControl& control : m_controls)
        m_states[control.nId];
}

// An unknown id reads as a shared default state, with empty text and no selection, and adds
// nothing to the map. Ctl, by contrast, creates the entry.
const ControlState& CPanelModel::State(UINT nId) const {
    static const ControlState none;
    auto it = m_states.find(nId);
    return it == m_states.end() ? none : it->second;
}

ControlState& CPanelModel::Ctl(UINT nId) {
    return m_states[nId];
}

void CPanelModel::OnTextChanged(UINT nId, const CString& strText) {
    Ctl(nId).strText = strText;
    OnEdit(nId);
}

void CPanelModel::OnChecked(UINT nId, BOOL bCheck) {
    // A radio checks itself and clears the others of its run: the radios next to it in the
    // table that stand in the same group box.
    auto sameRun = [this](size_t i, size_t k) {
        return m_controls[k].kind == ControlKind::Radio &&
               std::string_view(m_controls[k].pszGroup) == m_controls[i].pszGroup;
    };
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].nId != nId || m_controls[i].kind != ControlKind::Radio)
            continue;
        // With radios A, B and C in one group, a click on C walks back to A, clears all three and
        // then checks C. A different group caption or another kind of control ends the run.
        size_t first = i;
        while (first > 0 && sameRun(i, first - 1))
            --first;
        for (size_t k = first; k < m_controls.size() && sameRun(i, k); ++k)
            Ctl(m_controls[k].nId).bCheck = FALSE;
        // Clicking a radio that is already checked leaves it checked.
        bCheck = TRUE;
    }
    Ctl(nId).bCheck = bCheck ? TRUE : FALSE;
    OnEdit(nId);
}

void CPanelModel::OnSelected(UINT nId, int nSel) {
    Ctl(nId).nSel = nSel;
    OnEdit(nId);
}

void CPanelModel::OnClicked(UINT nId) {
    OnEdit(nId);
}

// The whole text must be one number: " -12 " gives -12, while "", "-" and "12x" fail. On failure
// *pValue is not written.
bool CPanelModel::GetInt(UINT nId, int* pValue) const {
    const char* p = State(nId).strText.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    // The cast matters for GBK text, whose bytes may be negative as char, which isdigit does not
    // allow.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Checking after each digit keeps the sum far below the limit of long long, however long
        // the text is.
        if (value > INT_MAX)
            return false;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return false;
    *pValue = static_cast<int>(bNegative ? -value : value);
    return true;
}

bool CPanelModel::GetIntIn(UINT nId, int nMin, int nMax, int* pValue) const {
    int nValue = 0;
    if (!GetInt(nId, &nValue) || nValue < nMin || nValue > nMax)
        return false;
    *pValue = nValue;
    return true;
}

void CPanelModel::SetRows(UINT nId, const CStringArray& arrRows, int nSel) {
    ControlState& state = Ctl(nId);
    state.bOwnRows = true;
    state.arrRows.assign(arrRows.begin(), arrRows.end());
    state.nSel = nSel;
}

// The row index equals the key number, with row 0 for no key, so stored values run from 0 to 16.
std::vector<const char*> CPanelModel::KeyRows() {
    return {"无", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
            "9",  "10", "11", "12", "13", "14", "15", "16"};
}

void CPanelModel::LoadKeyRows(UINT nId, int nSel) {
    CStringArray rows;
    for (const char* pszRow : KeyRows())
        rows.Add(CString(reinterpret_cast<const char8_t*>(pszRow)));
    theApp.FillUserFunctionCombo(rows);
    SetRows(nId, rows, nSel);
}

// The three results are written only after the user has confirmed and the same page and item are
// still current. The old item is compared by address alone and never read, as it may be gone.
bool CPanelModel::PickColorInto(CZarnDoc* pDoc, const CItemBase* pItem, COLORREF* pClr, BYTE* pRow,
                                BYTE* pCol) {
    CChangeClrDlg dlg;
    dlg.SetColor(0, FALSE);
    if (dlg.DoModal() != IDOK)
        return false;
    // The page or its selection may have changed while the picker was open.
    if (ActivePage() != pDoc || SelectedItem(pDoc) != pItem)
        return false;
    *pClr = dlg.m_clrColor;
    *pRow = dlg.m_cRow;
    *pCol = dlg.m_cCol;
    return true;
}

// A panel's own rows replace the table's completely, even when they are empty. A row outside the
// list gives an empty string.
CString CPanelModel::RowText(UINT nId, int nRow) const {
    const ControlState& state = State(nId);
    if (nRow < 0)
        return CString();
    if (state.bOwnRows)
        return nRow < static_cast<int>(state.arrRows.size()) ? state.arrRows[nRow] : CString();
    for (const PanelControl& control : m_controls)
        if (control.nId == nId && nRow < static_cast<int>(control.rows.size()))
            return CString(reinterpret_cast<const char8_t*>(control.rows[nRow]));
    return CString();
}

void CPanelModel::SetInt(UINT nId, int nValue) {
    Ctl(nId).strText.Format("%d", nValue);
}

void CPanelModel::MoveStartPoint(CZarnDoc* pDoc, CItemBase& item, UINT nId, bool bX, UINT nFarId) {
    int n = 0;
    if (!GetInt(nId, &n))
        return;
    LONG& nNear = bX ? item.m_ptTopLeft.x : item.m_ptTopLeft.y;
    LONG& nFar = bX ? item.m_ptBottomRight.x : item.m_ptBottomRight.y;
    // The 16-bit size of the stored corners, which may lie anywhere (32-bit wrap).
    const short nSize = static_cast<short>(wrapint::Sub(nFar, nNear));
    // The size had to be taken before this line overwrites the near edge. Moving 10..110 to 30
    // keeps the size of 100 and puts the far edge at 130.
    nNear = n;
    nFar = wrapint::Add(n, nSize);
    SetInt(nFarId, nFar);
    UpdateControls();
    item.SyncDrawRect();
    pDoc->UpdateAllViews(nullptr);
    pDoc->SetModifiedFlag();
}

void CPanelModel::UpdateControls() {
    if (m_listener)
        m_listener();
}

void CPanelModel::HidePanel() {
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->ShowControlBar(m_nTemplate, FALSE);
}

CZarnDoc* CPanelModel::ActivePage() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    return pFrame ? pFrame->GetActivePage() : nullptr;
}

// Gives null without a page, without a selection, or when the index lies past the end of the
// current list.
CItemBase* CPanelModel::SelectedItem(CZarnDoc* pDoc) {
    if (pDoc == nullptr || pDoc->m_iSelIndex < 0)
        return nullptr;
    const CItemArray& list = pDoc->GetCurrentList();
    return pDoc->m_iSelIndex < list.GetSize() ? list[pDoc->m_iSelIndex] : nullptr;
}
