#pragma once
// The edit-box panel (template 191): the box's corners, name, address, font and zoom, alignment,
// background choice with the controls that go with it (frame style, or the animation pictures
// and their offsets), three colours, the load flags, the page it jumps to with its offsets, the
// list it belongs to, the text type, initial and format values, key trigger, expression and
// event. The background choice and the frame style lay the shared controls out anew.

#include "panels/PanelModel.h"

class CItemEdite;
class CZarnDoc;

class CPropertyEditeSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 191;
    static constexpr UINT IDC_LEFT = 1197, IDC_TOP = 1198, IDC_RIGHT = 1199, IDC_BOTTOM = 1210,
                          IDC_NAME = 1207, IDC_ADDR = 1667, IDC_OFFSET = 1666, IDC_LENGTH = 1044,
                          IDC_FONT_SIZE = 1370, IDC_ZOOM_X = 1229, IDC_ZOOM_Y = 1041,
                          IDC_ALIGN_LEFT = 1212, IDC_ALIGN_CENTRE = 1092, IDC_ALIGN_RIGHT = 1211,
                          IDC_BG_SOLID = 1502, IDC_BG_PAGE = 1501, IDC_BG_PICTURES = 1500,
                          IDC_FRAME_STYLE = 1646, IDC_LINE_WIDTH = 1650, IDC_SOLID_SHARE = 1043,
                          IDC_ANIMATION = 1498, IDC_OFFSET_XS = 1499, IDC_OFFSET_YS = 1042,
                          IDC_BG_MODE = 1240, IDC_FG_PICK = 1200, IDC_FG_SWATCH = 1202,
                          IDC_FG_CODE = 1204, IDC_BACK_PICK = 1201, IDC_BACK_SWATCH = 1203,
                          IDC_BACK_CODE = 1205, IDC_BOX_PICK = 1213, IDC_BOX_SWATCH = 1215,
                          IDC_BOX_CODE = 1214, IDC_SHOW = 1691, IDC_EDITABLE = 1307,
                          IDC_FOCUS = 1305, IDC_CLEAR = 1306, IDC_PAGE = 1218, IDC_LIST = 1532,
                          IDC_FIX = 1805, IDC_JUMP_X = 1219, IDC_JUMP_Y = 1220,
                          IDC_TEXT_TYPE = 1239, IDC_INIT_VALUE = 1216, IDC_FORMAT = 1640,
                          IDC_KEY = 1238, IDC_EXPRESSION = 1208, IDC_TRIGGER = 10282,
                          IDC_EVENT = 1206;
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 8;
    // The stored address keeps 7 bits, the offset 12.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxOffset = 0xFFF;

    CPropertyEditeSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    void OnFocus(UINT nId, bool bIn) override;

protected:
    void OnEdit(UINT nId) override;

private:
    // Shows the controls of the background choice and, for a frame, of the frame style.
    void LayOut(int nBgChoice, int nFrameStyle);
    void LoadPageList(CItemEdite& box);
    void OnPage(CZarnDoc* pDoc, CItemEdite& box);
    void OnTrigger(CItemEdite& box);
    void OnClear(CZarnDoc* pDoc, CItemEdite& box);
    void OnColor(CZarnDoc* pDoc, CItemEdite& box, UINT nId);
    // The plain fields: false when nId is none of them (or the value is refused).
    bool WritePlain(CItemEdite& box, UINT nId, bool* pbRedraw);
};
