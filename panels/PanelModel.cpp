#include "panels/PanelModel.h"

#include <cctype>
#include <climits>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"

CPanelModel::CPanelModel(UINT nTemplate, std::vector<PanelControl> controls)
    : m_nTemplate(nTemplate), m_controls(std::move(controls)) {
    for (const PanelControl& control : m_controls)
        m_states[control.nId];
}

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

bool CPanelModel::GetInt(UINT nId, int* pValue) const {
    const char* p = State(nId).strText.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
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

void CPanelModel::SetInt(UINT nId, int nValue) {
    Ctl(nId).strText.Format("%d", nValue);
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

CItemBase* CPanelModel::SelectedItem(CZarnDoc* pDoc) {
    if (pDoc == nullptr || pDoc->m_iSelIndex < 0)
        return nullptr;
    const CItemArray& list = pDoc->GetCurrentList();
    return pDoc->m_iSelIndex < list.GetSize() ? list[pDoc->m_iSelIndex] : nullptr;
}
