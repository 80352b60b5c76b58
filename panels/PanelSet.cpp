/*
 * Builds the panel models when the set is constructed and keeps them in a map keyed by template
 * id, which owns them for the life of the set. A load request goes through Find to the virtual
 * Load of the model, which works out the active page and selection by itself. Since entries are
 * not added or replaced after the constructor, pointers handed out stay valid until the set is
 * destroyed.
 */
#include "panels/PanelSet.h"

#include "panels/ColorSettingDlgBar.h"
#include "panels/GridSetDlg.h"
#include "panels/MvCartoonDlg.h"
#include "panels/PagePropertySetDlg.h"
#include "panels/PropertyAnimationSetDlg.h"
#include "panels/PropertyBarSetDlg.h"
#include "panels/PropertyBitmapSetDlg.h"
#include "panels/PropertyBmpSetDlg.h"
#include "panels/PropertyCamsSetDlg.h"
#include "panels/PropertyCartoonSetDlg.h"
#include "panels/PropertyCirleSetDlg.h"
#include "panels/PropertyCtrlLineSetDlg.h"
#include "panels/PropertyDialSetDlg.h"
#include "panels/PropertyEditeSetDlg.h"
#include "panels/PropertyFontSetDlg.h"
#include "panels/PropertyHDialSetDlg.h"
#include "panels/PropertyItemSetDlg.h"
#include "panels/PropertyLineSetDlg.h"
#include "panels/PropertyListSetDlg.h"
#include "panels/PropertyMarqueeDlg.h"
#include "panels/PropertyNumberSetDlg.h"
#include "panels/PropertyPieSetDlg.h"
#include "panels/PropertySliderSetDlg.h"
#include "panels/TableSetDlg.h"
#include "panels/VideoPropertyBar.h"

// The palette bar's model is held outside the map, so it is reached through PaletteBar and not
// through a template lookup.
CPanelSet::CPanelSet() : m_pPalette(std::make_unique<CColorSettingDlgBar>()) {
    auto page = std::make_unique<CPagePropertySetDlg>();
    // Taken before the move below, which leaves the local pointer empty. The map entry must stay
    // in place, because m_pPage does not own the panel.
    m_pPage = page.get();
    m_panels[CPagePropertySetDlg::IDD] = std::move(page);
    m_panels[CPropertyLineSetDlg::IDD] = std::make_unique<CPropertyLineSetDlg>();
    m_panels[CPropertyItemSetDlg::IDD] = std::make_unique<CPropertyItemSetDlg>();
    m_panels[CPropertyCirleSetDlg::IDD] = std::make_unique<CPropertyCirleSetDlg>();
    m_panels[CPropertyPieSetDlg::IDD] = std::make_unique<CPropertyPieSetDlg>();
    m_panels[CPropertyFontSetDlg::IDD] = std::make_unique<CPropertyFontSetDlg>();
    m_panels[CPropertyEditeSetDlg::IDD] = std::make_unique<CPropertyEditeSetDlg>();
    m_panels[CPropertyMarqueeDlg::IDD] = std::make_unique<CPropertyMarqueeDlg>();
    m_panels[CPropertyNumberSetDlg::IDD] = std::make_unique<CPropertyNumberSetDlg>();
    m_panels[CPropertyBitmapSetDlg::IDD] = std::make_unique<CPropertyBitmapSetDlg>();
    m_panels[CPropertyAnimationSetDlg::IDD] = std::make_unique<CPropertyAnimationSetDlg>();
    m_panels[PropertyBmpSetDlg::IDD] = std::make_unique<PropertyBmpSetDlg>();
    m_panels[PropertyCartoonSetDlg::IDD] = std::make_unique<PropertyCartoonSetDlg>();
    m_panels[CGridSetDlg::IDD] = std::make_unique<CGridSetDlg>();
    m_panels[PropertySliderSetDlg::IDD] = std::make_unique<PropertySliderSetDlg>();
    // The dial panel gets a plain pointer to the ring panel, so both are created first and linked
    // before their owners move into the map. Moving a unique_ptr does not move the object, so the
    // link stays valid.
    auto ring = std::make_unique<CPropertyHDialSetDlg>();
    auto dial = std::make_unique<CPropertyDialSetDlg>();
    dial->SetRingPanel(ring.get());
    m_panels[CPropertyHDialSetDlg::IDD] = std::move(ring);
    m_panels[CPropertyDialSetDlg::IDD] = std::move(dial);
    m_panels[CPropertyCamsSetDlg::IDD] = std::make_unique<CPropertyCamsSetDlg>();
    m_panels[CPropertyListSetDlg::IDD] = std::make_unique<CPropertyListSetDlg>();
    m_panels[CTableSetDlg::IDD] = std::make_unique<CTableSetDlg>();
    m_panels[PropertyBarSetDlg::IDD] = std::make_unique<PropertyBarSetDlg>();
    m_panels[PropertyCtrlLineSetDlg::IDD] = std::make_unique<PropertyCtrlLineSetDlg>();
    m_panels[CVideoPropertyBar::IDD] = std::make_unique<CVideoPropertyBar>();
    m_panels[CMvCartoonDlg::IDD] = std::make_unique<CMvCartoonDlg>();
}

// Defined here because the header only forward-declares the model classes, and unique_ptr needs
// the complete types to delete them.
CPanelSet::~CPanelSet() = default;

CPanelModel* CPanelSet::Find(UINT nTemplate) const {
    // A lookup with find leaves the map unchanged for an unknown template, where operator[] would
    // insert an empty entry.
    auto it = m_panels.find(nTemplate);
    return it == m_panels.end() ? nullptr : it->second.get();
}

void CPanelSet::LoadFromItem(UINT nTemplate) const {
    if (CPanelModel* pPanel = Find(nTemplate))
        pPanel->Load();
}
