// The table record (TABLE section).

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemTable.h"

// Turns one table item into a record of the table section and then does the bookkeeping that
// follows from it. An item without a live picture is skipped with success, while an abort from the
// name check returns false; both exits come before BeginRecord, so neither leaves a half-written
// record. The column settings are first flattened into lists, then the tags go between BeginRecord
// and EndRecord. Besides the section text it updates the font mask, the table background bytes,
// the defines and the item's own command index.
bool CGenerateSourceFile::WriteTableRecord(CZarnDoc* pPage, BYTE P, int nIndex,
                                           CItemTable* pTable) {
    if (!HasLivePicture(pTable))
        return true;
    const auto* pObj = static_cast<const CBaseObj*>(theApp.m_bmpObjArray[pTable->m_iBmpIndex]);
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pTable->m_strName) == IDABORT)
        return false;
    const int left = pTable->m_ptTopLeft.x, top = pTable->m_ptTopLeft.y;
    const int right = pTable->m_ptBottomRight.x, bottom = pTable->m_ptBottomRight.y;
    const bool bOnPageBackground = pTable->iTableBg_Choose == CItemTable::kBgFullScreen;
    // The column arrays hold kMaxColumns entries whatever the count says.
    const int nColumns = std::clamp<int>(pTable->paramsCount, 0, CItemTable::kMaxColumns);
    CString names, widths, lengths, aligns;
    // Every entry ends with a comma, the last one too: widths 40 and 60 give "40,60,". With no
    // columns the lists stay empty.
    for (int i = 0; i < nColumns; ++i) {
        names += pTable->paramNames[i] + ",";
        widths.AppendFormat("%d,", pTable->paramWs[i]);
        lengths.AppendFormat("%d,", pTable->paramLCHs[i]);
        aligns.AppendFormat("%d,", pTable->paramAligns[i]);
    }

    // Read ahead of BeginRecord and EndRecord, so that ControlId below gets the page's count as it
    // stood before this table.
    const int K = PageCount(record::Table);
    CString& s = Section(record::Table);
    BeginRecord(record::Table, P);
    AppendFullTag(&s, "sx", left);
    AppendFullTag(&s, "sy", top);
    AppendFullTag(&s, "ex", right);
    AppendFullTag(&s, "ey", bottom);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", pTable->m_rcDraw.Width());
    AppendFullTag(&s, "h", pTable->m_rcDraw.Height());
    // With the full-screen background the block is the page's background picture, not the table's
    // own.
    AppendFullTag(&s, "block", bOnPageBackground ? pPage->m_cBgPicIndex : pObj->m_iBlock);
    AppendFullTag(&s, "page", pObj->m_iPage);
    AppendFullTag(&s, "m_iRowH", pTable->m_iRowH);
    AppendFullTag(&s, "m_iRowCnt", pTable->m_iRowCnt);
    AppendFullTag(&s, "m_iTblInter", pTable->m_iTblInter);
    AppendPlainTag(&s, "tableName", pTable->tableName);
    AppendFullTag(&s, "m_useStat", pTable->m_useStat);
    AppendFullTag(&s, "paramsCount", pTable->paramsCount);
    AppendPlainTag(&s, "whereQuause", pTable->ParseFieldCondition());
    AppendPlainTag(&s, "paramNames", names);
    AppendPlainTag(&s, "paramWs", widths);
    AppendPlainTag(&s, "paramLCHs", lengths);
    AppendPlainTag(&s, "paramAligns", aligns);
    AppendFullTag(&s, "iTableBg_Choose", pTable->iTableBg_Choose);
    // The range check keeps the shift inside the byte: size 3 sets bit 0x08, size 8 sets none.
    if (pTable->iFontSize >= 0 && pTable->iFontSize < 8)
        m_byFontMask |= static_cast<BYTE>(1u << pTable->iFontSize);
    AppendFullTag(&s, "iFontSize", pTable->iFontSize);
    // Row and column share one number: row 2, column 5 gives 37.
    AppendFullTag(&s, "m_FontClr", pTable->m_cFontRow * 16 + pTable->m_cFontCol);
    AppendFullTag(&s, "m_FontChsClr", pTable->m_cFontChsRow * 16 + pTable->m_cFontChsCol);
    AppendFullTag(&s, "m_BdrClr", pTable->m_cBdrRow * 16 + pTable->m_cBdrCol);
    s += "<xScale>1</><yScale>1</>";
    AppendFullTag(&s, "bTblFClr", static_cast<signed char>(pTable->bTblFClr));
    AppendFullTag(&s, "bShowSeq", static_cast<signed char>(pTable->bShowSeq));
    AppendPlainTag(&s, "queryMethod", pTable->queryMethod);
    // The display's table command names the table by its number in the project.
    pTable->m_iCmdIndex = Total(record::Table);
    EndRecord(record::Table, P);

    if (bOnPageBackground)
        AddBgSliceBytes(&tableBgBmpSize, wrapint::Sub(right, left), wrapint::Sub(bottom, top));
    AddDefine(pTable->m_strName, ControlId(P, K), pageFile);
    return true;
}
