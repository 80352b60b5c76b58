// The curve chart record (CTRL_LINE section).

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemCtrlLine.h"

namespace {

// The first nCount entries of an array, each followed by ",".
template <typename T>
CString ListOf(const T* values, int nCount) {
    // The last entry keeps its comma too: {3, 1} becomes "3,1,", and a count of zero or less gives
    // an empty text.
    CString text;
    // The cast makes narrow element types print as numbers and match %d.
    for (int i = 0; i < nCount; ++i)
        text.AppendFormat("%d,", static_cast<int>(values[i]));
    return text;
}

}  // namespace

// Writes one curve chart as a single record, then its #define. Both early exits come before
// BeginRecord, so a chart that is skipped or aborted leaves no half-written record; only the Abort
// answer gives false.
bool CGenerateSourceFile::WriteCtrlLineRecord(CZarnDoc* pPage, BYTE P, int nIndex,
                                              CItemCtrlLine* pChart) {
    // Has to come before the pool access below, which uses m_iBmpIndex without a range check of
    // its own.
    if (!HasLivePicture(pChart))
        return true;
    const auto* pObj = dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[pChart->m_iBmpIndex]);
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pChart->m_strID) == IDABORT)
        return false;
    // Only the curves the arrays hold.
    const int n = std::min<int>(pChart->cLineCount, CItemCtrlLine::kLineMax);
    int colours[CItemCtrlLine::kLineMax] = {};
    // Row and column of a palette sixteen wide become one index: row 2, column 5 gives 37. The
    // capped n keeps the writes inside the array.
    for (int i = 0; i < n; ++i)
        colours[i] = pChart->ctrlLineClrRowArr[i] * 16 + pChart->ctrlLineClrColArr[i];

    // Taken before the record is opened and used after it is closed, so the identifier is built
    // from the count as it stood when this chart began.
    const int K = PageCount(record::CtrlLine);
    CString& s = Section(record::CtrlLine);
    BeginRecord(record::CtrlLine, P);
    AppendFullTag(&s, "sx", pChart->m_ptTopLeft.x);
    AppendFullTag(&s, "sy", pChart->m_ptTopLeft.y);
    AppendFullTag(&s, "ex", pChart->m_ptBottomRight.x);
    AppendFullTag(&s, "ey", pChart->m_ptBottomRight.y);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", pChart->m_rcDraw.Width());
    AppendFullTag(&s, "h", pChart->m_rcDraw.Height());
    TrackCtrlBytes(static_cast<short>(pChart->m_iAddrBytes),
                   static_cast<short>(pChart->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pChart->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pChart->m_iSeqByte);
    // Over the page's full-screen picture the chart shows that picture's block.
    AppendFullTag(&s, "block", pChart->iBgChoose == 1 ? pPage->m_cBgPicIndex : pObj->m_iBlock);
    AppendFullTag(&s, "page", pObj->m_iPage);
    // Written as a signed number: a stored 255 appears as -1.
    AppendFullTag(&s, "m_useStat", static_cast<signed char>(pChart->m_useStat));
    AppendFullTag(&s, "cBgClr", pChart->cBgClrRow * 16 + pChart->cBgClrCol);
    AppendFullTag(&s, "iBgChoose", pChart->iBgChoose);
    AppendFullTag(&s, "cLineCount", pChart->cLineCount);
    AppendFullTag(&s, "cLineW", pChart->cLineW);
    AppendFullTag(&s, "cLineType", pChart->cLineType);
    AppendFullTag(&s, "cLineColor", static_cast<int>(CZarnApp::SwapRedBlue(pChart->cLineColor)));
    AppendFullTag(&s, "cLineInterval", pChart->cLineInterval);
    AppendFullTag(&s, "iJoinType", pChart->iJoinType);
    AppendFullTag(&s, "iJoinBianLen", pChart->iJoinBianLen);
    // The six lists share the same n and order, so entry i of each describes curve i.
    AppendPlainTag(&s, "ctrlLineTypeArr", ListOf(pChart->ctrlLineTypeArr, n));
    AppendPlainTag(&s, "ctrlLineJoinTypeArr", ListOf(pChart->ctrlLineJoinTypeArr, n));
    AppendPlainTag(&s, "ctrlLineJoinBianArr", ListOf(pChart->ctrlLineJoinBianArr, n));
    AppendPlainTag(&s, "ctrlLineInterArr", ListOf(pChart->ctrlLineInterArr, n));
    AppendPlainTag(&s, "ctrlLineWArr", ListOf(pChart->ctrlLineWArr, n));
    AppendPlainTag(&s, "ctrlLineClrArr", ListOf(colours, n));
    AppendFullTag(&s, "areaLogicHigh", pChart->areaLogicHigh);
    AppendFullTag(&s, "areaMaxValue", pChart->areaMaxValue);
    EndRecord(record::CtrlLine, P);
    // The result is not needed here: a name that is no C identifier, or is already taken, gets no
    // #define and is noted as left out, while the record stays.
    AddDefine(pChart->m_strID, ControlId(P, K), pageFile);
    return true;
}
