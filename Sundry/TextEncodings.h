// Conversions between Windows-1252 (the ANSI code page), UTF-16 and UTF-8,
// and percent-encoding for URLs. Wide characters are UTF-16 units; sizes
// count UTF-16 units. A character without a Windows-1252 form becomes "?",
// and malformed UTF-8 becomes U+FFFD (so "?" on the way to Windows-1252).
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <string>

namespace sundry {

// Converts the zero-terminated source, terminator included. -1 when the
// target holds fewer units than that (so always for a target size of 0,
// even for ""), else the units written.
SUNDRY_API int Ansi2WChar(const char* source, WCHAR* target, int targetSize);
// The same from UTF-16 to Windows-1252, sizes in bytes.
SUNDRY_API int WChar2Ansi(const WCHAR* source, char* target, int targetSize);

// The zero-terminated source in UTF-8; "" for a null source.
SUNDRY_API CString WcharToUtf8(const WCHAR* source);

// The UTF-8 text (up to its first zero byte) as UTF-16 in a new fixed,
// zero-filled block of 2 x length + 2 bytes from GlobalAlloc: read it
// through GlobalLock and free it with GlobalFree. nullptr when no memory.
SUNDRY_API HGLOBAL Utf8ToWchar(CString utf8);

// Replaces the text (up to its first zero byte) by its UTF-8 form with
// every accented letter decomposed: "é" becomes "e" and U+0301.
SUNDRY_API void ConvertUTF8(CString& text);

// UTF-8 text to Windows-1252.
SUNDRY_API CString Utf8ToString(CString utf8);

// Letters, digits and "-._~" stay; every other byte becomes "%XX" in upper
// case, a blank too ("%20", never "+").
SUNDRY_API std::string UrlEncode(std::string const& text);

} // namespace sundry
