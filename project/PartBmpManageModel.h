#pragma once
// The partial-bitmap tab "局部位图" of the project dialog without its widgets: one block of the
// picture area at a time as a map of 256 flash pages with the pool's pictures on it, the chosen
// picture's place (which can be moved, with a question, or dragged) and the packing of every
// picture from block 0 page 0. The overlap flag of the last paint is what the project dialog
// tests before a download.

#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBaseObj;
class CDC;

class CPartBmpManageModel {
public:
    enum : int {
        IDD = 149,
        IDC_START_PAGE = 1029,
        IDC_MAP_GROUP = 1032,
        IDC_MAP = 1026,
        IDC_NAME = 1081,
        IDC_LENGTH = 1092,
        IDC_PAGE_TEXT = 1093,
        IDC_SIZE_TEXT = 1094,
        IDC_DEFRAGMENT = 1548,
        IDC_NEXT_BLOCK = 1656,
        IDC_PREV_BLOCK = 1657,
        IDC_USED_BLOCKS = 1809,
        IDC_BLOCK = 10283,
    };
    static constexpr int kPages = 256;
    static constexpr int kBlocks = 57;
    static constexpr int kMapPixels = 16 * 20;

    // Fills the name rows from the pool and shows the first picture's block.
    BOOL OnInitDialog();
    // Lists the pictures that have their items now. Closing and opening pages (the page
    // order of the project dialog does both) gives their pictures new pool entries and leaves
    // the old ones without item, so the rows are made again whenever the tab is shown. A chosen
    // picture that is still listed stays chosen.
    void ReloadNames();
    // Paints the shown block into a context of (w + 40) x (h + 40) pixels (pDC may be null:
    // only occupancy, overlap flag and used blocks are worked out).
    void PaintPartBmpMap(CDC* pDC);
    // Every block worked out afresh, without a surface: the first block in which two pictures
    // share a flash page, shown or not; -1 when there is none. The shown block stays, with its
    // map and flag. The project's downloads test it before they write the display's flash.
    int OverlapBlock();
    // A name row chosen (m_iNameSel).
    void OnSelchangeName();
    // The block combo chose m_iBlockSel; the start-page combo chose m_iStartPageSel.
    void OnSelchangeBlock();
    void OnSelchangeStartPage();
    // The mouse on the tab, in the tab's coordinates. TRUE when the map must be painted again.
    BOOL OnLButtonDown(CPoint point);
    BOOL OnRButtonDown(CPoint point);
    BOOL OnMouseMove(CPoint point);
    void OnLButtonUp();
    void OnPrevBlock();
    void OnNextBlock();
    void OnDefragment();

    // The picture of a name row; null when its pool entry holds none.
    CBaseObj* PictureOfRow(int nRow) const;

    // Controls.
    CStringArray m_arrNames;        // name combo 1081
    std::vector<int> m_nameToPool;  // pool index of each name row
    int m_iNameSel = -1;
    int m_iBlockSel = -1;      // block combo 10283 ("0" to "56")
    int m_iStartPageSel = -1;  // start-page combo 1029 ("0" to "255")
    int m_nLength = 0;
    CString m_strSizeText;
    CString m_strPageText;
    int m_nUsedBlocks = 0;
    CString m_strMapCaption;

    // The map and the last paint's results.
    CRect m_rcMap;
    BYTE m_used[kPages] = {};
    int m_bOverlap = 0;
    int m_bDragging = 0;
    BYTE m_cShownBlock = 0;

private:
    void ShowPicture(CBaseObj* pObj);
    // Moves the chosen picture's block or start page after asking; FALSE when declined.
    BOOL ChangePlace(bool bBlock, int nValue);
    void MarkModified(CBaseObj* pObj);
};
