// Writing the barcode chain's files (PostScript, BMP, EMF).
#pragma once

#include "platform/cstring.h"

#include <string_view>

namespace sundry::internal {

// A name just made by MakeTempFilename is created new (O_EXCL|O_NOFOLLOW),
// so nothing planted there beforehand is followed or overwritten; a name the
// caller gave is replaced whole. Either way the file holds all the bytes or
// does not exist. False when it cannot be written.
bool WriteBarcodeFile(const CString& path, std::string_view bytes, bool freshTempName);

} // namespace sundry::internal
