#pragma once
// The panel models of the main frame, one per template, and the palette bar's model. The
// windows show them; the canvas peers load them. A template without a model shows nothing.

#include <map>
#include <memory>

#include "platform/core/WinTypes.h"

class CColorSettingDlgBar;
class CPagePropertySetDlg;
class CPanelModel;

class CPanelSet {
public:
    CPanelSet();
    ~CPanelSet();
    CPanelSet(const CPanelSet&) = delete;
    CPanelSet& operator=(const CPanelSet&) = delete;

    // The model of a template, or null.
    CPanelModel* Find(UINT nTemplate) const;
    CPagePropertySetDlg& PagePanel() const { return *m_pPage; }
    CColorSettingDlgBar& PaletteBar() const { return *m_pPalette; }

    // LoadFromItem of the panel (the page panel loads the page).
    void LoadFromItem(UINT nTemplate) const;

private:
    std::map<UINT, std::unique_ptr<CPanelModel>> m_panels;
    CPagePropertySetDlg* m_pPage = nullptr;
    std::unique_ptr<CColorSettingDlgBar> m_pPalette;
};
