#pragma once
// The button panel (template 187): the button's position, name, what a press does (event
// function, jump page, key, input, return value), its switching and layer flags, two flags of
// its picture object, and its pressed picture: choosing one makes or replaces the pressed
// companion (a second button parked at 2000, 2000), deleting removes
// it. The preview box shows the pressed picture, or "but_pic.bmp" of the system folder while the
// button has none. Lists of items change under an undo snapshot. Choosing a pressed picture moves
// the page's selection to the new companion; the panel goes on editing the button that owns it
// until the selection moves again.

#include <memory>

#include "panels/PanelModel.h"

class CBaseObj;
class CItemButton;
class CZarnDoc;

class PropertyBmpSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 187;
    static constexpr UINT IDC_LEFT = 1168, IDC_TOP = 1169, IDC_RIGHT = 1170, IDC_BOTTOM = 1171,
                          IDC_PREVIEW = 1172, IDC_CHOOSE_PRESSED = 1176, IDC_DELETE_PRESSED = 1180,
                          IDC_CLICK_SHOW = 1178, IDC_TO_PAGE = 10282, IDC_OFF_X = 1002,
                          IDC_OFF_Y = 1003, IDC_CLICK_FUNC = 1179, IDC_SWITCH_DELAY = 1194,
                          IDC_EVENT = 1232, IDC_INPUT = 1233, IDC_INPUT_CHAR = 1782,
                          IDC_INPUT_STRING = 1783, IDC_NAME = 1234, IDC_INIT_UP = 1236,
                          IDC_INIT_DOWN = 1235, IDC_KEY = 1237, IDC_PAGE = 1456, IDC_SHOW = 1458,
                          IDC_ALPHA = 1531, IDC_SKIP_CLEAR = 1744, IDC_EFFECT = 1532,
                          IDC_NOTE = 1550, IDC_REDRAW_ERASE = 1564, IDC_LOWER = 1641,
                          IDC_RUN_AFTER_LOAD = 1642, IDC_TOUCH = 1643, IDC_ADDR = 1793,
                          IDC_ADDR_BYTES = 1665, IDC_ADDR_BIT = 1041, IDC_RETURN_TYPE = 1795,
                          IDC_RETURN_VALUE = 1796;
    // The record keeps 7 bits of the address and 12 of the offset.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxAddrBytes = 0xFFF;
    // Tag bit of a button that has a pressed companion; the low 13 bits tie the two.
    static constexpr WORD kGroupBit = 0x2000;
    static constexpr WORD kTagMask = 0x1FFF;

    PropertyBmpSetDlg();
    ~PropertyBmpSetDlg() override;

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;

    // Frees the previous preview picture and reads the BMP file; false (no preview) when it
    // cannot be read.
    bool LoadPreviewBitmap(const CString& strPath);
    // Pool index of the pressed picture the preview shows; -1 for none.
    int GetPressedIndex() const { return m_iPressedBmp; }

protected:
    void OnEdit(UINT nId) override;

private:
    // The list index of the button the panel edits: the page's selected button, or, while the
    // selection rests on the companion that choosing a pressed picture made, the button owning
    // that companion. -1 for none.
    int TargetIndex(CZarnDoc* pDoc);
    CItemButton* TargetButton(CZarnDoc* pDoc);
    void LoadPageLists(CZarnDoc* pDoc, CItemButton& button);
    void OnChoosePressed(CZarnDoc* pDoc);
    void OnDeletePressed(CZarnDoc* pDoc);
    void OnEvent(CZarnDoc* pDoc, CItemButton& button);
    void OnJumpPage(CZarnDoc* pDoc, CItemButton& button);
    // The fields written with the all-of-a-kind mode; false when nId is none of them.
    bool WriteAllOfKind(CZarnDoc* pDoc, CItemButton& button, UINT nId);
    // The fields of the button alone; false when nId is none of them or its value is refused.
    bool WriteField(CZarnDoc* pDoc, CItemButton& button, UINT nId);

    int m_iPressedBmp = -1;
    // The companion made last and its owner: page, list indexes. Forgotten once the page's
    // selection is elsewhere.
    CZarnDoc* m_pCompanionDoc = nullptr;
    int m_iCompanionIndex = -1;
    int m_iOwnerIndex = -1;
    std::unique_ptr<CBaseObj> m_pPreviewBmp;
};
