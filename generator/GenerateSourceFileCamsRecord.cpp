// The camera window record (CAMS section).

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemCams.h"

// Appends one camera window to the CAMS section, then emits its define and registers its event
// function. No picture is needed, so the only early exit is an aborted name check, which returns
// false before the section is touched. The record number is taken before the record is opened, so
// the define matches the record.
bool CGenerateSourceFile::WriteCamsRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemCams* pCams) {
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pCams->m_strCamId) == IDABORT)
        return false;
    const int left = pCams->m_ptTopLeft.x, top = pCams->m_ptTopLeft.y;
    const int right = pCams->m_ptBottomRight.x, bottom = pCams->m_ptBottomRight.y;

    const int K = PageCount(record::Cams);
    CString& s = Section(record::Cams);
    BeginRecord(record::Cams, P);
    AppendFullTag(&s, "iFontSize", pCams->iFontSize);
    AppendFullTag(&s, "sx", left);
    AppendFullTag(&s, "sy", top);
    AppendFullTag(&s, "ex", right);
    AppendFullTag(&s, "ey", bottom);
    AppendFullTag(&s, "layerIndex", nIndex);
    // The size comes from the two corners, not from a drawing rectangle: left 100 and right 420
    // give a width of 320.
    AppendFullTag(&s, "w", wrapint::Sub(right, left));
    AppendFullTag(&s, "h", wrapint::Sub(bottom, top));
    // Read as signed, so a stored 255 is written as "-1".
    AppendPlainTag(&s, "keyNum", CZarnApp::IntToString(static_cast<signed char>(pCams->keyNum)));
    AppendPlainTag(&s, "multiShowStyles", pCams->multiShowStyles);
    AppendPlainTag(&s, "multiShowNotes", pCams->multiShowNotes);
    TrackCtrlBytes(static_cast<short>(pCams->m_iAddrBytes), static_cast<short>(pCams->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pCams->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pCams->m_iSeqByte);
    AppendFullTag(&s, "m_bShow", pCams->m_bShow);
    EndRecord(record::Cams, P);

    AddDefine(pCams->m_strCamId, ControlId(P, K), pageFile);
    CFuncDefClass def;
    def.m_strFunc = CFunctionName(pCams->m_strEventFunc);
    // The returned text is dropped because a camera adds no row to an event table here; the call
    // is made for the definition alone.
    AddFunctionDef(def, pageFile);
    return true;
}
