#pragma once
// The moving-picture panel (template 230): the item's area, name, display mode and timing, the
// picture item that moves (its kind and name), the mask picture, the movement's direction and
// path, the reference point, the address, and the track: traced from the start point on the
// canvas ("算点") or cleared ("重算").

#include "panels/PanelModel.h"

class CItemMvCt;
class CZarnDoc;

class CMvCartoonDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 230;
    static constexpr UINT IDC_LEFT = 1582, IDC_TOP = 1583, IDC_RIGHT = 1584, IDC_BOTTOM = 1585,
                          IDC_ID = 1586, IDC_SHOW_TYPE = 1587, IDC_TIME = 1588, IDC_RUN = 1592,
                          IDC_SHOW = 1590, IDC_REF = 1593, IDC_ORI = 1594, IDC_REF_TYPE = 10282,
                          IDC_START_X = 1596, IDC_START_Y = 1041, IDC_COMPUTE = 1597,
                          IDC_POINT_DIST = 1601, IDC_TRIGGER = 1042, IDC_REF_X = 1602,
                          IDC_REF_Y = 1043, IDC_ROTATE = 1603, IDC_MASK = 1532,
                          IDC_ADDR_BYTES = 1672, IDC_SEQ_BYTE = 1673, IDC_PATH = 1595,
                          IDC_ONLY = 0xFFFF;

    CMvCartoonDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    // Refills the list of items that can move, for the chosen kind.
    void FillRefCombo();

protected:
    void OnEdit(UINT nId) override;

private:
    void OnCompute(CZarnDoc* pDoc, CItemMvCt& mv);
    void ShowComputeCaption(const CItemMvCt& mv);
    // The fields written from an edit, check or list; false when nId is none of them or its
    // value is refused.
    bool WriteField(CItemMvCt& mv, UINT nId);

    BYTE m_iRefCtrlType = 0;
    CString m_strRefName;
};
