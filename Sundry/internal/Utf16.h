// UTF-8 to and from UTF-16: the platform converts Windows-1252 both ways,
// but the code-page exports also pass UTF-16 to UTF-8 directly.
#pragma once

#include <string>
#include <string_view>

namespace sundry::internal {

// Each byte of a malformed sequence (bad lead byte, missing continuation,
// overlong form, surrogate, beyond U+10FFFF) gives one U+FFFD, as the
// platform's Windows-1252 conversion gives one '?'.
std::u16string Utf8ToUtf16(std::string_view utf8);

// True when every sequence is well-formed.
bool IsValidUtf8(std::string_view text);

// An unpaired surrogate gives U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace sundry::internal
