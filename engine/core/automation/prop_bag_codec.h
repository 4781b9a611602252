// The text form of a control's persisted bytes inside a property bag: the
// bytes are cut into chunks, each written as printable characters (a
// running mask keeps runs of high or control bytes short) and, from
// version 2 on, closed by four hexadecimal check digits.
#pragma once

#include "platform/syserr.h"
#include "platform/types.h"

#include <cstddef>
#include <string>
#include <vector>

// A chunk stops taking bytes once it holds this many characters.
constexpr size_t kPropBagChunkChars = 1'024;
// More decoded bytes than this in one chunk mark it as damaged.
constexpr size_t kPropBagChunkMaxBytes = 1'046;
// The first version whose chunks carry check digits.
constexpr LONG kPropBagCheckedVersion = 2;

// CRC-16 with the reflected polynomial 0xA001, continued from crc.
WORD PropBagCrc(const BYTE* bytes, size_t count, WORD crc = 0);

// Encodes bytes from `next` (not past `end`) into one chunk text with its
// check digits; answers where the next chunk starts.
const BYTE* EncodePropBagChunk(const BYTE* next, const BYTE* end, std::u16string& text);

// Decodes one chunk text. E_UNEXPECTED for a damaged text (bad escape or
// digit, too many bytes, no room for check digits), STG_E_DOCFILECORRUPT
// when the check digits disagree.
HRESULT DecodePropBagChunk(const std::u16string& text, LONG version, std::vector<BYTE>& bytes);
