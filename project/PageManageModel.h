#pragma once
// The page-management tab "预置画面 " of the project dialog without its widgets: where the page
// records lie in the display's page area (256 cells), the order list of the downloads, the
// display mode with the links from page to page, and the reorder buttons. The overlap flag of
// the last paint is what the project dialog tests before a download.

#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;
class CZarnDoc;

class CPageManageModel {
public:
    // Control ids of template 147, also the window's object names.
    enum : int {
        IDD = 147,
        IDC_ORDER_LIST = 1023,
        IDC_MAP = 1026,
        IDC_MODE_CYCLE = 1066,
        IDC_MODE_SEQUENTIAL = 1067,
        IDC_MODE_INDEPENDENT = 1068,
        IDC_MODE_MANUAL = 1069,
        IDC_START_PAGE = 1089,
        IDC_LENGTH = 1090,
        IDC_PAGE_NAME = 1091,
        IDC_MOVE_DOWN = 1755,
        IDC_MOVE_UP = 1756,
        IDC_MOVE_TOP = 1757,
        IDC_FULL_SIZE = 1767,
        IDC_RELATION = 1792,
        IDC_SHOW_PAGE = 1686,
        IDC_TEST_PAGE = 1687,
        IDC_NEXT_PAGE = 10282,
    };
    // Display modes, in the order of the radio buttons.
    enum : int { MODE_CYCLE = 0, MODE_SEQUENTIAL = 1, MODE_INDEPENDENT = 2, MODE_MANUAL = 3 };
    static constexpr int kCells = 256;
    static constexpr int kCellPixels = 20;
    // The map in pixels: 16 x 16 cells.
    static constexpr int kMapPixels = 16 * kCellPixels;

    CPageManageModel();

    // Fills the order list, the next-page rows and the full-screen picture size from the open
    // pages; the display mode shows "独立显示" without changing the application's mode.
    BOOL OnInitDialog();
    // Paints the map into a context of (w + 40) x (h + 40) pixels whose (20, 20) is the map's
    // top left (pDC may be null: only the occupancy and the overlap flag are worked out).
    void PaintFlashMap(CDC* pDC);
    // The map worked out afresh, without a surface: TRUE when a page overlaps another or leaves
    // the page area. The project's downloads test it before they write the display's flash.
    BOOL AreaOverlaps();
    // The mouse on the tab, in the tab's coordinates (the map at m_rcMap). Each returns TRUE
    // when the map must be painted again.
    BOOL OnLButtonDown(CPoint point);
    BOOL OnMouseMove(CPoint point);
    void OnLButtonUp();
    // Entry m_iOrderSel of the order list chosen: the display shows that page at once and the
    // page is selected on the map.
    void OnSelchangePageOrder();
    // A display-mode radio (MODE_...).
    void OnDisplayMode(int nMode);
    // The next-page combo chose strName ("无" for none).
    void OnSelchangeNextPage(const CString& strName);
    // The reorder buttons over the project's page list, for entry m_iOrderSel.
    void OnMoveTop();
    void OnMoveUp();
    void OnMoveDown();
    // Edit 1792 changed to m_strRelation: stored at once.
    void OnRelationChanged();

    // An order entry cut to its page name: the text after the first ". ".
    static void StripOrderPrefix(CString& strEntry);
    // The first open page whose file name is strName (CZarnApp::IsSamePageName); null if none.
    static CZarnDoc* FindOpenPage(const CString& strName);
    // The order list's drag of entry nSource onto entry nTarget; returns the index the entry
    // ends at.
    static int DragOrderEntry(CStringArray& arrEntries, int nSource, int nTarget);
    // The page names of the order list, in list order.
    void GetOrderPageNames(CStringArray& arrNames) const;

    // Controls.
    CStringArray m_arrOrder;  // order list 1023
    int m_iOrderSel = -1;
    CStringArray m_arrNextPages;  // next-page combo 10282 (sorted, with "无")
    CString m_strNextPage;        // its shown entry; empty for none
    BOOL m_bNextPageEnabled = FALSE;
    CString m_strPageName;
    CString m_strRelation;
    int m_nStartPage = 0;
    int m_nLength = 0;
    int m_iDisplayMode = -1;
    CString m_strFullSize;  // edit 1767

    // The map and the last paint's results.
    CRect m_rcMap;
    int m_used[kCells] = {};
    int m_bOverlap = 0;
    int m_bDragging = 0;

private:
    void FillLists();
    // Shows the page's fields (start, name, length and next page).
    void ShowPage(const CZarnDoc* pDoc);
    void ClearFields();
    void MoveEntry(BOOL bUp, BOOL bToTop);
    // Sets the links of the order list's pages; bWrap links the last page to the first.
    void LinkPages(bool bWrap);
    CZarnDoc* SelectedMapPage() const;
};
