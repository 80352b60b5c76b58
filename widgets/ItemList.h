#pragma once
// The list box (kind 146): a background picture (a CListObj of the pool) with rows of text on
// the display. The rows take their look from the first edit box that lies strictly inside the
// list: that box is row 0, its height the row height, and further rows follow below it every
// row height + inter pixels while they fit above the list's bottom. The row texts, colours,
// keys and target pages reach the display through the configuration text; the page command is
// the picture's.
//
// Record (after the class tag; little-endian, strings in the archive's form; one form whatever
// the page's format): top-left, bottom-right (2 ints each), m_iBmpIndex (int), the CListObj
// (class tag and record, a null reference without a pool object), m_strID, m_iPageIndex (int),
// up_key, down_key, on_key (BYTE each), m_strSpare, then m_clrFore, m_clrRowBack, m_clrFocus,
// m_clrBase each as DWORD, column byte, row byte; inter (BYTE), m_strClickFunc,
// iListBg_Choose (WORD), m_strToPages, itemWords, m_bLoadShow (int), iChoosedInit (int),
// iRefBmpIndex (WORD), record version (WORD).
//
// Flash picture command: ESC 0x82 and the picture number m_iCmdIndex (2) for the part-picture
// background, nothing for the others; on the 8-colour 320 x 234 page ESC ')' with block, page,
// position and size whatever the background.

#include <memory>
#include <vector>

#include "widgets/ResizablePictureItem.h"

class CItemList : public CResizablePictureItem {
    DECLARE_SERIAL(CItemList)

public:
    // What the archive builds before reading a record: kind 146, not selected, not dragging.
    CItemList();
    // The list tool's item at (x, y) from a picture file: a new pool object (the list takes the
    // picture's size, the active page's index and the next flash place), "ID_LIST_" and the
    // running number as its registered identifier (the settings are saved at once).
    CItemList(int x, int y, const CString& strPicturePath);
    ~CItemList() override;

    void Serialize(CArchive& ar) override;
    // Every stored field, the identifier bookkeeping and the tracker state; the picture's back
    // pointers move to the copy.
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    void SetMenuTarget() override;
    // IPictureOwnerItem: the list object's constructor gives the list the active page's index.
    void SetPageIndexProperty(int nPageIndex) override { m_iPageIndex = nPageIndex; }

    // The first edit box (kind 80) of the items whose rectangle lies strictly inside the list
    // (the box's top taken as a 16-bit value, as the display has it); null when there is none.
    CItemBase* FindFirstRowBox(const std::vector<CItemBase*>& items) const;
    // Rows that fit from the first box's top to the list's bottom at the box's height plus
    // inter a row, the box's own row included: (bottom - top) / step, plus one when the
    // remainder exceeds the row height. A step of no length (a flat box without spacing) or
    // below gives the box's row alone.
    static int CountRows(int nListBottom, int nBoxTop, int nRowHeight, BYTE byInter);

    CString m_strID;
    CString m_strOldID;     // the identifier as registered in CZarnApp::m_vecItemNames
    BYTE m_bIDChanged = 0;  // the identifier was edited since the last save (not stored)
    CString m_strClickFunc;
    BYTE inter = 2;       // row spacing in pixels
    DWORD m_clrFore = 0;  // text colour (COLORREF) and its colour code
    BYTE m_cForeCol = 0;
    BYTE m_cForeRow = 0;
    DWORD m_clrFocus = 0xFF;  // selected row
    BYTE m_cFocusCol = 0;
    BYTE m_cFocusRow = 14;
    DWORD m_clrRowBack = 0;  // row background
    BYTE m_cRowBackCol = 0;
    BYTE m_cRowBackRow = 0;
    DWORD m_clrBase = 0xFFFFFF;
    BYTE m_cBaseCol = 15;
    BYTE m_cBaseRow = 15;
    int m_bLoadShow = 0;
    BYTE up_key = 0;  // key triggers: index of the panel's key list, 0 none
    BYTE down_key = 0;
    BYTE on_key = 0;
    int iChoosedInit = 0;  // the row selected at start
    CString m_strToPages;  // the rows' target pages, separated by ','
    CString itemWords;     // the row texts, separated by ','
    WORD iListBg_Choose = kBgPartPicture;
    int m_iPageIndex = 0;  // the page the list was created on
    CString m_strSpare;
    // The top-left corner at the last selecting click or panel refresh (not stored): the list
    // panel moves the boxes inside by the distance travelled since.
    WORD m_wLastX = 0;
    WORD m_wLastY = 0;

private:
    void OnSelectedByClick() override;
    WORD GetBackgroundChoice() const override { return iListBg_Choose; }
    BYTE GetFlashCommandByte() const override { return 0x82; }
};
