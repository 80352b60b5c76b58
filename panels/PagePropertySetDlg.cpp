/*
 * Shows the active page's properties and writes accepted edits straight back into that page. Load
 * carries data from the page to the control states, while OnEdit goes the other way: simple values
 * pass through a table of getters, setters and limits, and the rest go to handlers of their own.
 * The page name is the exception, taken when its box loses the focus or on Enter. The panel keeps
 * no page pointer, so each entry point asks for the active page, and a handler that has shown a
 * modal dialog must ask again before writing. Many handlers end in Load, because one change can
 * alter what other controls show or allow.
 */
#include "panels/PagePropertySetDlg.h"

#include "app/MainFrame.h"
#include "app/PictureFileDlg.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ZarnDoc.h"
#include "panels/ChangeClrDlg.h"
#include "panels/ColorCode.h"
#include "pictures/BmpObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"

namespace {

using Page = CPagePropertySetDlg;

// For the fixed lists the row index is the stored value, so the order of rows is part of the page
// data: choosing "按需加载", the second row, stores load mode 1. Inserting or moving a row would
// change what existing pages mean, and the limits in kPlainFields must match the row count.
std::vector<PanelControl> PageControls() {
    return {
        {Page::IDC_NAME, ControlKind::Edit, "", "页面名称："},
        {Page::IDC_PHY_WIDTH, ControlKind::ReadOnly, "尺寸", "物理宽度:"},
        {Page::IDC_PHY_HEIGHT, ControlKind::ReadOnly, "尺寸", "物理高度:"},
        {Page::IDC_WIDTH, ControlKind::ReadOnly, "尺寸", "逻辑宽度:"},
        {Page::IDC_HEIGHT, ControlKind::ReadOnly, "尺寸", "逻辑高度:"},
        {Page::IDC_COLORS, ControlKind::ReadOnly, "尺寸", "颜色数:"},
        {Page::IDC_PAGE_TYPE,
         ControlKind::DropCombo,
         "",
         "页面属性:",
         {"主页面", "弹出框", "背景位图", "引用背景位图"}},
        {Page::IDC_BG_PICTURE, ControlKind::DropCombo, "", "背景位图:", {""}},
        {Page::IDC_LOAD_MODE,
         ControlKind::DropList,
         "",
         "加载方式:",
         {"预先加载", "按需加载", "不加载"}},
        {Page::IDC_SWITCH_EFFECT,
         ControlKind::DropList,
         "",
         "切换特效:",
         {"顺序显示", "左右百叶窗", "上下百叶窗", "从上到下", "从下到上", "从左到右", "从右到左",
          "差异切换"}},
        {Page::IDC_DELAY, ControlKind::Edit, "", "显示延时:", {}, true, "x100ms"},
        {Page::IDC_SWITCH_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "切换页面"},
        {Page::IDC_AUTO_AREA, ControlKind::Check, "要显示的页面范围", " 自动选取页面范围"},
        {Page::IDC_PICK_AREA, ControlKind::Check, "要显示的页面范围", " 用鼠标选取页面范围"},
        {Page::IDC_LEFT, ControlKind::Edit, "要显示的页面范围", "起点: X", {}, true},
        {Page::IDC_TOP, ControlKind::Edit, "要显示的页面范围", "起点: Y", {}, true},
        {Page::IDC_RIGHT, ControlKind::Edit, "要显示的页面范围", "终点: X", {}, true},
        {Page::IDC_BOTTOM, ControlKind::Edit, "要显示的页面范围", "终点: Y", {}, true},
        {Page::IDC_BG_TRANSPARENT, ControlKind::Check, "", "背景是否透明"},
        {Page::IDC_TRANSPARENCY, ControlKind::Edit, "", "透明区域透明度值", {}, true},
        {Page::IDC_DYNAMIC_DATA, ControlKind::Check, "", "背景页面是否要显动态数据"},
        {Page::IDC_BACK_SWATCH, ControlKind::Swatch, "背景色", "颜色:"},
        {Page::IDC_BACK_CODE, ControlKind::ReadOnly, "背景色", "代码:"},
        {Page::IDC_BACK_PICK, ControlKind::Button, "背景色", "..."},
        {Page::IDC_PEN_SWATCH, ControlKind::Swatch, "前景色", "颜色:"},
        {Page::IDC_PEN_CODE, ControlKind::ReadOnly, "前景色", "代码:"},
        {Page::IDC_PEN_PICK, ControlKind::Button, "前景色", "..."},
        {Page::IDC_ORIENTATION, ControlKind::ReadOnly, "", "页面说明："},
    };
}

// The display delay goes to the display as one byte; the load mode, switch effect and
// transparency are bytes of the page file.
constexpr Page::PlainField kPlainFields[] = {
    {Page::IDC_LOAD_MODE, [](const CZarnDoc& d) { return int{d.m_cLoadMode}; },
     [](CZarnDoc& d, int v) { d.m_cLoadMode = static_cast<BYTE>(v); }, 0, 2},
    {Page::IDC_SWITCH_EFFECT, [](const CZarnDoc& d) { return int{d.m_cSwitchEffect}; },
     [](CZarnDoc& d, int v) { d.m_cSwitchEffect = static_cast<BYTE>(v); }, 0, 7},
    {Page::IDC_DYNAMIC_DATA, [](const CZarnDoc& d) { return d.m_bDynamicData; },
     [](CZarnDoc& d, int v) { d.m_bDynamicData = v; }, 0, 1},
    {Page::IDC_DELAY, [](const CZarnDoc& d) { return d.m_nShowDelay; },
     [](CZarnDoc& d, int v) { d.m_nShowDelay = v; }, 0, 255},
    {Page::IDC_SWITCH_KEY, [](const CZarnDoc& d) { return d.m_iSwitchKey; },
     [](CZarnDoc& d, int v) { d.m_iSwitchKey = v; }, 0, 16},
    {Page::IDC_TRANSPARENCY, [](const CZarnDoc& d) { return int{d.m_cTransparency}; },
     [](CZarnDoc& d, int v) { d.m_cTransparency = static_cast<BYTE>(v); }, 0, 255},
};

// Null tells OnEdit that the control has no table entry and must go through its switch. The
// pointer refers to the static table, so it stays valid.
const Page::PlainField* FindPlainField(UINT nId) {
    for (const Page::PlainField& field : kPlainFields)
        if (field.nId == nId)
            return &field;
    return nullptr;
}

// Load and OnEdit treat whatever is neither Edit nor Check as a list, which includes the Note
// returned for an id missing from the table.
ControlKind KindOf(const std::vector<PanelControl>& controls, UINT nId) {
    for (const PanelControl& control : controls)
        if (control.nId == nId)
            return control.kind;
    return ControlKind::Note;
}

// The comparison is with capitals only, so the caller must convert the name first, as Load does;
// "main.pgs" passed as it stands would not match.
bool IsFixedName(const CString& strUpper) {
    return strUpper == "LOGO.PGS" || strUpper == "MAIN.PGS" || strUpper == "LOGO" ||
           strUpper == "MAIN";
}

// Whether another open page or another entry of the project's page list has the name.
bool IsNameTaken(const CZarnDoc* pDoc, const CString& strOld, const CString& strNew) {
    // The page being renamed is skipped by its pointer, so its own name never counts as a clash.
    for (const CZarnDoc* pOther : theApp.m_arrOpenDocs)
        if (pOther != pDoc && CZarnApp::IsSamePageName(pOther->GetPageFileName(), strNew))
            return true;
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        for (int i = 0; i < pFrame->m_arrPages.GetSize(); ++i) {
            const auto* pEntry = dynamic_cast<const CDocObj*>(pFrame->m_arrPages[i]);
            // The entry that still carries the old name is the page's own and is passed over; only
            // a different entry with the new name is a clash. Entries that are not CDocObj give
            // null from the cast and are ignored.
            if (pEntry && !CZarnApp::IsSamePageName(pEntry->m_strFileName, strOld) &&
                CZarnApp::IsSamePageName(pEntry->m_strFileName, strNew))
                return true;
        }
    return false;
}

}  // namespace

std::span<const Page::PlainField> CPagePropertySetDlg::PlainFields() {
    return kPlainFields;
}

CPagePropertySetDlg::CPagePropertySetDlg() : CPanelModel(IDD, PageControls()) {
    // A fresh state has selection -1, so the first row is chosen here to give the list a value
    // before the first Load.
    Ctl(IDC_PAGE_TYPE).nSel = 0;
}

// Besides filling the controls this can change the page itself: an unusable page type is reset and
// LoadArea has the page update its area. SetInt and Ctl write the states directly, without passing
// through OnEdit, and the window is told once at the end by UpdateControls.
void CPagePropertySetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CString strName = pDoc->GetPageFileName();
    strName.MakeUpper();
    SetText(IDC_NAME, strName);
    // The check needs the capitals made above. Pages with one of the fixed names show it greyed,
    // so it cannot be edited here.
    Enable(IDC_NAME, !IsFixedName(strName));

    SetText(IDC_BACK_CODE, colorcode::Format(pDoc->m_cBackRow, pDoc->m_cBackCol));
    SetText(IDC_PEN_CODE, colorcode::Format(pDoc->m_cPenRow, pDoc->m_cPenCol));
    SetInt(IDC_COLORS, pDoc->m_nColorNum);
    SetInt(IDC_WIDTH, pDoc->m_nWidth);
    SetInt(IDC_HEIGHT, pDoc->m_nHeight);
    CString str;
    // "%g" drops trailing zeros, so a width of 154.0 is shown as 154 and 85.5 as 85.5.
    str.Format("%g", pDoc->m_dPhyWidth);
    SetText(IDC_PHY_WIDTH, str);
    str.Format("%g", pDoc->m_dPhyHeight);
    SetText(IDC_PHY_HEIGHT, str);
    // The control's kind decides which part of its state takes the value: text for an edit, the
    // check mark for a box, the row for a list. OnEdit reads the same parts back, so a new kind of
    // plain field needs both places changed.
    for (const PlainField& field : kPlainFields) {
        if (KindOf(Controls(), field.nId) == ControlKind::Edit)
            SetInt(field.nId, field.get(*pDoc));
        else if (KindOf(Controls(), field.nId) == ControlKind::Check)
            Ctl(field.nId).bCheck = field.get(*pDoc) ? TRUE : FALSE;
        else
            Ctl(field.nId).nSel = field.get(*pDoc);
    }
    Ctl(IDC_AUTO_AREA).bCheck = pDoc->m_cAutoRange ? TRUE : FALSE;
    Ctl(IDC_PICK_AREA).bCheck = theApp.m_bPickPageRange ? TRUE : FALSE;

    int nType = pDoc->m_iPageType;
    bool bRefill = true;
    // The list has rows for types 0 to 3 only. A stored 7 without a background name becomes 0 in
    // the page as well, while a 7 with a name stays 7 in the page and only the local nType turns
    // into 3.
    if (nType < 0 || nType > 3) {
        if (pDoc->m_strBgBmpName.IsEmpty()) {
            pDoc->m_iPageType = nType = 0;
        } else {
            // Kept as stored; shown as a referenced background picture.
            nType = 3;
            // EnableByType then leaves the picture list's rows and selection alone, while still
            // enabling the controls as for type 3.
            bRefill = false;
        }
    }
    Ctl(IDC_PAGE_TYPE).nSel = nType;
    EnableByType(pDoc, nType, bRefill);
    Ctl(IDC_BG_TRANSPARENT).bCheck = pDoc->m_bBgTransparent ? TRUE : FALSE;
    LoadArea(pDoc);
    SetText(IDC_ORIENTATION, CString(theApp.m_bVertScreen ? u8"竖屏显示" : u8"正常显示"));
    Ctl(IDC_BACK_SWATCH).clr = pDoc->m_clrBack;
    Ctl(IDC_PEN_SWATCH).clr = pDoc->m_clrPen;
    UpdateControls();
}

// Type 2 gets a single row, its own picture's name, in a disabled list. Types 1 and 3 choose from
// the rows the application supplies. Type 0 keeps the old rows, which do no harm because the list
// is disabled.
void CPagePropertySetDlg::EnableByType(CZarnDoc* pDoc, int nType, bool bRefillList) {
    ControlState& list = Ctl(IDC_BG_PICTURE);
    if (nType == 2) {
        list.bOwnRows = true;
        list.arrRows = {pDoc->m_strBgBmpName};
        list.nSel = 0;
    } else if ((nType == 1 || nType == 3) && bRefillList) {
        CStringArray rows;
        const int nSel = theApp.FillBackgroundPictureCombo(rows, pDoc->m_strBgBmpName);
        list.bOwnRows = true;
        list.arrRows.clear();
        for (int i = 0; i < rows.GetSize(); ++i)
            list.arrRows.push_back(rows[i]);
        list.nSel = nSel;
    }
    Enable(IDC_BG_PICTURE, nType == 1 || nType == 3);
    Enable(IDC_LOAD_MODE, nType == 2);
    Enable(IDC_SWITCH_EFFECT, nType == 2 || nType == 3);
    // The area, its picking modes, transparency and dynamic data can be edited for type 1 only.
    for (UINT nId : {IDC_DYNAMIC_DATA, IDC_BG_TRANSPARENT, IDC_PICK_AREA, IDC_AUTO_AREA, IDC_LEFT,
                     IDC_TOP, IDC_RIGHT, IDC_BOTTOM})
        Enable(nId, nType == 1);
}

// The page updates its area before the rectangle is read, so the boxes show the result of that
// update and not the earlier corners.
void CPagePropertySetDlg::LoadArea(CZarnDoc* pDoc) {
    pDoc->UpdatePageArea();
    const CRect& rc = pDoc->m_rcPage;
    SetInt(IDC_LEFT, rc.left);
    SetInt(IDC_TOP, rc.top);
    SetInt(IDC_RIGHT, rc.right);
    SetInt(IDC_BOTTOM, rc.bottom);
}

// Changes the shown row and nothing else: the page keeps its type and the other controls keep
// their state. A type outside 0..3, such as 9, shows row 3.
void CPagePropertySetDlg::ShowPageType(int nPageType) {
    Ctl(IDC_PAGE_TYPE).nSel = nPageType >= 0 && nPageType <= 3 ? nPageType : 3;
    UpdateControls();
}

// Leaving a box finishes work that would be wrong on half-typed text: the rename and the check of
// the end corner. Entering an area box sets which corner picking refers to.
void CPagePropertySetDlg::OnFocus(UINT nId, bool bIn) {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr)
        return;
    if (!bIn) {
        if (nId == IDC_NAME)
            OnRename(pDoc);
        else if (nId == IDC_RIGHT || nId == IDC_BOTTOM)
            CheckAreaEnd(pDoc, nId);
        return;
    }
    // The X boxes arm one corner and disarm the other, so at most one flag is set here. The Y
    // boxes disarm both, and entering some other control leaves the flags as they were.
    if (nId == IDC_LEFT) {
        theApp.m_bPickRangeStart = 1;
        theApp.m_bPickRangeEnd = 0;
    } else if (nId == IDC_RIGHT) {
        theApp.m_bPickRangeStart = 0;
        theApp.m_bPickRangeEnd = 1;
    } else if (nId == IDC_TOP || nId == IDC_BOTTOM) {
        theApp.m_bPickRangeStart = 0;
        theApp.m_bPickRangeEnd = 0;
    }
}

void CPagePropertySetDlg::OnReturn(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc != nullptr && nId == IDC_NAME)
        OnRename(pDoc);
}

// Runs after the new value is already in the control's state. A refused value therefore stays
// visible in the box while the page keeps its previous one.
void CPagePropertySetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        if (nId == IDC_BG_PICTURE || nId == IDC_BG_TRANSPARENT)
            HidePanel();
        return;
    }
    if (const PlainField* pField = FindPlainField(nId)) {
        const ControlState& state = State(nId);
        // Edits arrive on every keystroke. Typing 300 as the delay writes 3, then 30, and then
        // fails the limit of 255, so the page is left with 30. A list without a selection gives -1
        // and is refused by the lower limit of 0.
        int nValue = 0;
        switch (KindOf(Controls(), nId)) {
            case ControlKind::Edit:
                // Empty or partly numeric text, such as "12x", ends here and leaves the page
                // untouched.
                if (!GetInt(nId, &nValue))
                    return;
                break;
            case ControlKind::Check:
                nValue = state.bCheck ? 1 : 0;
                break;
            default:
                nValue = state.nSel;
                break;
        }
        // A value the page cannot keep is not written.
        if (nValue < pField->nMin || nValue > pField->nMax)
            return;
        pField->set(*pDoc, nValue);
        pDoc->SetModifiedFlag();
        return;
    }
    switch (nId) {
        case IDC_PAGE_TYPE:
            OnPageType(pDoc);
            break;
        case IDC_BG_PICTURE:
            OnBackgroundPicture(pDoc);
            break;
        case IDC_LEFT:
        case IDC_TOP:
        case IDC_RIGHT:
        case IDC_BOTTOM:
            OnAreaEdit(pDoc, nId);
            break;
        case IDC_PICK_AREA:
            // This is a setting of the application and not of the page, so the page is not marked
            // as modified.
            theApp.m_bPickPageRange = State(nId).bCheck ? 1 : 0;
            break;
        case IDC_AUTO_AREA:
            pDoc->m_cAutoRange = State(nId).bCheck ? 1 : 0;
            pDoc->SetModifiedFlag();
            // Switching the mode can give the page another area; Load runs LoadArea and brings the
            // four boxes up to date.
            Load();
            break;
        case IDC_BG_TRANSPARENT:
            pDoc->m_bBgTransparent = State(nId).bCheck ? 1 : 0;
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            break;
        case IDC_BACK_PICK:
            OnBackColor(pDoc);
            break;
        case IDC_PEN_PICK:
            OnPenColor(pDoc);
            break;
        default:
            break;  // the name is taken when its box loses the focus
    }
}

// The new type is stored only after everything it needs is in place, so each early return leaves
// the page's type unchanged. Type 2 needs a picture first; the other types are stored at once.
void CPagePropertySetDlg::OnPageType(CZarnDoc* pDoc) {
    const int nSel = State(IDC_PAGE_TYPE).nSel;
    if (nSel < 0 || nSel > 3)
        return;
    if (nSel == 2) {
        CPictureFileDlg dlg(CString("T_BMP"));
        const CString strPath = dlg.OpenPicture();
        // The page may have gone while the dialog was open.
        pDoc = ActivePage();
        if (pDoc == nullptr)
            return;
        // The list already shows type 2 at this point, so Load is needed to put the stored type
        // back on display.
        if (strPath.IsEmpty()) {
            // Nothing chosen: the page stays as it was.
            Load();
            return;
        }
        BYTE bAccepted = 0;
        // The constructor reports through bAccepted whether the picture can be used; the page's
        // present background is not touched until that is known.
        auto pBmp = std::make_unique<CBmpObj>(strPath, &bAccepted);
        if (!bAccepted) {
            Load();
            return;
        }
        // The name has to be read before pBmp is moved into the page's array, since the pointer is
        // null afterwards.
        pDoc->m_strBgBmpName = pBmp->m_strBmpName;
        pDoc->m_arrBgBmp.RemoveAll();
        pDoc->m_arrBgBmp.InsertAt(0, std::move(pBmp));
    }
    // Load reads the type from the page, so storing it must come first; otherwise the list would
    // jump back to the old row.
    pDoc->m_iPageType = nSel;
    Load();
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CPagePropertySetDlg::OnBackgroundPicture(CZarnDoc* pDoc) {
    const ControlState& list = State(IDC_BG_PICTURE);
    // Only rows filled in by EnableByType name pictures. The table's own single blank row does
    // not, and a selection outside the list is ignored.
    if (!list.bOwnRows || list.nSel < 0 || list.nSel >= static_cast<int>(list.arrRows.size()))
        return;
    // This refers to a row inside the list's state, and Load below can rebuild those rows, so it
    // must not be used after that call.
    const CString& strRow = list.arrRows[list.nSel];
    // The first row only asks for a choice; it names no picture.
    pDoc->m_strBgBmpName = strRow == CString(u8"请选择背景") ? CString() : strRow;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    Load();
}

void CPagePropertySetDlg::UndoRenameOnDisk(CMainFrame* pFrame, bool bOnDisk,
                                           const CString& strOldPath, const CString& strNewPath,
                                           const CString& strOld) {
    // The reason given to the user comes from looking at the project file now: if it exists it
    // could not be written, otherwise it is missing.
    const CString strProject = paths::Join(pFrame->m_strProjDir, pFrame->m_strProjFile);
    CString strMessage = CString(u8"无法写入工程文件 ") + strProject +
                         CString(CFile::Exists(strProject.GetString()) ? u8"：文件只读或无法写入。"
                                                                       : u8"：文件不存在。");
    // No file was moved, so there is nothing to rename back and the message only says that the
    // page keeps its old name.
    if (!bOnDisk) {
        AfxMessageBox(strMessage + CString(u8"页面仍名为 ") + strOld, MB_OK | MB_ICONERROR);
        return;
    }
    // Rename reports failure by throwing, so the text about success is added only once the file
    // has its old name again. If that fails too, the message gives the path where the file now
    // lies.
    try {
        CFile::Rename(strNewPath.GetString(), strOldPath.GetString());
        strMessage += CString(u8"页面文件已改回 ") + strOld;
    } catch (const CFileException&) {
        strMessage +=
            CString(u8"页面文件也无法改回 ") + strOld + CString(u8"，它现在是 ") + strNewPath;
    }
    AfxMessageBox(strMessage, MB_OK | MB_ICONERROR);
}

// Works in an order that can be undone: check the name, rename the file, change the project entry,
// save the project, and only then touch the page list, the path and the title. Refusals and
// failures after the first comparison call Load, which puts the old name back into the box.
void CPagePropertySetDlg::OnRename(CZarnDoc* pDoc) {
    // A message shown here takes the focus from the field, which would rename again.
    if (m_bRenaming)
        return;
    m_bRenaming = true;
    // Clears the flag on every way out, including the many early returns; a flag left set would
    // block all later renames.
    struct Done {
        bool& b;
        ~Done() { b = false; }
    } done{m_bRenaming};
    const CString strOld = pDoc->GetPageFileName();
    CString strNew = State(IDC_NAME).strText;
    strNew.Trim();
    // Leaving the box without a real change ends here, with no message and no disk access.
    if (CZarnApp::IsSamePageName(strOld, strNew))
        return;
    // Only these two spellings of the ending pass: "page2.pgs" is accepted, while "page2.Pgs" and
    // "page2" are refused.
    const CString tail = strNew.Right(4);
    if ((tail != ".pgs" && tail != ".PGS") || !paths::IsPlainFileName(strNew)) {
        AfxMessageBox(
            u8"页面名称格式有误：页面名称要以“.pgs”结尾（例如 page2.pgs），"
            u8"不能含有“/”、“\\”或“..”。");
        Load();
        return;
    }
    // A page without a file on disk is renamed in memory and in the project only. Otherwise the
    // new path keeps the old folder, so a rename never moves the page elsewhere.
    const CString strOldPath = pDoc->GetPathName();
    const bool bOnDisk = !strOldPath.IsEmpty() && CFile::Exists(strOldPath.GetString());
    const CString strNewPath =
        bOnDisk ? paths::Join(paths::FolderPart(strOldPath), strNew) : CString();
    // The disk is checked as well, because a file in the folder may belong to neither an open page
    // nor the project.
    if (IsNameTaken(pDoc, strOld, strNew) || (bOnDisk && CFile::Exists(strNewPath.GetString()))) {
        AfxMessageBox(u8"页面名称已存在");
        Load();
        return;
    }
    // The page file moves with its entry in the project, so the project keeps finding it.
    if (bOnDisk) {
        try {
            CFile::Rename(strOldPath.GetString(), strNewPath.GetString());
        } catch (const CFileException&) {
            AfxMessageBox(u8"页面文件改名失败");
            Load();
            return;
        }
    }
    if (CMainFrame* pFrame = theApp.GetMainFrame()) {
        // Both are kept for taking the change back: the entry itself and its name exactly as the
        // list had it, which may be spelled differently from strOld.
        CDocObj* pRenamed = nullptr;
        CString strEntryOld;
        for (int i = 0; i < pFrame->m_arrPages.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CDocObj*>(pFrame->m_arrPages[i]);
            if (pEntry && CZarnApp::IsSamePageName(pEntry->m_strFileName, strOld)) {
                pRenamed = pEntry;
                strEntryOld = pEntry->m_strFileName;
                // The entry must have the new name before SaveProjectFile runs, as the save is
                // meant to record it.
                pEntry->m_strFileName = strNew;
                break;
            }
        }
        // A project file that does not take the new name would no longer find the page file:
        // the rename is taken back, on disk and in the list.
        if (pFrame->m_bProjOpen && !pFrame->SaveProjectFile()) {
            if (pRenamed != nullptr)
                pRenamed->m_strFileName = strEntryOld;
            UndoRenameOnDisk(pFrame, bOnDisk, strOldPath, strNewPath, strOld);
            Load();
            return;
        }
        // Reached only when the project was saved or none is open, so the page list does not show
        // a name that was taken back.
        pFrame->RemovePageFromList(strOld);
        pFrame->AddPageToList(strNew);
    }
    // The path changes only if the file really moved; strOld and strOldPath are copies, so the
    // steps above did not depend on the page's current path.
    if (bOnDisk)
        pDoc->SetPathName(strNewPath);
    pDoc->SetTitle(strNew);
    pDoc->SetModifiedFlag();
    Load();
}

// Writes one edge per keystroke without comparing it to the others, because typing 480 passes
// through 4 and 48, which may lie before the start. CheckAreaEnd looks at the order when the box
// is left.
void CPagePropertySetDlg::OnAreaEdit(CZarnDoc* pDoc, UINT nId) {
    int nValue = 0;
    if (!GetInt(nId, &nValue))
        return;
    CRect& rc = pDoc->m_rcPage;
    switch (nId) {
        case IDC_LEFT:
            rc.left = nValue;
            break;
        case IDC_TOP:
            rc.top = nValue;
            break;
        case IDC_RIGHT:
            rc.right = nValue;
            break;
        // OnEdit passes only the four area ids, so what remains is the bottom edge.
        default:
            rc.bottom = nValue;
            break;
    }
    // Typing an X value by hand disarms the corner picking that OnFocus armed on entering the box.
    if (nId == IDC_LEFT || nId == IDC_RIGHT)
        theApp.m_bPickRangeStart = theApp.m_bPickRangeEnd = 0;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

// Warns only; the values stay in the page. With a start of 100, an end of 100 already brings the
// first message, while an end equal to the screen's width or height is accepted.
void CPagePropertySetDlg::CheckAreaEnd(CZarnDoc* pDoc, UINT nId) {
    const CRect& rc = pDoc->m_rcPage;
    if (nId == IDC_RIGHT) {
        if (rc.left >= rc.right)
            AfxMessageBox(u8"页面的终点横坐标小于起点横坐标");
        else if (rc.right > theApp.m_iScreenWidth)
            AfxMessageBox(u8"页面的终点坐标超出屏宽度范围");
        return;
    }
    if (rc.top >= rc.bottom)
        AfxMessageBox(u8"页面的终点纵坐标小于起点纵坐标");
    else if (rc.bottom > theApp.m_iScreenHeight)
        AfxMessageBox(u8"页面的终点坐标超出屏高度范围");
}

// The picker starts from the page's present colour and its row and column.
void CPagePropertySetDlg::OnBackColor(CZarnDoc* pDoc) {
    CChangeClrDlg dlg;
    dlg.m_cRow = pDoc->m_cBackRow;
    dlg.m_cCol = pDoc->m_cBackCol;
    dlg.SetColor(pDoc->m_clrBack, TRUE);
    if (dlg.DoModal() != IDOK)
        return;
    // The page is fetched again after the dialog, and the colour goes to whichever page is active
    // by then.
    pDoc = ActivePage();
    if (pDoc == nullptr)
        return;
    pDoc->m_clrBack = dlg.m_clrColor;
    // Row and column must change together with the colour, since Load builds the shown code from
    // them and the swatch from the colour.
    pDoc->m_cBackCol = dlg.m_cCol;
    pDoc->m_cBackRow = dlg.m_cRow;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    Load();
}

void CPagePropertySetDlg::OnPenColor(CZarnDoc* pDoc) {
    CChangeClrDlg dlg;
    dlg.SetColor(0, FALSE);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc = ActivePage();
    if (pDoc == nullptr)
        return;
    // The pen colour is handed over through the page's own setter with its column before its row;
    // mixing up the two would give a wrong code.
    pDoc->SetDrawColor(dlg.m_clrColor, dlg.m_cCol, dlg.m_cRow, TRUE);
    pDoc->UpdateAllViews(nullptr);
    Load();
}
