#pragma once
// The dial panel (template 193): the dial's frame, name, data address, face kind, rotation
// centre, needle picture, pointer type and polygon, pointer colour, angle and data ranges, show
// flags and run state. It keeps the dial it was last loaded with (pPanelDial, shared with the
// ring panel) until it loads another one; every handler writes to that dial while it is still
// on an open page, and to nothing once it is gone.

#include <memory>

#include "panels/PanelModel.h"
#include "platform/gdi/DibPicture.h"

class CBaseObj;
class CItemDial;
class CPropertyHDialSetDlg;
class CZarnDoc;

extern CItemDial* pPanelDial;
extern CBaseObj* pPanelDialObj;
extern CZarnDoc* pPanelDialDoc;

// pPanelDial while it is an item of pPanelDialDoc's current list and that page is open; else
// null.
CItemDial* PanelDial();

class CPropertyDialSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 193;
    static constexpr UINT IDC_LEFT = 1245, IDC_TOP = 1246, IDC_RIGHT = 1247, IDC_BOTTOM = 1248,
                          IDC_NAME = 1244, IDC_ONLY = 1661, IDC_ADDR = 1798, IDC_ADDR_BYTES = 1667,
                          IDC_SEQ_BYTE = 1044, IDC_BG_CHOOSE = 10282, IDC_CENTER_X = 1042,
                          IDC_CENTER_Y = 1043, IDC_NEEDLE_BMP = 1533, IDC_NEEDLE_TYPE = 1249,
                          IDC_TYPE_PREVIEW = 1256, IDC_VERTICES = 1250, IDC_CEIL_X = 1251,
                          IDC_CEIL_Y = 1252, IDC_UPDATE = 1255, IDC_ADD = 1253, IDC_DELETE = 1254,
                          IDC_COLOR = 1262, IDC_SWATCH = 1260, IDC_CODE = 1261,
                          IDC_ANG_START = 1259, IDC_ANG_END = 1041, IDC_MAX_DATA = 1664,
                          IDC_SHOW_NEEDLE = 1382, IDC_CLOCK = 1383, IDC_NORMAL = 1257,
                          IDC_TEST = 1258, IDC_ADVANCED = 1266;
    // The record keeps 7 bits of the address and 12 of the offset.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxAddrBytes = 0xFFF;

    CPropertyDialSetDlg();

    void Load() override;
    void LoadFromItem() { Load(); }
    // Puts the default polygon of m_iNeedleType into a dial whose polygon was never edited,
    // loads the type's picture and refills the vertex list.
    void SetPointerType();
    void FillVertexList();
    // The vertex list's line for vertex i (from 0).
    static CString VertexLine(int i, int x, int y);
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;
    CSize GetPreviewSize(UINT nId) const override;

    // The ring panel that "高 级 功 能 设 置（刷新）" shows and loads.
    void SetRingPanel(CPropertyHDialSetDlg* pRing) { m_pRingPanel = pRing; }

    int m_iSelVertex = -1;                          // the vertex chosen in the list
    std::unique_ptr<CDibPicture> m_pNeedleTypePic;  // null: no picture
    CSize m_szTypeBox;  // the pointer-type box, fitted to the last picture that loaded

protected:
    void OnEdit(UINT nId) override;

private:
    CPropertyHDialSetDlg* m_pRingPanel = nullptr;

    void ShowValues(CItemDial& dial);
    void FillNeedleRows(CZarnDoc* pDoc, const CItemDial& dial);
    void EnableVertexButtons(const CItemDial& dial);
    void OnVertexButton(CItemDial& dial, UINT nId);
    // Writes an edit, list or check field; false when the value is refused.
    bool WriteField(CItemDial& dial, UINT nId);
};

namespace dialpanel {
// A BMP picture of the system-file folder; null when the file cannot be read as one.
std::unique_ptr<CDibPicture> LoadSysPicture(const char* pszFile);
// Draws the picture at rcBox's top-left corner, clipped to the box.
void DrawPicture(CDC* pDC, const CRect& rcBox, const CDibPicture* pPic);
// The box a picture control takes for the picture: its width, and its height and 5.
CSize PictureBoxSize(const CDibPicture& pic);
}  // namespace dialpanel
