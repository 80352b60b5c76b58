/*
 * Edits the advanced settings of the dial that PanelDial returns, on the page pPanelDialDoc, so
 * the current selection plays no part. Load fills the controls and the picture lists; OnEdit
 * handles hiding, the face text and the colours itself and leaves the other controls to
 * WriteField. The numeric boxes go through WordField in both directions, which keeps the field
 * read and the field written the same. WriteField reports whether something was stored, and only
 * then is the page marked modified and redrawn.
 */
#include "panels/PropertyHDialSetDlg.h"

#include "app/ItemKinds.h"
#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "panels/PropertyDialSetDlg.h"
#include "widgets/ItemDial.h"

namespace {

using Ring = CPropertyHDialSetDlg;

constexpr const char* kPictures = "图片指针设置";
constexpr const char* kText = "表盘上显示的文字设置";
constexpr const char* kRing = "仪表外圆设置";
constexpr const char* kRingAngles = "外圆角度范围";

// The IDC_FONT rows are in fontIndex order, from 0 for "Font6x8" to 5 for "Font36x48". The row
// number is stored unchanged, so a row added in the middle would shift the font of existing dials.
std::vector<PanelControl> RingControls() {
    return {
        {Ring::IDC_HIDE, ControlKind::Button, "", "隐 藏 高 级 功 能 设 置"},
        {Ring::IDC_BG_BMP, ControlKind::DropCombo, kPictures, "背景图:", {"NONE"}},
        {Ring::IDC_NEEDLE2, ControlKind::DropCombo, kPictures, "指针2图:", {"NONE"}},
        {Ring::IDC_NEEDLE3, ControlKind::DropCombo, kPictures, "指针3图:", {"NONE"}},
        {0, ControlKind::Note, kPictures, "注:指针1也是分针，指针2是时针"},
        {Ring::IDC_WORD, ControlKind::Edit, kText, ""},
        {Ring::IDC_WORD_X, ControlKind::Edit, kText, "位置  X:"},
        {Ring::IDC_WORD_Y, ControlKind::Edit, kText, "Y:"},
        {Ring::IDC_FONT_COLOR, ControlKind::Button, kText, "字体颜色"},
        {Ring::IDC_FONT_SWATCH, ControlKind::Swatch, kText, ""},
        {Ring::IDC_FONT_CODE, ControlKind::ReadOnly, kText, ""},
        {Ring::IDC_FONT,
         ControlKind::DropList,
         kText,
         "字体大小:",
         {"Font6x8", "Font8x16", "Font8x16x1x2", "Font8x16x2x2", "Font24x32", "Font36x48"}},
        {Ring::IDC_RING_PICTURE, ControlKind::Preview, kRing, ""},
        {Ring::IDC_START_A, ControlKind::Edit, kRingAngles, "起A1:"},
        {Ring::IDC_END_A, ControlKind::Edit, kRingAngles, "止A2:"},
        {Ring::IDC_RX, ControlKind::Edit, kRing, "外圆半径Rx:"},
        {Ring::IDC_RY, ControlKind::Edit, kRing, "外圆半径Ry:"},
        {Ring::IDC_WIDTH, ControlKind::Edit, kRing, "外圆线宽L1:"},
        {Ring::IDC_END_W, ControlKind::Edit, kRing, "末端条长度L2:"},
        {Ring::IDC_END_H, ControlKind::Edit, kRing, "末端条宽度L3:"},
        {Ring::IDC_RING_COLOR, ControlKind::Button, kRing, "外圆颜色"},
        {Ring::IDC_RING_SWATCH, ControlKind::Swatch, kRing, ""},
        {Ring::IDC_RING_CODE, ControlKind::ReadOnly, kRing, ""},
    };
}

// The WORD field an edit of the ring panel writes; null for other controls.
WORD* WordField(CItemDial& dial, UINT nId) {
    // Load dereferences the result without a test for the nine ids it loops over. An id added to
    // that loop needs a case here, or Load would read through null.
    switch (nId) {
        case Ring::IDC_WORD_X:
            return &dial.autoSx;
        case Ring::IDC_WORD_Y:
            return &dial.autoSy;
        case Ring::IDC_START_A:
            return &dial.cirStartA;
        case Ring::IDC_END_A:
            return &dial.cirEndA;
        case Ring::IDC_RX:
            return &dial.cirRx;
        case Ring::IDC_RY:
            return &dial.cirRy;
        case Ring::IDC_WIDTH:
            return &dial.cirWidth;
        case Ring::IDC_END_W:
            return &dial.endLineW;
        case Ring::IDC_END_H:
            return &dial.endLineH;
        default:
            return nullptr;
    }
}

}  // namespace

CPropertyHDialSetDlg::CPropertyHDialSetDlg() : CPanelModel(IDD, RingControls()) {
    for (UINT nId : {IDC_WORD_X, IDC_WORD_Y, IDC_START_A, IDC_END_A, IDC_RX, IDC_RY, IDC_WIDTH,
                     IDC_END_W, IDC_END_H})
        SetInt(nId, 0);
}

void CPropertyHDialSetDlg::Load() {
    CItemDial* pDial = PanelDial();
    // The pictures and the dial come from pPanelDialDoc; the active page is only asked for to see
    // that there is one.
    if (pDial == nullptr || ActivePage() == nullptr) {
        HidePanel();
        return;
    }
    const CItemDial& dial = *pDial;
    FillPictureRows(pPanelDialDoc, dial);
    // The list has six rows, 0 to 5. A larger stored index shows no choice and stays in the dial
    // until a row is picked.
    Ctl(IDC_FONT).nSel = dial.fontIndex <= 5 ? dial.fontIndex : -1;
    SetText(IDC_WORD, dial.autoWord);
    // The loop passes *pDial because WordField returns a writable pointer and cannot take the
    // const reference used for the other reads.
    for (UINT nId : {IDC_WORD_X, IDC_WORD_Y, IDC_START_A, IDC_END_A, IDC_RX, IDC_RY, IDC_WIDTH,
                     IDC_END_W, IDC_END_H})
        SetInt(nId, *WordField(*pDial, nId));
    SetText(IDC_RING_CODE, colorcode::Format(dial.m_cCirRow, dial.m_cCirCol));
    SetText(IDC_FONT_CODE, colorcode::Format(dial.m_cFontRow, dial.m_cFontCol));
    Ctl(IDC_RING_SWATCH).clr = dial.m_CirClr;
    Ctl(IDC_FONT_SWATCH).clr = dial.m_FontClr;
    m_pRingPic = dialpanel::LoadSysPicture("waiquan.bmp");
    // The size is taken only from a picture that loaded, so after a failed load GetPreviewSize
    // still returns the earlier box.
    if (m_pRingPic)
        m_szRingBox = dialpanel::PictureBoxSize(*m_pRingPic);
    UpdateControls();
}

void CPropertyHDialSetDlg::FillPictureRows(CZarnDoc* pDoc, const CItemDial& dial) {
    CStringArray rows;
    rows.Add("NONE");
    // -1 leaves a box without a choice when no bitmap on the page bears the stored name.
    int nSel2 = -1;
    int nSel3 = -1;
    int nSelBg = -1;
    // A stored name may carry the "B_" prefix or not: for a bitmap named "face", both "B_face" and
    // "face" match. An empty field is ruled out first, or it would match a bitmap that has no
    // name.
    auto names = [](const CString& strRow, const CString& strName, const CString& strField) {
        return !strField.IsEmpty() && (strRow == strField || strName == strField);
    };
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr || pItem->m_nItemType != kind::Bitmap)
            continue;
        const CString strRow = "B_" + pItem->m_strName;
        rows.Add(strRow);
        // Row 0 is "NONE", so the first bitmap gets row 1. When several bitmaps match the same
        // field, the last one in the page's list is the one shown.
        const int nRow = rows.GetSize() - 1;
        // A picture is one needle's or the background's, in that order of precedence.
        if (names(strRow, pItem->m_strName, dial.m_strNeedle2Bmp))
            nSel2 = nRow;
        else if (names(strRow, pItem->m_strName, dial.m_strNeedle3Bmp))
            nSel3 = nRow;
        else if (names(strRow, pItem->m_strName, dial.m_strDialBgBmp))
            nSelBg = nRow;
    }
    // The three boxes get the same rows and differ only in the chosen one. This lets WriteField
    // turn a row number into a name through RowText.
    SetRows(IDC_NEEDLE2, rows, nSel2);
    SetRows(IDC_NEEDLE3, rows, nSel3);
    SetRows(IDC_BG_BMP, rows, nSelBg);
}

CSize CPropertyHDialSetDlg::GetPreviewSize(UINT nId) const {
    return nId == IDC_RING_PICTURE ? m_szRingBox : CSize();
}

void CPropertyHDialSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId == IDC_RING_PICTURE)
        dialpanel::DrawPicture(pDC, rcBox, m_pRingPic.get());
}

void CPropertyHDialSetDlg::OnEdit(UINT nId) {
    CItemDial* pDial = PanelDial();
    if (pDial == nullptr) {
        // The dial is gone: the panel goes with it.
        HidePanel();
        return;
    }
    CItemDial& dial = *pDial;
    CZarnDoc* pDoc = pPanelDialDoc;
    switch (nId) {
        case IDC_HIDE:
            HidePanel();
            return;
        case IDC_WORD:
            // The face text is not kept in the page file.
            dial.autoWord = State(nId).strText;
            pDoc->UpdateAllViews(nullptr);
            return;
        case IDC_RING_COLOR:
        case IDC_FONT_COLOR: {
            const bool bRing = nId == IDC_RING_COLOR;
            // Colour, row and column must all come from the same set, ring or font; a mix would
            // leave the swatch and the code showing different colours. A false result ends the
            // edit with the page unmarked.
            if (!PickColorInto(pDoc, &dial, bRing ? &dial.m_CirClr : &dial.m_FontClr,
                               bRing ? &dial.m_cCirRow : &dial.m_cFontRow,
                               bRing ? &dial.m_cCirCol : &dial.m_cFontCol))
                return;
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            // The swatch and the code are not touched by the pick itself; Load reads them again
            // from the dial.
            Load();
            return;
        }
        default:
            break;
    }
    // False covers both a refused value and a control that stores nothing, so neither marks the
    // page modified.
    if (!WriteField(dial, nId))
        return;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

bool CPropertyHDialSetDlg::WriteField(CItemDial& dial, UINT nId) {
    const ControlState& state = State(nId);
    if (WORD* pField = WordField(dial, nId)) {
        int n = 0;
        // The range is tested before the cast to WORD, which would wrap: 70000 would be stored as
        // 4464 and -1 as 65535.
        if (!GetIntIn(nId, 0, 0xFFFF, &n))
            return false;
        *pField = static_cast<WORD>(n);
        return true;
    }
    switch (nId) {
        case IDC_FONT:
            // Without this test, -1 for no choice would be stored as font index 65535.
            if (state.nSel < 0)
                return false;
            dial.fontIndex = static_cast<WORD>(state.nSel);
            return true;
        case IDC_BG_BMP:
        case IDC_NEEDLE2:
        case IDC_NEEDLE3:
            // No chosen row means there is no text to take, so the stored name stays. A chosen row
            // is stored as it reads, prefix included: "B_face", or "NONE" for row 0.
            if (state.nSel < 0)
                return false;
            (nId == IDC_BG_BMP    ? dial.m_strDialBgBmp
             : nId == IDC_NEEDLE2 ? dial.m_strNeedle2Bmp
                                  : dial.m_strNeedle3Bmp) = RowText(nId, state.nSel);
            return true;
        default:
            return false;
    }
}
