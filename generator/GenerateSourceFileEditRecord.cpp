// The edit box record (EDITE section), its C table rows and its event function.

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemEdite.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"

namespace {

// The text rows of an edit box, in 16-bit arithmetic as the display computes them.
struct EditLines {
    // Height left over by the whole rows, divided by the number of rows.
    short spacing = 0;
    short count = 1;
    short charsPerLine = 0;
    bool bBackground = false;  // the rows are cut from the page background
};

// Line height (font index + 2) x 8 x vertical zoom, with the font index in 0 to 2 (a page file
// may hold any value). A box that is not more than two lines high, that is edited or that shows
// animation pictures has one line. A line height or character width of 0 (a zoom of 0) never
// divides: one line, no spacing, no characters.
EditLines MeasureEditLines(const CItemEdite& edit, int w, int h) {
    EditLines lines;
    const int nFont = edit.FontSizeIndex();
    // The product is cut to 16 bits, and so is h below: a height of 40000 becomes -25536, fails
    // the size test and gives one line.
    const short L = static_cast<short>((nFont + 2) * 8 * static_cast<int>(edit.m_cScaleY));
    const short sh = static_cast<short>(h);
    // The comparison is strict: with L = 24 a height of 48 stays one line, while 60 gives 60 / 24
    // = 2 rows.
    if (sh > 2 * L && edit.m_cCtrlBgType < 2 && edit.m_bEditTxt == 0 && L != 0) {
        lines.count = static_cast<short>(sh / L);
        lines.bBackground = true;
    }
    // With a positive L the quotient is at least 2, so 0 can come only from a negative L. It must
    // be replaced because the count divides the remainder below.
    if (lines.count == 0)
        lines.count = 1;
    // Integer division shares out the remainder: h = 100 with L = 24 gives 4 rows and 4 left over,
    // so a spacing of 1. A single line keeps the whole remainder: h = 30 gives 6.
    lines.spacing = L != 0 ? static_cast<short>((sh % L) / lines.count) : 0;
    const short charWidth = static_cast<short>((nFont + 2) * 8 * static_cast<int>(edit.m_cScaleX));
    // The width is doubled before the division and one is taken off: w = 120 with a character
    // width of 24 gives 240 / 24 - 1 = 9.
    lines.charsPerLine =
        charWidth != 0 ? static_cast<short>(static_cast<short>(wrapint::Mul(2, w)) / charWidth - 1)
                       : static_cast<short>(0);
    return lines;
}

// Text types 1 and 2 tell the display whether their format is a number ('#') or a time.
int TextTypeCode(const CItemEdite& edit) {
    // The empty test has to come first, since the second test reads the first character.
    const bool bNumber = !edit.m_strFormat.IsEmpty() && edit.m_strFormat[0] == '#';
    switch (edit.m_cTxtType) {
        case 1:
            return bNumber ? 11 : 12;
        case 2:
            return bNumber ? 21 : 22;
        default:
            return edit.m_cTxtType;
    }
}

// An offset list of the animation background ends with ','; an empty one is "0,".
void CompleteOffsetList(CString* pList) {
    if (pList->IsEmpty())
        *pList = "0,";
    else if ((*pList)[pList->GetLength() - 1] != ',')
        *pList += ",";
}

}  // namespace

bool CGenerateSourceFile::WriteEditRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemEdite* pEdit) {
    const CString& pageFile = pPage->GetPageFileName();
    // An abort leaves here before this method has changed the item, the section or the tables, so
    // no half-written record remains.
    if (CheckUniqueNames(pageFile, pEdit->m_strName) == IDABORT)
        return false;
    const int left = pEdit->m_ptTopLeft.x, top = pEdit->m_ptTopLeft.y;
    const int right = pEdit->m_ptBottomRight.x, bottom = pEdit->m_ptBottomRight.y;
    const int w = wrapint::Sub(right, left), h = wrapint::Sub(bottom, top);
    // One zero zoom resets both, so 3 and 0 become 1 and 1. The item itself is changed, which must
    // happen before the rows are measured and the scale tags are written.
    if (pEdit->m_cScaleX == 0 || pEdit->m_cScaleY == 0)
        pEdit->m_cScaleX = pEdit->m_cScaleY = 1;
    int nToPage = -1;
    theApp.FindPageTableIndex(pEdit->m_strToPage, &nToPage);
    const int nFont = pEdit->FontSizeIndex();
    // Bit nFont is added to the mask and the bits set by other records stay: font index 2 sets
    // 0x04.
    m_byFontMask |= static_cast<BYTE>(1u << nFont);
    const EditLines lines = MeasureEditLines(*pEdit, w, h);
    if (lines.bBackground)
        AddBgSliceBytes(&editBgBmpSize, w, h);

    // Kept from before the record is opened, because ControlId needs this number after EndRecord.
    const int K = PageCount(record::Edite);
    CString& s = Section(record::Edite);
    BeginRecord(record::Edite, P);
    AppendTag(&s, "toPageIndex", nToPage);
    AppendTag(&s, "iFontSize", nFont);
    AppendTag(&s, "sx", left);
    AppendTag(&s, "sy", top);
    AppendTag(&s, "ex", right);
    AppendTag(&s, "ey", bottom);
    AppendTag(&s, "layerIndex", nIndex);
    AppendTag(&s, "w", w);
    AppendTag(&s, "m_iDevId", pEdit->m_iDevId);
    AppendTag(&s, "m_iAddrBytes", pEdit->m_iAddrBytes);
    AppendTag(&s, "m_iSeqByte", pEdit->m_iSeqByte);
    AppendTag(&s, "h", h);
    AppendTag(&s, "lineInter", lines.spacing);
    AppendTag(&s, "hLineCnt", lines.count);
    AppendTag(&s, "wCharsCnt", lines.charsPerLine);
    AppendTag(&s, "page_offsetx", pEdit->m_sPageOffsetX);
    AppendTag(&s, "page_offsety", pEdit->m_sPageOffsetY);
    // Row and column of the palette make one number: row 2, column 5 gives 37.
    AppendTag(&s, "fgColor", pEdit->m_cFgRow * 16 + pEdit->m_cFgCol);
    AppendTag(&s, "bgColor", pEdit->m_cBgRow * 16 + pEdit->m_cBgCol);
    AppendTag(&s, "boxColor", pEdit->m_cBoxRow * 16 + pEdit->m_cBoxCol);
    AppendTag(&s, "xScale", pEdit->m_cScaleX);
    AppendTag(&s, "yScale", pEdit->m_cScaleY);
    AppendTag(&s, "alignType", pEdit->m_iAlignType);
    // The signed cast decides the written number: a stored 255 comes out as -1.
    AppendTag(&s, "keyNum", static_cast<signed char>(pEdit->m_cKeyNum));
    AppendTag(&s, "txtType", TextTypeCode(*pEdit));
    AppendTag(&s, "txtBgType", pEdit->m_cTxtBgType);
    AppendPlainTag(&s, "recordValue", pEdit->m_strInitValue);
    // Any value other than 1 becomes 0, and a box that is not edited then loses its focus. Both
    // changes stay in the item and must precede the isFocus and bEditTxt tags.
    if (pEdit->m_bEditTxt != 1)
        pEdit->m_bEditTxt = 0;
    if (pEdit->m_bEditTxt == 0)
        pEdit->m_cIsFocus = 0;
    AppendTag(&s, "isFocus", pEdit->m_cIsFocus);
    AppendTag(&s, "ctrlBgType", pEdit->m_cCtrlBgType);
    AppendTag(&s, "isClrTxt", pEdit->m_cIsClrTxt);
    AppendTag(&s, "iBoxLineType", pEdit->m_iBoxLineType);
    AppendTag(&s, "iLineW", static_cast<signed char>(pEdit->m_cLineW));
    AppendTag(&s, "iDotR", static_cast<signed char>(pEdit->m_cDotR));
    // The first character is dropped without being checked: "  >total " is trimmed to ">total" and
    // looked up as "total". An empty expression or an unknown name writes no tag at all.
    CString expression = pEdit->m_strExpression;
    expression.Trim();
    if (!expression.IsEmpty()) {
        const CString id = m_editNames.Lookup(expression.Mid(1));
        if (id != CString(kNoReference))
            s += "<editExp>&gt;" + id + "</>";
    }
    CString cartoonId = "NONE";
    // Animation pictures belong to type 2. Other types write "NONE" and their offset lists as they
    // stand; for type 2 the completed lists are also stored back in the item.
    if (pEdit->m_cCtrlBgType == 2) {
        const CString id = m_cartoonNames.Lookup(pEdit->m_strCartoonId);
        if (id != CString(kNoReference))
            cartoonId = id;
        CompleteOffsetList(&pEdit->m_strOffsetXs);
        CompleteOffsetList(&pEdit->m_strOffsetYs);
    }
    AppendPlainTag(&s, "cartoonId", cartoonId);
    AppendPlainTag(&s, "ctOffsetXs", pEdit->m_strOffsetXs);
    AppendPlainTag(&s, "ctOffsetYs", pEdit->m_strOffsetYs);
    CString below;
    FindCoveringBitmap(pPage, nIndex, left, top, right, bottom, &below, m_bmpNames.refs);
    AppendPlainTag(&s, "downBmpId", below);
    int nList = -1;
    // The first equal text wins, so duplicates resolve to the lowest index; -1 stays if none
    // matches.
    for (size_t i = 0; i < m_listTexts.size(); ++i) {
        if (m_listTexts[i] == pEdit->m_strListName) {
            nList = static_cast<int>(i);
            break;
        }
    }
    AppendPlainTag(&s, "toHrefList", CZarnApp::IntToString(nList));
    AppendPlainTag(&s, "strFormatType", pEdit->m_strFormat);
    AppendTag(&s, "m_bShow", pEdit->m_bShow);
    AppendTag(&s, "bEditTxt", pEdit->m_bEditTxt);
    AppendTag(&s, "bFixWin", pEdit->m_bFixWin);
    EndRecord(record::Edite, P);

    // AddDefine must run first because the table row uses the name it returns: name BOX with
    // target page 3 gives "{BOX,3,},".
    const CString cName = AddDefine(pEdit->m_strName, ControlId(P, K), pageFile);
    m_strTables[EditeStruct] += "{" + cName + "," + CZarnApp::IntToString(nToPage) + ",},\r\n";
    m_bPageEditRow = 1;
    m_bHasEditRecord = 1;
    CFuncDefClass def;
    def.m_strFunc = CFunctionName(pEdit->m_strEventFunc);
    // An entry is added even for an empty function name, so this table gains one entry per box, in
    // step with the EditeStruct rows.
    m_strTables[PageEditeEvents] += AddFunctionDef(def, pageFile, FunctionUse::EventTable) + ",";
    if (pEdit->m_cCtrlBgType == 1)
        AddBgSliceBytes(&editBgBmpSize, w, h);

    // Read after EndRecord, when the total includes this box, hence the minus one. WriteListRecord
    // later writes the stored m_iCmdIndex as firstEditIndex, so it relies on the box having been
    // handled before its list.
    const int nNumber = Total(record::Edite) - 1;
    pEdit->m_iCmdIndex = nNumber;
    // Grows the vector when needed and never shrinks it, so the numbers of earlier boxes survive.
    if (m_editNumbers.size() <= static_cast<size_t>(nNumber))
        m_editNumbers.resize(static_cast<size_t>(nNumber) + 1);
    m_editNumbers[static_cast<size_t>(nNumber)] = nNumber;
    return true;
}
