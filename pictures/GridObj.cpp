/*
 * Builds a grid's background picture from a file, reserves its place in flash and moves its record
 * through an archive. The path constructor loads the picture, fits the item to it, optionally
 * warns about the size and then takes flash pages; the warning measures the item's width and
 * height, so it has to follow the fitting. The next free page and block are kept in theApp, so
 * each picture placed here shifts where the next one starts.
 */
#include "pictures/GridObj.h"

#include <string>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/PictureHost.h"
#include "platform/core/Prompt.h"

IMPLEMENT_SERIAL(CGridObj, CBaseObj, 1)

namespace {

// Curve backgrounds: twice the area at most this many bytes.
constexpr long long kCurveBgLimit = 0x39000;

}  // namespace

CGridObj::CGridObj() = default;

CGridObj::CGridObj(const CString& strPath, CItemBase* pItem, BOOL bCheckSize) {
    LoadAtPath(strPath, pItem);
    if (pItem)
        FitItemToPicture();
    if (bCheckSize)
        CheckSize();
    TakeGridFlashPlace();
}

BOOL CGridObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

void CGridObj::MakeClickFunc() {
    // The title comes from a file name and goes into generated C sources.
    CString name;
    const int n = m_strBmpName.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = m_strBmpName[i];
        // Plain ASCII ranges keep the result independent of the locale; a two-byte character
        // becomes two underscores.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name += ok ? c : '_';
    }
    // "1 a.b" has become "1_a_b" and now turns into "_1_a_b"; an empty title ends as
    // "__click(void)".
    if (name.IsEmpty() || (name[0] >= '0' && name[0] <= '9'))
        name = "_" + name;
    m_strClickFunc = name + "_click(void)";
}

// Only warns, so the caller carries on with the picture. The two tests are independent: 400 x 300
// is 120000, below the smallest first limit of 131072, yet its doubled area of 240000 passes
// 233472 and brings up the curve message alone.
void CGridObj::CheckSize() {
    const long long limit = theApp.m_bBigPage == 1 ? 0x80000 : 0x20000;
    // Widened before multiplying, so large sides cannot overflow int.
    const long long area = static_cast<long long>(GetItemWidth()) * GetItemHeight();
    const int nColors = GetPictureHost().GetPageColorNum(m_pItem ? m_pItem->m_pDoc : nullptr);
    long long shown = 0;
    if (nColors > 8 && area >= limit)
        shown = limit;
    else if (nColors == 8 && area >= 2 * limit)
        shown = 2 * limit;
    if (shown) {
        CString text;
        text.Format(
            u8"位图大小越限,单个局部位图的 宽度*高度<=%lld,\t\t\t\t\t\t\t\t\t\t\r\n\r\n"
            u8"请用全屏位图或者缩小位图",
            shown);
        AfxMessageBox(text);
    }
    if (2 * area > kCurveBgLimit) {
        CString text;
        text.Format(
            u8"图片大小越限,动态曲线底图的宽度*高度<=%lld,\t\t\t\t\t\t\t\t\r\n\r\n"
            u8"请删除该加载图片，缩小位图并重新加载",
            kCurveBgLimit / 2);
        AfxMessageBox(text);
    }
}

void CGridObj::TakeGridFlashPlace() {
    if (m_pItem == nullptr)
        return;
    // With the next free page at 250, 6 pages end exactly at 256 and stay in the block, while 7
    // pages move to page 0 of the next one.
    const int pages = GetPageCount();
    // A picture that does not fit in the rest of the block starts the next one.
    if (static_cast<long long>(pages) + theApp.m_iNextPage > 256) {
        theApp.m_iNextPage = 0;
        theApp.m_iNextBlock += 1;
    }
    // Taking the place carries the next free page into the following blocks, so that the next
    // picture never starts on a page of 256 or more.
    theApp.TakeFlashPos(&m_iBlock, &m_iPage, pages);
}

void CGridObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreRecordHead(ar, 1);
        // The order and width of these fields are the file format; the loading branch below must
        // name them in the same sequence.
        ar << m_strGridName << m_iGridValue1 << m_iGridValue2 << m_bPicNote << m_iPicNoteX
           << m_iPicNoteY << m_strPicNote << static_cast<DWORD>(m_clrNoteFont) << m_cNoteFontRow
           << m_cNoteFontCol << static_cast<DWORD>(m_clrNoteBack) << m_cNoteBackRow
           << m_cNoteBackCol << m_strClickFunc;
        ar << m_iPixelLen << m_iBlock << m_iPage << m_strBmpName << m_wGridMode;
        StoreRecordPixels(ar);
        return;
    }
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    // The colours are stored as DWORD, so they are read through locals of that width.
    DWORD font = 0, back = 0;
    ar >> m_strGridName >> m_iGridValue1 >> m_iGridValue2 >> m_bPicNote >> m_iPicNoteX >>
        m_iPicNoteY >> m_strPicNote >> font >> m_cNoteFontRow >> m_cNoteFontCol >> back >>
        m_cNoteBackRow >> m_cNoteBackCol >> m_strClickFunc;
    m_clrNoteFont = font;
    m_clrNoteBack = back;
    ar >> m_iPixelLen >> m_iBlock >> m_iPage >> m_strBmpName >> m_wGridMode;
    LoadRecordPixels(ar, header);
    // Raises the application's item counter to the low 13 bits of the tag and never lowers it: tag
    // 0x2005 gives 5, which changes a counter of 3 but not one of 9.
    if (m_pOwnerItem && m_pOwnerItem->m_SeqTag < 0x2FFF) {
        const WORD low = m_pOwnerItem->m_SeqTag & 0x1FFF;
        if (theApp.m_wItemSeq < low)
            theApp.m_wItemSeq = low;
    }
}
