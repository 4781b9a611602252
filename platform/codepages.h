// Code pages and the Windows conversion calls. Windows-1252, the code page
// of all text inside the program, converts through our own tables
// (cp1252.h); the other code pages that workbooks name (874, 932, 936, 949,
// 950, 1250 to 1258 and 1361) convert through glibc's iconv.
//
// Single-byte code pages convert through a 256-entry table taken from
// iconv's decoder, so a character converts alone and nothing is composed
// or decomposed (glibc's 1255 and 1258 converters would). There is no "best
// fit": a character the code page lacks becomes the default character and
// counts as used. A byte sequence the code page does not define becomes
// U+FFFD (or fails the call with MB_ERR_INVALID_CHARS).
#pragma once

#include "platform/export.h"
#include "platform/types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_THREAD_ACP = 3;

constexpr DWORD MB_PRECOMPOSED = 0x1;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

constexpr DWORD CP_INSTALLED = 0x1;
constexpr DWORD CP_SUPPORTED = 0x2;

constexpr int MAX_LEADBYTES = 12;
constexpr int MAX_DEFAULTCHAR = 2;

struct CPINFO {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES]; // pairs of ranges, ending with two zeros
};
using LPCPINFO = CPINFO*;

using CODEPAGE_ENUMPROCA = BOOL (*)(LPSTR codePage);

// The ANSI code page: always 1252.
PLATFORM_API UINT GetACP();
PLATFORM_API BOOL IsValidCodePage(UINT codePage);
PLATFORM_API BOOL GetCPInfo(UINT codePage, LPCPINFO info);
// Calls proc with each supported code page in ascending order (those iconv
// cannot open are left out) until it answers FALSE.
PLATFORM_API BOOL EnumSystemCodePagesA(CODEPAGE_ENUMPROCA proc, DWORD flags);

// Windows semantics: a length of -1 takes the text up to and including its
// terminator; an output size of 0 asks for the size needed; too small an
// output gives 0 (and the last error says why).
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out,
                                     int units);
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int units, LPSTR out,
                                     int bytes, LPCSTR defaultChar, BOOL* usedDefaultChar);
