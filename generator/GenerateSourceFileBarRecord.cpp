// The bar chart record (BAR section) and its define.

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemBar.h"

// Appends one bar item to the BAR section as a tagged record, then emits the define that gives the
// item its control id. An item without a live picture is passed over and still counts as success,
// while an abort from the name check returns false before this method has written anything. The
// record number is read before the record is opened and used again for the define after it is
// closed. Single values go out first, followed by five per-bar lists that share one length.
bool CGenerateSourceFile::WriteBarRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemBar* pBar) {
    if (!HasLivePicture(pBar))
        return true;
    // The index is used here without a test of its own, so this lookup has to stay below the
    // HasLivePicture check.
    const auto* pObj = static_cast<const CBaseObj*>(theApp.m_bmpObjArray[pBar->m_iBmpIndex]);
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pBar->m_strID) == IDABORT)
        return false;

    // K is fixed before BeginRecord and EndRecord run, because ControlId needs the number this
    // record was opened with; a count read later could differ.
    const int K = PageCount(record::Bar);
    CString& s = Section(record::Bar);
    BeginRecord(record::Bar, P);
    AppendFullTag(&s, "sx", pBar->m_ptTopLeft.x);
    AppendFullTag(&s, "sy", pBar->m_ptTopLeft.y);
    AppendFullTag(&s, "ex", pBar->m_ptBottomRight.x);
    AppendFullTag(&s, "ey", pBar->m_ptBottomRight.y);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", pBar->m_rcDraw.Width());
    AppendFullTag(&s, "h", pBar->m_rcDraw.Height());
    AppendFullTag(&s, "block", pObj->m_iBlock);
    AppendFullTag(&s, "page", pObj->m_iPage);
    // The cast makes the value signed, so a stored 255 is written as -1.
    AppendFullTag(&s, "m_useStat", static_cast<signed char>(pBar->m_useStat));
    AppendFullTag(&s, "barCount", pBar->barCount);
    TrackCtrlBytes(static_cast<short>(pBar->m_iAddrBytes), static_cast<short>(pBar->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pBar->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pBar->m_iSeqByte);
    AppendFullTag(&s, "barSx", pBar->barSx);
    // The top of the bar being edited.
    AppendFullTag(&s, "barSy", pBar->barSy - pBar->barH);
    AppendFullTag(&s, "barW", pBar->barW);
    AppendFullTag(&s, "barH", pBar->barH);
    AppendFullTag(&s, "barStyle", pBar->barStyle);
    AppendFullTag(&s, "barColor", static_cast<int>(CZarnApp::SwapRedBlue(pBar->barColor)));
    AppendFullTag(&s, "cBgClr", static_cast<int>(CZarnApp::SwapRedBlue(pBar->cBgClr)));
    AppendFullTag(&s, "iBgChoose", pBar->iBgChoose);
    AppendFullTag(&s, "sMaxValue", pBar->sMaxValue);
    // The item holds twelve bars.
    const int nBars = std::min<int>(pBar->barCount, CItemBar::BAR_MAX);
    // Builds one list by calling value(i) for each bar. Every number is followed by a comma, the
    // last one too: three bars of 5, 6 and 7 give "5,6,7,". A count of zero or less gives an empty
    // text.
    auto list = [nBars](auto value) {
        CString text;
        for (int i = 0; i < nBars; ++i)
            text.AppendFormat("%d,", static_cast<int>(value(i)));
        return text;
    };
    AppendPlainTag(&s, "barWArr", list([pBar](int i) { return pBar->barWArr[i]; }));
    AppendPlainTag(&s, "barHArr", list([pBar](int i) { return pBar->barHArr[i]; }));
    AppendPlainTag(&s, "barSxArr", list([pBar](int i) { return pBar->barSxArr[i]; }));
    AppendPlainTag(&s, "barSyArr", list([pBar](int i) { return pBar->barSyArr[i]; }));
    AppendPlainTag(&s, "barClrArr",
                   list([pBar](int i) { return CZarnApp::SwapRedBlue(pBar->barClrArr[i]); }));
    EndRecord(record::Bar, P);

    AddDefine(pBar->m_strID, ControlId(P, K), pageFile);
    return true;
}
