#pragma once
// The page navigation bar (AllPageList) without its window: the project's pages, the controls of
// the active page, the control functions of the chosen kind with their parameter rows, the baud
// list, and the short frames the bar sends to the display at once (call a function, baud sync,
// restart, bootloader). The window shows these members and calls the operations; tests call them
// the same way.

#include <functional>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "project/CtrlFuncsModel.h"

class CItemBase;
class CZarnDoc;
class CZarnView;

class CPageListBarModel {
public:
    static constexpr int kParamRows = CtrlFuncRecord::kMaxParams;
    // The longest frame body (function name, control number, parameters) the length byte can
    // count.
    static constexpr int kMaxCallPayload = 255;

    // ---- Baud list ----
    // The rates of the active baud table: eight, and the custom ninth when it is set. Also
    // takes m_iDefaultBaud, the rate at index 6.
    void FillBaudRows();
    // A project's custom rate: the ninth row when the list holds eight.
    void AddCustomBaudRow(int nRate);
    // The row of the rate in use, else the row of the default rate; -1 when neither is listed.
    int GetBaudRowInUse() const;
    // A row chosen: the link takes that rate, the port reopens, the settings file is written.
    void OnBaudChoice(int nRow);
    // "同步": tells the display at the start rate to change to the row's rate, then the link
    // follows. FALSE (nothing sent) when the port refuses the rate or does not open.
    BOOL OnBaudSync(int nRow);
    // "ReStart" and "Bootload".
    void OnRestart();
    void OnBootload();

    // ---- Pages ----
    // Opens (or activates) the project's page of that file name and shows its panel; null when
    // it could not be opened.
    CZarnDoc* OnOpenPage(const CString& strFileName);

    // ---- Controls of the active page ----
    // The rows of the control list (captions of the page's controls left of x 2000, in list
    // order); m_ctrlRowIndex maps each row to its item index.
    void ListControls(CStringArray& arrRows);
    // A row of the control list chosen: that control becomes the page's selection.
    void OnSelectControl(int nRow);
    // A row of the list of controls under the last click ("name,index") chosen: that control is
    // painted last and becomes the selection.
    void OnSelectHit(const CString& strRow);
    // The kind of the control a row of the list of controls under the last click names on the
    // active page (the page's item of that name at that index); -1 when it names none.
    int HitKind(const CString& strRow);
    // Whether a row of the control list still shows the control it was listed for on the
    // active page.
    BOOL IsControlRowOnPage(int nRow, const CString& strCaption);

    // ---- Functions ----
    // "添加": runs the function table editor for the selected control's kind (through the
    // runner), then lists the kind's functions. Nothing without a selected control.
    void OnAddFunctions(const std::function<void(CCtrlFuncsModel&)>& runEditor);
    // Lists the functions of m_cFuncKind and shows the first one's parameter rows.
    void FillFuncList();
    // A function chosen by name: its parameter rows are shown (the last record of that name).
    void OnChooseFunction(const CString& strName);
    // No function listed and no parameter row, as before any control was chosen.
    void ClearFuncList();
    // "设置": the call-function frame of the current function with the rows' values, for the
    // selected control, sent at once. FALSE when nothing was sent.
    BOOL OnCallFunc();
    // The call-function frame; FALSE (out untouched) when there is no function listed, no page,
    // no selected control, or the body would be longer than the length byte can say (the user
    // is told).
    BOOL BuildCallFuncFrame(CByteArray& out);
    // Reloads the function table from its file.
    void ReloadFuncTable();

    // The model of the function table editor; the bar keeps it for its whole life.
    CCtrlFuncsModel m_funcTable;
    int m_nParamRows = 0;
    BYTE m_cFuncKind = 0xFF;
    WORD m_nFuncCount = 0;
    WORD m_nCurFunc = 0;
    int m_iDefaultBaud = 0;

    // Rows of the lists.
    std::vector<int> m_arrBaudRates;
    CStringArray m_arrFuncNames;
    // Item index of each row of the control list; grows with the page.
    std::vector<int> m_ctrlRowIndex;
    // Parameter rows: label (the parameter's description) and value.
    CString m_strParamLabel[kParamRows];
    CString m_strParamValue[kParamRows];
    // Set once a baud sync went through ("已同步").
    BOOL m_bSynced = FALSE;

private:
    // The active page, its selected item (null when none) and its canvas.
    static CZarnDoc* ActivePage();
    static CItemBase* SelectedItem(CZarnDoc* pDoc);
    static CZarnView* CanvasOf(CZarnDoc* pDoc);
    // The item index a "name,index" row names on the page; -1 when it names no item there.
    static int HitIndex(CZarnDoc* pDoc, const CString& strRow);
    // Deselects every control of the page and selects the one at nIndex with the select tool.
    static void SelectItem(CZarnDoc* pDoc, int nIndex);
    void ShowParams(const CtrlFuncRecord& rec);
};
