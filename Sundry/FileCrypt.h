// FileCrypt: Rijndael (AES-128) encryption of whole files and memory blocks
// with a key the caller supplies.
//
// OBFUSCATION, NOT PROTECTION. The format is kept only because it is a
// file format: ECB with zero padding, the key text repeated into the key, an
// unsalted check value that gives away whether a guessed key is right, and
// no integrity check. It is unfit for secrets and must get no new use in the
// system; a future need uses OpenSSL EVP with an authenticated mode and a
// key derivation.
//
// These are the only exports that throw: every error reaches the caller as
// a std::runtime_error carrying its message ("Illegal Key Length!" for an
// empty key, "Illegal Block Size!" for a length that is no multiple of 16).
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// An encrypted file is a 32-byte check value (SHA-256 of the check-text
// setting, the key and the settings) and the input zero-padded to a multiple
// of 16 bytes. The output is written whole under a temporary name and
// renamed into place. 0 when the input does not exist, else 1. Throws when
// input and output are one file (also through "./" or a link), when a file
// cannot be opened, and, on decryption, when the check value shows a wrong
// key; the output is then left as it was.
SUNDRY_API int EncryptFileA(CString in, CString out, CString key);
// The decrypted file keeps the zero padding added at encryption.
SUNDRY_API int DecryptFileA(CString in, CString out, CString key);

// length bytes, a positive multiple of 16, each block alone (ECB); always 1.
SUNDRY_API int EncryptBlock(const char* in, CString key, char* out, int length);
SUNDRY_API int DecryptBlock(const char* in, CString key, char* out, int length);

} // namespace sundry
