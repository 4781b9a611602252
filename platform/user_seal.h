// Per-user data protection: the stand-in for the system's protection of
// secrets bound to the user's logon. Bytes are sealed with AES-256-GCM under
// a random 256-bit key that lives in the user's configuration folder
// (GetConfigFolder()/user-seal.key, the 32 key bytes, mode 0600). Sealing
// makes the key on first use; opening never does.
//
// The key file is made whole or not at all (a temporary file linked to its
// name, so an existing key is never replaced) and read only when it is a
// regular file of 32 bytes that this user owns, that no one else may read
// or write, and that is no symbolic link. Anything else fails both calls.
//
// A sealed value is the 12-byte nonce, the ciphertext and the 16-byte tag,
// one after the other; a value sealed twice differs (a new nonce each time).
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

#include <string>
#include <string_view>

// The key file's path.
PLATFORM_API CString UserSealKeyPath();

// False (with *sealed untouched) when the key cannot be had or made.
PLATFORM_API bool SealForUser(std::string_view clear, std::string* sealed);
// False (with *clear untouched) when the key is missing or unsafe, or the
// bytes are too short, damaged or sealed under another key.
PLATFORM_API bool OpenSealedForUser(std::string_view sealed, std::string* clear);
