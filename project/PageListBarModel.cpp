/*
 * Turns choices made in the bar into changes to the application state, the active page and the
 * serial link. List rows hold item indexes instead of pointers, and an index is checked against
 * the active page again before it is used, because the page can change after its list was filled.
 * Function calls build up in steps: m_cFuncKind selects the records, listing them sets the count
 * and the current record, and the frame joins that record with the edited values and the selected
 * control. Baud changes store the rate in theApp before the port is opened.
 */
#include "project/PageListBarModel.h"

#include <algorithm>
#include <cstdlib>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"

namespace {

// Controls placed this far right are parked off the screen and not offered in the list.
constexpr int kParkedX = 2000;

using Form = CmdFrame::Form;

// Sends one frame at once.
void Send(const CmdFrame& frame) {
    CByteArray arr;
    frame.AppendTo(arr);
    CProjSettingDlg().SendToDisplay(arr);
}

}  // namespace

// ---- Baud list ----

void CPageListBarModel::FillBaudRows() {
    m_iDefaultBaud = theApp.GetBaudRateAt(6);
    const int* pTable = theApp.GetBaudTable();
    m_arrBaudRates.assign(pTable, pTable + 8);
    // A ninth row appears only with a positive start rate. It shows the table's own ninth entry
    // when that is positive, else the start rate itself.
    if (theApp.m_iRateStart > 0)
        m_arrBaudRates.push_back(pTable[8] > 0 ? pTable[8] : theApp.m_iRateStart);
}

// The row is added only while exactly eight rates are listed, so a second call, or a list that
// already has its ninth row, changes nothing.
void CPageListBarModel::AddCustomBaudRow(int nRate) {
    if (m_arrBaudRates.size() == 8 && nRate > 0)
        m_arrBaudRates.push_back(nRate);
}

// The whole list is searched for the rate in use before the default is tried, so a default
// standing earlier in the list can't win. With equal rates the first row is returned.
int CPageListBarModel::GetBaudRowInUse() const {
    for (int nRate : {theApp.m_iBaudRate, m_iDefaultBaud})
        for (size_t i = 0; i < m_arrBaudRates.size(); ++i)
            if (m_arrBaudRates[i] == nRate)
                return static_cast<int>(i);
    return -1;
}

void CPageListBarModel::OnBaudChoice(int nRow) {
    if (nRow < 0 || nRow >= static_cast<int>(m_arrBaudRates.size()))
        return;
    theApp.m_iBaudRate = m_arrBaudRates[static_cast<size_t>(nRow)];
    theApp.OpenSerialPort();
    theApp.SaveConf();
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->UpdateCommStatus();
}

// The port goes through three states: open at the start rate, switched briefly to the new rate as
// a test, then back to the start rate for sending. The application's rate becomes the new one only
// after the frame has gone out.
BOOL CPageListBarModel::OnBaudSync(int nRow) {
    if (nRow < 0 || nRow >= static_cast<int>(m_arrBaudRates.size()))
        return FALSE;
    // The display listens at the start rate until it is told otherwise.
    const int nOldRate = theApp.m_iBaudRate;
    theApp.m_iBaudRate = theApp.m_iRateStart;
    if (!theApp.OpenSerialPort()) {
        // Told already; the link keeps the rate it had.
        theApp.m_iBaudRate = nOldRate;
        return FALSE;
    }
    // This is a trial of the port alone, before the display is told anything: a display switched
    // to a rate the port lacks could no longer be reached. With m_bDownToFile set, both the trial
    // and the switch back are left out.
    const int nRate = m_arrBaudRates[static_cast<size_t>(nRow)];
    CProjSettingDlg sender;
    if (!theApp.m_bDownToFile && !sender.SetSerialSettings(nRate)) {
        AfxMessageBox(u8"该端口不支持此波特率！");
        sender.SetSerialSettings(theApp.m_iBaudRate);
        return FALSE;
    }
    // The trial left the port at the new rate. It must return to the start rate, still held in
    // m_iBaudRate, or the display could not read the frame.
    if (!theApp.m_bDownToFile)
        sender.SetSerialSettings(theApp.m_iBaudRate);
    m_bSynced = TRUE;

    // The row index, not the rate, tells the display which rate of its table to take.
    const BYTE i = static_cast<BYTE>(nRow);
    const BYTE c = theApp.GetScreenTypeCode();
    CmdFrame frame(CMD_SET_BAUD,
                   theApp.m_bLongCmd == CMD_MODE_CHECKSUM ? Form::Checksum : Form::Plain, {i});
    // The screen type code follows the row index unless m_bSeriCmdO is set; OnBootload applies the
    // same condition.
    if (!theApp.m_bSeriCmdO)
        frame.Add(c);
    Send(frame);

    // This must come after Send: the frame has to travel at the old rate, and reopening the port
    // then makes the link follow the display.
    theApp.m_iBaudRate = nRate;
    theApp.OpenSerialPort();
    theApp.SaveConf();
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->UpdateCommStatus();
    // 5000 microseconds is a pause of 5 ms before the caller can go on.
    CProjSettingDlg::DelayMicroseconds(5000);
    return TRUE;
}

void CPageListBarModel::OnRestart() {
    theApp.OpenSerialPort();
    CProjSettingDlg().SetSerialSettings(theApp.m_iBaudRate);
    // Always the checksum form: the display restarts in whatever mode it is.
    Send(CmdFrame(CMD_RESTART, Form::Checksum, {0x01}));
}

// Uses the same command as OnRestart; the data byte 0x00 in place of 0x01 tells the two apart.
void CPageListBarModel::OnBootload() {
    theApp.OpenSerialPort();
    CProjSettingDlg().SetSerialSettings(theApp.m_iBaudRate);
    CmdFrame frame(CMD_RESTART, Form::Checksum, {0x00});
    if (!theApp.m_bSeriCmdO)
        frame.Add(theApp.GetScreenTypeCode());
    Send(frame);
}

// ---- Pages ----

CZarnDoc* CPageListBarModel::OnOpenPage(const CString& strFileName) {
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pFrame == nullptr || strFileName.IsEmpty())
        return nullptr;
    // The name is taken relative to the project folder, so callers pass a bare file name and not a
    // full path.
    CZarnDoc* pDoc = theApp.OpenDocumentFile(paths::Join(pFrame->m_strProjDir, strFileName));
    if (pDoc == nullptr)
        return nullptr;
    pFrame->ShowPropertyBarForDoc();
    return pDoc;
}

// ---- Controls of the active page ----

CZarnDoc* CPageListBarModel::ActivePage() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    return pFrame ? pFrame->GetActivePage() : nullptr;
}

// A selection index of -1 or one past the end of the current list gives null, and so does an empty
// slot, so callers need just one null test.
CItemBase* CPageListBarModel::SelectedItem(CZarnDoc* pDoc) {
    if (pDoc == nullptr)
        return nullptr;
    const CItemArray& list = pDoc->GetCurrentList();
    const int i = pDoc->m_iSelIndex;
    return i >= 0 && i < list.GetSize() ? list[i] : nullptr;
}

CZarnView* CPageListBarModel::CanvasOf(CZarnDoc* pDoc) {
    for (IDocumentView* pView : pDoc->GetViews())
        if (auto* pCanvas = dynamic_cast<CZarnView*>(pView))
            return pCanvas;
    return nullptr;
}

// The caller must pass a page and an index whose slot is filled, since neither is tested here;
// OnSelectControl and OnSelectHit check both first. Clearing every item before setting one keeps
// the selection single.
void CPageListBarModel::SelectItem(CZarnDoc* pDoc, int nIndex) {
    CItemArray& list = pDoc->GetCurrentList();
    for (int i = 0; i < list.GetSize(); ++i)
        if (CItemBase* pItem = list[i]) {
            pItem->m_bSelected = 0;
            pItem->m_iHandle = -1;
        }
    if (CZarnView* pCanvas = CanvasOf(pDoc))
        pCanvas->m_nTooType = 19;
    CItemBase* pItem = list[nIndex];
    pItem->m_bSelected = 1;
    // The page's kind and index must be set before UpdateAllViews, so that views refreshed by it
    // find the new selection.
    pDoc->m_iSelKind = pItem->m_nItemType;
    pDoc->m_iSelIndex = nIndex;
    pDoc->UpdateAllViews(nullptr);
    if (CZarnView* pCanvas = CanvasOf(pDoc))
        pCanvas->ShowPropertyBar(pItem->m_nItemType, nIndex);
}

// Both lists are filled in step, so row n of arrRows belongs to m_ctrlRowIndex[n]. With items at x
// 10, 2000 and 30, the second is skipped and rows 0 and 1 map to items 0 and 2. Without an active
// page both end up empty.
void CPageListBarModel::ListControls(CStringArray& arrRows) {
    arrRows.RemoveAll();
    m_ctrlRowIndex.clear();
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr)
        return;
    const CItemArray& list = pDoc->GetCurrentList();
    for (int i = 0; i < list.GetSize(); ++i) {
        CItemBase* pItem = list[i];
        if (pItem == nullptr || pItem->m_ptTopLeft.x >= kParkedX)
            continue;
        m_ctrlRowIndex.push_back(i);
        arrRows.Add(pItem->GetCaption());
    }
}

void CPageListBarModel::OnSelectControl(int nRow) {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr || nRow < 0 || nRow >= static_cast<int>(m_ctrlRowIndex.size()))
        return;
    const int nIndex = m_ctrlRowIndex[static_cast<size_t>(nRow)];
    // The page may have changed since the list was made.
    if (nIndex >= pDoc->GetCurrentList().GetSize() || pDoc->GetCurrentList()[nIndex] == nullptr)
        return;
    SelectItem(pDoc, nIndex);
    if (CZarnView* pCanvas = CanvasOf(pDoc))
        pCanvas->TakeFocus();
}

// The index is read after the last comma, so a name may contain commas itself: "a,b,12" gives 12.
// An empty index, a sign, a blank or any other non-digit gives -1.
int CPageListBarModel::HitIndex(CZarnDoc* pDoc, const CString& strRow) {
    const int nComma = strRow.ReverseFind(',');
    if (pDoc == nullptr || nComma < 0)
        return -1;
    const CString strIndex = strRow.Mid(nComma + 1);
    // Nine digits reach at most 999999999, which fits an int, so atoi below can't overflow.
    if (strIndex.IsEmpty() || strIndex.GetLength() > 9)
        return -1;
    for (int i = 0; i < strIndex.GetLength(); ++i)
        if (strIndex[i] < '0' || strIndex[i] > '9')
            return -1;
    const int nIndex = atoi(strIndex.GetString());
    if (nIndex >= pDoc->GetCurrentList().GetSize() || pDoc->GetCurrentList()[nIndex] == nullptr)
        return -1;
    return nIndex;
}

void CPageListBarModel::OnSelectHit(const CString& strRow) {
    CZarnDoc* pDoc = ActivePage();
    const int nIndex = HitIndex(pDoc, strRow);
    if (nIndex < 0)
        return;
    // The picked index is set before SelectItem because that call updates the views, which need it
    // for the painting order.
    pDoc->m_iPickedIndex = nIndex;
    SelectItem(pDoc, nIndex);
}

int CPageListBarModel::HitKind(const CString& strRow) {
    CZarnDoc* pDoc = ActivePage();
    const int nIndex = HitIndex(pDoc, strRow);
    if (nIndex < 0)
        return -1;
    const CItemBase* pItem = pDoc->GetCurrentList()[nIndex];
    // The index alone is not enough: after items were moved or deleted another control may stand
    // there, so the name before the last comma must match too. pDoc can't be null here, as
    // HitIndex returns -1 for a null page.
    return strRow.Left(strRow.ReverseFind(',')) == pItem->m_strName ? pItem->m_nItemType : -1;
}

BOOL CPageListBarModel::IsControlRowOnPage(int nRow, const CString& strCaption) {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr || nRow < 0 || nRow >= static_cast<int>(m_ctrlRowIndex.size()))
        return FALSE;
    const int nIndex = m_ctrlRowIndex[static_cast<size_t>(nRow)];
    const CItemArray& list = pDoc->GetCurrentList();
    return nIndex < list.GetSize() && list[nIndex] != nullptr &&
           list[nIndex]->GetCaption() == strCaption;
}

void CPageListBarModel::ClearFuncList() {
    m_cFuncKind = 0xFF;
    m_arrFuncNames.RemoveAll();
    m_nFuncCount = 0;
    m_nParamRows = 0;
    m_nCurFunc = 0;
}

// ---- Functions ----

void CPageListBarModel::ReloadFuncTable() {
    m_funcTable.m_table.LoadFuncInfo();
}

// The kind is stored before the editor runs and the list is filled after it, so changes made in
// the editor show at once. With an empty runner the list is still filled from the table as it
// stands.
void CPageListBarModel::OnAddFunctions(const std::function<void(CCtrlFuncsModel&)>& runEditor) {
    CZarnDoc* pDoc = ActivePage();
    CItemBase* pItem = SelectedItem(pDoc);
    if (pItem == nullptr)
        return;
    pItem->m_bSelected = 1;
    pDoc->m_iSelKind = pItem->m_nItemType;
    theApp.m_iToolKind = static_cast<BYTE>(pItem->m_nItemType);
    m_cFuncKind = static_cast<BYTE>(pItem->m_nItemType);
    pDoc->UpdateAllViews(nullptr);
    if (runEditor)
        runEditor(m_funcTable);
    FillFuncList();
}

// Rows beyond the record's parameters are blanked, so no text of the function shown before
// remains. m_nCurFunc takes the record's index, by which BuildCallFuncFrame finds it again.
void CPageListBarModel::ShowParams(const CtrlFuncRecord& rec) {
    for (int i = 0; i < kParamRows; ++i) {
        const bool bUsed = i < rec.m_byParamCount;
        m_strParamLabel[i] = bUsed ? rec.m_params[i].m_strDesc : CString();
        m_strParamValue[i] = bUsed ? rec.m_params[i].m_strValue : CString();
    }
    m_nParamRows = std::min<int>(rec.m_byParamCount, kParamRows);
    m_nCurFunc = rec.m_wIndex;
}

void CPageListBarModel::FillFuncList() {
    CCtrlFuncTable& table = m_funcTable.m_table;
    // The search goes on from m_iFindPos, so it must start at 0 or records before the last
    // position would be missed.
    table.m_iFindPos = 0;
    m_arrFuncNames.RemoveAll();
    m_nFuncCount = 0;
    m_nParamRows = 0;
    while (const CtrlFuncRecord* pRec = table.FindNextFunc(m_cFuncKind)) {
        m_arrFuncNames.Add(pRec->m_strName);
        if (m_nFuncCount == 0)
            ShowParams(*pRec);
        ++m_nFuncCount;
    }
}

void CPageListBarModel::OnChooseFunction(const CString& strName) {
    if (m_nFuncCount == 0)
        return;
    CCtrlFuncTable& table = m_funcTable.m_table;
    for (int i = 0; i < table.m_nFuncCount; ++i) {
        const CtrlFuncRecord& rec = table.m_arrFuncs[i];
        // With two records of one name the later one wins.
        if (rec.m_byKind == m_cFuncKind && rec.m_strName == strName)
            ShowParams(rec);
    }
}

// The function comes from m_nCurFunc, but the parameter values come from the edited rows, not from
// the record. When no function is listed m_nCurFunc may still hold an older index, which is why
// m_nFuncCount is tested as well.
BOOL CPageListBarModel::BuildCallFuncFrame(CByteArray& out) {
    CZarnDoc* pDoc = ActivePage();
    CItemBase* pItem = SelectedItem(pDoc);
    const CtrlFuncRecord* pRec = m_funcTable.m_table.GetRecord(m_nCurFunc);
    if (m_nFuncCount == 0 || pItem == nullptr || pRec == nullptr)
        return FALSE;

    CByteArray body;
    CProjSettingDlg::AppendStringBytes(pRec->m_strName, body);
    const WORD wCtrl = static_cast<WORD>(theApp.GetIntByKey(pItem->m_strName));
    // The control number goes low byte first: 300 is 0x012C and is sent as 2C 01.
    body.Add(static_cast<BYTE>(wCtrl & 0xFF));
    body.Add(static_cast<BYTE>(wCtrl >> 8));
    for (int i = 0; i < pRec->m_byParamCount && i < kParamRows; ++i) {
        // Each parameter is its type plus one, the value's bytes and a closing zero; a type of 2
        // is sent as 3.
        body.Add(static_cast<BYTE>(pRec->m_params[i].m_byType + 1));
        CProjSettingDlg::AppendStringBytes(m_strParamValue[i], body);
        body.Add(0x00);
    }
    // The length byte counts the body; a longer one would reach the display cut short.
    if (body.GetSize() > kMaxCallPayload) {
        AfxMessageBox(u8"函数名称和参数太长（超过255字节），命令未发送");
        return FALSE;
    }
    CmdFrame frame(CMD_CALL_FUNC, Form::Checksum);
    frame.Add(body.GetData(), body.GetSize());
    frame.AppendTo(out);
    return TRUE;
}

BOOL CPageListBarModel::OnCallFunc() {
    CByteArray frame;
    if (!BuildCallFuncFrame(frame))
        return FALSE;
    CProjSettingDlg().SendToDisplay(frame);
    return TRUE;
}
