// The library's settings: section "Sundry" of "Harbinlow.ini" in the
// installation folder, read through the platform's profile functions. Every
// key has a compiled default, listed with the key in Sundry/README.md.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

// The key's value, or defaultValue when the file, section or key is missing.
CString ReadSundrySetting(const char* key, const char* defaultValue);

} // namespace sundry::internal
