#pragma once
// The slider panel (template 215): the track's position, name, slide mode, value and scale, key
// triggers, event, page, picture-group link, condition and address, the flags of its picture,
// and its parts: button, pressed-button and selected-area pictures added as slider items parked
// at (2000, 2000) and tied to the track by its tag, listed, previewed and deleted. Lists of
// items change under an undo snapshot taken before the change; the selection stays on the
// track.

#include <vector>

#include "panels/PanelModel.h"

class CItemSlider;
class CZarnDoc;

class PropertySliderSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 215;
    static constexpr UINT IDC_LEFT = 1385, IDC_TOP = 1386, IDC_RIGHT = 1387, IDC_BOTTOM = 1388,
                          IDC_NAME = 1389, IDC_STYLE = 1390, IDC_VALUE = 1400, IDC_SCALE = 1600,
                          IDC_MOVE_FUNC = 1392, IDC_PAGE = 10282, IDC_ALPHA = 1607,
                          IDC_EN_USE = 1391, IDC_TOUCH = 1396, IDC_SKIP_CLEAR = 1397,
                          IDC_RUN_START = 1398, IDC_FRONT_KEY = 1598, IDC_BACK_KEY = 1599,
                          IDC_CARTOON = 1772, IDC_SWITCH = 1773, IDC_ADDR = 1799,
                          IDC_ADDR_BYTES = 1678, IDC_SEQ_BYTE = 1669, IDC_ADD_BUTTON = 1383,
                          IDC_ADD_PRESSED = 1384, IDC_ADD_SELECTED = 1394, IDC_DELETE = 1393,
                          IDC_PARTS = 1395, IDC_PREVIEW = 1399;
    // The record keeps 7 bits of the address and 12 of the offset.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxAddrBytes = 0xFFF;
    // Tag bit of a track with parts; the low 13 bits tie the group.
    static constexpr WORD kGroupBit = 0x2000;
    static constexpr WORD kTagMask = 0x1FFF;

    PropertySliderSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    // Refills the part list and m_arrPartRows from the track.
    void FillPartList();
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;

    // For each row of the part list, the part's index in the page's current list.
    std::vector<int> m_arrPartRows;
    int m_iPreviewBmp = -1;  // pool index of the picture the preview shows

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadPageList(CZarnDoc* pDoc, CItemSlider& track);
    void OnAddPart(CZarnDoc* pDoc, UINT nId);
    void OnDeletePart(CZarnDoc* pDoc);
    void OnChoosePart(CZarnDoc* pDoc);
    void OnPage(CItemSlider& track);
    // The transparency flags of the track's picture (and, for transparency, of its
    // selected-area part's); false without a picture.
    bool WritePictureFlag(CZarnDoc* pDoc, const CItemSlider& track, UINT nId);
    // The field of an edit, check or list of the track alone; false when nId is none of them
    // or its value is refused.
    bool WriteField(CZarnDoc* pDoc, CItemSlider& track, UINT nId);
    CItemSlider* PartAt(CZarnDoc* pDoc, int nRow) const;
};
