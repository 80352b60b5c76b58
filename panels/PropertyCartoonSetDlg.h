#pragma once
// The animation panel (template 202): the head's position, name, switching and click settings,
// its jump page and references to other animations, the flags of its pictures, and its frames:
// the list of the group's items (the head first, then the frames parked at 2000, 2000), adding
// frames from picture files behind the chosen one, deleting, describing and previewing them.
// Lists of items change under an undo snapshot taken before the change, and the selection stays
// on the head.

#include <vector>

#include "panels/PanelModel.h"

class CItemCartoon;
class CZarnDoc;

class PropertyCartoonSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 202;
    static constexpr UINT IDC_LEFT = 1342, IDC_TOP = 1343, IDC_RIGHT = 1344, IDC_BOTTOM = 1345,
                          IDC_NAME = 1346, IDC_ONLY = 1660, IDC_FRAMES = 1348, IDC_ADD = 1340,
                          IDC_DELETE = 1341, IDC_SHOW_STYLE = 1339, IDC_DELAY = 1347,
                          IDC_FIRST_PIC = 10282, IDC_SWITCH_FUNC = 1041, IDC_UPDATE = 1350,
                          IDC_PREVIEW = 1359, IDC_RUN_START = 1363, IDC_TO_PAGE = 1424,
                          IDC_CLICK_FUNC = 1425, IDC_SHOW = 1457, IDC_REF = 1509,
                          IDC_SWITCH_STYLE = 1535, IDC_ALPHA = 1534, IDC_NOTE = 1349,
                          IDC_BROWSE = 1655, IDC_KEY = 1532, IDC_ADDR_BYTES = 1668,
                          IDC_SEQ_BYTE = 1679, IDC_SKIP_CLEAR = 1536, IDC_ALARM = 1764,
                          IDC_TOUCH = 1781, IDC_ADDR = 1797;
    // The record keeps 7 bits of the address and 12 of the offset.
    static constexpr int kMaxAddr = 0x7F;
    static constexpr int kMaxAddrBytes = 0xFFF;
    // Tag bit of a head with frames or a reference; the low 13 bits tie a group.
    static constexpr WORD kGroupBit = 0x2000;
    static constexpr WORD kTagMask = 0x1FFF;

    PropertyCartoonSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    // Refills the frame list, the first-picture list and m_arrFrameRows from the head.
    void RefreshFrameList();
    // Inserts one frame from a picture file at m_iInsertPos (which moves on behind it).
    void AddFrame(const CString& strPath);
    void DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) override;

    // For each row of the frame list, the frame item's index in the page's current list.
    std::vector<int> m_arrFrameRows;
    int m_iPreviewBmp = -1;  // pool index of the picture the preview shows
    int m_iBrowseNext = 1;   // row that the next "浏览" shows
    int m_iInsertPos = -1;   // current-list index where the next added frame goes

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadRefLists(CZarnDoc* pDoc, CItemCartoon& head);
    void OnAdd(CZarnDoc* pDoc);
    void OnDelete(CZarnDoc* pDoc, CItemCartoon& head);
    void OnChooseRow(CZarnDoc* pDoc, CItemCartoon& head);
    void OnBrowse();
    void OnUpdateFrame(CZarnDoc* pDoc);
    void OnJumpPage(CZarnDoc* pDoc, CItemCartoon& head);
    void OnRef(CZarnDoc* pDoc, CItemCartoon& head, UINT nId);
    // The frame item of a row; null for a row the list does not have.
    CItemCartoon* FrameAt(CZarnDoc* pDoc, int nRow) const;
    // Writes the field of an edit, check or list of the head alone; false when nId is none of
    // them or its value is refused.
    bool WriteField(CItemCartoon& head, UINT nId);
    // The picture flags of the head's object and of every frame's.
    void WritePictureFlag(CZarnDoc* pDoc, CItemCartoon& head, UINT nId);
};
