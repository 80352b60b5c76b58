#pragma once
// The table widget (kind 160): on the display, records in rows and columns over a background;
// in the designer, its background picture (a CTableObj of the pool) with a preview of the
// header row and the first column's cells. The columns (at most 20) have a name, a width, a
// length in characters and an alignment; the query condition selects the records.
//
// Record (after the class tag; little-endian, strings in the archive's form):
//   current format: top-left, bottom-right (2 ints each), m_iBmpIndex (int), iTableBg_Choose
//     (WORD), tableName, m_strName, m_FontClr, m_FontChsClr, m_BdrClr each as DWORD, row byte,
//     column byte; m_iRowH, m_iRowCnt, m_iTblInter, m_useStat (WORD each), m_cPageIndex,
//     bShowSeq, bTblFClr (BYTE each), iFontSize (WORD), iRefBmpIndex (WORD), m_strClickFunc,
//     record version (WORD), paramsCount (WORD), per column its name, width (WORD) and
//     (length << 4) | (alignment & 0xF) (WORD);
//   old format: the corners and m_iBmpIndex.
//   Both end with the CTableObj (class tag and record; a null reference without a pool object).
//
// Flash picture command: ESC 0x80 and the table number m_iCmdIndex (2) for the part-picture
// background, nothing for the others; on the 8-colour 320 x 234 page ESC ')' with block, page,
// position and size whatever the background.

#include <memory>

#include "widgets/ResizablePictureItem.h"

class CTableObj;

class CItemTable : public CResizablePictureItem {
    DECLARE_SERIAL(CItemTable)

public:
    static constexpr int kMaxColumns = 20;

    // What the archive builds before reading a record: kind 160, not selected, not dragging.
    CItemTable();
    // The table tool's item at (x, y) from a picture file: a new pool object (the table takes
    // the picture's size, the active page's index and the next flash place), "ID_TABLE_" and
    // the running number as its name (the settings are saved at once).
    CItemTable(int x, int y, const CString& strPicturePath);
    ~CItemTable() override;

    void Serialize(CArchive& ar) override;
    // Every stored field and the tracker state; the picture's back pointers move to the copy.
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    void SetMenuTarget() override;

    // queryMethod in the display's form: per condition "field operator value &" the text
    // "%02d%d%s;" with the column index, the operator code (0 '=', 1 '>', 2 '<') and the value.
    // Spaces are dropped everywhere; the last condition needs no closing '&'; a condition
    // without an operator is left out. A field name that no column has (exact comparison) is
    // reported by a message and gives an empty result.
    CString ParseFieldCondition();

    // Where a column name of nBytes bytes starts in its header cell, drawn in nSize-pixel
    // characters (a byte is half a character wide): one pixel in from the left, or further in
    // when centring (alignment 1) or right alignment (2) asks for more.
    static int HeaderTextLeft(const CRect& cell, int nBytes, int nSize, short nAlign);

    CString tableName;
    short paramsCount = 0;
    CString paramNames[kMaxColumns];
    short paramWs[kMaxColumns] = {};
    short paramLCHs[kMaxColumns] = {};    // length in characters (12 bits stored)
    short paramAligns[kMaxColumns] = {};  // 0 left, 1 centre, 2 right (4 bits stored)
    WORD m_iRowH = 20;                    // row height in pixels
    WORD m_iRowCnt = 10;                  // rows, the header row included
    WORD m_iTblInter = 2;                 // gap between cells in pixels
    WORD iTableBg_Choose = kBgPartPicture;
    short iFontSize = 0;  // 0 16-pixel, 1 24-pixel, 2 32-pixel characters
    DWORD m_FontClr = 0;  // text colour (COLORREF) and its colour code
    BYTE m_cFontRow = 0;
    BYTE m_cFontCol = 0;
    DWORD m_FontChsClr = 0xFF;  // the selected row's text
    BYTE m_cFontChsRow = 14;
    BYTE m_cFontChsCol = 0;
    DWORD m_BdrClr = 0xFFFFFF;  // the table's colour
    BYTE m_cBdrRow = 15;
    BYTE m_cBdrCol = 15;
    BYTE bTblFClr = 0;  // the selected row's text takes m_FontChsClr
    BYTE bShowSeq = 0;
    WORD m_useStat = 0;  // carried for the configuration text only
    CString queryMethod;
    CString m_strClickFunc;

private:
    WORD GetBackgroundChoice() const override { return iTableBg_Choose; }
    BYTE GetFlashCommandByte() const override { return 0x80; }
    // The fields that an old picture record carried for its item.
    void TakeLegacyFields(CTableObj& obj);
    // The header row's cells with the column names, then the first column's cells of the
    // other rows.
    void DrawCells(CDC* pDC);
};
