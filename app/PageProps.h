#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// One record of the page table that generation and download are built from. Never stored.
struct CPageProps {
    int m_bTransparent = 0;
    short m_nPageNo = 0;
    int m_iPageType = 0;  // 0 main, 1 popup with rectangle, 2 own picture, 3 another page's picture
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nTop = 0;
    short m_iPageBgIndex = -1;
    short m_iBgPicIndex = 0;
    COLORREF m_clrBack = 0;
    CString m_strFileName;  // lower case, ends in ".pgs"
    CString m_strBgBmpName;
};
