#pragma once
// The format of CString::Format, checked while compiling against the arguments that go with it.
// It is either a u8"" literal (UTF-8, turned into GBK when the text is made) or a plain ""
// literal, which must be ASCII: a Chinese plain literal would put UTF-8 bytes into a GBK string.
// Each conversion must match its argument: %s takes GBK bytes as `const char*` (a CString's
// GetString()), never a CString object nor UTF-8 (`const char8_t*`); integers must fit the
// length modifier; %n is refused. A mismatch stops the build at the call.

#include <cstddef>
#include <type_traits>

namespace format_check {

enum class ArgKind { Int, Long, LongLong, Double, Text, Pointer, Other };

template <class T>
consteval ArgKind KindOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_enum_v<U>) {
        if constexpr (!std::is_convertible_v<U, int> || sizeof(U) > sizeof(int))
            return ArgKind::Other;
        else
            return ArgKind::Int;
    } else if constexpr (std::is_integral_v<U> && sizeof(U) <= sizeof(int)) {
        return ArgKind::Int;  // promoted to int through the variadic call
    } else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, unsigned long>) {
        return ArgKind::Long;
    } else if constexpr (std::is_same_v<U, long long> || std::is_same_v<U, unsigned long long>) {
        return ArgKind::LongLong;
    } else if constexpr (std::is_floating_point_v<U> && !std::is_same_v<U, long double>) {
        return ArgKind::Double;
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return ArgKind::Text;
    } else if constexpr (std::is_pointer_v<U>) {
        return ArgKind::Pointer;
    } else {
        return ArgKind::Other;
    }
}

// Called only when a check fails; being no constant expression, the call stops the build and
// the compiler names the function at the offending call.
void NonAsciiFormatNeedsU8Literal();
void FormatConversionDoesNotMatchArgument();
void FormatHasTooFewArguments();
void FormatHasTooManyArguments();
void FormatConversionNotSupported();

template <class Char>
consteval void Check(const Char* fmt, const ArgKind* kinds, std::size_t nKinds) {
    std::size_t next = 0;
    auto take = [&](bool (*accepts)(ArgKind)) {
        if (next >= nKinds)
            FormatHasTooFewArguments();
        if (!accepts(kinds[next]))
            FormatConversionDoesNotMatchArgument();
        ++next;
    };
    for (const Char* p = fmt; *p; ++p) {
        if constexpr (std::is_same_v<Char, char>) {
            if (static_cast<unsigned char>(*p) >= 0x80)
                NonAsciiFormatNeedsU8Literal();
        }
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        if (*p == '*') {
            take([](ArgKind k) { return k == ArgKind::Int; });
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                take([](ArgKind k) { return k == ArgKind::Int; });
                ++p;
            }
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        int nLong = 0;  // 0: int or narrower, 1: long (and size_t), 2: long long
        if (*p == 'h') {
            ++p;
            if (*p == 'h')
                ++p;
        } else if (*p == 'l') {
            ++p;
            nLong = 1;
            if (*p == 'l') {
                ++p;
                nLong = 2;
            }
        } else if (*p == 'z' || *p == 'j' || *p == 't') {
            ++p;
            nLong = 1;
        }
        switch (*p) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (nLong == 0)
                    take([](ArgKind k) { return k == ArgKind::Int; });
                else if (nLong == 1)
                    take([](ArgKind k) { return k == ArgKind::Long; });
                else
                    take([](ArgKind k) { return k == ArgKind::LongLong; });
                break;
            case 'c':
                if (nLong != 0)
                    FormatConversionNotSupported();
                take([](ArgKind k) { return k == ArgKind::Int; });
                break;
            case 's':
                if (nLong != 0)
                    FormatConversionNotSupported();
                take([](ArgKind k) { return k == ArgKind::Text; });
                break;
            case 'p':
                take([](ArgKind k) { return k == ArgKind::Pointer || k == ArgKind::Text; });
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                take([](ArgKind k) { return k == ArgKind::Double; });
                break;
            default:
                FormatConversionNotSupported();
                return;
        }
    }
    if (next != nKinds)
        FormatHasTooManyArguments();
}

}  // namespace format_check

template <class... Args>
class CFormatString {
public:
    consteval CFormatString(const char* ascii) : m_pszAscii(ascii) {
        format_check::Check(ascii, kKinds, sizeof...(Args));
    }
    consteval CFormatString(const char8_t* utf8) : m_pszUtf8(utf8) {
        format_check::Check(utf8, kKinds, sizeof...(Args));
    }

    // One of the two is set.
    const char* Ascii() const { return m_pszAscii; }
    const char8_t* Utf8() const { return m_pszUtf8; }

private:
    // One more than needed, so that a format without arguments still has an array.
    static constexpr format_check::ArgKind kKinds[sizeof...(Args) + 1] = {
        format_check::KindOf<Args>()..., format_check::ArgKind::Other};

    const char* m_pszAscii = nullptr;
    const char8_t* m_pszUtf8 = nullptr;
};
