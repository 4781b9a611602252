// Base64, SHA-1, SHA-256 and HMAC-SHA-256 over the bytes they are given; no
// text is converted to another character set on the way.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

#include <string>

namespace sundry {

// Standard alphabet with "=" padding, no line breaks.
SUNDRY_API std::string base64_encode(unsigned char const* bytes, unsigned int length);

// Stops, without an error, at the first "=" or the first character outside
// the alphabet, so Base64 broken into lines decodes only up to the first
// line break: callers strip white space first. A last group of two or three
// characters gives one or two bytes; a single character left over gives none.
SUNDRY_API std::string base64_decode(std::string const& text);

// SHA-1 of the text's bytes: 0, or a non-zero libcrypto error code with the
// digest left untouched. The text form holds the 20 raw bytes (zero bytes
// included), not hexadecimal; the buffer form writes 20 bytes.
SUNDRY_API unsigned long SHA1HASH(CString data, CString& digest);
SUNDRY_API unsigned long SHA1HASH(CString data, unsigned char* digest);

// SHA-256 of length bytes (none when length is not positive) into 32 bytes.
SUNDRY_API void sha256(const unsigned char* data, int length, unsigned char* digest);

// HMAC-SHA-256 of dataLength bytes into 32 bytes; always 0. The key ends at
// its first byte below 0x20, equal to 0x7F or from 0x80 up, so a line feed
// or an accented letter cuts it short: callers pass printable ASCII keys.
SUNDRY_API int HmacSha256(const char* key, const char* data, unsigned char* digest, int dataLength);

} // namespace sundry
