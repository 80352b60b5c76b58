// The text record (FONT section).

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemFont.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"

// Writes a text item as a record of the font section and supplies tag helpers that the other
// record writers share. The name check comes first, so an abort leaves no partial record. The item
// is changed along the way: a zero zoom is repaired and the record's number is stored in it. That
// number is taken before EndRecord and also entered in m_textNumbers.
void CGenerateSourceFile::AppendFullTag(CString* pSection, const CString& name, int value) {
    CString text;
    text.Format("%d", value);
    AppendPlainTag(pSection, name, text);
}

// Repeats the name in the closing tag, where AppendPlainTag writes "</>": name "a" with value 5
// gives "<a>5</a>".
void CGenerateSourceFile::AppendNamedTag(CString* pSection, const char* pszName,
                                         const CString& value) {
    *pSection += CString("<") + pszName + ">" + value + "</" + pszName + ">";
}

void CGenerateSourceFile::AppendNamedTag(CString* pSection, const char* pszName, int value) {
    AppendNamedTag(pSection, pszName, CZarnApp::IntToString(value));
}

bool CGenerateSourceFile::WriteTextRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemFont* pText) {
    if (CheckUniqueNames(pPage->GetPageFileName(), pText->m_strTextId) == IDABORT)
        return false;
    const int w = wrapint::Sub(pText->m_ptBottomRight.x, pText->m_ptTopLeft.x);
    // A zero zoom would draw nothing; the repair stays with the item.
    if (pText->m_nScaleX == 0 || pText->m_nScaleY == 0)
        pText->m_nScaleX = pText->m_nScaleY = 1;

    CString& s = Section(record::Font);
    BeginRecord(record::Font, P);
    AppendFullTag(&s, "sx", pText->m_ptTopLeft.x);
    AppendFullTag(&s, "sy", pText->m_ptTopLeft.y);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", w);
    const CString& change = pText->m_strChangeWords;
    // A leading '#' switches the change words on and is itself cut off: "#ab" is written as "ab".
    // Without it the text is written only when m_bShow is 0.
    if (!change.IsEmpty() && change[0] == '#') {
        s += "<hasChangeWords>1</>";
        AppendPlainTag(&s, "showWords", pText->GetText());
        AppendPlainTag(&s, "changeWords", change.Mid(1));
    } else if (pText->m_bShow == 0) {
        AppendPlainTag(&s, "showWords", pText->GetText());
    }
    AppendFullTag(&s, "fgColor", pText->m_cColorRow * 16 + pText->m_cColorCol);
    // The mask has a bit for each of the display's font sizes only.
    if (pText->m_cFontSize < 8)
        m_byFontMask |= static_cast<BYTE>(1u << pText->m_cFontSize);
    AppendFullTag(&s, "iFontSize", pText->m_cFontSize);
    AppendFullTag(&s, "xScale", static_cast<int>(pText->m_nScaleX));
    AppendFullTag(&s, "yScale", static_cast<int>(pText->m_nScaleY));
    AppendFullTag(&s, "alignType", pText->m_cAlignType);
    AppendFullTag(&s, "m_bShow", pText->m_bShow);

    // The record's number: the text's display command and the label lookups carry it.
    const int nNumber = Total(record::Font);
    pText->m_wTextNo = static_cast<WORD>(nNumber);
    // Grows the list just far enough for this number to be a valid index; entry 4 then holds 4.
    if (m_textNumbers.size() <= static_cast<size_t>(nNumber))
        m_textNumbers.resize(static_cast<size_t>(nNumber) + 1);
    m_textNumbers[static_cast<size_t>(nNumber)] = nNumber;
    EndRecord(record::Font, P);
    return true;
}
