/*
 * Carries a table widget through its life in the designer: built from a picture file, copied,
 * stored and loaded, drawn as a preview and offered to the menu. The background picture lives in
 * theApp.m_bmpObjArray and the item finds it by m_iBmpIndex. Loading reads the item's own fields
 * first, then calls FinishLoad, and reads the picture object last, because that object may hand
 * over the fields of an old record. pCurItemTable is set by loading and by the menu, and the
 * destructor clears it when it names the dying item.
 */
#include "widgets/ItemTable.h"

#include <algorithm>
#include <climits>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemLoadContext.h"
#include "items/ItemNames.h"
#include "pictures/TableObj.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemTable, CItemBase, 1)

namespace pi = pictureitem;

namespace {

// The stored column word: the length in characters above the alignment's 4 bits.
WORD PackColumn(short nLength, short nAlign) {
    // Length 10 with alignment 2 gives 0xA2. Serialize shifts the word back as a signed value, so
    // lengths from -2048 to 2047 come back unchanged.
    return static_cast<WORD>((static_cast<unsigned>(nLength) << 4) | (nAlign & 0xF));
}

}  // namespace

CItemTable::CItemTable() {
    m_nItemType = kind::Table;
    m_bSelected = 0;
    m_bDragging = 0;
}

CItemTable::CItemTable(int x, int y, const CString& strPicturePath) : CItemTable() {
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // The object sets m_cPageIndex to the active page's and takes the next free flash place.
    auto* pObj = new CTableObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The index is taken before Add, so it is the slot the object is about to fill: with 5 entries
    // in the pool the new object gets index 5.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    pObj->m_byAlphaMode = 0;
    pool.Add(pObj);
    // The picture decides the size, so the second corner has to wait until the object exists. The
    // draw rectangle set above was provisional and is now replaced whole.
    m_ptBottomRight = CPoint(x + pObj->GetBmpWidth(), y + pObj->GetBmpHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_strName = NextItemName("ID_TABLE_");
    // A picture titled "bg" gives the handler name "bg_click(void)".
    m_strClickFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_click(void)";
    m_wRecordVersion = 2;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemTable::~CItemTable() {
    // Whatever the stored share reference says: an object is never left naming a dead item.
    pi::ReleaseNamedPicture(*this);
    // Clones are destroyed too, so the pointer is cleared just when it names this very item;
    // deleting a copy leaves another current table in place.
    if (pCurItemTable == this)
        pCurItemTable = nullptr;
}

// ---- Copies ----

std::unique_ptr<CItemBase> CItemTable::Clone() {
    // A copy is made whatever the pool holds: the undo ring keeps every item of a page.
    auto copy = std::make_unique<CItemTable>();
    // CopyBaseTo does not cover the fields listed below. A field added to the class must be added
    // here as well, or an undo would bring the item back with that field at its default.
    CopyBaseTo(*copy);
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_rcDraw = m_rcDraw;
    copy->m_iBmpIndex = m_iBmpIndex;
    copy->iRefBmpIndex = iRefBmpIndex;
    copy->m_wRecordVersion = m_wRecordVersion;
    copy->m_iCmdIndex = m_iCmdIndex;
    copy->m_cPageIndex = m_cPageIndex;
    copy->m_SeqTag = m_SeqTag;
    copy->m_strName = m_strName;
    copy->m_strClickFunc = m_strClickFunc;
    copy->tableName = tableName;
    copy->paramsCount = paramsCount;
    // The arrays are copied at full length, not up to paramsCount, so entries beyond the present
    // column count survive in the copy.
    std::copy(std::begin(paramNames), std::end(paramNames), std::begin(copy->paramNames));
    std::copy(std::begin(paramWs), std::end(paramWs), std::begin(copy->paramWs));
    std::copy(std::begin(paramLCHs), std::end(paramLCHs), std::begin(copy->paramLCHs));
    std::copy(std::begin(paramAligns), std::end(paramAligns), std::begin(copy->paramAligns));
    copy->m_iRowH = m_iRowH;
    copy->m_iRowCnt = m_iRowCnt;
    copy->m_iTblInter = m_iTblInter;
    copy->iTableBg_Choose = iTableBg_Choose;
    copy->iFontSize = iFontSize;
    copy->m_FontClr = m_FontClr;
    copy->m_cFontRow = m_cFontRow;
    copy->m_cFontCol = m_cFontCol;
    copy->m_FontChsClr = m_FontChsClr;
    copy->m_cFontChsRow = m_cFontChsRow;
    copy->m_cFontChsCol = m_cFontChsCol;
    copy->m_BdrClr = m_BdrClr;
    copy->m_cBdrRow = m_cBdrRow;
    copy->m_cBdrCol = m_cBdrCol;
    copy->bTblFClr = bTblFClr;
    copy->bShowSeq = bShowSeq;
    copy->m_useStat = m_useStat;
    copy->queryMethod = queryMethod;
    // From here on the picture names the copy as its item and no longer this one.
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

// ---- Record ----

void CItemTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_ptTopLeft << m_ptBottomRight << m_iBmpIndex;
        // The clamped count is both written and used for the loop below, so the number in the
        // record always matches the columns that follow it, even if paramsCount is out of range.
        const int nColumns = std::clamp<int>(paramsCount, 0, kMaxColumns);
        ar << iTableBg_Choose << tableName << m_strName << m_FontClr << m_cFontRow << m_cFontCol
           << m_FontChsClr << m_cFontChsRow << m_cFontChsCol << m_BdrClr << m_cBdrRow << m_cBdrCol
           << m_iRowH << m_iRowCnt << m_iTblInter << m_useStat << m_cPageIndex << bShowSeq
           << bTblFClr << static_cast<WORD>(iFontSize) << iRefBmpIndex << m_strClickFunc
           << m_wRecordVersion << static_cast<WORD>(nColumns);
        for (int i = 0; i < nColumns; ++i)
            ar << paramNames[i] << static_cast<WORD>(paramWs[i])
               << PackColumn(paramLCHs[i], paramAligns[i]);
        // The object closes the record, so the reader knows all fields of a current record before
        // it meets the picture. Without a pool object a null reference is written.
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        return;
    }

    CPoint first;
    CPoint second;
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    ar >> m_iBmpIndex;
    // An old record has nothing between the index and the object. Its item keeps the constructor's
    // values here and gets its fields later from TakeLegacyFields.
    if (CurrentLoadContext().bNewFormat) {
        WORD wFontSize = 0;
        WORD wColumns = 0;
        ar >> iTableBg_Choose >> tableName >> m_strName >> m_FontClr >> m_cFontRow >> m_cFontCol >>
            m_FontChsClr >> m_cFontChsRow >> m_cFontChsCol >> m_BdrClr >> m_cBdrRow >> m_cBdrCol >>
            m_iRowH >> m_iRowCnt >> m_iTblInter >> m_useStat >> m_cPageIndex >> bShowSeq >>
            bTblFClr >> wFontSize >> iRefBmpIndex >> m_strClickFunc >> m_wRecordVersion >> wColumns;
        // This must come before the loop, which writes into arrays of kMaxColumns entries: 20
        // columns are accepted, 21 end the load with an exception.
        if (wColumns > kMaxColumns)
            throw CArchiveException(CArchiveException::genericException, "too many table columns");
        iFontSize = static_cast<short>(wFontSize);
        paramsCount = static_cast<short>(wColumns);
        for (int i = 0; i < paramsCount; ++i) {
            WORD wWidth = 0;
            WORD wColumn = 0;
            ar >> paramNames[i] >> wWidth >> wColumn;
            paramWs[i] = static_cast<short>(wWidth);
            paramAligns[i] = static_cast<short>(wColumn & 0xF);
            // The cast to short comes before the shift so that the top bit counts as a sign:
            // 0x00A2 gives length 10, and 0xFFF0 gives -1 rather than 4095.
            paramLCHs[i] = static_cast<short>(static_cast<short>(wColumn) >> 4);
        }
    }
    // Before the object: its flash page count is measured on the item's page.
    pi::FinishLoad(*this, first, second);
    // Old picture records carry the table's fields; their reader is told which item is loading.
    pCurItemTable = this;
    // Loading the object can change iRefBmpIndex, so the value from the record is kept aside and
    // put back afterwards for the current format.
    const WORD wStoredRef = iRefBmpIndex;
    pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CTableObj),
                        [this](CBaseObj& obj) { TakeLegacyFields(static_cast<CTableObj&>(obj)); });
    // The current record carries its own share reference; the old one has none.
    if (CurrentLoadContext().bNewFormat)
        iRefBmpIndex = wStoredRef;
}

// Moves the fields that an old picture record carried into this item. An object without them
// changes nothing, which is the case to expect when the callback runs for a current record.
void CItemTable::TakeLegacyFields(CTableObj& obj) {
    if (!obj.m_pLegacyItem)
        return;
    const CLegacyItemFields& f = *obj.m_pLegacyItem;
    // In stored order: the first seventeen record fields, the packed word's three values, the
    // record version, the column count and four values a column.
    constexpr int kColumnsAt = 22;
    // A shorter list is not taken in part: the item keeps all its values, and the list is still
    // released below.
    if (f.Count() >= kColumnsAt) {
        iTableBg_Choose = static_cast<WORD>(f.Int(0));
        tableName = f.Str(1);
        m_strName = f.Str(2);
        m_FontClr = static_cast<DWORD>(f.Int(3));
        m_cFontRow = static_cast<BYTE>(f.Int(4));
        m_cFontCol = static_cast<BYTE>(f.Int(5));
        m_FontChsClr = static_cast<DWORD>(f.Int(6));
        m_cFontChsRow = static_cast<BYTE>(f.Int(7));
        m_cFontChsCol = static_cast<BYTE>(f.Int(8));
        m_BdrClr = static_cast<DWORD>(f.Int(9));
        m_cBdrRow = static_cast<BYTE>(f.Int(10));
        m_cBdrCol = static_cast<BYTE>(f.Int(11));
        m_iRowH = static_cast<WORD>(f.Int(12));
        m_iRowCnt = static_cast<WORD>(f.Int(13));
        m_iTblInter = static_cast<WORD>(f.Int(14));
        m_useStat = static_cast<WORD>(f.Int(15));
        m_cPageIndex = static_cast<BYTE>(f.Int(16));
        iFontSize = static_cast<short>(f.Int(17));
        bTblFClr = static_cast<BYTE>(f.Int(18));
        bShowSeq = static_cast<BYTE>(f.Int(19));
        m_wRecordVersion = static_cast<WORD>(f.Int(20));
        // The column count comes from the number of values present, not from the stored count at
        // index 21. With 30 values, (30 - 22) / 4 gives 2 columns; an incomplete last column is
        // dropped. More than 20 columns are cut off here, where the current format throws.
        const int nColumns = std::min<int>((f.Count() - kColumnsAt) / 4, kMaxColumns);
        paramsCount = static_cast<short>(nColumns);
        for (int i = 0; i < nColumns; ++i) {
            // Column 0 starts at 22 and column 1 at 26. The name, width and length are read from
            // each group of four; the fourth value is passed over and the alignment becomes left.
            const int at = kColumnsAt + 4 * i;
            paramNames[i] = f.Str(at);
            paramWs[i] = static_cast<short>(f.Int(at + 1));
            paramLCHs[i] = static_cast<short>(f.Int(at + 2));
            paramAligns[i] = 0;
        }
    }
    // The list has served its purpose and is freed. The reference f is invalid from here on.
    obj.m_pLegacyItem.reset();
}

// ---- Query condition ----

CString CItemTable::ParseFieldCondition() {
    // One pass over the text, with token collecting characters. An operator turns what was
    // collected into a column index, and '&' or the end of the text turns it into the value. With
    // columns "id" and "name", "name = 5 & id > 3" becomes "0105;0013;".
    CString result;
    CString token;
    int nField = -1;
    int nOperator = -1;
    auto closeCondition = [&]() {
        // A condition without an operator names no column to compare.
        if (nOperator >= 0) {
            CString part;
            // An empty value is still written: "id=" for column 0 gives "000;".
            part.Format("%02d%d%s;", nField, nOperator, token.GetString());
            result += part;
        }
        // Cleared even when nothing was written, so that leftover text cannot run into the next
        // field name.
        token.Empty();
        nOperator = -1;
    };
    const int nLength = queryMethod.GetLength();
    const int nColumns = std::clamp<int>(paramsCount, 0, kMaxColumns);
    for (int i = 0; i < nLength; ++i) {
        const char c = queryMethod[i];
        // Spaces inside a value go too: "New York" is passed on as "NewYork".
        if (c == ' ')
            continue;
        if (c == '=' || c == '>' || c == '<') {
            nField = -1;
            // The search stops at the first match, so of two columns with the same name the one
            // with the lower index is used.
            for (int k = 0; k < nColumns && nField < 0; ++k)
                if (paramNames[k] == token)
                    nField = k;
            if (nField < 0) {
                AfxMessageBox(token + CString(u8" 字段名输错了，请检查一下！"));
                // Conditions already converted are given up as well; the caller gets all of them
                // or an empty string.
                return CString();
            }
            token.Empty();
            nOperator = c == '=' ? 0 : c == '>' ? 1 : 2;
        } else if (c == '&') {
            closeCondition();
        } else {
            token += c;
        }
    }
    // The last condition needs no closing '&'.
    if (nOperator >= 0)
        closeCondition();
    return result;
}

// ---- Drawing, tree line, caption ----

void CItemTable::Draw(CDC* pDC, CZarnDoc*) {
    // Without a picture (or a BMP without its bitmap) the cells are not shown either.
    if (!DrawBackground(pDC, iTableBg_Choose))
        return;
    DrawCells(pDC);
}

int CItemTable::HeaderTextLeft(const CRect& cell, int nBytes, int nSize, short nAlign) {
    // A double-byte character is two bytes wide, so one full cell.
    const int textW = nBytes * nSize / 2;
    // For a cell from 100 to 180 and 4 bytes at size 16, the text is 32 wide: left gives 101,
    // centre (280 - 32) / 2 = 124, right 180 - 32 - 1 = 147. A name wider than its cell would
    // start left of it, and the max below holds it at 101.
    int x = cell.left + 1;
    if (nAlign == 1)
        x = std::max(x, (cell.left + cell.right - textW) / 2);
    else if (nAlign == 2)
        x = std::max(x, cell.right - textW - 1);
    return x;
}

void CItemTable::DrawCells(CDC* pDC) {
    CPen pen(PS_SOLID, 1, m_FontClr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // With no brush, Rectangle draws just the frame and the background picture stays visible
    // inside the cells.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int gap = m_iTblInter;
    const int rowH = m_iRowH;
    // The corner is reduced to a signed 16-bit value before any sums are made with it.
    int x = static_cast<short>(m_ptTopLeft.x);
    int y = static_cast<short>(m_ptTopLeft.y);
    const int nColumns = std::min<int>(paramsCount, kMaxColumns);
    // With fewer than two columns there is no header row, and y also stays without the gap, so the
    // rows below are counted from the corner itself.
    if (nColumns >= 2) {
        const int size = iFontSize == 1 ? 24 : iFontSize == 2 ? 32 : 16;
        y += gap;
        for (int i = 0; i < nColumns; ++i) {
            x += gap;
            // With the corner at (10, 10), gap 2, row height 20 and widths of 50, the first cell
            // spans x 12 to 62 and y 12 to 32, and the second starts at x 64.
            const CRect cell(x, y, x + paramWs[i], y + rowH);
            pDC->Rectangle(cell.left, cell.top, cell.right, cell.bottom);
            // Moved on before the name is checked, so a column without a name still keeps its
            // framed place in the header.
            x = cell.right;
            if (paramNames[i].IsEmpty())
                continue;
            const int tx = HeaderTextLeft(cell, paramNames[i].GetLength(), size, paramAligns[i]);
            const int ty = (cell.top + cell.bottom - size) / 2;
            theApp.AddTextChars(pDC, paramNames[i], tx, ty, m_FontClr, iFontSize & 0xFF, 1, 1);
        }
    }
    const int x0 = static_cast<short>(m_ptTopLeft.x) + gap;
    // A stored row count and height may reach past the 32-bit range: no row is drawn there.
    long long rowTop = y;
    // Starts at 1 because m_iRowCnt includes the header: a count of 10 draws 9 cells. With a
    // header at y 12, gap 2 and height 20, they start at 34, 56 and so on.
    for (int r = 1; r < m_iRowCnt; ++r) {
        rowTop += gap + rowH;
        if (rowTop + rowH > INT_MAX)
            break;
        pDC->Rectangle(x0, static_cast<int>(rowTop), x0 + paramWs[0],
                       static_cast<int>(rowTop + rowH));
    }
    // The pen is a local object, so the old one must be back in the device context before it is
    // destroyed at the end of this method.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CItemTable::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    // The block and page shown in the line come from the picture object, so a table without one is
    // not listed.
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"表格底图：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strName.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemTable::GetCaption() {
    return CString(u8"表格_") + m_strName;
}

// ---- Menu target ----

void CItemTable::SetMenuTarget() {
    // The kind and the pointer are set together, so that both describe the same table.
    theApp.m_iMenuItemKind = kind::Table;
    pCurItemTable = this;
}
