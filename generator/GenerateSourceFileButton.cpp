// The press button record: the "<BUTTON>" record, the button's rows of ButtonStruct and
// pageBtnEvents, its #define and click function, and the group pass step.

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemButton.h"

namespace {

// Items placed at 2000 or beyond are kept off the screen on purpose.
constexpr int kParked = 2000;
// Sequence tags above this belong to a button of a group.
constexpr WORD kGroupTag = 0x1FFF;

// A function button jumps to no page: its target becomes "无". The target's page table index,
// -1 when none.
int ResolveTargetPage(CItemButton* pButton) {
    int i = -1;
    theApp.FindPageTableIndex(pButton->m_strToPage, &i);
    // The new target is stored in the button itself, so later passes that resolve the same button
    // see the replaced page. The kind is read as signed: values from 128 up are negative and keep
    // their target, as does a button whose page was not found.
    if (i >= 0 && static_cast<signed char>(pButton->m_cEventKind) > 0) {
        pButton->m_strToPage = CString(u8"无");
        theApp.FindPageTableIndex(pButton->m_strToPage, &i);
    }
    return i;
}

// The switch effect as the display knows it: 0 to 5, and a grouped button only replaces or
// fades.
signed char NormalisedSwitchEffect(signed char effect, WORD wSeqTag) {
    // The range check comes first so that its 0 still goes through the group rule: effect 7 ends
    // as 1 on a single button and as 0 on a grouped one.
    if (effect > 5)
        effect = 0;
    if (wSeqTag > kGroupTag) {
        // In a group only 0 and 2 survive; 1, 3, 4 and 5 all become 0.
        if (effect == 1 || effect > 2)
            effect = 0;
    } else if (effect == 0) {
        // A single button has no effect 0, so it is raised to 1.
        effect = 1;
    }
    return effect;
}

}  // namespace

// First half of the group pass. It flags a group when one of its buttons leads to a page whose
// first m_pageParents column is 1. LinkButtonParent gives up on groups that are not flagged, so
// the marking must be done before the linking.
void CGenerateSourceFile::MarkButtonGroup(CItemButton* pButton) {
    const int i = ResolveTargetPage(pButton);
    const BYTE group = pButton->m_cClickShow;
    // The range 2 to 23 selects the groups that take part and also bounds the index into
    // m_groupFlags. The page index is tested before it is used on m_pageParents.
    if (i >= 0 && i < static_cast<int>(m_pageParents.size()) && group >= 2 && group <= 23 &&
        m_pageParents[i][0] == 1)
        m_groupFlags[group] = 1;
}

// Second half of the group pass, where p is the page index written as the parent. Any index out of
// range or a group left unflagged by MarkButtonGroup ends the call with nothing changed.
void CGenerateSourceFile::LinkButtonParent(CItemButton* pButton, int p) {
    const int t = ResolveTargetPage(pButton);
    const int nPages = static_cast<int>(m_pageParents.size());
    const BYTE group = pButton->m_cClickShow;
    if (t < 0 || t >= nPages || p < 0 || p >= nPages || group < 2 || group > 23 ||
        m_groupFlags[group] == 0)
        return;
    // With p 3 and a target 7 whose first column is 1, rows 7 and 3 both get 3 in their second
    // column, so the parent page points to itself. When the target is p, both writes hit the same
    // row.
    if (t == p || m_pageParents[t][0] == 1) {
        m_pageParents[t][1] = static_cast<short>(p);
        m_pageParents[p][1] = static_cast<short>(p);
    }
}

// Writes the record first and the table rows after it, because a parked button still needs its
// record but leaves before the name check. The button is changed on the way: its target page and
// switch effect are replaced by the values that are written.
bool CGenerateSourceFile::WriteButtonRecord(CZarnDoc* pPage, int nIndex, CItemButton* pButton,
                                            BYTE P) {
    // A button without a picture object or without an item behind it is skipped as success, before
    // the two flags below are raised, so it does not mark the page as having buttons.
    const CBaseObj* pObj = PoolObject(pButton->m_iBmpIndex);
    if (pObj == nullptr || pObj->m_pItem == nullptr)
        return true;
    m_bHasBtnRecord = 1;
    m_bPageBtnRow = 1;

    const int K = m_pageCounts[record::Button];
    const int nId = ControlId(P, K);
    // Only the y coordinate decides: a top of 1999 is on the screen, 2000 is parked.
    const bool bParked = pButton->m_ptTopLeft.y >= kParked;
    const int left = pButton->m_ptTopLeft.x;
    const int top = pButton->m_ptTopLeft.y;
    const int right = pButton->m_ptBottomRight.x;
    const int bottom = pButton->m_ptBottomRight.y;
    CString& s = m_strSections[record::Button];
    BeginRecord(record::Button, P);
    // Resolved once and used twice, for the toPageIndex tag and the ButtonStruct row, so that the
    // two agree.
    const int nToPage = ResolveTargetPage(pButton);

    char tran =
        MakeTranFlag(pPage->m_iPageType == 1 ? 1 : 0, static_cast<char>(pObj->m_byAlphaMode));
    // Redraw with erase keeps only the lowest bit of the flag, so 5 becomes 1 and 4 becomes 0.
    if (pButton->m_bRedrawErase == 1)
        tran &= 1;
    // Stored back before the tags are written, since iSwitchStyle below reads the field again.
    pButton->m_cSwitchEffect = static_cast<BYTE>(NormalisedSwitchEffect(
        static_cast<signed char>(pButton->m_cSwitchEffect), pButton->m_SeqTag));

    AppendTag(&s, "butStat", static_cast<signed char>(pButton->m_cInitState));
    AppendTag(&s, "groupIndex", pButton->m_cClickShow);
    AppendTag(&s, "toPageIndex", nToPage);
    AppendTag(&s, "sx", left);
    AppendTag(&s, "sy", top);
    AppendTag(&s, "ex", right);
    AppendTag(&s, "ey", bottom);
    AppendTag(&s, "layerIndex", nIndex);
    AppendTag(&s, "w", pButton->m_rcDraw.Width());
    AppendTag(&s, "h", pButton->m_rcDraw.Height());
    AppendTag(&s, "block", pObj->m_iBlock);
    AppendTag(&s, "page", pObj->m_iPage);
    AppendTag(&s, "m_SeqTag", pButton->m_SeqTag);
    AppendTag(&s, "page_offsetx", pButton->m_sToPageOffX);
    AppendTag(&s, "page_offsety", pButton->m_sToPageOffY);
    AppendTag(&s, "m_iDevId", pButton->m_iAddr);
    AppendTag(&s, "m_iAddrBytes", pButton->m_iAddrBytes);
    AppendTag(&s, "m_iSeqByte", pButton->m_iAddrBit);
    AppendTag(&s, "bTran", tran);
    AppendTag(&s, "bNoShowTran", pObj->m_byFlag2 == 1 ? 1 : 0);
    AppendTag(&s, "bLangSwitch", pButton->m_bRedrawErase);
    AppendTag(&s, "m_bDownDiv", pButton->m_bLowerLayer);
    AppendTag(&s, "m_bTouch", pButton->m_bTouchOp);
    AppendTag(&s, "bRun", pButton->m_bRunAfterLoad);
    // The offsets are kept in unsigned words but can be negative; the cast writes 0xFFFF as -1.
    AppendTag(&s, "btnOffsetX", static_cast<short>(pButton->m_wAux1));
    AppendTag(&s, "btnOffsetY", static_cast<short>(pButton->m_wAux2));
    AppendTag(&s, "btnEcho", pButton->m_iReturnType);
    AppendPlainTag(&s, "btnEchoData", pButton->m_strReturnValue);
    AppendTag(&s, "btnDelays", pButton->m_wSwitchDelay);
    AppendTag(&s, "funcType", static_cast<signed char>(pButton->m_cEventKind));
    // m_iInChar tells the reader how to take the inputChar tag that follows: 1 means the whole
    // string, 0 a single signed character code.
    const bool bString = static_cast<signed char>(pButton->m_cInputKind) == 1;
    AppendTag(&s, "m_iInChar", bString ? 1 : 0);
    if (bString)
        AppendPlainTag(&s, "inputChar", pButton->m_strInput);
    else
        AppendTag(&s, "inputChar", static_cast<signed char>(pButton->m_cInputChar));
    AppendTag(&s, "keyNum", static_cast<signed char>(pButton->m_cKeyTrigger));
    AppendTag(&s, "m_iPageBgIndex", pButton->m_iPageBgIndex);
    AppendTag(&s, "m_bShow", pButton->m_bShow);
    AppendTag(&s, "iSwitchStyle", static_cast<signed char>(pButton->m_cSwitchEffect));
    CString label;
    FindLabelNumber(pPage, pPage->GetCurrentList().GetSize(), left, top, right, bottom, &label);
    AppendPlainTag(&s, "upFontIndex", label);
    CString cover;
    // This search is given the button's own index, while the label search above is given the size
    // of the whole list.
    FindCoveringBitmap(pPage, nIndex, left, top, right, bottom, &cover, m_bmpNames.refs);
    AppendPlainTag(&s, "downBmpId", cover);
    AppendPlainTag(&s, "refIndex", SharedPictureRefIndex(pButton, kind::Button));
    EndRecord(record::Button, P);

    // This is the tail of a ButtonStruct row, shared by both forms below. For target 5 a parked
    // button yields "{0,5,},", and a normal one has its define in place of the 0.
    const CString toPage = CZarnApp::IntToString(nToPage) + ",},\r\n";
    if (bParked) {
        // A button off the screen has no name, event or effect layer of its own.
        m_strTables[ButtonStruct] += "{0," + toPage;
        // The null entry keeps PageBtnEvents in step with ButtonStruct: a parked button adds one
        // entry to each, just as a named button does.
        m_strTables[PageBtnEvents] += "0,";
        --m_effectLayerCnt;
        return true;
    }
    const CString pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pButton->m_strName) == IDABORT)
        return false;
    SyncSeqPageIndex(pPage, pPage->GetCurrentList().GetSize(), nIndex, kind::Button);
    // The text returned by AddDefine becomes the first field of the row, so the define has to be
    // made while the row is built.
    m_strTables[ButtonStruct] += "{" + AddDefine(pButton->m_strName, nId, pageFile) + "," + toPage;
    m_btnNames.Add(pButton->m_strName, CZarnApp::IntToString(nId));

    // The entry names the function (no click function: a null entry).
    CFuncDefClass def;
    def.m_strFunc = CFunctionName(pButton->m_strClickFunc);
    // AddFunctionDef returns the text for the event table, and the comma added here closes the
    // entry.
    m_strTables[PageBtnEvents] += AddFunctionDef(def, pageFile, FunctionUse::EventTable) + ",";
    return true;
}
