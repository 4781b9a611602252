// The national-language calls the code uses on text: character types, case
// mapping, folding and language-aware comparison. Windows-1252 characters
// take our own tables (cp1252.h) and the shared collation (collation.h);
// other UTF-16 characters take the C library's Unicode classes.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

using LCID = DWORD;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr DWORD CT_CTYPE1 = 0x1;
constexpr WORD C1_UPPER = 0x0001;
constexpr WORD C1_LOWER = 0x0002;
constexpr WORD C1_DIGIT = 0x0004;
constexpr WORD C1_SPACE = 0x0008;
constexpr WORD C1_PUNCT = 0x0010;
constexpr WORD C1_CNTRL = 0x0020;
constexpr WORD C1_BLANK = 0x0040;
constexpr WORD C1_XDIGIT = 0x0080;
constexpr WORD C1_ALPHA = 0x0100;
constexpr WORD C1_DEFINED = 0x0200;

constexpr DWORD LCMAP_LOWERCASE = 0x100;
constexpr DWORD LCMAP_UPPERCASE = 0x200;

constexpr DWORD MAP_FOLDCZONE = 0x10;
constexpr DWORD MAP_FOLDDIGITS = 0x80;

// A length of -1 takes the text with its terminator.
PLATFORM_API BOOL GetStringTypeA(LCID locale, DWORD infoType, LPCSTR text, int length, WORD* types);
PLATFORM_API BOOL GetStringTypeW(DWORD infoType, LPCWSTR text, int length, WORD* types);

// Case mapping of Windows-1252 text. An output size of 0 asks for the size.
PLATFORM_API int LCMapStringA(LCID locale, DWORD flags, LPCSTR text, int length, LPSTR out,
                              int outSize);

// MAP_FOLDCZONE folds the full-width forms U+FF01..U+FF5E to ASCII;
// MAP_FOLDDIGITS folds every Unicode decimal digit to 0..9.
PLATFORM_API int FoldStringW(DWORD flags, LPCWSTR text, int length, LPWSTR out, int outSize);

// Language-aware comparison through the shared collation; null counts as
// the empty text.
PLATFORM_API int lstrcmpA(LPCSTR a, LPCSTR b);
PLATFORM_API int lstrcmpiA(LPCSTR a, LPCSTR b);
PLATFORM_API int lstrcmpW(LPCWSTR a, LPCWSTR b);
PLATFORM_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);
