// The generator run: its start, the page parent, group and numbering pre-passes and the main
// pass over the pages with the item record writers.

#include "generator/GenerateSourceFile.h"

#include <algorithm>

#include "app/DownloadJob.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// Items placed at 2000 or beyond are kept off the screen on purpose.
constexpr int kParked = 2000;
// Page ordinals are bytes.
constexpr size_t kMaxPages = 256;

// A picture item whose pool entry still has its item.
bool IsLive(const CItemBase* pItem) {
    const int i = pItem->m_iBmpIndex;
    // An item without a picture has a negative index, and an index may also lie beyond the end of
    // the pool.
    if (i < 0 || i >= theApp.m_bmpObjArray.GetSize())
        return false;
    const auto* pObj = dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[i]);
    // The cast gives null for an empty entry as well as for an object of another class.
    return pObj != nullptr && pObj->m_pItem != nullptr;
}

CString Decimal(int n) {
    return CZarnApp::IntToString(n);
}

// The page file name cut before its last (bLast) or first '.', in upper case.
CString PageNameStem(const CZarnDoc* pPage, bool bLast) {
    CString name = pPage->GetPageFileName();
    name.MakeUpper();
    // For "main.v2.x" the last dot gives "MAIN.V2" and the first gives "MAIN". A name without a
    // dot is kept whole.
    const int dot = bLast ? name.ReverseFind('.') : name.Find('.');
    return dot >= 0 ? name.Left(dot) : name;
}

}  // namespace

// names and refs are parallel, entry i of one belonging to entry i of the other, so they may only
// grow together through Add.
CString CGenerateSourceFile::NameTable::Lookup(const CString& name) const {
    return CZarnApp::LookupString(static_cast<int>(names.size()), name, names.data(), refs.data());
}

// The writers are kept by reference and must outlive this object. The sender may be empty; then
// nothing is sent.
CGenerateSourceFile::CGenerateSourceFile(const CRecordWriters& writers, ConfigSender sendConfig)
    : m_writers(writers), m_sendConfig(std::move(sendConfig)) {}

// The order of the passes matters: the parent table has to exist before the numbering pass links
// buttons to pages, and the main pass reads the numbers and names collected before it. The text is
// assembled only after all pages are written, since the global record needs the project's totals.
void CGenerateSourceFile::GenerateSourceFiles(WORD bDownload, int partBmpBytes,
                                              int preloadFullBytes, int fullBmpBytes) {
    StartRun(preloadFullBytes);
    // Comes before every pass, so a project with too many pages leaves its items untouched and its
    // texts unassembled.
    if (!CheckPageCount()) {
        m_bStopped = true;
        return;
    }
    TakeUserDefines();
    PageParentPass();
    GroupPass();
    NumberingPrePass();
    if (!MainPass()) {
        // A writer ended the run: no final text, frames or source files are made, but what was
        // left out so far is still listed.
        m_bStopped = true;
        ReportLeftOut();
        return;
    }
    CheckProjectNote();
    const int nPages = static_cast<int>(m_pageParents.size());
    AppendGlobalRecord(partBmpBytes, preloadFullBytes, fullBmpBytes, nPages);
    AssembleFinalText();
    AppendDownloadFrames();
    // The frames must already stand in theApp.m_arrConfigData, as the sender takes its data from
    // there.
    if (bDownload == 1) {
        theApp.m_iDownKind = DOWN_CONFIG;
        if (m_sendConfig)
            m_sendConfig();
    }
    WriteSourceFiles(nPages);
    ReportLeftOut();
}

// Puts back everything a run collects, so that one object can run again without numbers, names or
// texts of the run before.
void CGenerateSourceFile::StartRun(int preloadFullBytes) {
    m_bStopped = false;
    m_arrWritten.clear();
    // No question during a run: repeated names are listed after it, and only the first of them
    // gets its #define.
    m_bCheckNames = false;
    m_strNames.clear();
    m_strNamePages.clear();
    m_duplicateNames.clear();
    m_cDefines.clear();
    m_itemDefines.clear();
    m_cFunctions.clear();
    m_arrUserDefines.clear();
    m_arrLeftOut.clear();
    m_maxCtrlBytesLen = 0;
    m_ctrlAddresses.clear();
    m_strProjNote.Empty();
    m_arrFuncDefs.clear();
    m_effectLayerCnt = 0;
    m_bPageBtnRow = m_bPageEditRow = m_bPageTimeDial = 0;
    m_bHasBtnRecord = m_bHasEditRecord = 0;
    m_byFontMask = m_byLogoFontMask = 0;
    m_nListEdits = m_nListRows = 0;
    editBgBmpSize = bitmapBgBmpSize = marqueeBgBmpSize = mvCtBgBmpSize = 0;
    dialBgBmpSize = tableBgBmpSize = listBgBmpSize = 0;
    m_pageParents.clear();
    m_groupFlags.fill(0);
    m_pageNames = m_editNames = m_cartoonNames = m_bmpNames = m_btnNames = NameTable();
    m_listTexts.clear();
    m_textNumbers.clear();
    m_editNumbers.clear();
    m_nBmpNumber = m_nBtnNumber = m_nListNumber = 0;
    m_pageCounts.fill(0);
    m_totals.fill(0);
    m_pageMaxima.fill(0);
    m_logoCounts.fill(0);
    theApp.m_arrConfigData.RemoveAll();
    if (trace::IsConsoleOpen())
        trace::Printf("StartGenerating hi now! ======\n");

    SYSTEMTIME now;
    GetLocalTime(&now);
    // The three numbers are joined without separators or padding; January gives 50 and the first
    // day of a month gives 20.
    m_strDateCode.Format("%d%d%d", now.wYear - 2014, now.wMonth + 49, now.wDay + 19);

    // Each section starts as its bare opening tag; the records are appended behind it.
    for (int k = 0; k < record::SectionCount; ++k)
        m_strSections[k] = CString("<") + record::SectionName(static_cast<record::Kind>(k)) + ">";
    m_strPageInfo = "<PAGE_INFO>";
    m_strInitValue = "<INIT_VALUE>";
    m_strLogoBlock.Empty();
    m_strFinalText.Empty();
    theApp.m_strGenHeaderText = "#if 1\r\n";
    m_strTables[ButtonStruct] =
        "struct DButtonStruct ButtonStruct[CTOTAL_PAGE][CBUTTON_MAX]=\r\n{\r\n";
    m_strTables[EditeStruct] = "struct DEditeStruct EditeStruct[CTOTAL_PAGE][CEDITE_MAX]=\r\n{\r\n";
    m_strTables[PageBtnCounts] = "unsigned char pageBtnCounts[CTOTAL_PAGE]={";
    m_strTables[PageBtnEvents] = "void (*pageBtnEvents[CTOTAL_PAGE][CBUTTON_MAX])(void)={";
    m_strTables[PageEditeCounts] = "unsigned char pageEditeCounts[CTOTAL_PAGE]={";
    m_strTables[PageEditeEvents] = "void (*pageEditeEvents[CTOTAL_PAGE][CEDITE_MAX])(void)={";
    m_strDeclarations = "\r\n";

    // Without preloaded backgrounds the logo is switched off; otherwise m_hasLogo keeps the value
    // it had.
    if (preloadFullBytes == 0)
        theApp.m_hasLogo = 0;
}

// Adds one entry per page, with 255 for "no parent". Null pages get no entry, here and in the
// other passes, so the index in this table is the page ordinal used everywhere in the run.
void CGenerateSourceFile::PageParentPass() {
    for (CZarnDoc* pPage : theApp.GetProjectPages()) {
        if (pPage == nullptr)
            continue;
        // Pages of type 3 have their background index looked up again by picture name, before a
        // page record can use it.
        if (pPage->m_iPageType == 3)
            pPage->m_cBgPicIndex =
                static_cast<BYTE>(theApp.FindBackgroundPictureIndex(pPage->m_strBgBmpName));
        m_pageParents.push_back({static_cast<short>(pPage->m_iPageType), 255});
    }
}

// Visits the live buttons of all pages before any record is written, because a button's group may
// concern a page that comes later in the list.
void CGenerateSourceFile::GroupPass() {
    int p = 0;
    for (CZarnDoc* pPage : theApp.GetProjectPages()) {
        if (pPage == nullptr)
            continue;
        // Raised before any item is looked at, so a page without buttons still takes its ordinal.
        const int nPage = p++;
        for (CItemBase* pItem : pPage->GetCurrentList()) {
            if (pItem == nullptr || pItem->m_nItemType != kind::Button || !IsLive(pItem))
                continue;
            const CRecordWriters::Entry* pEntry = m_writers.Find(pItem->m_nItemType);
            if (pEntry && pEntry->group)
                pEntry->group(*this, pPage, nPage, pItem);
        }
    }
}

// Gives names and numbers to items in advance, so that a record can refer to an item that is
// written after it or stands on a later page.
void CGenerateSourceFile::NumberingPrePass() {
    int p = 0;
    for (CZarnDoc* pPage : theApp.GetProjectPages()) {
        if (pPage == nullptr)
            continue;
        const CItemArray& items = pPage->GetCurrentList();
        // Looked up in a loop of its own, because a bitmap may stand before the video in the list
        // and still has to be marked.
        bool bVideo = false;
        for (CItemBase* pItem : items)
            if (pItem && pItem->m_nItemType == kind::Video && IsLive(pItem))
                bVideo = true;
        int nEdit = 0;
        int nCartoon = 0;
        for (CItemBase* pItem : items) {
            if (pItem == nullptr)
                continue;
            const int nKind = pItem->m_nItemType;
            const CRecordWriters::Entry* pEntry = m_writers.Find(nKind);
            if (nKind == kind::EditBox) {
                // The third edit box of page 2 gets 2 * 256 + 2 = 514. Edit boxes are numbered
                // before the picture check, as they count even without a live picture.
                m_editNames.Add(pItem->m_strName, Decimal(ControlId(p, nEdit++)));
                continue;
            }
            if (!IsLive(pItem))
                continue;
            // Animations parked off the screen get no identifier and use up no number.
            if (nKind == kind::Animation && pItem->m_ptTopLeft.x < kParked)
                m_cartoonNames.Add(pItem->m_strName, Decimal(ControlId(p, nCartoon++)));
            if (pEntry && pEntry->number)
                pEntry->number(*this, pPage, p, pItem);
            if (nKind == kind::Bitmap) {
                if (bVideo)
                    pItem->m_bCtrl = 1;
                // These numbers run through the whole project and do not restart on each page.
                pItem->m_iCmdIndex = m_nBmpNumber++;
            } else if (nKind == kind::Button) {
                pItem->m_iCmdIndex = m_nBtnNumber++;
            } else if (nKind == kind::List) {
                pItem->m_iCmdIndex = m_nListNumber++;
            }
        }
        // The name is cut at its last dot here, whereas the page's #define is cut at the first.
        m_pageNames.Add(PageNameStem(pPage, true), Decimal(p));
        ++p;
    }
    // Back to 0, so that the main pass can count the same items again from the start.
    m_nBmpNumber = m_nBtnNumber = m_nListNumber = 0;
}

// Counts the pages that are not null, just as the passes do. 256 pages are allowed, since their
// ordinals run from 0 to 255; one more would wrap to 0 and share the first page's identifiers.
bool CGenerateSourceFile::CheckPageCount() {
    // The page ordinal is one byte in every record, identifier and "#define PAGE_" line.
    const std::vector<CZarnDoc*> pages = theApp.GetProjectPages();
    const auto nPages =
        std::count_if(pages.begin(), pages.end(), [](const CZarnDoc* p) { return p != nullptr; });
    if (static_cast<size_t>(nPages) <= kMaxPages)
        return true;
    CString text;
    text.Format("%d", static_cast<int>(nPages));
    AfxMessageBox(CString(u8"工程有 ") + text + CString(u8" 个页面，最多只能生成256个页面。"));
    return false;
}

// Writes all records page by page. False means that a writer ended the run and the texts are only
// partly built.
bool CGenerateSourceFile::MainPass() {
    BYTE P = 0;
    for (CZarnDoc* pPage : theApp.GetProjectPages()) {
        if (pPage == nullptr)
            continue;
        // The page state starts afresh; the project totals go on counting.
        m_effectLayerCnt = 0;
        m_bPageBtnRow = m_bPageEditRow = m_bPageTimeDial = 0;
        m_pageCounts.fill(0);
        // A moving picture finds only the buttons of its own page.
        m_btnNames = NameTable();
        m_strTables[ButtonStruct] += "{\r\n";
        m_strTables[EditeStruct] += "{\r\n";
        m_strTables[PageBtnEvents] += "{";
        m_strTables[PageEditeEvents] += "{";
        // The first page with a description gives the project note.
        if (m_strProjNote.IsEmpty())
            m_strProjNote = pPage->m_strProjDesc;
        AddDefine("PAGE_" + PageNameStem(pPage, false), P, pPage->GetPageFileName());
        // Each pass goes over all items of the page but writes only its own kinds, so records are
        // ordered by pass first and by list position second.
        for (int nPass = 1; nPass <= 4; ++nPass)
            if (!ItemPass(nPass, pPage, P))
                return false;
        ClosePageTables();
        // Written after the items, because the counts and flags of the page are final only now.
        AppendPageRecord(pPage, P);
        pPage->m_cPageSerial = P;
        UpdatePageMaxima();
        SplitLogoBlock(pPage, P);
        ++P;
    }
    return true;
}

// Writes the items whose kind belongs to this pass. A kind without a writer is skipped and does
// not end the run.
bool CGenerateSourceFile::ItemPass(int nPass, CZarnDoc* pPage, BYTE P) {
    const std::vector<int>& kinds = CRecordWriters::PassKinds(nPass);
    const CItemArray& items = pPage->GetCurrentList();
    const int nCount = items.GetSize();
    for (int i = 0; i < nCount; ++i) {
        CItemBase* pItem = items[i];
        if (pItem == nullptr)
            continue;
        if (trace::IsConsoleOpen() && nPass == 1)
            trace::Printf("[ %d--%d+,%d,%d* ]", pPage->m_nPageIndex, pItem->m_nItemType, i, nCount);
        else if (trace::IsConsoleOpen())
            trace::Printf("[ 2 %d--%d+,%d,%d *T]", pPage->m_nPageIndex, pItem->m_nItemType, i,
                          nCount);
        if (std::find(kinds.begin(), kinds.end(), pItem->m_nItemType) == kinds.end())
            continue;
        const CRecordWriters::Entry* pEntry = m_writers.Find(pItem->m_nItemType);
        // The index i is the position in the full list, not among the items of this pass; some
        // writers look from there for the items that follow.
        if (pEntry && pEntry->write && !pEntry->write(*this, pPage, P, i, pItem))
            return false;
    }
    return true;
}

// Closes the braces that MainPass opened for the page in the C tables. It must run before the
// counts are cleared for the next page.
void CGenerateSourceFile::ClosePageTables() {
    if (!m_bPageBtnRow) {
        // A page without button rows gets a filler row and a 0 event entry, as C before C23
        // accepts no empty initializer.
        m_strTables[ButtonStruct] += "{-1,0}";
        m_strTables[PageBtnEvents] += "0";
    }
    m_strTables[ButtonStruct] += "},\r\n";
    m_strTables[PageBtnEvents] += "},\r\n";
    // The filler is not counted, so such a page has a count of 0 beside its one row.
    m_strTables[PageBtnCounts].AppendFormat("%d,", m_pageCounts[record::Button]);
    if (!m_bPageEditRow) {
        m_strTables[EditeStruct] += "{-1,-1,}";
        m_strTables[PageEditeEvents] += "0";
    }
    m_strTables[EditeStruct] += "},\r\n";
    m_strTables[PageEditeEvents] += "},\r\n";
    m_strTables[PageEditeCounts].AppendFormat("%d,", m_pageCounts[record::Edite]);
}

bool CGenerateSourceFile::HasLivePicture(const CItemBase* pItem) {
    return IsLive(pItem);
}

// Must be paired with EndRecord for the same kind. The count is not raised here, so the first
// record of a page has index 0.
void CGenerateSourceFile::BeginRecord(record::Kind k, BYTE P) {
    m_strSections[k].AppendFormat("<%d %s=\"%d\">", P, record::OpenerIndexName(k), m_pageCounts[k]);
}

void CGenerateSourceFile::EndRecord(record::Kind k, BYTE P) {
    m_strSections[k].AppendFormat("</%d>", P);
    // Raised only when the record is closed; while a writer fills the record, PageCount still
    // gives that record's own index.
    ++m_pageCounts[k];
    ++m_totals[k];
    ++m_effectLayerCnt;
}
