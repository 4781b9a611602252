// Identifiers for requests: GUIDs, the small random number and the test-key
// check.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// A new random GUID in upper case: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// without the braces when noBraces is non-zero. Identifiers and nonces of
// requests come from here.
SUNDRY_API CString CreateGUIDCString(int noBraces);

// A number from low to high from a 15-bit generator (0 to 32767) reseeded
// from the clock at every call. Not for secrets or nonces: it is neither
// unpredictable nor uniform. Values outside the range are drawn until one
// comes and reduced into it; a range covering all of 0 to 32767 takes a
// single draw, and high = low - 1 gives low.
SUNDRY_API int random(int low, int high);

// 1 when the key has at least 5 characters and ends in an upper-case "X".
SUNDRY_API int IsCRATestKey(CString key);

} // namespace sundry
