// The marquee record (MARQUEE section).

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemMarquee.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"

// Turns one marquee into a tagged text record, then registers the define and event function that
// go with it and counts the background it covers. An abort at the name check returns false before
// any of this starts; otherwise the result is true. The tags go into a section shared with the
// other marquees, so they must stay between BeginRecord and EndRecord. The font mask and the
// background byte count are shared as well and only added to here.
bool CGenerateSourceFile::WriteMarqueeRecord(CZarnDoc* pPage, BYTE P, int nIndex,
                                             CItemMarquee* pMarquee) {
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pMarquee->m_strMarqueeId) == IDABORT)
        return false;
    const int left = pMarquee->m_ptTopLeft.x, top = pMarquee->m_ptTopLeft.y;
    const int right = pMarquee->m_ptBottomRight.x, bottom = pMarquee->m_ptBottomRight.y;
    const int w = wrapint::Sub(right, left), h = wrapint::Sub(bottom, top);
    // The mask has eight bits, so an index outside 0 to 7 sets none, though the iFontSize tag
    // still carries it. Index 3 sets 0x08.
    if (pMarquee->m_iFontSize >= 0 && pMarquee->m_iFontSize < 8)
        m_byFontMask |= static_cast<BYTE>(1u << pMarquee->m_iFontSize);

    // Read before the record is opened and used for the control id after it is closed.
    const int K = PageCount(record::Marquee);
    CString& s = Section(record::Marquee);
    BeginRecord(record::Marquee, P);
    AppendFullTag(&s, "iFontSize", pMarquee->m_iFontSize);
    AppendFullTag(&s, "sx", left);
    AppendFullTag(&s, "sy", top);
    AppendFullTag(&s, "ex", right);
    AppendFullTag(&s, "ey", bottom);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", w);
    AppendFullTag(&s, "h", h);
    AppendFullTag(&s, "page_offsetx", pMarquee->m_sPageOffsetX);
    AppendFullTag(&s, "page_offsety", pMarquee->m_sPageOffsetY);
    AppendFullTag(&s, "fgColor", pMarquee->m_cFgRow * 16 + pMarquee->m_cFgCol);
    AppendFullTag(&s, "focusColor", pMarquee->m_cFocusRow * 16 + pMarquee->m_cFocusCol);
    AppendFullTag(&s, "downColor", pMarquee->m_cBgRow * 16 + pMarquee->m_cBgCol);
    AppendFullTag(&s, "xScale", pMarquee->m_cScaleX);
    AppendFullTag(&s, "yScale", pMarquee->m_cScaleY);
    AppendFullTag(&s, "alignType", pMarquee->m_iAlignType);
    // Written as a signed byte: a stored 200 comes out as -56.
    AppendPlainTag(&s, "keyNum",
                   CZarnApp::IntToString(static_cast<signed char>(pMarquee->m_cKeyNum)));
    AppendFullTag(&s, "stayTime", pMarquee->m_iStayTime);
    AppendFullTag(&s, "ctrlBgType", pMarquee->m_cCtrlBgType);
    // Both words are written as signed 16-bit numbers, so 40000 comes out as -25536.
    AppendFullTag(&s, "iInterTime", static_cast<short>(pMarquee->m_wInterTime));
    AppendFullTag(&s, "iMoveV", static_cast<short>(pMarquee->m_wMoveV));
    AppendFullTag(&s, "iShowType", pMarquee->m_cShowType);
    AppendFullTag(&s, "iMoveType", pMarquee->m_cMoveType);
    AppendFullTag(&s, "iFirstRec", pMarquee->m_iFirstRec);
    s += "<bRunStart>1</><iShowStyle>1</>";
    AppendPlainTag(&s, "itemWords", pMarquee->m_strItemWords);
    AppendFullTag(&s, "iLToLLen", pMarquee->m_iLToLLen);
    EndRecord(record::Marquee, P);

    AddDefine(pMarquee->m_strMarqueeId, ControlId(P, K), pageFile);
    CFuncDefClass def;
    def.m_strFunc = CFunctionName(pMarquee->m_strEventFunc);
    // Called even if the marquee names no function, unlike WriteListRecord, which tests for an
    // empty name first.
    AddFunctionDef(def, pageFile);
    // Any background type other than 0 counts the full w x h area.
    if (pMarquee->m_cCtrlBgType != 0)
        AddBgSliceBytes(&marqueeBgBmpSize, w, h);
    return true;
}
