/*
 * Shows the fields of one camera item and writes each edit straight back into it. Load takes the
 * page's selected camera, remembers it together with its page in two globals and fills the
 * controls. From then on OnEdit works on that remembered camera, not on the selection, and asks
 * PanelCams for it each time because page or item may be gone by then. The display schemes live in
 * two parallel strings of the camera, which the add button extends and FillSchemeList turns into
 * rows.
 */
#include "panels/PropertyCamsSetDlg.h"

#include <algorithm>
#include <cstdlib>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "widgets/ItemCams.h"

// Neither pointer owns anything, and both may outlive what they point to. Go through PanelCams
// before using them.
CItemCams* pPanelCams = nullptr;
CZarnDoc* pPanelCamsDoc = nullptr;

namespace {

using Cams = CPropertyCamsSetDlg;

constexpr const char* kSchemes = "摄像头显示方案列表";

std::vector<PanelControl> CamsControls() {
    return {
        {Cams::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Cams::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Cams::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Cams::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Cams::IDC_CAM_ID, ControlKind::Edit, "", "ID值:"},
        {Cams::IDC_ONLY, ControlKind::Note, "", "only"},
        {Cams::IDC_ADDR_BYTES, ControlKind::Edit, "", "字节地址:"},
        {Cams::IDC_SEQ_BYTE, ControlKind::Edit, "", "长"},
        {Cams::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键切换视频"},
        {Cams::IDC_EVENT, ControlKind::Edit, "", "点击或切换后触发事件"},
        {Cams::IDC_SCHEMES, ControlKind::List, kSchemes, ""},
        {Cams::IDC_UPDATE, ControlKind::Button, kSchemes, "更新"},
        {Cams::IDC_ADD, ControlKind::Button, kSchemes, "添加"},
        {Cams::IDC_DELETE, ControlKind::Button, kSchemes, "删除"},
        {Cams::IDC_SHOW_STYLE,
         ControlKind::DropList,
         kSchemes,
         "显示格式:",
         {"单路显示", "两路同显", "三路同显", "四路同显"}},
        {Cams::IDC_CAM_NOTE, ControlKind::Edit, kSchemes, "对应摄像头标注"},
        {Cams::IDC_SHOW, ControlKind::Check, "", "加载显示"},
    };
}

}  // namespace

CPropertyCamsSetDlg::CPropertyCamsSetDlg() : CPanelModel(IDD, CamsControls()) {}

// The page is looked for among the open documents before its list is read, and the camera's
// address is then searched for in that list. Neither stored pointer is dereferenced until it has
// been found, so a closed page or a removed camera gives null.
CItemCams* CPropertyCamsSetDlg::PanelCams() {
    if (pPanelCams == nullptr || pPanelCamsDoc == nullptr)
        return nullptr;
    const auto& docs = theApp.m_arrOpenDocs;
    if (std::find(docs.begin(), docs.end(), pPanelCamsDoc) == docs.end())
        return nullptr;
    for (const CItemBase* pItem : pPanelCamsDoc->GetCurrentList())
        if (pItem == pPanelCams)
            return pPanelCams;
    return nullptr;
}

// A selected item of another kind leaves both the controls and the remembered camera as they were.
void CPropertyCamsSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pCams = dynamic_cast<CItemCams*>(SelectedItem(pDoc));
    if (pCams == nullptr)
        return;
    // Both are set before FillSchemeList runs below, since that reads the camera through
    // PanelCams.
    pPanelCamsDoc = pDoc;
    pPanelCams = pCams;
    const CItemCams& cams = *pCams;
    SetInt(IDC_LEFT, cams.m_ptTopLeft.x);
    SetInt(IDC_TOP, cams.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, cams.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, cams.m_ptBottomRight.y);
    Ctl(IDC_SHOW).bCheck = cams.m_bShow ? TRUE : FALSE;
    SetInt(IDC_ADDR_BYTES, cams.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, cams.m_iSeqByte);
    // The drop list has four rows, 0 to 3; any other stored format, such as 4, leaves it without a
    // choice.
    Ctl(IDC_SHOW_STYLE).nSel =
        cams.m_iShowStyle >= 0 && cams.m_iShowStyle <= 3 ? cams.m_iShowStyle : -1;
    SetText(IDC_CAM_NOTE, cams.m_strCamNote);
    SetText(IDC_EVENT, cams.m_strEventFunc);
    SetText(IDC_CAM_ID, cams.m_strCamId);
    // Rows 0 to 16 are the range WriteField accepts as well; a larger number shows as no choice.
    Ctl(IDC_KEY).nSel = cams.keyNum <= 16 ? cams.keyNum : -1;
    FillSchemeList();
}

// Both strings end each entry with ';', and entry n of one belongs to entry n of the other.
// Formats "0;2;" with labels "front;rear;" give the rows "单路显示_front" and "三路同显_rear".
void CPropertyCamsSetDlg::FillSchemeList() {
    CStringArray rows;
    if (CItemCams* pCams = PanelCams()) {
        CString strStyles = pCams->multiShowStyles;
        CString strNotes = pCams->multiShowNotes;
        // The shortest complete entry is one digit and its ';', hence two characters.
        while (strStyles.GetLength() >= 2) {
            const int nStyle = strStyles.Find(';');
            const int nNote = strNotes.Find(';');
            // Find gives 0 for an empty piece and -1 when no ';' is left; either one ends the
            // reading.
            if (nStyle <= 0 || nNote <= 0)
                break;
            // A format without a row of its own is shown by its number.
            const CString strNumber = strStyles.Left(nStyle);
            const int nFormat = atoi(strNumber.GetString());
            CString strFormat = RowText(IDC_SHOW_STYLE, nFormat);
            if (strFormat.IsEmpty() || nFormat < 0)
                strFormat = strNumber;
            rows.Add(strFormat + "_" + strNotes.Left(nNote));
            strStyles = strStyles.Mid(nStyle + 1);
            strNotes = strNotes.Mid(nNote + 1);
        }
    }
    // The chosen row is kept while it still exists: row 1 of two rows stays, row 2 of two becomes
    // -1.
    const int nSel = State(IDC_SCHEMES).nSel;
    SetRows(IDC_SCHEMES, rows, nSel < rows.GetSize() ? nSel : -1);
    UpdateControls();
}

void CPropertyCamsSetDlg::OnEdit(UINT nId) {
    CItemCams* pCams = PanelCams();
    if (pCams == nullptr)
        return;
    CItemCams& cams = *pCams;
    CZarnDoc* pDoc = pPanelCamsDoc;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            MoveStartPoint(pDoc, cams, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_ADD: {
            // Without a chosen format nothing is added. Otherwise format 2 with the label "rear"
            // appends "2;" to one string and "rear;" to the other, in the same step, so that the
            // entries stay paired.
            const int nFormat = State(IDC_SHOW_STYLE).nSel;
            if (nFormat < 0)
                return;
            CString strStyle;
            strStyle.Format("%d;", nFormat);
            cams.multiShowStyles += strStyle;
            cams.multiShowNotes += State(IDC_CAM_NOTE).strText + ";";
            pDoc->SetModifiedFlag();
            FillSchemeList();
            return;
        }
        case IDC_UPDATE:
        case IDC_DELETE:
        case IDC_SCHEMES:
            return;
        default:
            if (WriteField(cams, nId))
                pDoc->SetModifiedFlag();
            return;
    }
}

// True means the camera was changed and OnEdit must mark the page as modified. A number that
// cannot be read, or a list without a choice, gives false and leaves the camera untouched.
bool CPropertyCamsSetDlg::WriteField(CItemCams& cams, UINT nId) {
    const ControlState& state = State(nId);
    int n = 0;
    switch (nId) {
        case IDC_CAM_ID: {
            // The identifier names the camera in the generated sources, in upper case.
            CString strId = state.strText;
            strId.MakeUpper();
            // The control is rewritten only when upper case changed the text.
            if (strId != state.strText) {
                SetText(nId, strId);
                UpdateControls();
            }
            cams.m_strCamId = strId;
            return true;
        }
        case IDC_ADDR_BYTES:
            if (!GetInt(nId, &n))
                return false;
            cams.m_iAddrBytes = n;
            return true;
        case IDC_SEQ_BYTE:
            if (!GetInt(nId, &n))
                return false;
            cams.m_iSeqByte = n;
            return true;
        case IDC_KEY:
            if (state.nSel < 0 || state.nSel > 16)
                return false;
            cams.keyNum = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_EVENT:
            cams.m_strEventFunc = state.strText;
            return true;
        case IDC_SHOW_STYLE:
            if (state.nSel < 0)
                return false;
            cams.m_iShowStyle = state.nSel;
            return true;
        case IDC_CAM_NOTE:
            cams.m_strCamNote = state.strText;
            return true;
        case IDC_SHOW:
            cams.m_bShow = state.bCheck ? 1 : 0;
            return true;
        default:
            return false;
    }
}
