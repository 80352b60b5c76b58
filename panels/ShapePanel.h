#pragma once
// What the four shape panels share (line, two-point shapes, circle, sector and arc): geometry
// edits, the colour with its code and "..." picker, the pen width and the anti-aliasing box.
// Each panel adds its geometry fields and its load rules. Every edit marks the page modified
// and redraws it. None of them honours the all-of-a-kind mode.

#include <span>
#include <vector>

#include "panels/PanelModel.h"
#include "panels/PointField.h"

class CItemBase;
class CZarnDoc;

class CShapePanel : public CPanelModel {
public:
    static constexpr UINT IDC_SWATCH = 1018;
    static constexpr UINT IDC_PICK = 1019;
    static constexpr UINT IDC_CODE = 1020;
    // The pen widths a page file keeps (others are read back as 1).
    static constexpr int kMinPenWidth = 1;
    static constexpr int kMaxPenWidth = 6;

    // The captions that differ between the panels of the family.
    struct Labels {
        const char* pszColorGroup = "颜色";
        const char* pszColor = "颜色:";
        const char* pszCode = "颜色代码:";
        const char* pszWidth = "线宽:";
    };

    // LoadFromItem: the selected shape into the controls.
    void Load() override;
    void LoadFromItem() { Load(); }

    UINT WidthId() const { return m_nWidthId; }
    UINT AntiAliasId() const { return m_nAntiAliasId; }

protected:
    CShapePanel(UINT nTemplate, std::vector<PanelControl> geometry, UINT nWidthId,
                UINT nAntiAliasId, const Labels& labels);

    // The geometry fields from the item.
    virtual void LoadGeometry(CItemBase& item) = 0;
    // The width edit's state (and, for a filled ellipse, its width) after a load.
    virtual void LoadWidthRule(CZarnDoc* pDoc, CItemBase& item);
    // Whether the anti-aliasing box decides the width edit for this item.
    virtual bool AntiAliasRulesWidth(const CItemBase& item) const;
    // Writes a geometry field; false when nId is no geometry field of the panel.
    virtual bool WriteGeometry(CItemBase& item, UINT nId, int nValue) = 0;
    // The colour the picker starts from (black; the circle panel gives the item's colour).
    virtual COLORREF PickerPreset(const CItemBase& /*item*/) const { return 0; }

    void OnEdit(UINT nId) override;

    // Geometry given as point fields (line and two-point shapes).
    void LoadPoints(std::span<const PointField> fields, CItemBase& item);
    // Writes a point field; with bOnScreen the value is kept on the screen. False when nId is
    // none of the fields.
    static bool WritePoint(std::span<const PointField> fields, CItemBase& item, UINT nId,
                           int nValue, bool bOnScreen);

private:
    void OnPickColor();
    void OnAntiAlias(CZarnDoc* pDoc, CItemBase& item);

    UINT m_nWidthId;
    UINT m_nAntiAliasId;
};
