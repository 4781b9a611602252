// UTF-8 and UTF-16 between themselves, for the edges where text is neither
// Windows-1252 nor going to it (JSON, XML, file formats that carry UTF-16).
#pragma once

#include "platform/export.h"

#include <string>
#include <string_view>

namespace unicode {

inline constexpr char32_t kReplacement = 0xFFFD;

// One code point at text[pos]. A malformed sequence (bad lead byte, missing
// continuation, overlong form, surrogate, beyond U+10FFFF) gives false and
// consumes one byte, so every bad byte is reported once.
PLATFORM_API bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp);
PLATFORM_API void AppendUtf8(std::string& out, char32_t cp);

// True when every sequence is well-formed.
PLATFORM_API bool IsValidUtf8(std::string_view text);

// Each byte of a malformed sequence gives one U+FFFD.
PLATFORM_API std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate gives U+FFFD.
PLATFORM_API std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace unicode
