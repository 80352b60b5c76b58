// The video data block of the display image.

#include <vector>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "pictures/ImageAppender.h"
#include "pictures/PictureOwnerItem.h"
#include "pictures/VideoObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"

namespace {

// The eight command bytes and the two bytes of their sum. This counts towards the bytes appended
// but not towards the size S that the frame carries.
constexpr int kFrameBytes = 10;
// S grows by 16 for the header although 20 bytes are appended, so lengths for the image and sizes
// for the display have to be kept apart.
constexpr int kHeaderBytes = 20;
// Larger list files cannot be part of an image (whose length is an int).
constexpr long long kMaxListFile = 1ll << 30;

// Reads the whole file; false when it cannot be opened. *pbShort is set when fewer bytes than
// its length could be read.
bool ReadListFile(const CString& strPath, std::vector<BYTE>* pBytes, bool* pbShort) {
    *pbShort = false;
    // A missing file and a short one are told apart on purpose: false makes WalkList leave the
    // picture out, while true with *pbShort set makes it give up the whole list.
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > static_cast<ULONGLONG>(kMaxListFile)) {
            *pbShort = true;
            // The file was opened, so the refusal is passed on through *pbShort, and *pBytes still
            // holds what an earlier call left there.
            return true;
        }
        pBytes->resize(static_cast<size_t>(length));
        size_t got = 0;
        // Read may return fewer bytes than asked for, so the loop goes on until the buffer is full
        // or a read brings nothing. The limit above keeps the remaining count within a UINT.
        while (got < pBytes->size()) {
            const UINT n = file.Read(pBytes->data() + got, static_cast<UINT>(pBytes->size() - got));
            if (n == 0)
                break;
            got += n;
        }
        *pbShort = got < pBytes->size();
    } catch (const CFileException&) {
        *pbShort = true;
    }
    file.Abort();
    return true;
}

void PutZeros(CImageAppender& out, int n) {
    for (int i = 0; i < n; ++i)
        out.Put(0);
}

// Stores the low three bytes of n, lowest first, then 00: 70000 (hex 11170) becomes 70 11 01 00.
// WalkList refuses a list whose count passes 24 bits before it calls this, so no high byte of n is
// lost.
void PutLength(CImageAppender& out, int n) {
    out.Put(static_cast<BYTE>(n));
    out.Put(static_cast<BYTE>(n >> 8));
    out.Put(static_cast<BYTE>(n >> 16));
    out.Put(0);
}

}  // namespace

bool CVideoObj::HasHeader() const {
    // MeasureBlock and WriteToFile both ask here, so the measured length and the written bytes
    // agree on whether the header is present.
    return theApp.m_hasLogo && m_wVideoFlag == 0;
}

// Keeps two totals, because the display's count differs from the bytes appended. A first file of 5
// bytes gives counter 32 + 5 + 3 = 40 and bytes 8 + 4 + 5 + 3 = 20. A second of 10 bytes moves the
// counter to 44, then with 20 zeros to 64, and ends at 76, while bytes becomes 20 + 20 + 4 + 12 =
// 56. *pWalk stays zero when the walk fails.
bool CVideoObj::WalkList(CByteArray* pOut, ListWalk* pWalk) {
    *pWalk = ListWalk();
    const IPictureOwnerItem& props = OwnerItemProps(m_pItem);
    CString list = props.GetJpegList();
    const CString folder = paths::MapWindowsPath(props.GetJpegFolder());
    long long counter = 0;
    long long bytes = 0;
    int picture = 0;
    std::vector<BYTE> data;
    // An entry needs at least one character and its semicolon. The walk stops at an empty name or
    // at text with no semicolon after it, so the last name needs one too.
    while (list.GetLength() >= 2) {
        const int end = list.Find(';');
        if (end < 1)
            break;
        const CString name = list.Left(end);
        list = list.Mid(end + 1);
        const bool first = picture++ == 0;
        // Names come from the page file: a name that leaves the folder is never opened.
        if (!paths::IsPlainFileName(name + ".jpg"))
            continue;
        bool bShort = false;
        if (!ReadListFile(paths::ResolveInFolder(folder, name + ".jpg"), &data, &bShort))
            continue;
        if (bShort)
            return false;
        const long long n = static_cast<long long>(data.size());
        long long zeros = 0;
        if (first) {
            zeros = 8;
            counter = 32;
        } else {
            // The 4 stands for the length field, which comes after the zeros in the output;
            // counting it first makes the picture's data start at a multiple of 32.
            counter += 4;
            if (counter % 32 != 0) {
                zeros = 32 - counter % 32;
                counter += zeros;
            }
        }
        const long long pad = n % 4 ? 4 - n % 4 : 0;
        counter += n + pad;
        bytes += zeros + 4 + n + pad;
        // Tested before this picture is appended, but earlier ones may already be in pOut;
        // WriteToFile takes them back.
        if (counter > 0xFFFFFF || bytes > kMaxListFile)
            return false;  // more than the frame's 24-bit size can tell
        if (pOut) {
            CImageAppender out(pOut);
            PutZeros(out, static_cast<int>(zeros));
            PutLength(out, static_cast<int>(n));
            if (n > 0)
                std::copy(data.begin(), data.end(), out.Take(static_cast<int>(n)));
            PutZeros(out, static_cast<int>(pad));
        }
    }
    pWalk->displayCount = static_cast<int>(counter);
    pWalk->bytes = static_cast<int>(bytes);
    return true;
}

// Walks the list without output. m_iVideoSize changes only after a full walk, and a list that
// yields no picture gives length 0, so no frame is written for it.
int CVideoObj::MeasureBlock(bool* pbReadable) {
    ListWalk walk;
    *pbReadable = WalkList(nullptr, &walk);
    if (!*pbReadable)
        return 0;
    m_iVideoSize = walk.displayCount;
    if (m_iVideoSize <= 0)
        return 0;
    return kFrameBytes + (HasHeader() ? kHeaderBytes : 0) + walk.bytes;
}

// An unreadable list counts as 0 here without a message; WriteToFile is the one that reports it.
int CVideoObj::GetDataSizeForDoc() {
    bool bReadable = true;
    return MeasureBlock(&bReadable);
}

[[noreturn]] void CVideoObj::AbortBlock(CByteArray* pOut, int nStart, int nOldSize) {
    // The shared write position and the array length go back together, before the message and the
    // throw, so the image is as it was before this block.
    allSizeIndex = nStart;
    if (pOut && pOut->GetSize() > nOldSize)
        pOut->SetSize(nOldSize);
    AfxMessageBox(u8"文件未读取完毕");
    throw CFileException(CFileException::endOfFile, 0, "video list file not read whole");
}

// Works in two passes: the first measures, because the frame at the front needs the size of the
// whole list, and the second reads the files again and appends them.
int CVideoObj::WriteToFile(CByteArray* pOut) {
    const int nStart = allSizeIndex;
    const int nOldSize = pOut ? pOut->GetSize() : 0;
    bool bReadable = true;
    const int nSize = MeasureBlock(&bReadable);
    if (!bReadable)
        AbortBlock(pOut, nStart, nOldSize);
    if (nSize == 0 || pOut == nullptr)
        return 0;
    const bool header = HasHeader();
    // With the two files of 5 and 10 bytes and the header, s is 76 + 16 = 92, while nSize is 10 +
    // 20 + 56 = 86.
    const DWORD s = static_cast<DWORD>(m_iVideoSize) + (header ? 16 : 0);
    {
        CImageAppender out(pOut);
        const BYTE frame[8] = {0x1B,
                               0x3E,
                               0x05,
                               HIBYTE(m_wVideoFlag),
                               LOBYTE(m_wVideoFlag),
                               static_cast<BYTE>(s >> 16),
                               static_cast<BYTE>(s >> 8),
                               static_cast<BYTE>(s)};
        // With flag 0 and s = 92 the bytes add up to 27 + 62 + 5 + 92 = 186, stored as 00 BA.
        WORD sum = 0;
        for (BYTE b : frame) {
            out.Put(b);
            sum = static_cast<WORD>(sum + b);
        }
        out.Put(HIBYTE(sum));
        out.Put(LOBYTE(sum));
        if (header) {
            const IPictureOwnerItem& props = OwnerItemProps(m_pItem);
            const int x = m_pItem ? m_pItem->m_ptTopLeft.x : 0;
            const int y = m_pItem ? m_pItem->m_ptTopLeft.y : 0;
            // The size is low byte first here but high byte first in the frame. Positions keep
            // their low 16 bits: x = 300 gives 2C 01.
            const BYTE head[kHeaderBytes] = {0xAA,
                                             0x99,
                                             0x88,
                                             0x77,
                                             static_cast<BYTE>(s),
                                             static_cast<BYTE>(s >> 8),
                                             static_cast<BYTE>(s >> 16),
                                             0,
                                             static_cast<BYTE>(x),
                                             static_cast<BYTE>(x >> 8),
                                             static_cast<BYTE>(y),
                                             static_cast<BYTE>(y >> 8),
                                             static_cast<BYTE>(props.GetVideoHeaderProperty(0)),
                                             static_cast<BYTE>(props.GetVideoHeaderProperty(1)),
                                             static_cast<BYTE>(props.GetVideoHeaderProperty(2)),
                                             0,
                                             0,
                                             0,
                                             0,
                                             0};
            for (BYTE b : head)
                out.Put(b);
        }
    }
    ListWalk walk;
    if (!WalkList(pOut, &walk) || allSizeIndex - nStart != nSize) {
        // A file cut short or changed while it was read: no half block stays in the image.
        AbortBlock(pOut, nStart, nOldSize);
    }
    return nSize;
}
