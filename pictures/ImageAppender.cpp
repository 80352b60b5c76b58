/*
 * Hands out blocks of the byte image at the shared position allSizeIndex, enlarging the array only
 * when a block ends past its current size.
 */
#include "pictures/ImageAppender.h"

#include <climits>
#include <stdexcept>

BYTE* CImageAppender::Take(int n) {
    if (allSizeIndex < 0 || n < 0)
        throw std::out_of_range("byte image index");
    // Summed in 64 bits so that the limit is tested before anything overflows.
    const long long end = static_cast<long long>(allSizeIndex) + n;
    if (end > INT_MAX)
        throw std::length_error("byte image size");
    if (end > m_pOut->GetSize())
        m_pOut->SetSize(static_cast<int>(end));
    BYTE* p = m_pOut->GetData() + allSizeIndex;
    allSizeIndex = static_cast<int>(end);
    return p;
}
