#pragma once
// The dial's ring panel (template 197): the face text, the outer ring and the pictures of the
// background and the second and third needles. It edits the dial the dial panel holds
// (pPanelDial), whichever item is selected, and hides itself once that dial is gone (deleted,
// or its page closed).

#include <memory>

#include "panels/PanelModel.h"
#include "platform/gdi/DibPicture.h"

class CItemDial;
class CZarnDoc;

class CPropertyHDialSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 197;
    static constexpr UINT IDC_HIDE = 1291, IDC_BG_BMP = 1804, IDC_NEEDLE2 = 1534,
                          IDC_NEEDLE3 = 1535, IDC_WORD = 1294, IDC_WORD_X = 1299, IDC_WORD_Y = 1042,
                          IDC_FONT_COLOR = 1301, IDC_FONT_SWATCH = 1303, IDC_FONT_CODE = 1302,
                          IDC_FONT = 10282, IDC_RING_PICTURE = 1290, IDC_START_A = 1295,
                          IDC_END_A = 1296, IDC_RX = 1300, IDC_RY = 1304, IDC_WIDTH = 1297,
                          IDC_END_W = 1298, IDC_END_H = 1041, IDC_RING_COLOR = 1289,
                          IDC_RING_SWATCH = 1292, IDC_RING_CODE = 1293;

    CPropertyHDialSetDlg();

    void Load() override;
    void LoadFromItem() { Load(); }
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;
    CSize GetPreviewSize(UINT nId) const override;

    std::unique_ptr<CDibPicture> m_pRingPic;  // null: no picture
    CSize m_szRingBox;  // the ring picture's box, fitted to the last picture that loaded

protected:
    void OnEdit(UINT nId) override;

private:
    void FillPictureRows(CZarnDoc* pDoc, const CItemDial& dial);
    // Writes a stored field; false when the value is refused or nId stores nothing.
    bool WriteField(CItemDial& dial, UINT nId);
};
