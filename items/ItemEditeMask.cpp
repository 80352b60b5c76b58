// The edit box's format masks: the time mask, the numeric mask with its arithmetic tail, and the
// decimal reader they share. Every work buffer is bounded: input longer than a buffer is cut.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "platform/core/LocalTime.h"

namespace {

bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// Characters of a zero-terminated buffer of the given size.
int BufferLength(const char* p, int nSize) {
    // A buffer without a terminator counts as full, so the search does not read past its end.
    const void* end = std::memchr(p, '\0', static_cast<size_t>(nSize));
    return end ? static_cast<int>(static_cast<const char*>(end) - p) : nSize;
}

}  // namespace

// ---- Shared pieces ----

int CItemEdite::ParseDecimal(std::string_view text) {
    // One wrong character makes the whole text 0, not just the rest: "12a" and "+5" give 0, as do
    // "" and "-". The sum is kept unsigned because unsigned overflow wraps, while signed overflow
    // would be undefined; "4294967297" gives 1.
    size_t i = 0;
    const bool bNegative = !text.empty() && text[0] == '-';
    if (bNegative)
        ++i;
    DWORD value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10u + static_cast<DWORD>(c - '0');
    }
    return static_cast<int>(bNegative ? 0u - value : value);
}

// The last byte is kept for the terminator the callers write at m_sOutLen, so the length stops at
// 79 and further characters are dropped.
void CItemEdite::AppendOut(char c) {
    if (m_sOutLen < kOutSize - 1)
        m_szOut[m_sOutLen++] = c;
}

CString CItemEdite::GetDisplayText() {
    // The copy is made before the text type is looked at, so m_szMask is fresh for plain text too.
    // The first character then picks the expansion; a mask with any other start shows the initial
    // value unchanged.
    const std::string& mask = m_strFormat.str();
    const size_t nMask = std::min(mask.size(), static_cast<size_t>(kMaskSize - 1));
    std::memcpy(m_szMask, mask.data(), nMask);
    m_szMask[nMask] = '\0';
    if (m_cTxtType != 1 && m_cTxtType != 2)
        return m_strInitValue;
    if (m_szMask[0] == '#')
        return ExpandTimeMask();
    if (m_szMask[0] == '@')
        return FormatNumber();
    return m_strInitValue;
}

// ---- Time mask ----

CString CItemEdite::ExpandTimeMask() {
    // The remainders in the print below hold each number to its width, which the fixed places
    // depend on. Tuesday 5 March 2024, 09:07:30 becomes "202403050907302".
    SYSTEMTIME st;
    GetLocalTime(&st);
    // Fixed places: year 0-3, month 4-5, day 6-7, hour 8-9, minute 10-11, second 12-13,
    // weekday 14.
    std::snprintf(m_szNumber, sizeof(m_szNumber), "%04d%02d%02d%02d%02d%02d%d", st.wYear % 10000,
                  st.wMonth % 100, st.wDay % 100, st.wHour % 100, st.wMinute % 100,
                  st.wSecond % 100, st.wDayOfWeek % 7);
    m_sOutLen = 0;
    const int n = BufferLength(m_szMask, kMaskSize);
    int i = 0;
    while (i < n) {
        if (m_szMask[i] != '#') {
            AppendOut(m_szMask[i++]);
            continue;
        }
        // '#' then either a count and a letter or a letter alone; what the mask lacks ends it.
        if (i + 1 >= n)
            break;
        // Digits give a count of 0 to 9, while letters lie far above 10 ('Y' gives 41) and so
        // select the short form. With the date above, "#4Y-#2M-#2d" gives "2024-03-05" and "#Y-#M"
        // gives "24-3".
        const auto count = static_cast<signed char>(static_cast<BYTE>(m_szMask[i + 1]) - '0');
        char letter = 0;
        int nCount = 1;
        if (count <= 10) {
            if (i + 2 >= n)
                break;
            letter = m_szMask[i + 2];
            nCount = std::clamp(static_cast<int>(count), 1, 4);
            i += 3;
        } else {
            letter = m_szMask[i + 1];
            i += 2;
        }
        FormatTimeField(letter, nCount);
    }
    m_szOut[m_sOutLen] = '\0';
    return CString(m_szOut);
}

void CItemEdite::FormatTimeField(char cLetter, int nCount) {
    auto digits = [this](int first, int count) {
        for (int k = 0; k < count; ++k)
            AppendOut(m_szNumber[first + k]);
    };
    // Two digits, or without a leading zero for count 1.
    auto twoDigits = [&](int first) {
        // Count 1 turns "07" into "7"; "00" still shows one 0.
        if (nCount == 1 && m_szNumber[first] == '0')
            digits(first + 1, 1);
        else
            digits(first, 2);
    };
    switch (cLetter) {
        case 'Y': {
            // Count 1 means a two-digit year here, not one digit. The digits are taken from the
            // right end: 3 of "2024" gives "024".
            const int n = nCount == 1 ? 2 : std::clamp(nCount, 1, 4);
            digits(4 - n, n);
            break;
        }
        case 'M':
            twoDigits(4);
            break;
        case 'd':
            twoDigits(6);
            break;
        case 'h':
            twoDigits(8);
            break;
        case 'm':
            twoDigits(10);
            break;
        case 's':
            twoDigits(12);
            break;
        // A name is nine bytes of UTF-8. It is added whole or not at all, since AppendOut could
        // otherwise stop in the middle of a character.
        case 'W': {
            static const char8_t* const kDays[7] = {u8"星期日", u8"星期一", u8"星期二", u8"星期三",
                                                    u8"星期四", u8"星期五", u8"星期六"};
            const int day = std::clamp(m_szNumber[14] - '0', 0, 6);
            const CString name(kDays[day]);
            // Whole characters only.
            if (m_sOutLen + name.GetLength() < kOutSize) {
                for (int k = 0; k < name.GetLength(); ++k)
                    AppendOut(name[k]);
            }
            break;
        }
        // An unknown letter gives no text, though its group has been consumed from the mask.
        default:
            break;
    }
}

// ---- Numeric mask ----

void CItemEdite::EvalExpression(int* pValue) {
    // The search runs from the end, so the last operator in the mask starts the tail. With
    // "@D#*10" the value 25 becomes 250 and the mask is left as "@D#".
    const int n = BufferLength(m_szMask, kMaskSize);
    int i = n - 1;
    while (i >= 0 && !IsOperator(m_szMask[i]))
        --i;
    if (i < 0)
        return;
    const char op = m_szMask[i];
    // The operand is cut to nine characters, and anything but a decimal number counts as 0. Nine
    // digits times a 32-bit value still fit in 64 bits.
    const int nOperand = std::min(n - i - 1, kMaxOperand);
    const long long operand = ParseDecimal(std::string_view(m_szMask + i + 1, nOperand));
    m_szMask[i] = '\0';
    long long value = *pValue;
    switch (op) {
        case '-':
            value -= operand;
            break;
        case '+':
            value += operand;
            break;
        case '*':
            value *= operand;
            break;
        default:
            if (operand != 0)
                value /= operand;
            break;
    }
    *pValue = static_cast<int>(static_cast<DWORD>(value));
}

CString CItemEdite::FormatNumber() {
    // The point is removed and the value handled as an integer: "12.50" becomes 1250 with a width
    // of 4. The mask puts the point back.
    const std::string& init = m_strInitValue.str();
    int nWidth = static_cast<int>(init.size());
    std::string digitText;
    if (init.find('.') != std::string::npos) {
        for (char c : init) {
            if (c != '.' && static_cast<int>(digitText.size()) < kMaxDigitText)
                digitText.push_back(c);
        }
        --nWidth;
    } else {
        digitText = init;
    }
    int value = ParseDecimal(digitText);
    // This must come before the mask is expanded, or the arithmetic tail would be shown as text.
    EvalExpression(&value);

    std::snprintf(m_szNumber, sizeof(m_szNumber), "%d", value);
    const int nLen = static_cast<int>(std::strlen(m_szNumber));
    nWidth = std::min(nWidth, kNumberSize - 1);
    // Zeros lost in the conversion are restored, because the mask takes digits by their place from
    // the right. "0.05" is read as 5 and padded to "005", which "@D#.D2#" shows as "0.05".
    if (nLen < nWidth) {
        const int pad = nWidth - nLen;
        std::memmove(m_szNumber + pad, m_szNumber, static_cast<size_t>(nLen) + 1);
        std::memset(m_szNumber, '0', static_cast<size_t>(pad));
    }
    return ExpandNumberMask();
}

CString CItemEdite::ExpandNumberMask() {
    m_sOutLen = 0;
    m_nFraction = 0;
    m_bIntStarted = false;
    // The next digit to consume is the last one.
    m_nDigitsLeft = BufferLength(m_szNumber, kNumberSize);
    const int n = BufferLength(m_szMask, kMaskSize);
    // Backwards down to the '@' at the front; groups read 'D#', '0#', 'D3#', '05#'.
    int i = n - 1;
    // Output is collected right to left, literals included, and reversed at the end. If it fills
    // up, the leading characters are the ones lost.
    while (i >= 1) {
        if (m_szMask[i] != '#') {
            AppendOut(m_szMask[i--]);
            continue;
        }
        const char before = m_szMask[i - 1];
        char letter = 0;
        int nCount = 1;
        int groupStart = 0;
        // The mask starts with '@', so such a letter is at index 1 or later and the look at the
        // character before the group stays inside the buffer.
        if (before == 'D' || before == '0') {
            letter = before;
            groupStart = i - 1;
        } else if (i >= 3) {
            letter = m_szMask[i - 2];
            nCount = std::max(before - '0', 1);
            groupStart = i - 2;
        } else {
            // No group can be read here: the '#' is passed over.
            --i;
            continue;
        }
        // Walking leftwards, the group just after a '.' is the fraction, and the next group read
        // is the first of the integer part.
        if (m_nFraction == 2)
            m_nFraction = 1;
        else if (m_szMask[groupStart - 1] == '.')
            m_nFraction = 2;
        FormatNumberGroup(letter, nCount);
        i = groupStart - 1;
    }
    std::reverse(m_szOut, m_szOut + m_sOutLen);
    m_szOut[m_sOutLen] = '\0';
    return CString(m_szOut);
}

void CItemEdite::FormatNumberGroup(char cLetter, int nCount) {
    // With the digits used up, a group still gives one 0 unless an integer group has begun. The
    // value 5 through "@D#.02#" fills the fraction to "05" and gets its leading 0 here: "0.05".
    if (m_nDigitsLeft <= 0) {
        if (!m_bIntStarted)
            AppendOut('0');
        return;
    }
    if (m_nFraction == 1)
        m_bIntStarted = true;
    auto takeDigit = [this] { AppendOut(m_szNumber[--m_nDigitsLeft]); };
    auto takeAll = [&] {
        while (m_nDigitsLeft > 0)
            takeDigit();
    };
    if (cLetter == 'D') {
        // A counted 'D' group stops when the digits run out, while a counted '0' group fills up
        // with zeros.
        if (nCount > 1) {
            for (int k = 0; k < nCount && m_nDigitsLeft > 0; ++k)
                takeDigit();
        } else if (m_nFraction == 2) {
            takeDigit();
        } else {
            // Stripping stops at this mark, so digits of earlier groups are untouched, and one
            // digit stays: "007" gives "7" and "000" gives "0".
            const int start = m_sOutLen;
            takeAll();
            // The output is collected backwards: the leading zeros are the last ones taken.
            while (m_sOutLen - start > 1 && m_szOut[m_sOutLen - 1] == '0')
                --m_sOutLen;
        }
    } else if (cLetter == '0') {
        if (nCount > 1) {
            for (int k = 0; k < nCount; ++k) {
                if (m_nDigitsLeft > 0)
                    takeDigit();
                else
                    AppendOut('0');
            }
        } else if (m_nFraction == 2) {
            takeDigit();
        } else {
            // Unlike 'D', this keeps the padding zeros: "007" stays "007".
            takeAll();
        }
    }
}
