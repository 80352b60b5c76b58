/*
 * Edits the dial that the panel took hold of at its last load, which need not be the current
 * selection. Load stores the dial, its picture object and its page in globals, and later edits
 * fetch the dial through PanelDial, which checks that it still exists. The pointer polygon comes
 * from a built-in type until the user changes a vertex; from then on a flag on the dial protects
 * it from being refilled. The helpers in dialpanel read and draw the system pictures, and the ring
 * panel is reloaded along with this one.
 */
#include "panels/PropertyDialSetDlg.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "panels/PropertyHDialSetDlg.h"
#include "panels/RowListEditor.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/DC.h"
#include "widgets/ItemDial.h"
#include "widgets/PictureItem.h"

// The dial the panel holds, its pool object and its page, set together in Load. They are plain
// pointers that do not keep anything alive, so the dial should be fetched through PanelDial rather
// than read from here.
CItemDial* pPanelDial = nullptr;
CBaseObj* pPanelDialObj = nullptr;
CZarnDoc* pPanelDialDoc = nullptr;

namespace {

using Dial = CPropertyDialSetDlg;
namespace pi = pictureitem;

constexpr const char* kDialGroup = "仪表盘定义";
constexpr const char* kCentre = "中心点坐标(指针旋转圆心)";
constexpr const char* kAngles = "指针旋转角度范围";
constexpr const char* kRun = "运行状态";
// An animation whose tag has this bit or more is a group head the needle may show.
constexpr WORD kGroupTag = 0x2000;
// The pointer and ring pictures are small; a larger file is no picture of ours.
constexpr size_t kMaxSysPictureBytes = 8u << 20;

std::vector<PanelControl> DialControls() {
    return {
        {Dial::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Dial::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Dial::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Dial::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Dial::IDC_NAME, ControlKind::Edit, "", "ID值:"},
        {Dial::IDC_ONLY, ControlKind::ReadOnly, "", ""},
        {Dial::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Dial::IDC_ADDR_BYTES, ControlKind::Edit, "", "偏移"},
        {Dial::IDC_SEQ_BYTE, ControlKind::Edit, "", "长"},
        {Dial::IDC_BG_CHOOSE,
         ControlKind::DropList,
         kDialGroup,
         "背景选取：",
         {"局部位图", "全屏位图", "覆盖区域", "选取纯色"}},
        {Dial::IDC_CENTER_X, ControlKind::Edit, kCentre, "X:"},
        {Dial::IDC_CENTER_Y, ControlKind::Edit, kCentre, "Y:"},
        {Dial::IDC_NEEDLE_BMP, ControlKind::DropCombo, kDialGroup, "指针图:", {"NONE"}},
        {Dial::IDC_NEEDLE_TYPE,
         ControlKind::DropList,
         kDialGroup,
         "指针类型:",
         {"典型指针1", "典型指针2", "自定义指针"}},
        {Dial::IDC_TYPE_PREVIEW, ControlKind::Preview, kDialGroup, ""},
        {Dial::IDC_VERTICES, ControlKind::List, kDialGroup, "顶点坐标(顺时针方向列出):"},
        {Dial::IDC_CEIL_X, ControlKind::Edit, kDialGroup, "X"},
        {Dial::IDC_CEIL_Y, ControlKind::Edit, kDialGroup, "Y"},
        {Dial::IDC_UPDATE, ControlKind::Button, kDialGroup, "更新"},
        {Dial::IDC_ADD, ControlKind::Button, kDialGroup, "添加"},
        {Dial::IDC_DELETE, ControlKind::Button, kDialGroup, "删除"},
        {Dial::IDC_COLOR, ControlKind::Button, kDialGroup, "指针颜色"},
        {Dial::IDC_SWATCH, ControlKind::Swatch, kDialGroup, ""},
        {Dial::IDC_CODE, ControlKind::ReadOnly, kDialGroup, ""},
        {Dial::IDC_ANG_START, ControlKind::Edit, kAngles, "起:"},
        {Dial::IDC_ANG_END, ControlKind::Edit, kAngles, "止:"},
        {Dial::IDC_MAX_DATA, ControlKind::Edit, "", "设置数据最大偏移值"},
        {Dial::IDC_SHOW_NEEDLE, ControlKind::Check, "", "初始页面是否显示仪表指针"},
        {Dial::IDC_CLOCK, ControlKind::Check, "", "显示时钟"},
        {Dial::IDC_NORMAL, ControlKind::Radio, kRun, "正常使用"},
        {Dial::IDC_TEST, ControlKind::Radio, kRun, "测试状态"},
        {Dial::IDC_ADVANCED, ControlKind::Button, "", "高 级 功 能 设 置（刷新）"},
    };
}

// A built-in pointer: its polygon as x and y pairs, and the file name of its preview picture in
// the system folder.
struct PointerType {
    std::vector<std::pair<short, short>> vertices;
    const char* pszPicture;
};

// Types 0 and 1 have their own entries; any other number gets the third, custom one, so the index
// cannot leave the table. SetPointerType copies the vertices without a limit check, so an entry
// must not have more than the dial's 20.
const PointerType& TypeOf(int nType) {
    static const PointerType types[] = {
        {{{-3, -2}, {-3, 91}, {0, 106}, {3, 91}, {3, -2}}, "needleType1.bmp"},
        {{{0, -3}, {-3, 6}, {0, 100}, {3, 6}}, "needleType2.bmp"},
        {{{1, -3}, {-10, 6}, {-2, 10}, {-7, 16}, {-1, 20}, {-5, 26}, {1, 100}}, "defNeedle2.bmp"},
    };
    return types[nType == 0 || nType == 1 ? nType : 2];
}

static_assert(CItemDial::kMaxVertices == 20, "the full-list message names the capacity");

// One editor serves every dial, since the rows it works on are handed over with each call.
const CRowListEditor& VertexEditor() {
    static const CRowListEditor editor(CItemDial::kMaxVertices, "指针最多20个顶点！");
    return editor;
}

// The dial's polygon as a row list; (x, y) is the vertex the edits hold.
CRowListEditor::Rows VertexRows(CItemDial& dial, int x, int y) {
    // The callbacks refer to the dial itself but hold copies of x and y, so the rows must not
    // outlive the dial and need rebuilding for another vertex. Calls that only read pass 0, 0.
    CRowListEditor::Rows rows;
    rows.count = [&dial] { return static_cast<int>(dial.ceilCount); };
    rows.setCount = [&dial](int n) { dial.ceilCount = static_cast<short>(n); };
    rows.writeScratch = [&dial, x, y](int n) {
        // Index 0 of the array holds x and index 1 holds y. The cast to short relies on
        // OnVertexButton having checked the range.
        dial.ceilArr[0][n] = static_cast<short>(x);
        dial.ceilArr[1][n] = static_cast<short>(y);
    };
    rows.copyRow = [&dial](int from, int to) {
        dial.ceilArr[0][to] = dial.ceilArr[0][from];
        dial.ceilArr[1][to] = dial.ceilArr[1][from];
    };
    rows.line = [&dial](int n) {
        return CPropertyDialSetDlg::VertexLine(n, dial.ceilArr[0][n], dial.ceilArr[1][n]);
    };
    return rows;
}

}  // namespace

// Vertices are numbered from 1 in the text: index 0 at -3, 91 gives "(x1,y1)=(-3,91)".
CString CPropertyDialSetDlg::VertexLine(int i, int x, int y) {
    CString strLine;
    strLine.Format("(x%d,y%d)=(%d,%d)", i + 1, i + 1, x, y);
    return strLine;
}

// Returns the held dial only while its page is open and its list still contains it; otherwise
// null, and callers then do nothing.
CItemDial* PanelDial() {
    if (pPanelDial == nullptr || pPanelDialDoc == nullptr)
        return nullptr;
    const auto& docs = theApp.m_arrOpenDocs;
    // This has to come before the list is read, because the pointer of a closed page must not be
    // followed.
    if (std::find(docs.begin(), docs.end(), pPanelDialDoc) == docs.end())
        return nullptr;
    // Only addresses are compared, so a dial that has been deleted is never touched.
    for (const CItemBase* pItem : pPanelDialDoc->GetCurrentList())
        if (pItem == pPanelDial)
            return pPanelDial;
    return nullptr;
}

namespace dialpanel {

// Reads the whole file into memory and parses it from there. A missing, oversized or unreadable
// file gives null, which callers treat as no picture.
std::unique_ptr<CDibPicture> LoadSysPicture(const char* pszFile) {
    const CString strPath = theApp.m_strSysFileDir + pszFile;
    std::ifstream file(strPath.ToUtf8(), std::ios::binary);
    if (!file)
        return nullptr;
    std::vector<BYTE> bytes;
    BYTE chunk[4096];
    // The last block is usually short, which makes read fail although bytes arrived, so gcount
    // decides as well. A file of 10000 bytes comes in as 4096, 4096 and 1808, and the next read
    // ends the loop.
    while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        // Checked after each block, so reading stops at most one block past the limit.
        if (bytes.size() > kMaxSysPictureBytes)
            return nullptr;
    }
    auto pic = std::make_unique<CDibPicture>();
    BITMAPFILEHEADER header;
    if (pic->ReadBmp(bytes.data(), bytes.size(), &header) != CDibPicture::Status::Ok)
        return nullptr;
    return pic;
}

// Draws the picture unscaled at the box's top left corner. The smaller of box and picture sets the
// copied size, so a picture 120 wide in a box 100 wide loses its right 20 columns.
void DrawPicture(CDC* pDC, const CRect& rcBox, const CDibPicture* pPic) {
    if (pPic == nullptr || pPic->Dib() == nullptr)
        return;
    const CDibPicture& pic = *pPic;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(pic.Dib());
    pDC->BitBlt(rcBox.left, rcBox.top, std::min(rcBox.Width(), pic.Width()),
                std::min(rcBox.Height(), pic.Height()), &memDC, 0, 0, SRCCOPY);
    // The picture must be out of the memory DC before that DC goes away, so the former bitmap is
    // selected back.
    memDC.SelectObject(pOld);
}

// The box is five pixels higher than its picture: 60 by 40 needs 60 by 45.
CSize PictureBoxSize(const CDibPicture& pic) {
    return CSize(pic.Width(), pic.Height() + 5);
}

}  // namespace dialpanel

CPropertyDialSetDlg::CPropertyDialSetDlg() : CPanelModel(IDD, DialControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_ADDR, IDC_ADDR_BYTES,
                     IDC_SEQ_BYTE, IDC_CENTER_X, IDC_CENTER_Y, IDC_CEIL_X, IDC_CEIL_Y,
                     IDC_ANG_START, IDC_ANG_END, IDC_MAX_DATA})
        SetInt(nId, 0);
    Enable(IDC_ADVANCED, true);
}

// Takes hold of the selected dial and shows it. If the selection is no dial, or its picture is not
// in the pool, the function returns before the globals change and the panel goes on holding the
// former dial.
void CPropertyDialSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pDial = dynamic_cast<CItemDial*>(SelectedItem(pDoc));
    if (pDial == nullptr)
        return;
    CBaseObj* pObj = pi::PoolObject(pDial->m_iBmpIndex);
    if (pObj == nullptr)
        return;
    // The globals must be set before ShowValues, since the functions it calls find the dial
    // through PanelDial and it reads the page from here.
    pPanelDialDoc = pDoc;
    pPanelDial = pDial;
    pPanelDialObj = pObj;
    // A vertex index of the former dial means nothing for this one.
    m_iSelVertex = -1;
    ShowValues(*pDial);
    // An open ring panel follows the dial now held, so that it never shows another's values.
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (m_pRingPanel != nullptr && pFrame != nullptr &&
        pFrame->IsBarVisible(CPropertyHDialSetDlg::IDD))
        m_pRingPanel->LoadFromItem();
}

// Fills every control from the dial. It also runs after a change of pointer type, and it can alter
// the dial: the polygon may be refilled and a bad background is reset.
void CPropertyDialSetDlg::ShowValues(CItemDial& dial) {
    SetInt(IDC_LEFT, dial.m_ptTopLeft.x);
    SetInt(IDC_TOP, dial.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, dial.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, dial.m_ptBottomRight.y);
    SetText(IDC_NAME, dial.m_strName);
    // Limits only what the list shows; the dial keeps its number. A stored 5 selects the third
    // row, the same entry that TypeOf gives for it.
    Ctl(IDC_NEEDLE_TYPE).nSel = std::clamp(dial.m_iNeedleType, 0, 2);
    SetPointerType();
    SetInt(IDC_ANG_START, dial.m_angStart);
    SetInt(IDC_ANG_END, dial.m_angEnd);
    SetInt(IDC_CENTER_X, dial.m_centerX);
    SetInt(IDC_CENTER_Y, dial.m_centerY);
    Ctl(IDC_NORMAL).bCheck = dial.m_useStat == 0 ? TRUE : FALSE;
    Ctl(IDC_TEST).bCheck = dial.m_useStat == 1 ? TRUE : FALSE;
    Ctl(IDC_SHOW_NEEDLE).bCheck = dial.isShowNed ? TRUE : FALSE;
    Ctl(IDC_CLOCK).bCheck = dial.m_bTimeNed ? TRUE : FALSE;
    SetInt(IDC_MAX_DATA, dial.m_iMaxAngData);
    // Here the dial itself is corrected, so a background outside 0 to 3 becomes 0 for later users
    // of the field too.
    if (dial.iDialBg_Choose > 3 || dial.iDialBg_Choose < 0)
        dial.iDialBg_Choose = 0;
    Ctl(IDC_BG_CHOOSE).nSel = dial.iDialBg_Choose;
    SetText(IDC_ONLY, pi::OwnsPicture(dial) ? CString("only") : CString("REF"));
    SetText(IDC_CODE, colorcode::Format(dial.m_cNeedleRow, dial.m_cNeedleCol));
    Ctl(IDC_SWATCH).clr = dial.m_color;
    FillNeedleRows(pPanelDialDoc, dial);
    SetInt(IDC_CEIL_X, dial.m_iCeilX);
    SetInt(IDC_CEIL_Y, dial.m_iCeilY);
    SetInt(IDC_ADDR, dial.m_iAddr);
    SetInt(IDC_ADDR_BYTES, dial.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, dial.m_iSeqByte);
    EnableVertexButtons(dial);
    UpdateControls();
}

// Lists the pictures and animation heads of the page under a B_ or C_ prefix, after a fixed first
// row for no needle picture.
void CPropertyDialSetDlg::FillNeedleRows(CZarnDoc* pDoc, const CItemDial& dial) {
    CStringArray rows;
    rows.Add("NONE");
    int nSel = 0;
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        CString strRow;
        // The tag is compared as an unsigned 16-bit number, so a tag with its top bit set still
        // counts as a group head instead of a negative value.
        if (pItem->m_nItemType == kind::Bitmap)
            strRow = "B_" + pItem->m_strName;
        else if (pItem->m_nItemType == kind::Animation &&
                 static_cast<WORD>(pItem->m_SeqTag) >= kGroupTag)
            strRow = "C_" + pItem->m_strName;
        else
            continue;
        rows.Add(strRow);
        // The dial may hold the name with or without its prefix: "C_fan" and "fan" both find the
        // row "C_fan". The first match wins, and row 0 stays selected when nothing matches.
        if (nSel == 0 && (strRow == dial.m_strNeedleBmp || pItem->m_strName == dial.m_strNeedleBmp))
            nSel = rows.GetSize() - 1;
    }
    SetRows(IDC_NEEDLE_BMP, rows, nSel);
}

// Brings the polygon, the preview picture and the vertex list in line with the dial's pointer
// type.
void CPropertyDialSetDlg::SetPointerType() {
    CItemDial* pDial = PanelDial();
    if (pDial == nullptr)
        return;
    const PointerType& type = TypeOf(pDial->m_iNeedleType);
    // Refills the polygon only while it has not been edited by hand. Type 0 sets five vertices,
    // type 1 four and the custom type seven.
    if (pDial->m_bCeilEdited == 0) {
        pDial->ceilCount = static_cast<short>(type.vertices.size());
        for (size_t i = 0; i < type.vertices.size(); ++i) {
            pDial->ceilArr[0][i] = type.vertices[i].first;
            pDial->ceilArr[1][i] = type.vertices[i].second;
        }
    }
    // A picture that cannot be read leaves the box as it was, empty.
    m_pNeedleTypePic = dialpanel::LoadSysPicture(type.pszPicture);
    if (m_pNeedleTypePic)
        m_szTypeBox = dialpanel::PictureBoxSize(*m_pNeedleTypePic);
    FillVertexList();
}

void CPropertyDialSetDlg::FillVertexList() {
    CItemDial* pDial = PanelDial();
    if (pDial == nullptr)
        return;
    const CStringArray lines = VertexEditor().Lines(VertexRows(*pDial, 0, 0));
    // The polygon may have become shorter since the vertex was chosen; an index past its end is
    // dropped.
    if (m_iSelVertex >= lines.GetSize())
        m_iSelVertex = -1;
    SetRows(IDC_VERTICES, lines, m_iSelVertex);
    UpdateControls();
}

// Vertices can be added and deleted only for the custom pointer, but moving one with the update
// button is open to all types.
void CPropertyDialSetDlg::EnableVertexButtons(const CItemDial& dial) {
    const bool bCustom = dial.m_iNeedleType != 0 && dial.m_iNeedleType != 1;
    Enable(IDC_ADD, bCustom);
    Enable(IDC_DELETE, bCustom);
    Enable(IDC_UPDATE, true);
    Enable(IDC_COLOR, true);
    Enable(IDC_ADVANCED, true);
}

void CPropertyDialSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId == IDC_TYPE_PREVIEW)
        dialpanel::DrawPicture(pDC, rcBox, m_pNeedleTypePic.get());
}

CSize CPropertyDialSetDlg::GetPreviewSize(UINT nId) const {
    return nId == IDC_TYPE_PREVIEW ? m_szTypeBox : CSize();
}

// Works on the held dial. Controls with side effects are handled in their own cases and return;
// the plain fields fall through to WriteField, which decides whether the page is marked modified.
void CPropertyDialSetDlg::OnEdit(UINT nId) {
    CItemDial* pDial = PanelDial();
    if (pDial == nullptr)
        return;
    CItemDial& dial = *pDial;
    CZarnDoc* pDoc = pPanelDialDoc;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            // The matching end field goes along with the start field: right for left, bottom for
            // top.
            MoveStartPoint(pDoc, dial, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_NEEDLE_TYPE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0)
                return;
            dial.m_iNeedleType = nSel;
            // Must be cleared before ShowValues, which then loads the new type's polygon. Vertices
            // edited by hand are replaced by this.
            dial.m_bCeilEdited = 0;
            m_iSelVertex = -1;
            ShowValues(dial);
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            return;
        }
        // Choosing a vertex only copies it into the two edits and remembers its index for the
        // update and delete buttons; the dial does not change.
        case IDC_VERTICES: {
            const int nSel = State(nId).nSel;
            if (nSel < 0 || nSel >= VertexEditor().Count(VertexRows(dial, 0, 0)))
                return;
            m_iSelVertex = nSel;
            SetInt(IDC_CEIL_X, dial.ceilArr[0][nSel]);
            SetInt(IDC_CEIL_Y, dial.ceilArr[1][nSel]);
            UpdateControls();
            return;
        }
        case IDC_UPDATE:
        case IDC_ADD:
        case IDC_DELETE:
            OnVertexButton(dial, nId);
            return;
        case IDC_COLOR:
            if (!PickColorInto(pDoc, &dial, &dial.m_color, &dial.m_cNeedleRow, &dial.m_cNeedleCol))
                return;
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            // The reload refreshes the swatch and the colour code, drops the chosen vertex and
            // passes the change on to an open ring panel.
            Load();
            return;
        case IDC_ADVANCED:
            // The ring panel is shown first and then filled from the dial held here.
            if (CMainFrame* pFrame = theApp.GetMainFrame())
                pFrame->ShowControlBar(CPropertyHDialSetDlg::IDD, TRUE);
            if (m_pRingPanel != nullptr)
                m_pRingPanel->LoadFromItem();
            return;
        default:
            break;
    }
    if (!WriteField(dial, nId))
        return;
    pDoc->SetModifiedFlag();
    // Only these three fields redraw the views at this point; the others just mark the page.
    if (nId == IDC_BG_CHOOSE || nId == IDC_CENTER_X || nId == IDC_CENTER_Y)
        pDoc->UpdateAllViews(nullptr);
}

// Applies a vertex button through the row editor. If nothing changed, it returns before the
// polygon counts as edited, so the built-in shape can still be refilled.
void CPropertyDialSetDlg::OnVertexButton(CItemDial& dial, UINT nId) {
    int x = 0;
    int y = 0;
    // Deleting needs no coordinates, so unusable text in the edits does not block it. The other
    // two buttons require numbers that fit a short, as the polygon stores them.
    if (nId != IDC_DELETE && (!GetIntIn(IDC_CEIL_X, SHRT_MIN, SHRT_MAX, &x) ||
                              !GetIntIn(IDC_CEIL_Y, SHRT_MIN, SHRT_MAX, &y)))
        return;
    const CRowListEditor::Rows rows = VertexRows(dial, x, y);
    bool bChanged = false;
    if (nId == IDC_UPDATE) {
        bChanged = VertexEditor().Update(rows, m_iSelVertex);
    } else if (nId == IDC_ADD) {
        bChanged = VertexEditor().Add(rows) >= 0;
    } else {
        bChanged = VertexEditor().Delete(rows, m_iSelVertex);
        // The index would now name the following vertex or none.
        if (bChanged)
            m_iSelVertex = -1;
    }
    if (!bChanged)
        return;
    // An edited polygon is the dial's own: showing the dial again keeps it.
    dial.m_bCeilEdited = 1;
    FillVertexList();
    pPanelDialDoc->SetModifiedFlag();
    pPanelDialDoc->UpdateAllViews(nullptr);
}

// Writes one plain field. False means that the id is not handled here or that the input was
// refused, and in both cases the dial is unchanged.
bool CPropertyDialSetDlg::WriteField(CItemDial& dial, UINT nId) {
    const ControlState& state = State(nId);
    int n = 0;
    // Shared by the 16-bit fields: 65536 is refused, where a cast would have stored 0.
    auto word = [this, nId, &n](WORD& field) {
        if (!GetIntIn(nId, 0, 0xFFFF, &n))
            return false;
        field = static_cast<WORD>(n);
        return true;
    };
    switch (nId) {
        case IDC_NAME:
            dial.m_strName = state.strText;
            return true;
        case IDC_ADDR:
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return false;
            dial.m_iAddr = n;
            return true;
        case IDC_ADDR_BYTES:
            if (!GetIntIn(nId, 0, kMaxAddrBytes, &n))
                return false;
            dial.m_iAddrBytes = n;
            return true;
        case IDC_SEQ_BYTE:
            if (!GetInt(nId, &n))
                return false;
            dial.m_iSeqByte = n;
            return true;
        case IDC_BG_CHOOSE:
            if (state.nSel < 0 || state.nSel > 3)
                return false;
            dial.iDialBg_Choose = state.nSel;
            return true;
        case IDC_CENTER_X:
            return word(dial.m_centerX);
        case IDC_CENTER_Y:
            return word(dial.m_centerY);
        case IDC_ANG_START:
            return word(dial.m_angStart);
        case IDC_ANG_END:
            return word(dial.m_angEnd);
        case IDC_NEEDLE_BMP:
            if (state.nSel < 0)
                return false;
            // The row text is stored with its prefix, or as "NONE", and FillNeedleRows finds the
            // same row by it at the next load.
            dial.m_strNeedleBmp = RowText(nId, state.nSel);
            return true;
        case IDC_CEIL_X:
        case IDC_CEIL_Y:
            // Kept to the range of a short because the polygon could not hold more; 40000 is
            // refused. This sets only the vertex being entered, and the polygon changes through
            // the buttons.
            if (!GetIntIn(nId, SHRT_MIN, SHRT_MAX, &n))
                return false;
            (nId == IDC_CEIL_X ? dial.m_iCeilX : dial.m_iCeilY) = n;
            return true;
        case IDC_MAX_DATA:
            if (!GetInt(nId, &n))
                return false;
            dial.m_iMaxAngData = n;
            return true;
        case IDC_SHOW_NEEDLE:
            dial.isShowNed = state.bCheck ? 1 : 0;
            return true;
        case IDC_CLOCK:
            dial.m_bTimeNed = state.bCheck ? 1 : 0;
            return true;
        case IDC_NORMAL:
        case IDC_TEST:
            // Whichever radio was clicked, the state of the test radio alone decides the value.
            dial.m_useStat = State(IDC_TEST).bCheck ? 1 : 0;
            return true;
        default:
            return false;
    }
}
