#include "app/ZarnApp.h"

#include <algorithm>

#include "platform/core/Prompt.h"

// Page counts and places are plain ints: a picture can span many blocks, and a count beyond
// 16 bits must not wrap the place back into blocks already used.
void CZarnApp::AdvanceFlashPos(int nPages) {
    const long long s = static_cast<long long>(m_iNextPage) + std::max(nPages, 0);
    m_iNextPage = static_cast<int>(s % 256);
    m_iNextBlock += static_cast<int>(s / 256);
}

void CZarnApp::KeepNextFlashPosBehind(long long nEnd) {
    const long long nNext = static_cast<long long>(m_iNextBlock) * 256 + m_iNextPage;
    if (nEnd <= nNext)
        return;
    m_iNextBlock = static_cast<int>(nEnd / 256);
    m_iNextPage = static_cast<int>(nEnd % 256);
}

int CZarnApp::GetPictureAreaPages() const {
    return m_bBigPage == 1 ? 0x80000 : 0x20000;
}

void CZarnApp::TakeFlashPos(int* pBlock, int* pPage, int nPages) {
    *pBlock = m_iNextBlock;
    *pPage = m_iNextPage;
    AdvanceFlashPos(nPages);
    const long long end = static_cast<long long>(*pBlock) * 256 + *pPage + std::max(nPages, 0);
    if (end > GetPictureAreaPages()) {
        CString text;
        text.Format("%d, %d", *pBlock, *pPage);
        AfxMessageBox(CString(u8"图片超出图片存储区，块、页：") + text, MB_OK | MB_ICONWARNING);
    }
}
