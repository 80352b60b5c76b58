#pragma once
// The camera panel (template 243): the camera window's frame and identifier, byte address and
// length, switching key, event function and its display schemes (a format and a camera label
// each), composed here and appended to the list. It keeps the camera it was last loaded with
// (pPanelCams); the panel stays shown when that camera's page closes, but writes to nothing
// once the camera is off an open page.

#include "panels/PanelModel.h"

class CItemCams;
class CZarnDoc;

extern CItemCams* pPanelCams;
extern CZarnDoc* pPanelCamsDoc;

class CPropertyCamsSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 243;
    static constexpr UINT IDC_LEFT = 1693, IDC_TOP = 1694, IDC_RIGHT = 1695, IDC_BOTTOM = 1696,
                          IDC_CAM_ID = 1697, IDC_ONLY = 0xFFFF, IDC_ADDR_BYTES = 1742,
                          IDC_SEQ_BYTE = 1743, IDC_KEY = 1237, IDC_EVENT = 1717, IDC_SCHEMES = 1740,
                          IDC_UPDATE = 1714, IDC_ADD = 1715, IDC_DELETE = 1716,
                          IDC_SHOW_STYLE = 1712, IDC_CAM_NOTE = 1713, IDC_SHOW = 1763;

    CPropertyCamsSetDlg();

    void Load() override;
    void LoadFromItem() { Load(); }
    // Rebuilds the scheme list from the camera's formats and labels.
    void FillSchemeList();

protected:
    void OnEdit(UINT nId) override;

private:
    // pPanelCams while it is on an open page; else null.
    static CItemCams* PanelCams();
    bool WriteField(CItemCams& cams, UINT nId);
};
