/*
 * Shows the active page's selected video item in a panel and writes the user's edits back to it.
 * Load copies the item into the controls and remembers page and item; OnEdit asks LoadedItem
 * whether that pair is still current, then passes the change to a handler or to WriteField. The
 * picture list lives in the item as one string of titles closed by ';', which OnAdd replaces,
 * OnDelete empties and RefillList turns into lines. Edits are dropped while no item is remembered.
 */
#include "panels/VideoPropertyBar.h"

#include <vector>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/JumpPage.h"
#include "pictures/VideoObj.h"
#include "platform/core/File.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

using Video = CVideoPropertyBar;
namespace pi = pictureitem;

// The row order of the display mode list is data: WriteField stores the chosen row number itself
// in the item, so moving a row would change what existing items mean.
std::vector<PanelControl> VideoControls() {
    return {
        {Video::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Video::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Video::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Video::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Video::IDC_NAME, ControlKind::Edit, "", "ID值:"},
        {Video::IDC_LIST, ControlKind::List, "Flash资源列表（按顺序显示）", ""},
        {Video::IDC_ADD, ControlKind::Button, "Flash资源列表（按顺序显示）", "添 加"},
        {Video::IDC_DELETE, ControlKind::Button, "Flash资源列表（按顺序显示）", "删 除"},
        {Video::IDC_UPDATE, ControlKind::Button, "Flash资源列表（按顺序显示）", "更 新"},
        {Video::IDC_SHOW_STYLE,
         ControlKind::DropList,
         "",
         "显示方式:",
         {"循环显示", "顺序显示", "独立显示"}},
        {Video::IDC_DELAY, ControlKind::Edit, "", "切换延时:", {}, true, "x20ms"},
        {Video::IDC_FIRST, ControlKind::DropList, "", "首显内容:"},
        {Video::IDC_RUN_START, ControlKind::Check, "", "加载后运行"},
        {Video::IDC_SHOW, ControlKind::Check, "", "加载显示"},
        {Video::IDC_CLICK_FUNC, ControlKind::Edit, "", "视频点击"},
        {Video::IDC_TO_PAGE, ControlKind::DropList, "", "跳转页面", {"无"}},
        {Video::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发"},
        {Video::IDC_ADDR_BYTES, ControlKind::Edit, "", "字节地址:", {}, true},
        {Video::IDC_SEQ_BYTE, ControlKind::Edit, "", "长", {}, true},
        {Video::IDC_FLASH, ControlKind::Radio, "资源:", "内部Flash"},
        {Video::IDC_SD_CARD, ControlKind::Radio, "资源:", "SD卡"},
        {Video::IDC_SD_FILE, ControlKind::Edit, "资源:", "文件:/"},
        {Video::IDC_BROWSE, ControlKind::Button, "资源:", "浏览"},
    };
}

CItemVideo* AsVideo(CItemBase* pItem) {
    return dynamic_cast<CItemVideo*>(pItem);
}

}  // namespace

CVideoPropertyBar::CVideoPropertyBar() : CPanelModel(IDD, VideoControls()) {
    for (UINT nId :
         {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_DELAY, IDC_ADDR_BYTES, IDC_SEQ_BYTE})
        SetInt(nId, 0);
    // The update button has no handler.
    Enable(IDC_UPDATE, false);
    Ctl(IDC_FLASH).bCheck = TRUE;
    Enable(IDC_SD_FILE, false);
}

// Cuts titles off the front until no closed one is left: "a;b;" gives "a.jpg" and "b.jpg", while
// in "a;bc" the unclosed "bc" is dropped. An empty title ends the walk, so ";a;" gives no lines.
CStringArray CVideoPropertyBar::ListLines(const CString& strList) {
    CStringArray lines;
    CString strRest = strList;
    while (strRest.GetLength() >= 2) {
        const int nEnd = strRest.Find(';');
        if (nEnd < 1)
            break;
        lines.Add(strRest.Left(nEnd) + ".jpg");
        strRest = strRest.Mid(nEnd + 1);
    }
    return lines;
}

// Compares the remembered pointers with the live ones and does not read through them, because the
// page or item they point to may be gone by now.
CItemVideo* CVideoPropertyBar::LoadedItem() const {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr || pDoc != m_pDoc)
        return nullptr;
    CItemVideo* pVideo = AsVideo(SelectedItem(pDoc));
    return pVideo == m_pItem ? pVideo : nullptr;
}

void CVideoPropertyBar::Load() {
    // Whatever comes next, the item loaded before is no longer the panel's.
    m_pDoc = nullptr;
    m_pItem = nullptr;
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemVideo* pVideo = AsVideo(SelectedItem(pDoc));
    // The test keeps a mere reselection from marking the page modified again. It comes before the
    // picture check below, so the page is flagged even when the video's picture object is missing.
    if (pVideo != nullptr && pDoc->m_cVideoPage != 1) {
        // A page with a video sends no clear-screen command, as when the video was placed.
        pDoc->m_cVideoPage = 1;
        pDoc->SetModifiedFlag();
    }
    // Returning here leaves the controls with their former contents, but m_pItem is null, so
    // OnEdit ignores changes made to them.
    if (pVideo == nullptr || pi::PoolObject(pVideo->m_iBmpIndex) == nullptr)
        return;
    CItemVideo& video = *pVideo;
    m_pDoc = pDoc;
    m_pItem = pVideo;
    LoadJumpPages(video);
    SetInt(IDC_LEFT, video.m_ptTopLeft.x);
    SetInt(IDC_TOP, video.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, video.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, video.m_ptBottomRight.y);
    SetText(IDC_NAME, video.m_strName);
    Ctl(IDC_SHOW_STYLE).nSel = video.iShowStyle;
    SetInt(IDC_DELAY, video.videoDelays);
    Ctl(IDC_FIRST).nSel = video.m_iFirstContent;
    Ctl(IDC_RUN_START).bCheck = video.bRunStart ? TRUE : FALSE;
    Ctl(IDC_SHOW).bCheck = video.m_bShow ? TRUE : FALSE;
    SetText(IDC_CLICK_FUNC, video.m_strClickFunc);
    SetInt(IDC_ADDR_BYTES, video.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, video.m_iSeqByte);
    LoadKeyRows(IDC_KEY, video.m_cKeyTrigger);
    RefillList(video);
    Ctl(IDC_FLASH).bCheck = video.m_iResource == 0 ? TRUE : FALSE;
    Ctl(IDC_SD_CARD).bCheck = video.m_iResource == 1 ? TRUE : FALSE;
    EnableForSource(video.m_iResource);
    UpdateControls();
}

// Also rewrites the item's stored row number with the one FillRows returns for its page name; the
// page is not marked modified for that.
void CVideoPropertyBar::LoadJumpPages(CItemVideo& video) {
    CStringArray rows;
    const int nSel = jumppage::FillRows(rows, video.m_strToPage);
    video.m_wToPageSel = static_cast<WORD>(nSel);
    SetRows(IDC_TO_PAGE, rows, nSel);
}

void CVideoPropertyBar::RefillList(const CItemVideo& video) {
    const CStringArray lines = ListLines(video.m_strPicList);
    // A stored selection past the end becomes -1, no line chosen: with two lines, 1 is kept and 2
    // is not.
    SetRows(IDC_LIST, lines, video.m_iListSel < lines.GetSize() ? video.m_iListSel : -1);
}

// Any source other than 1 counts as internal flash. The Add and Delete state is kept in
// m_iAddEnabled too, because OnEdit tests that flag and not the buttons.
void CVideoPropertyBar::EnableForSource(int nResource) {
    const bool bFlash = nResource != 1;
    m_iAddEnabled = bFlash ? 1 : 0;
    Enable(IDC_SD_FILE, !bFlash);
    Enable(IDC_ADD, bFlash);
    Enable(IDC_LIST, bFlash);
    Enable(IDC_DELETE, bFlash);
}

void CVideoPropertyBar::OnEdit(UINT nId) {
    CItemVideo* pVideo = LoadedItem();
    if (pVideo == nullptr)
        return;
    CZarnDoc* pDoc = m_pDoc;
    CItemVideo& video = *pVideo;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            MoveStartPoint(pDoc, video, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_ADD:
            if (m_iAddEnabled == 1)
                OnAdd(pDoc);
            return;
        case IDC_DELETE:
            if (m_iAddEnabled == 1)
                OnDelete(pDoc, video);
            return;
        case IDC_TO_PAGE:
            OnJumpPage(pDoc, video);
            return;
        case IDC_FLASH:
        case IDC_SD_CARD:
            video.m_iResource = nId == IDC_SD_CARD ? 1 : 0;
            EnableForSource(video.m_iResource);
            UpdateControls();
            pDoc->SetModifiedFlag();
            return;
        default:
            if (!WriteField(video, nId))
                return;
            pDoc->SetModifiedFlag();
            return;
    }
}

bool CVideoPropertyBar::WriteField(CItemVideo& video, UINT nId) {
    const ControlState& state = State(nId);
    int n = 0;
    switch (nId) {
        case IDC_NAME:
            video.m_strName = state.strText;
            return true;
        case IDC_CLICK_FUNC:
            video.m_strClickFunc = state.strText;
            return true;
        case IDC_SHOW_STYLE:
        case IDC_FIRST:
        case IDC_KEY:
            // A negative row means nothing is chosen. Cast to BYTE, -1 would be stored as key 255.
            if (state.nSel < 0)
                return false;
            if (nId == IDC_SHOW_STYLE)
                video.iShowStyle = state.nSel;
            else if (nId == IDC_FIRST)
                video.m_iFirstContent = state.nSel;
            else
                video.m_cKeyTrigger = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_RUN_START:
            video.bRunStart = state.bCheck ? 1 : 0;
            return true;
        case IDC_SHOW:
            video.m_bShow = state.bCheck ? 1 : 0;
            return true;
        case IDC_DELAY:
        case IDC_ADDR_BYTES:
        case IDC_SEQ_BYTE:
            if (!GetInt(nId, &n))
                return false;
            if (nId == IDC_DELAY)
                video.videoDelays = n;
            else if (nId == IDC_ADDR_BYTES)
                video.m_iAddrBytes = n;
            else
                video.m_iSeqByte = n;
            return true;
        default:
            return false;
    }
}

// Takes no item from OnEdit, because a reference obtained before the modal dialog could outlive
// its item; LoadedItem is asked again afterwards. The chosen files replace the list and do not
// extend it.
void CVideoPropertyBar::OnAdd(CZarnDoc* pDoc) {
    CFileDialog dlg(TRUE, "*.jpg", CString(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                    "JPEG图像|*.jpg||");
    dlg.SetInitialDir(theApp.m_strLastDir);
    const bool bChosen = dlg.DoModal() == IDOK && !dlg.GetPathNames().empty();
    // The page or its selection may have changed while the dialog was open.
    CItemVideo* pVideo = LoadedItem();
    if (bChosen && pVideo != nullptr) {
        CItemVideo& video = *pVideo;
        // Titles and count are rebuilt together. Of three chosen files with one unreadable, titles
        // a and b give "a;b;" and picsCnt 2; if none can be read, the list ends up empty.
        video.m_strPicList.Empty();
        video.picsCnt = 0;
        for (const CString& strPath : dlg.GetPathNames()) {
            // Files that cannot be read are left out of the list.
            CFile file;
            if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite))
                continue;
            // Opening was just a test for readability; Abort closes the file without raising an
            // exception.
            file.Abort();
            ++video.picsCnt;
            video.m_strPicList += CZarnApp::GetFileTitleFromPath(strPath) + ";";
        }
        CString strDir = CZarnApp::GetFolderFromPath(dlg.GetPathNames().back());
        if (!strDir.IsEmpty())
            strDir = strDir.Left(strDir.GetLength() - 1);
        video.m_strPicDir = strDir;
        // The object counts the list's size as the display does, from the files themselves.
        if (auto* pObj = dynamic_cast<CVideoObj*>(pi::PoolObject(video.m_iBmpIndex))) {
            // The old size belongs to the former list, so it is cleared before measuring; list,
            // count and folder are already set at this point.
            pObj->m_iVideoSize = 0;
            pObj->GetDataSizeForDoc();
        }
        pDoc->SetModifiedFlag();
        RefillList(video);
    }
    UpdateControls();
}

// Clears the whole list, whichever line is selected. An empty list has size 0, so nothing is
// measured; m_strPicDir keeps the last folder.
void CVideoPropertyBar::OnDelete(CZarnDoc* pDoc, CItemVideo& video) {
    if (auto* pObj = dynamic_cast<CVideoObj*>(pi::PoolObject(video.m_iBmpIndex)))
        pObj->m_iVideoSize = 0;
    video.picsCnt = 0;
    video.m_strPicList.Empty();
    pDoc->SetModifiedFlag();
    RefillList(video);
    UpdateControls();
}

// Row 0 stands for no page and is stored as kNoPage, not as the text on screen. With no row chosen
// the item keeps its page.
void CVideoPropertyBar::OnJumpPage(CZarnDoc* pDoc, CItemVideo& video) {
    const int nSel = State(IDC_TO_PAGE).nSel;
    if (nSel < 0)
        return;
    video.m_wToPageSel = static_cast<WORD>(nSel);
    if (nSel == 0) {
        video.m_strToPage = kNoPage;
    } else {
        CString strPage = RowText(IDC_TO_PAGE, nSel);
        // Lowering first lets one comparison recognise the ending in any case: "Main" and
        // "Main.PGS" both become "main.pgs".
        strPage.MakeLower();
        if (strPage.Right(4) != ".pgs")
            strPage += ".pgs";
        video.m_strToPage = strPage;
    }
    pDoc->SetModifiedFlag();
}
