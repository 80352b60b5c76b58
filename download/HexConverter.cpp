#include "download/HexConverter.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char kEndRecord[] = ":00000001";

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

int Fail(std::vector<BYTE>* pImage, std::string* pError, const char* pszText) {
    pImage->clear();
    if (pError)
        *pError = pszText;
    return 0;
}

// Where the records' addresses are based: an extended linear address record (type 04) sets
// the upper 16 bits, an extended segment address record (type 02) a segment base of 16 times
// its value. Each holds until the next such record.
struct AddressBase {
    long long nBase = 0;
};

// Takes one record (count, address high, address low, type, data, checksum): data goes into
// the image, address records move the base, start address records (03, 05) say where the
// program starts, which the image does not hold. Returns nullptr when it was taken, else the
// message.
const char* CopyRecord(const std::vector<BYTE>& rec, std::vector<BYTE>& image, AddressBase& base,
                       int* pEnd) {
    if (rec.size() < 5)
        return CHexConverter::kBadRecord;
    const int nCount = rec[0];
    // Exactly the count's data bytes and the checksum byte.
    if (rec.size() != static_cast<size_t>(nCount) + 5)
        return CHexConverter::kBadRecord;
    BYTE bySum = 0;
    for (BYTE b : rec)
        bySum = static_cast<BYTE>(bySum + b);
    if (bySum != 0)
        return CHexConverter::kBadRecord;
    const int nType = rec[3];
    switch (nType) {
        case 0:
            break;
        case 2:
        case 4: {
            if (nCount != 2)
                return CHexConverter::kBadRecord;
            const long long nValue = rec[4] << 8 | rec[5];
            base.nBase = nType == 4 ? nValue << 16 : nValue << 4;
            return nullptr;
        }
        case 3:
        case 5:
            return nCount == 4 ? nullptr : CHexConverter::kBadRecord;
        default:
            return CHexConverter::kBadRecord;
    }
    const int nOffset = rec[1] << 8 | rec[2];
    // A record must not run past the end of its 64 KiB segment.
    if (nOffset + nCount > CHexConverter::kMaxImage)
        return CHexConverter::kBadRecord;
    const long long nAddress = base.nBase + nOffset;
    if (nCount == 0)
        return nullptr;
    // The display takes an image of at most 64 KiB.
    if (nAddress + nCount > CHexConverter::kMaxImage)
        return CHexConverter::kOver64K;
    std::memcpy(image.data() + nAddress, rec.data() + 4, static_cast<size_t>(nCount));
    if (nAddress + nCount > *pEnd)
        *pEnd = static_cast<int>(nAddress + nCount);
    return nullptr;
}

}  // namespace

BOOL CHexConverter::HexPairToByte(char chHigh, char chLow, BYTE* pOut) {
    const int hi = HexDigit(chHigh);
    const int lo = HexDigit(chLow);
    if (hi < 0 || lo < 0)
        return FALSE;
    *pOut = static_cast<BYTE>(hi << 4 | lo);
    return TRUE;
}

int CHexConverter::Convert(const char* pText, size_t nLength, std::vector<BYTE>* pImage,
                           std::string* pErrorUtf8) {
    const std::string_view text(pText, nLength);
    const size_t nEnd = text.find(kEndRecord);
    if (nEnd == std::string_view::npos)
        return Fail(pImage, pErrorUtf8, kNoEndRecord);

    // The records' bytes, before anything is copied.
    std::vector<std::vector<BYTE>> records;
    for (size_t i = 0; i < nEnd;) {
        const char ch = text[i];
        if (ch == ':') {
            records.emplace_back();
            ++i;
            continue;
        }
        if (ch == '\r' || ch == '\n') {
            ++i;
            continue;
        }
        BYTE b = 0;
        if (i + 1 >= text.size() || !HexPairToByte(ch, text[i + 1], &b))
            return Fail(pImage, pErrorUtf8, kBadCharacter);
        // Hex digits before the first ':' belong to no record.
        if (records.empty())
            return Fail(pImage, pErrorUtf8, kBadRecord);
        records.back().push_back(b);
        i += 2;
    }

    pImage->assign(kMaxImage, 0xFF);
    int nImageEnd = 0;
    AddressBase base;
    for (const std::vector<BYTE>& rec : records)
        if (const char* pszError = CopyRecord(rec, *pImage, base, &nImageEnd))
            return Fail(pImage, pErrorUtf8, pszError);
    if (nImageEnd == 0)
        return Fail(pImage, pErrorUtf8, kBadRecord);
    pImage->resize(static_cast<size_t>(nImageEnd));
    return nImageEnd;
}
