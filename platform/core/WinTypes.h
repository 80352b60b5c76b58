#pragma once
// The fixed-width integer names that stored files and wire formats are described in.
// LONG is 32 bits as on the platform the files come from, whatever the host's long is.

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = int;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using HANDLE = void*;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr BYTE LOBYTE(DWORD w) {
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(DWORD w) {
    return static_cast<BYTE>((w >> 8) & 0xFF);
}
constexpr WORD LOWORD(DWORD l) {
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(DWORD l) {
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) {
    return static_cast<WORD>(lo | (hi << 8));
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
