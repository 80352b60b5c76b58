/*
 * Answers from constant tables which property panel serves an item kind, and in what order panels
 * are created and hidden. A kind is found by scanning the rows from the top, and one without a row
 * falls back to the page panel. The two order lists repeat the template numbers by hand, so a
 * panel added to the rows must be entered in them separately.
 */
#include "app/PanelTable.h"

#include "app/CommandIds.h"
#include "app/ItemKinds.h"

namespace {

constexpr PanelRow kRows[] = {
    {143, "m_wndPropertyLine", "CPropertyLineSetDlg", {kind::Line}},
    {144,
     "m_wndPropertyItem",
     "CPropertyItemSetDlg",
     {kind::RectFilled, kind::RectHollow, kind::EllipseFilled, kind::EllipseHollow, kind::Polyline,
      kind::Polygon}},
    {218, "m_wndPropertyBitmap", "CPropertyBitmapSetDlg", {kind::Bitmap}},
    {187, "m_wndPropertyBmp", "PropertyBmpSetDlg", {kind::Button}},
    {148, "m_wndPropertyFont", "CPropertyFontSetDlg", {kind::Text}},
    {191, "m_wndPropertyEdite", "CPropertyEditeSetDlg", {kind::EditBox}},
    {193, "m_wndPropertyDial", "CPropertyDialSetDlg", {kind::Dial}},
    {197, "m_wndPropertyHDial", "CPropertyHDialSetDlg", {}},  // opened from the dial panel
    {199, "m_wndPropertyCtrlLine", "PropertyCtrlLineSetDlg", {kind::CurveChart}},
    {202, "m_wndPropertyCartoon", "PropertyCartoonSetDlg", {kind::Animation}},
    {245, "m_wndVideoProperty", "CVideoPropertyBar", {kind::Video}},
    {230, "m_wndMvCartoon", "CMvCartoonDlg", {kind::MovingPicture}},
    {215, "m_wndPropertySlider", "PropertySliderSetDlg", {kind::Slider}},
    {217, "m_wndPropertyList", "CPropertyListSetDlg", {kind::List}},
    {220, "m_wndPropertyMarquee", "CPropertyMarqueeDlg", {kind::Marquee}},
    {243, "m_wndPropertyCams", "CPropertyCamsSetDlg", {kind::Camera}},
    {216, "m_wndGridSet", "CGridSetDlg", {kind::Grid}},
    {221, "m_wndTableSet", "CTableSetDlg", {kind::Table}},
    {1361, "m_wndPropertyBar", "PropertyBarSetDlg", {kind::BarChart}},
    {145, "m_wndPropertyCirle", "CPropertyCirleSetDlg", {kind::CircleFilled, kind::CircleHollow}},
    {146, "m_wndPropertyPie", "CPropertyPieSetDlg", {kind::Sector, kind::Arc}},
    {178, "m_wndPropertyNumber", "CPropertyNumberSetDlg", {kind::Number}},
    {101, "m_wndPropertyAnimation", "CPropertyAnimationSetDlg", {kind::AnimationWidget}},
    {IDD_PAGE_PROPERTY, "m_wndPageProperty", "CPagePropertySetDlg", {}},
};

// Has each item panel of kRows once; the page panel is left out, so code walking this list does
// not meet it.
constexpr UINT kCreationOrder[] = {143, 148, 191, 145, 146, 178, 101, 218, 187, 193, 197, 1361,
                                   199, 202, 245, 217, 220, 243, 215, 216, 221, 230, 144};

constexpr UINT kHiddenOnPageClose[] = {148, 191, 143, 144, 218, 187, 193, 197, 1361, 199, 202,
                                       215, 217, 220, 216, 221, 230, 145, 146, 186,  178, 101};

}  // namespace

std::span<const PanelRow> PanelRows() {
    return kRows;
}

// The result points into the static table and stays valid for the whole run; an unknown number
// gives null.
const PanelRow* FindPanelRow(UINT nTemplate) {
    for (const PanelRow& row : kRows)
        if (row.nTemplate == nTemplate)
            return &row;
    return nullptr;
}

// The first matching row wins: kind::Bitmap passes rows 143 and 144 and yields 218.
UINT PanelForKind(int nKind) {
    if (nKind <= 0)
        return IDD_PAGE_PROPERTY;
    for (const PanelRow& row : kRows)
        for (int k : row.arrKinds) {
            // Unused slots are zero-filled, so a row with {} ends at once and panel 197 is never
            // returned here. Row 144 fills all six slots and ends with the array instead; a
            // seventh kind would need a larger arrKinds.
            if (k == 0)
                break;
            if (k == nKind)
                return row.nTemplate;
        }
    return IDD_PAGE_PROPERTY;
}

std::span<const UINT> PanelCreationOrder() {
    return kCreationOrder;
}

std::span<const UINT> PanelsHiddenOnPageClose() {
    return kHiddenOnPageClose;
}
